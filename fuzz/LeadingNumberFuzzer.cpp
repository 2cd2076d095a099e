// SPDX-License-Identifier: GPL-3.0-or-later
// The fast leading-number reading against the slow reference: the same double,
// bit for bit, for any text, long ones included.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "LeadingNumber.h"
#include "LeadingNumberReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = pellwick::fuzz::ExpandRuns(data, size);
    const double fast = pellwick::LeadingNumber(text);
    const double slow = pellwick::fuzz::ReferenceLeadingNumber(text);
    if (std::isnan(fast) || std::bit_cast<std::uint64_t>(fast) != std::bit_cast<std::uint64_t>(slow)) {
        std::fprintf(stderr, "LeadingNumber of %zu bytes \"%.200s\": %.17g, the reference %.17g\n", text.size(),
                     text.c_str(), fast, slow);
        std::abort();
    }
    return 0;
}
