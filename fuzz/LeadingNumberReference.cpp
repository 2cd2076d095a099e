// SPDX-License-Identifier: GPL-3.0-or-later
#include "LeadingNumberReference.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace pellwick::fuzz {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }

// strtod on a text made only of what this file wrote; it must take all of it.
double Convert(const std::string& literal) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(literal.c_str(), &end);
    if (end != literal.c_str() + literal.size()) throw std::logic_error("strtod stopped early: " + literal);
    return value;
}

}  // namespace

double ReferenceLeadingNumber(std::string_view text) {
    // 1. Blanks, tabs and line feeds are ignored wherever they stand.
    std::string s;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
    }

    // 2. &H or &O: the hexadecimal or octal digits that follow, as a whole number.
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
        std::string digits;
        for (std::size_t i = 2; i < s.size() && IsHexDigit(s[i]); ++i) digits.push_back(s[i]);
        return digits.empty() ? 0.0 : Convert("0x" + digits);
    }
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'O' || s[1] == 'o')) {
        // Octal digit by digit into bits, the bits into hexadecimal digits.
        std::string bits;
        for (std::size_t i = 2; i < s.size() && IsOctalDigit(s[i]); ++i) {
            const int d = s[i] - '0';
            bits.push_back(static_cast<char>('0' + ((d >> 2) & 1)));
            bits.push_back(static_cast<char>('0' + ((d >> 1) & 1)));
            bits.push_back(static_cast<char>('0' + (d & 1)));
        }
        if (bits.empty()) return 0.0;
        while (bits.size() % 4 != 0) bits.insert(bits.begin(), '0');
        std::string hex = "0x";
        for (std::size_t i = 0; i < bits.size(); i += 4) {
            const int nibble = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 + (bits[i + 3] - '0');
            hex.push_back("0123456789abcdef"[nibble]);
        }
        return Convert(hex);
    }

    // 3. Optional sign, digits, a point and digits, an exponent (E or D in
    // either case, optional sign, digits), as far as the text fits.
    std::size_t i = 0;
    std::string literal;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) literal.push_back(s[i++]);
    bool anyDigit = false;
    while (i < s.size() && IsDecimalDigit(s[i])) {
        literal.push_back(s[i++]);
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        literal.push_back(s[i++]);
        while (i < s.size() && IsDecimalDigit(s[i])) {
            literal.push_back(s[i++]);
            anyDigit = true;
        }
    }
    // 4. A text that does not begin with a number gives 0.
    if (!anyDigit) return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
        const std::size_t digitsStart = j;
        while (j < s.size() && IsDecimalDigit(s[j])) exponent.push_back(s[j++]);
        if (j > digitsStart) literal += exponent;
    }
    return Convert(literal);
}

std::string ExpandRuns(const unsigned char* data, std::size_t size) {
    // Far more digits than a double's and than any exponent clamp could ignore,
    // few enough to keep up thousands of runs a second.
    constexpr std::size_t Longest = std::size_t{1} << 18;
    std::string text;
    for (std::size_t i = 0; i < size && text.size() < Longest; ++i) {
        if (data[i] == 0x01 && i + 2 < size) {
            const std::size_t count = (static_cast<std::size_t>(data[i + 1]) + 1) * 256;
            text.append(std::min(count, Longest - text.size()), static_cast<char>(data[i + 2]));
            i += 2;
        } else {
            text.push_back(static_cast<char>(data[i]));
        }
    }
    return text;
}

}  // namespace pellwick::fuzz
