// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace pellwick {

// How long start-up waits at most for a window manager to maximise the frame.
// A window manager that maximises later than this, or never, gets the layout of
// the frame as it stands then.
inline constexpr int MaximiseBoundMs = 2000;

// Waits, with user input held back, until the shown top-level frame is exposed
// and, when a window manager runs, occupies the screen's work area, or until
// boundMs have passed. Returns at once on a platform that has no window system.
// Nothing but the events that change the frame (and the bound's one timer) wakes
// the wait.
void WaitForMaximisedFrame(QWidget& frame, int boundMs = MaximiseBoundMs);

}  // namespace pellwick
