// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMdiSubWindow;
class QString;

namespace pellwick {

// Gives a docked child window, whose caption stays empty, a name for
// assistive technology: a screen reader that lands on it (the panel's window,
// while a run holds every control of the panel) says which window it is.
void NameChildWindow(QMdiSubWindow& child, const QString& name);

}  // namespace pellwick
