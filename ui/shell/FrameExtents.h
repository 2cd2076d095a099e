// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QAbstractNativeEventFilter>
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

// Runs its callback whenever the frame-extents property of one X window
// changes. Qt takes a new value in without any event of its own; the change
// reaches this filter as soon as the event loop reads it.
class FrameExtentsWatch final : public QAbstractNativeEventFilter {
public:
    FrameExtentsWatch(std::uint32_t window, std::uint32_t extentsAtom, std::function<void()> changed);
    ~FrameExtentsWatch() override;
    FrameExtentsWatch(const FrameExtentsWatch&) = delete;
    FrameExtentsWatch& operator=(const FrameExtentsWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::uint32_t window_;
    std::uint32_t extents_;
    std::function<void()> changed_;
};

}  // namespace pellwick
