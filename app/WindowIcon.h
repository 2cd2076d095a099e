// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace pellwick {

// The program's icon in every size of its hicolor PNGs, compiled in as the pixels
// those PNGs decode to (":/icons/icon-N.argb32", decoded when the program is
// built), each size taken only when something first asks for it -- the window
// system, when a window is first shown. No image reader runs to show it.
QIcon WindowIcon();

}  // namespace pellwick
