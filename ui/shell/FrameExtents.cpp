// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameExtents.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace pellwick {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The atoms named, asked for together: one round trip to the server, not one each.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* connection, const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(connection, 1, std::strlen(names[i]), names[i]);
    }
    std::array<xcb_atom_t, N> atoms{};
    for (std::size_t i = 0; i < N; ++i) {
        const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = atom != nullptr ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return atoms;
}

bool Offers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported, xcb_atom_t request) {
    if (supported == XCB_ATOM_NONE || request == XCB_ATOM_NONE) return false;
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (property == nullptr || property->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == request) return true;
    }
    return false;
}

std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents) {
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (property == nullptr || property->format != 32 || xcb_get_property_value_length(property.get()) != 16) {
        return std::nullopt;
    }
    // Left, right, top, bottom.
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

}  // namespace

// What a request holds while the window manager answers: the window asked
// about, and the watch on its property, installed before the question goes out
// so that no answer is missed whenever the event loop happens to read it.
//
// The window is a bare X window, made on the server and never mapped: the frame
// itself must not be made before its place and size are set, or the place it
// asks for would no longer include the frame, and a window of Qt's own would
// cost start-up more than the question does. It says it is an ordinary
// top-level window, the kind the main frame is.
struct FrameExtentsRequest::Pending {
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Window = XCB_WINDOW_NONE;
    xcb_atom_t Extents = XCB_ATOM_NONE;
    std::optional<QMargins> Answer;
    QEventLoop* Waiting = nullptr;
    std::unique_ptr<FrameExtentsWatch> Watch;

    ~Pending() {
        Watch.reset();
        xcb_destroy_window(Connection, Window);
        xcb_flush(Connection);
    }

    void Read() {
        Answer = ReadExtents(Connection, Window, Extents);
        if (Answer && Waiting != nullptr) Waiting->quit();
    }
};

FrameExtentsRequest::FrameExtentsRequest() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto [supported, request, extents, type, normal] = Atoms<5>(
        connection, {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_WM_WINDOW_TYPE",
                     "_NET_WM_WINDOW_TYPE_NORMAL"});
    if (extents == XCB_ATOM_NONE || !Offers(connection, screen->root, supported, request)) return;

    pending_ = std::make_unique<Pending>();
    pending_->Connection = connection;
    pending_->Extents = extents;
    pending_->Window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, pending_->Window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    if (type != XCB_ATOM_NONE && normal != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, pending_->Window, type, XCB_ATOM_ATOM, 32, 1, &normal);
    }
    pending_->Watch =
        std::make_unique<FrameExtentsWatch>(pending_->Window, extents, [pending = pending_.get()] { pending->Read(); });
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = pending_->Window;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

FrameExtentsRequest::~FrameExtentsRequest() = default;

std::optional<QMargins> FrameExtentsRequest::Answer(int boundMs) {
    if (pending_ == nullptr) return std::nullopt;
    if (!pending_->Answer) pending_->Read();
    if (!pending_->Answer) {
        QEventLoop loop;
        pending_->Waiting = &loop;
        QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        pending_->Waiting = nullptr;
    }
    const std::optional<QMargins> answer = pending_->Answer;
    pending_.reset();
    return answer;
}

FrameExtentsWatch::FrameExtentsWatch(std::uint32_t window, std::uint32_t extentsAtom, std::function<void()> changed)
    : window_(window), extents_(extentsAtom), changed_(std::move(changed)) {
    qApp->installNativeEventFilter(this);
}

FrameExtentsWatch::~FrameExtentsWatch() {
    if (qApp != nullptr) qApp->removeNativeEventFilter(this);
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (extents_ == XCB_ATOM_NONE || eventType != QByteArrayLiteral("xcb_generic_event_t")) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (property->window == window_ && property->atom == extents_) changed_();
    return false;
}

}  // namespace pellwick
