// SPDX-License-Identifier: GPL-3.0-or-later
#include "SizeReading.h"

#include "LeadingNumber.h"
#include "Rounding.h"

namespace pellwick {

std::optional<std::int16_t> ReadSize(std::string_view text, std::int16_t max) {
    // Judged as a real before any conversion, so nothing can overflow on the way.
    const double n = RoundHalfEven(LeadingNumber(text));
    if (n >= 1 && n <= max) return static_cast<std::int16_t>(n);
    return std::nullopt;
}

}  // namespace pellwick
