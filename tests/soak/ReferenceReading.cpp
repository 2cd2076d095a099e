// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceReading.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace {

// Reads the number at the start of a text, gives the expected result of a run and judges guess
// texts. ReferenceLeadingNumber drops blanks, splits the text into digits and exponent, and hands
// them to one of three helpers, which use strtod for values in range; ReferenceRoundedReading
// rounds that result. IsAllowedGuess has to accept a numeric guess before GuessValue reads it,
// because GuessValue converts without a check of its own.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// strtod's reading of a mantissa written without a point, so that no locale's
// separator can interfere. Beyond 800 significant digits, one sticky digit keeps
// the rounding of the rest exact.
double DecimalValue(std::string digits, std::int64_t exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0.0;
    digits.erase(0, first);
    // The value lies below ten to this power: digits 123 with exponent -2 give 1, as 1.23 is below
    // 10. Past 400 either way the double is infinite or zero without asking strtod.
    const std::int64_t magnitude = exponent + static_cast<std::int64_t>(digits.size());
    if (magnitude > 400) return HUGE_VAL;
    if (magnitude < -400) return 0.0;
    if (digits.size() > 800) {
        const bool rest = digits.find_first_not_of('0', 800) != std::string::npos;
        // Each digit cut off raises the exponent by one: 805 digits with exponent 0 become 800
        // with exponent 5, or 801 with exponent 4 once the sticky digit is added.
        exponent += static_cast<std::int64_t>(digits.size()) - 800;
        digits.resize(800);
        if (rest) {
            digits += '1';
            exponent -= 1;
        }
    }
    const std::string written = digits + "e" + std::to_string(exponent);
    return std::strtod(written.c_str(), nullptr);
}

// Hexadecimal digits (no leading zeros) as the nearest double.
double HexDigitsValue(const std::string& hex) {
    if (hex.empty()) return 0.0;
    if (hex.size() > 300) return HUGE_VAL;
    return std::strtod(("0x" + hex).c_str(), nullptr);
}

double OctalDigitsValue(const std::string& octal) {
    if (octal.empty()) return 0.0;
    // More than 400 digits mean at least 2 to the power 1200, past the largest double; 400 digits
    // make at most 300 hexadecimal ones, which HexDigitsValue still takes.
    if (octal.size() > 400) return HUGE_VAL;
    // Octal 17 becomes 001111, is padded to 00001111, regrouped as 0f and passed on as f, which is
    // 15.
    std::string bits;
    for (char c : octal) {
        const int v = c - '0';
        bits += (v & 4) ? '1' : '0';
        bits += (v & 2) ? '1' : '0';
        bits += (v & 1) ? '1' : '0';
    }
    while (bits.size() % 4 != 0) bits.insert(bits.begin(), '0');
    std::string hex;
    for (std::size_t i = 0; i < bits.size(); i += 4) {
        const int v = (bits[i] - '0') * 8 + (bits[i + 1] - '0') * 4 + (bits[i + 2] - '0') * 2 + (bits[i + 3] - '0');
        hex += "0123456789abcdef"[v];
    }
    const std::size_t first = hex.find_first_not_of('0');
    return first == std::string::npos ? 0.0 : HexDigitsValue(hex.substr(first));
}

}  // namespace

double ReferenceLeadingNumber(std::string_view text) {
    std::string s;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    }
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const bool hex = s[1] == 'H' || s[1] == 'h';
        std::string digits;
        for (std::size_t i = 2; i < s.size(); ++i) {
            const int v = HexValue(s[i]);
            if (v < 0 || (!hex && v > 7)) break;
            if (!digits.empty() || s[i] != '0') digits += s[i];
        }
        return hex ? HexDigitsValue(digits) : OctalDigitsValue(digits);
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string digits;
    std::int64_t fraction = 0;
    bool any = false;
    while (i < s.size() && IsDigit(s[i])) {
        digits += s[i++];
        any = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            digits += s[i++];
            ++fraction;
            any = true;
        }
    }
    if (!any) return 0.0;
    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // j looks ahead, so a letter with no digit behind it leaves the exponent at 0: 12E+ reads
        // as 12.
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        if (j < s.size() && IsDigit(s[j])) {
            // Saturates far beyond any text's length, so mantissa and exponent
            // still offset each other exactly.
            for (; j < s.size() && IsDigit(s[j]); ++j) {
                if (exponent < 1'000'000'000'000LL) exponent = exponent * 10 + (s[j] - '0');
            }
            if (expNegative) exponent = -exponent;
        }
    }
    // The digits are held without their point, so 1.25E3 is 125 with exponent 3 - 2 = 1, which is
    // 1250.
    const double value = DecimalValue(digits, exponent - fraction);
    return negative ? -value : value;
}

std::optional<long> ReferenceRoundedReading(std::string_view text) {
    const double value = ReferenceLeadingNumber(text);
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return std::nullopt;
    // nearbyint follows the current rounding mode, so it is set first; 2.5 then gives 2 and 3.5
    // gives 4.
    std::fesetround(FE_TONEAREST);
    return static_cast<long>(std::nearbyint(value));
}

ClosedForm ExpectedRun(int width, int height) {
    // For 6 x 4, g is 2, w is 3 and h is 2: path 12, bounces 5, intersections 1, pocket B. With
    // the common factor gone, w and h are never both even, so the halving below is exact.
    const int g = std::gcd(width, height);
    const int w = width / g;
    const int h = height / g;
    ClosedForm run;
    run.PathLength = width * height / g;
    run.Bounces = (width + height) / g;
    run.Intersections = (w - 1) * (h - 1) / 2;
    run.Pocket = (w % 2 == 1 && h % 2 == 1) ? "C" : (h % 2 == 0 ? "B" : "D");
    return run;
}

bool IsAllowedGuess(std::size_t index, const std::string& text) {
    if (index == 0) {
        static const char* const allowed[] = {"", "A", "B", "C", "D", "a", "b", "c", "d"};
        for (const char* a : allowed) {
            if (text == a) return true;
        }
        return false;
    }
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    const std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) return true;
    // The length is tested first, so stoi sees at most three digits and cannot overflow: 0000400
    // passes, 401 does not.
    return text.size() - first <= 3 && std::stoi(text.substr(first)) <= 400;
}

int GuessValue(const std::string& text) {
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? 0 : std::stoi(text.substr(first));
}
