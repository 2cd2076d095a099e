// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace pellwick {

// The two 12 x 8 pictures of the spinner buttons, in black, grey, light grey
// and red: a red triangle pointing down, and the same picture upside down.
QImage DecreasePicture();
QImage IncreasePicture();

}  // namespace pellwick
