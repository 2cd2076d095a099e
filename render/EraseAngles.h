// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace pellwick {

// Four negative arc angles (each an angle with its radius, in the Surface's
// convention) that bound the outside half of the ball on the board's edges:
// 0 right, 1 down, 2 left, 3 up. Computed from the 15-digit Pi that the board's
// drawing figures were worked out with, not from the full double-precision value.
using EraseAngleTable = std::array<double, 4>;

EraseAngleTable MakeEraseAngles();

}  // namespace pellwick
