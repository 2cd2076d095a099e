// SPDX-License-Identifier: GPL-3.0-or-later
// A size box's text is accepted exactly when its leading number, rounded half
// to even, is 1..20, and then as that number.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "LeadingNumberReference.h"
#include "SizeReading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = pellwick::fuzz::ExpandRuns(data, size);
    const auto size20 = pellwick::ReadSize(text, 20);
    // Rounded by the reference's own means: halves to the even neighbour.
    const double value = pellwick::fuzz::ReferenceLeadingNumber(text);
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    const bool valid = rounded >= 1.0 && rounded <= 20.0;
    if (size20.has_value() != valid || (valid && *size20 != static_cast<std::int16_t>(rounded))) {
        std::fprintf(stderr, "ReadSize(\"%.200s\", 20): %d, the reference reads %.17g\n", text.c_str(),
                     size20 ? int(*size20) : -1, value);
        std::abort();
    }
    // A smaller limit accepts a subset, and the same number.
    const std::int16_t max = static_cast<std::int16_t>(1 + (size == 0 ? 0 : data[size - 1] % 20));
    const auto sized = pellwick::ReadSize(text, max);
    if (sized.has_value() != (valid && rounded <= max) || (sized && *sized != *size20)) {
        std::fprintf(stderr, "ReadSize(\"%.200s\", %d) disagrees with the limit 20\n", text.c_str(), int(max));
        std::abort();
    }
    return 0;
}
