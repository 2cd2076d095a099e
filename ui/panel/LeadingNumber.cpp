#include "LeadingNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace pellwick {

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int radix) {
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < radix ? value : -1;
}

// Whole number in the given radix; a double holds any length of digits
// (rounding the tail, which never matters for a range check).
double ReadRadix(const std::string& s, std::size_t pos, int radix) {
    double value = 0.0;
    for (; pos < s.size(); ++pos) {
        const int digit = DigitValue(s[pos], radix);
        if (digit < 0) break;
        value = value * radix + digit;
    }
    return value;
}

// Exponents beyond this are already far outside a double's range; clamping
// keeps a long run of exponent digits from overflowing the counter.
constexpr std::int64_t ExponentClamp = 100000;

double ReadDecimal(const std::string& s) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }

    std::string intDigits;
    while (pos < s.size() && IsDigit(s[pos])) intDigits += s[pos++];
    std::string fracDigits;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        while (pos < s.size() && IsDigit(s[pos])) fracDigits += s[pos++];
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
        if (expPos < s.size() && IsDigit(s[expPos])) {
            for (; expPos < s.size() && IsDigit(s[expPos]); ++expPos) {
                if (exponent < ExponentClamp) exponent = exponent * 10 + (s[expPos] - '0');
            }
            if (expNegative) exponent = -exponent;
        }
    }

    // Locale-independent conversion of the normalised number.
    std::string normalised = (intDigits.empty() ? std::string("0") : intDigits);
    if (!fracDigits.empty()) normalised += "." + fracDigits;
    normalised += "e" + std::to_string(exponent);

    double value = 0.0;
    const auto [end, error] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Overflow or underflow: tell them apart by the position of the first
        // significant digit relative to the point.
        std::int64_t magnitude = exponent;
        const std::size_t firstInt = intDigits.find_first_not_of('0');
        if (firstInt != std::string::npos) {
            magnitude += static_cast<std::int64_t>(intDigits.size() - firstInt);
        } else {
            const std::size_t firstFrac = fracDigits.find_first_not_of('0');
            magnitude -= static_cast<std::int64_t>(firstFrac == std::string::npos ? 0 : firstFrac);
        }
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (!IsSkipped(c)) s += c;
    }
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h') return ReadRadix(s, 2, 16);
        if (s[1] == 'O' || s[1] == 'o') return ReadRadix(s, 2, 8);
    }
    return ReadDecimal(s);
}

}  // namespace pellwick
