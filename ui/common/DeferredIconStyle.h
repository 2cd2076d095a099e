// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace pellwick {

// The program's own style: the platform's default style in every respect,
// except that the icons Qt's widgets ask for as they are made, and this program
// never or seldom shows, are read from their files only when something first
// draws or measures them: the title-bar buttons (the docked windows have no
// title bar, and drop the system menu they are made with) and the tool-bar
// extension arrows (the menu bar's overflow button, which a wide window never
// shows). Reading each means decoding PNG files of several sizes and asking
// every image plugin whether it knows the file.
//
// Every other icon, and one asked for with a style option (which may describe
// the widget only for that call), is the base style's own, read at once.
class DeferredIconStyle final : public QProxyStyle {
public:
    DeferredIconStyle();
    explicit DeferredIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // Whether that icon is handed out unread.
    static bool Defers(StandardPixmap standardIcon);
};

}  // namespace pellwick
