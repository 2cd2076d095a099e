// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeadingNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace pellwick {

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of each character as a hexadecimal digit, -1 for none.
constexpr std::array<signed char, 256> HexDigitValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c) values[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) values[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) values[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'A' + 10);
    return values;
}();

int DigitValue(char c, int radix) {
    const int value = HexDigitValues[static_cast<unsigned char>(c)];
    return value < radix ? value : -1;
}

// A whole number in radix 16 or 8, rounded to the nearest double (ties to
// even) however many digits it has. The first 64 significant bits are kept
// exactly; any later non-zero bit only has to say "a little more", so it is
// folded into the lowest of the 64, far below a double's rounding bit, and one
// conversion then rounds as the exact value would.
double ReadRadix(std::string_view s, int radix) {
    const int bitsPerDigit = radix == 16 ? 4 : 3;
    std::uint64_t top = 0;
    int topBits = 0;
    std::int64_t droppedBits = 0;
    bool sticky = false;
    std::size_t pos = 0;
    for (; pos < s.size() && topBits < 64; ++pos) {
        const int digit = DigitValue(s[pos], radix);
        if (digit < 0) return static_cast<double>(top);
        for (int bit = bitsPerDigit - 1; bit >= 0; --bit) {
            const unsigned value = (static_cast<unsigned>(digit) >> bit) & 1U;
            if (topBits == 0 && value == 0) continue;  // a leading zero
            if (topBits < 64) {
                top = (top << 1) | value;
                ++topBits;
            } else {
                ++droppedBits;
                sticky = sticky || value != 0;
            }
        }
    }
    for (; pos < s.size(); ++pos) {
        const int digit = DigitValue(s[pos], radix);
        if (digit < 0) break;
        droppedBits += bitsPerDigit;
        sticky = sticky || digit != 0;
    }
    if (sticky) top |= 1U;
    // With 64 bits kept the value is at least 2^63, so 2^1000 more is certainly
    // beyond a double and the clamp cannot change the result.
    return std::ldexp(static_cast<double>(top), static_cast<int>(std::min<std::int64_t>(droppedBits, 1000)));
}

// Larger than any text can be long, so that adding the position of the point
// to a clamped exponent still tells overflow, underflow and a fair value apart.
constexpr std::int64_t ExponentClamp = std::int64_t{1} << 52;

// Significant digits handed to the conversion. A value halfway between two
// doubles never needs more than 767 of them, so beyond these only "is there any
// non-zero digit further on" matters, and a 1 written after them says so.
constexpr std::size_t MaxSignificantDigits = 800;

double ReadDecimal(std::string_view s) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    const std::size_t intBegin = pos;
    while (pos < s.size() && IsDigit(s[pos])) ++pos;
    const std::string_view intDigits = s.substr(intBegin, pos - intBegin);
    std::string_view fracDigits;
    if (pos < s.size() && s[pos] == '.') {
        const std::size_t fracBegin = ++pos;
        while (pos < s.size() && IsDigit(s[pos])) ++pos;
        fracDigits = s.substr(fracBegin, pos - fracBegin);
    }
    if (intDigits.empty() && fracDigits.empty()) return 0.0;

    std::int64_t exponent = 0;
    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e' || s[pos] == 'D' || s[pos] == 'd')) {
        std::size_t expPos = pos + 1;
        bool expNegative = false;
        if (expPos < s.size() && (s[expPos] == '+' || s[expPos] == '-')) {
            expNegative = s[expPos] == '-';
            ++expPos;
        }
        // An exponent letter without digits is not part of the number: "1E" is 1.
        for (; expPos < s.size() && IsDigit(s[expPos]); ++expPos) {
            if (exponent < ExponentClamp) exponent = exponent * 10 + (s[expPos] - '0');
        }
        if (expNegative) exponent = -exponent;
    }

    // The mantissa's digits as one run, the point after the integer digits;
    // first and last are its outermost digits that are not 0.
    const std::size_t intCount = intDigits.size();
    auto digitAt = [&](std::size_t i) { return i < intCount ? intDigits[i] : fracDigits[i - intCount]; };
    const double zero = negative ? -0.0 : 0.0;
    std::size_t first = intDigits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        const std::size_t inFraction = fracDigits.find_first_not_of('0');
        if (inFraction == std::string_view::npos) return zero;
        first = intCount + inFraction;
    }
    std::size_t last = fracDigits.find_last_not_of('0');
    last = last == std::string_view::npos ? intDigits.find_last_not_of('0') : intCount + last;

    // value = 0.d(first) .. d(last) x 10^scale, with d(first) not 0, so the value
    // lies in [10^(scale-1), 10^scale).
    const std::int64_t scale = static_cast<std::int64_t>(intCount) - static_cast<std::int64_t>(first) + exponent;
    const double infinity = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (scale > 309) return infinity;  // at least 1E309
    if (scale < -323) return zero;     // below 1E-324, under half the least double

    std::string normalised = "0.";
    normalised.reserve(MaxSignificantDigits + 32);
    const std::size_t kept = std::min(last - first + 1, MaxSignificantDigits);
    for (std::size_t i = first; i < first + kept; ++i) normalised += digitAt(i);
    if (kept < last - first + 1) normalised += '1';
    normalised += 'e';
    normalised += std::to_string(scale);

    double value = 0.0;
    const auto [end, error] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) return scale > 0 ? infinity : zero;
    if (error != std::errc()) return zero;
    return negative ? -value : value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    // Every character is copied and the write position only moves past the
    // kept ones: no branch per character, which a pasted megabyte notices.
    std::string s(text.size(), '\0');
    char* out = s.data();
    for (char c : text) {
        *out = c;
        out += IsSkipped(c) ? 0 : 1;
    }
    s.resize(static_cast<std::size_t>(out - s.data()));
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return ReadRadix(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o') return ReadRadix(std::string_view(s).substr(2), 8);
    }
    return ReadDecimal(s);
}

}  // namespace pellwick
