// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace pellwick::fuzz {

// The leading number read the slow, obvious way, step by step as the rule is
// worded, with the C library's own correctly rounded conversion doing the
// arithmetic on the exact digits. The fast reading must agree with it bit for
// bit.
double ReferenceLeadingNumber(std::string_view text);

// Inputs are bytes; a run marker lets a short input stand for a long text
// (a mantissa of a hundred thousand digits) so that the fuzzer reaches long texts cheaply:
// byte 0x01, a count c and a byte x become x repeated (c + 1) * 256 times.
std::string ExpandRuns(const unsigned char* data, std::size_t size);

}  // namespace pellwick::fuzz
