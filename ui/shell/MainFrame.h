// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace pellwick {

// The main frame "MDIForm1": a sizable frame with the menu bar whose client area
// hosts the board window and the control panel as docked child windows.
class MainFrame final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainFrame(QWidget* parent = nullptr);

    QMdiArea& Workspace() const { return *workspace_; }

    // Hosts content as a child window with no title bar, which the user can
    // neither move, resize nor close; the content draws its own border.
    QMdiSubWindow* AddChildWindow(QWidget* content);

protected:
    // Closing the frame ends the program, whatever other windows are open.
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* workspace_;
};

}  // namespace pellwick
