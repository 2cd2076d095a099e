// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "AboutPicture.h"
#include "Twips.h"

namespace pellwick {

namespace {

// Builds a small modeless window with a picture, four lines of text and one button, and sends the
// button, Enter and Esc down one closing path. The constructor lays everything out in fixed
// positions, and the anonymous helper gives the text lines their shared look. Esc arrives at
// reject(), which clicks the button; the click calls close(), and closeEvent() accepts without
// asking anyone.
QLabel* AddTitle(QWidget* owner, const char* name, const QString& text, double points, QRect place) {
    auto* label = new QLabel(text, owner);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(ClassicFont(points));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    // The title rectangles overlap: lblTitle runs from 2760 to 3240, while LblTitle2 starts at
    // 3120. A filled background would let a later label paint over the one above it.
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground, false);
    QPalette palette = label->palette();
    // The dialog's background is a fixed colour, so the text colour is fixed too and does not
    // follow a theme with light text.
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setGeometry(place);
    return label;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Pellwick for Windows"));
    // Closing deletes the object, so it has to be created with new, and no pointer to it may be
    // used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(false);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(palette);
    setAutoFillBackground(true);

    // The client area, placed from the screen's corner; the window manager puts
    // the frame around it.
    const QRect client = TwipsRect(2340, 1935, 4215, 4560);
    setFixedSize(client.size());
    setGeometry(client);

    picture1_ = new QLabel(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(TwipsRect(120, 120, 3975, 2535));
    picture1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture1_->setPixmap(QPixmap::fromImage(DrawAboutPicture()));
    QPalette picturePalette = picture1_->palette();
    // Without its own Window colour the label would inherit the dialog's blue.
    picturePalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
    picture1_->setPalette(picturePalette);
    picture1_->setAutoFillBackground(true);
    // Words for the picture, for whoever cannot see it.
    picture1_->setAccessibleName(QStringLiteral("Picture of a ball hopping along a floor"));

    // All four titles end at the same right edge, 1080 + 2925 = 120 + 3885 = 840 + 3165 = 4005, so
    // the right-aligned texts line up.
    lblTitle_ = AddTitle(this, "lblTitle", QStringLiteral("Pellwick for Windows"), 13.5, TwipsRect(1080, 2760, 2925, 480));
    lblTitle2_ = AddTitle(this, "LblTitle2", QStringLiteral("Written by the Pellwick project, 2026"), 12,
                          TwipsRect(120, 3120, 3885, 480));
    lblTitle3_ = AddTitle(this, "LblTitle3", QStringLiteral("Designed by the Pellwick project"), 12,
                          TwipsRect(120, 3360, 3885, 480));
    lblTitle4_ = AddTitle(this, "LblTitle4", QStringLiteral("v1.0"), 9.75, TwipsRect(840, 3720, 3165, 480));

    cmdOK_ = new QPushButton(QStringLiteral("Ok"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setFont(ClassicFont(8.25));
    cmdOK_->setGeometry(TwipsRect(2760, 4080, 1260, 345));
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdOK_->setFocusPolicy(Qt::StrongFocus);
    cmdOK_->setFocus(Qt::OtherFocusReason);
    connect(cmdOK_, &QPushButton::clicked, this, &AboutDialog::cmdOK_Click);
}

// The deletion is deferred to the event loop, so the button's click can finish first. QDialog's
// done() is not involved, so finished() and rejected() are not emitted.
void AboutDialog::cmdOK_Click() { close(); }

// Esc (and QDialog's own close path) presses the cancel button, which is cmdOK.
void AboutDialog::reject() { cmdOK_->click(); }

// QDialog turns a close into reject(); here closing simply closes, so the close
// button, cmdOK, Enter and Esc all end the same way.
void AboutDialog::closeEvent(QCloseEvent* event) { event->accept(); }

}  // namespace pellwick
