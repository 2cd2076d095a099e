// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace pellwick {

// The number written at the start of a text, the way the panel reads a typed
// size: blanks, tabs and line feeds are skipped wherever they stand ("1 2" is
// 12); "&H" and "&O" (either case) introduce hexadecimal and octal whole
// numbers; otherwise an optional sign, digits, a point and digits, and an
// exponent (E or D, either case, optional sign, digits), as far as the text
// fits. The point is the only decimal separator, whatever the locale. A text
// that does not begin with a number gives 0.
//
// The result is the double nearest to the number written (ties to even), for a
// text of any length: a million-digit mantissa with an exponent of -1000000 can
// read as exactly 1, and hexadecimal or octal beyond 53 bits is rounded, not
// cut. It is a real so that a caller can range-check it before turning it into
// an integer: a value too large for a double comes back as +/-infinity, never as
// an overflowed or wrapped integer, and the result is never NaN.
double LeadingNumber(std::string_view text);

}  // namespace pellwick
