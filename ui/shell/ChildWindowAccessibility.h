// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMdiSubWindow;
class QString;

namespace pellwick {

// Gives a docked child window, whose caption stays empty, a name for
// assistive technology: a screen reader that lands on it (the panel's window,
// while a run holds every control of the panel) says which window it is. An
// empty name is for a window whose one widget names it already (the board):
// said before that widget, the window's name would be said twice.
void NameChildWindow(QMdiSubWindow& child, const QString& name);

}  // namespace pellwick
