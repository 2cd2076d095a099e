#pragma once

#include <optional>

#include <QMargins>

class QWidget;

namespace pellwick {

// The border a window manager will draw around a top-level window in its
// normal (not maximised) state, asked of it before the window is first shown
// (the EWMH frame-extents request), so that start-up can size the window's
// outer frame, not only its client area. Nothing when the platform is not X11,
// when no window manager offers the request, or when none answers within
// boundMs.
std::optional<QMargins> RequestFrameExtents(QWidget& window, int boundMs = 2000);

}  // namespace pellwick
