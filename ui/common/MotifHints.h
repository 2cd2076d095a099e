// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QWidget;

namespace pellwick {

// What a top-level window asks of a Motif-aware window manager: the functions
// it offers the user and the decorations drawn around it.
struct MotifHints {
    static constexpr std::uint32_t FunctionResize = 0x02, FunctionMove = 0x04, FunctionMinimize = 0x08,
                                   FunctionMaximize = 0x10, FunctionClose = 0x20;
    static constexpr std::uint32_t DecorBorder = 0x02, DecorResizeHandle = 0x04, DecorTitle = 0x08,
                                   DecorMenu = 0x10, DecorMinimize = 0x20, DecorMaximize = 0x40;
    std::uint32_t Functions = 0;
    std::uint32_t Decorations = 0;
};

// Declares both the functions and the decorations of a window on an X server
// (elsewhere it does nothing). Qt's window flags cannot say "title and border but
// no button": that combination leaves the decorations undeclared, and a window
// manager then draws every button. Call it before each time the window is
// mapped, since Qt writes its own hints when it creates the native window.
void DeclareMotifHints(QWidget& window, const MotifHints& hints);

}  // namespace pellwick
