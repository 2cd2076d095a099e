// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>

namespace pellwick {

// Every real that becomes an integer in this program goes through here, so that
// halves go to the even neighbour everywhere (2.5 -> 2, 3.5 -> 4), the way the
// classroom worked examples were computed.
inline double RoundHalfEven(double value) {
    // nearbyint honours the current rounding mode, which the program never changes
    // from round-to-nearest-even.
    return std::nearbyint(value);
}

inline std::int32_t RoundToInt32(double value) {
    return static_cast<std::int32_t>(RoundHalfEven(value));
}

}  // namespace pellwick
