// SPDX-License-Identifier: GPL-3.0-or-later
#include "MaximisedFrameWait.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "FrameExtents.h"

namespace pellwick {

namespace {

// Whether an EWMH window manager runs on this X display, one that could
// maximise the frame at all. Without one the frame keeps the geometry start-up
// gave it, and waiting for more would only hold start-up back.
bool WindowManagerRuns() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return false;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr);
    if (atom == nullptr) return false;
    bool runs = false;
    if (atom->atom != XCB_ATOM_NONE) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        runs = property != nullptr && xcb_get_property_value_length(property) == 4;
        std::free(property);
    }
    std::free(atom);
    return runs;
}

xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr);
    const xcb_atom_t found = atom != nullptr ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    return found;
}

class FrameWatch final : public QObject {
public:
    FrameWatch(QWidget& frame, bool managed, QEventLoop& loop) : frame_(frame), managed_(managed), loop_(loop) {
        frame_.installEventFilter(this);
        if (QWindow* window = frame_.windowHandle()) window->installEventFilter(this);
        // The window manager often writes the maximised frame's borders after
        // the move and resize that maximise it, and Qt takes the new borders in
        // without an event of its own: without this the wait would run to its
        // bound with the frame long in place.
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 != nullptr && x11->connection() != nullptr && frame_.windowHandle() != nullptr) {
            extentsWatch_ = std::make_unique<FrameExtentsWatch>(
                static_cast<xcb_window_t>(frame_.windowHandle()->winId()), FrameExtentsAtom(x11->connection()),
                [this] { JudgeLater(); });
        }
    }

    // Exposed and, under a window manager, filling the work area it leaves.
    bool Done() const {
        const QWindow* window = frame_.windowHandle();
        if (window == nullptr || !window->isExposed()) return false;
        if (!managed_) return true;
        const QScreen* screen = window->screen();
        return screen != nullptr && window->frameGeometry() == screen->availableGeometry();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::WindowStateChange:
            JudgeLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Judged once Qt has taken the event in.
    void JudgeLater() {
        QMetaObject::invokeMethod(
            this, [this] { if (Done()) loop_.quit(); }, Qt::QueuedConnection);
    }

    QWidget& frame_;
    bool managed_;
    QEventLoop& loop_;
    std::unique_ptr<FrameExtentsWatch> extentsWatch_;
};

}  // namespace

void WaitForMaximisedFrame(QWidget& frame, int boundMs) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QEventLoop loop;
    FrameWatch watch(frame, WindowManagerRuns(), loop);
    if (watch.Done()) return;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(boundMs);
    // Input that arrives meanwhile waits in the queue until the layout is read.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace pellwick
