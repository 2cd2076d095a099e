// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoakTexts.h"

#include <cmath>

namespace {

// Builds random strings that resemble numbers, letting the caller's generator make every choice,
// so the same seed and the same order of calls repeat a run. PasteText and DropText first draw a
// percentage that picks a fixed list or Patterned, then a length. Patterned draws one of ten
// shapes and fills it, with Pick supplying the random characters.
int Uniform(std::mt19937_64& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// Log-uniform, so that every order of magnitude up to high is as likely.
int LogUniform(std::mt19937_64& rng, int low, int high) {
    // Needs low to be at least 1, because the logarithm of 0 is not finite.
    const double a = std::log(static_cast<double>(low));
    const double b = std::log(static_cast<double>(high));
    return static_cast<int>(std::exp(std::uniform_real_distribution<double>(a, b)(rng)));
}

std::string Pick(std::mt19937_64& rng, const std::string& alphabet, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += alphabet[static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(alphabet.size()) - 1))];
    return s;
}

// The digits stand here four times over, so about two picks in three are digits: 40 of 61
// characters.
const std::string Typing = "0123456789012345678901234567890123456789abcdABCDeE.+-& \tHhOox";

// The length sets the size of the filler, not the exact size of the result: length 3 with digit 7
// gives "0007" in the first case.
std::string Patterned(std::mt19937_64& rng, int length) {
    const std::string digit(1, static_cast<char>('0' + Uniform(rng, 0, 9)));
    switch (Uniform(rng, 0, 9)) {
    case 0:  // zeros before a digit: the digit is the value
        return std::string(static_cast<std::size_t>(length), '0') + digit;
    case 1: {  // a long mantissa scaled back by its own length
        // With length 8 and digit 7, n is 4 and the text is "70000E-4", which is 7 again. The
        // minimum of 1 covers length 1, where the half is 0.
        const int n = std::max(1, length / 2);
        return digit + std::string(static_cast<std::size_t>(n), '0') + "E-" + std::to_string(n);
    }
    case 2: {
        // The exponent is one more than the zeros, to bring the digit before the point: n = 4
        // gives "0.00007D5", again 7.
        const int n = std::max(1, length / 2);
        return "0." + std::string(static_cast<std::size_t>(n), '0') + digit + "D" + std::to_string(n + 1);
    }
    case 3:
        return (Uniform(rng, 0, 1) ? "&H" : "&h") + Pick(rng, "0123456789abcdefABCDEF", length);
    case 4:
        return (Uniform(rng, 0, 1) ? "&O" : "&o") + Pick(rng, "01234567", length);
    case 5:  // blanks between digits
        return Pick(rng, "0123456789    \t\n", length);
    case 6:
        return Pick(rng, "0123456789", length);
    case 7:
        return std::string(static_cast<std::size_t>(length), ' ') + std::to_string(Uniform(rng, 0, 25));
    case 8:  // letters beyond ASCII, upper and lower case
        {
            static const char* const pieces[] = {"\xc3\xa9", "\xc3\x9f", "\xc3\x89", "\xe2\x82\xac", "\xf0\x9f\x8e\xb1", "c", "7"};
            std::string s;
            while (static_cast<int>(s.size()) < length) s += pieces[Uniform(rng, 0, 6)];
            return s;
        }
    default:
        return Pick(rng, Typing, length);
    }
}

}  // namespace

std::string PasteText(std::mt19937_64& rng) {
    const int kind = Uniform(rng, 0, 99);
    if (kind < 25) {
        static const char* const common[] = {"5", "7", "20", "21", "0", "007", "400", "401", "c", "d", "A", "E",
                                             "4.5", "20.5", "1E1", "&H14", "&O7", " 1 2", "-3", "12abc"};
        return common[Uniform(rng, 0, 19)];
    }
    if (kind < 70) return Patterned(rng, Uniform(rng, 1, 12));
    if (kind < 92) return Patterned(rng, LogUniform(rng, 13, 5000));
    // Taking 16 off leaves room for what Patterned adds, which keeps the text below 1 << 20 bytes.
    return Patterned(rng, LogUniform(rng, 5000, 1 << 20) - 16);
}

std::string DropText(std::mt19937_64& rng) {
    const int kind = Uniform(rng, 0, 99);
    if (kind < 40) {
        static const char* const common[] = {"1", "401", "9", "0", "15", "a", "C", "&H1"};
        return common[Uniform(rng, 0, 7)];
    }
    if (kind < 90) return Patterned(rng, Uniform(rng, 1, 8));
    return Patterned(rng, LogUniform(rng, 9, 5000));
}

std::string TypedText(std::mt19937_64& rng) { return Pick(rng, Typing, Uniform(rng, 1, 4)); }
