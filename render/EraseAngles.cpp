// SPDX-License-Identifier: GPL-3.0-or-later
#include "EraseAngles.h"

namespace pellwick {

EraseAngleTable MakeEraseAngles() {
    // The 15-digit Pi the erase halves were worked out with; each product is
    // formed left to right in double, so the values are those of the drawings.
    constexpr double Pi = 3.14159265358979;
    EraseAngleTable angles{};
    angles[0] = -1E-10;  // angle 0 with its radius: zero has no negative
    angles[1] = (-0.75 * 2) * Pi;
    angles[2] = (-0.5 * 2) * Pi;
    angles[3] = (-0.25 * 2) * Pi;
    return angles;
}

}  // namespace pellwick
