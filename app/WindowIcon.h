// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace pellwick {

// The program's icon in every size of the compiled-in PNGs (":/icons/icon-N.png"),
// each read only when something first asks for it -- the window system, when a
// window is first shown -- and read as PNG, so that no other image reader is
// loaded to find out what the files are.
QIcon WindowIcon();

}  // namespace pellwick
