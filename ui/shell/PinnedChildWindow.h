// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMdiSubWindow;
class QRect;

namespace pellwick {

// Puts a docked child window at its place for good. QMdiSubWindow resizes and
// moves itself from the pointer even with no frame or title bar to show for it
// (press inside, release on its edge, then drag that edge): the window's size
// becomes fixed, and the pointer events that reach the child window itself,
// the ones its own move and resize handling reads, go no further. Events for
// the controls inside it are theirs as before.
void PinChildWindow(QMdiSubWindow& child, const QRect& geometry);

}  // namespace pellwick
