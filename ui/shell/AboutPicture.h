// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace pellwick {

inline constexpr int AboutPictureWidth = 278;
inline constexpr int AboutPictureHeight = 170;

// The About dialog's picture: a shaded ball at the left of a blue-violet field,
// with the dashed trail of three ever lower hops running off to the right.
QImage DrawAboutPicture();

}  // namespace pellwick
