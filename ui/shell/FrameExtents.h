// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include <QMargins>

namespace pellwick {

// The border a window manager draws around an ordinary top-level window (title
// bar, sizable frame) in its normal, not maximised, state, asked of it before
// any such window is shown (the EWMH frame-extents request, for a window made
// and dropped here for the purpose), so that start-up can size a frame's outer
// size, not only its client area.
//
// Asked when made, so that the window manager answers while start-up goes on
// with other work, and waited for, within boundMs, only by Answer, which gives
// the request's one answer, once. Nothing when the platform is not X11, when
// no window manager offers the request, or when none answers within boundMs.
class FrameExtentsRequest {
public:
    FrameExtentsRequest();
    ~FrameExtentsRequest();
    FrameExtentsRequest(const FrameExtentsRequest&) = delete;
    FrameExtentsRequest& operator=(const FrameExtentsRequest&) = delete;

    std::optional<QMargins> Answer(int boundMs = 2000);

private:
    struct Pending;
    std::unique_ptr<Pending> pending_;
};

}  // namespace pellwick
