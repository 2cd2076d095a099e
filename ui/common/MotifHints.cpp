// SPDX-License-Identifier: GPL-3.0-or-later
#include "MotifHints.h"

#include <QGuiApplication>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace pellwick {

// Writes the _MOTIF_WM_HINTS property of a window through Qt's own XCB connection, replacing the
// whole value. It returns quietly when there is no X11 connection or the atom request gets no
// reply.
void DeclareMotifHints(QWidget& window, const MotifHints& hints) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return;

    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name), nullptr);
    if (reply == nullptr) return;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);

    constexpr std::uint32_t FunctionsDeclared = 0x1, DecorationsDeclared = 0x2;
    // The first word flags which of the next two count: 0x1 | 0x2 = 3, so a zero in either means
    // none, not unspecified.
    const std::array<std::uint32_t, 5> value = {FunctionsDeclared | DecorationsDeclared, hints.Functions,
                                                hints.Decorations, 0, 0};
    // winId() creates the native window if need be, so Qt's hints come first and are then
    // replaced.
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, static_cast<std::uint32_t>(value.size()),
                        value.data());
    xcb_flush(connection);
}

}  // namespace pellwick
