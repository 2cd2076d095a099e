// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QCloseEvent;
class QLabel;
class QPushButton;

namespace pellwick {

// The About box "frmAbout": a small fixed top-level window, modeless, that is
// thrown away when it closes.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // Closes the dialog; Enter and Esc come here too.
    void cmdOK_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* picture1_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblTitle2_ = nullptr;
    QLabel* lblTitle3_ = nullptr;
    QLabel* lblTitle4_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

}  // namespace pellwick
