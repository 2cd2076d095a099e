// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuessRules.h"

#include <algorithm>
#include <limits>

namespace pellwick {

namespace {

// Decimal value of a digit string as a real: any length, no overflow. Leading
// zeros add nothing, and a value of more than 308 significant digits is beyond
// a double anyway, so neither is worked through digit by digit.
double DigitsValue(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return 0.0;
    digits.remove_prefix(first);
    if (digits.size() > 309) return std::numeric_limits<double>::infinity();
    double value = 0.0;
    for (char c : digits) value = value * 10.0 + (c - '0');
    return value;
}

// The value of a stored guess, or -1 when the text is no guess of 0..max.
int StoredGuessValue(std::string_view text, int max) {
    if (text.empty() || !IsAllDigits(text)) return -1;
    const double value = DigitsValue(text);
    return value <= max ? static_cast<int>(value) : -1;
}

}  // namespace

bool IsAllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ValidateGuess(std::string_view text, int max) {
    if (text.empty() || !IsAllDigits(text)) return {};
    if (DigitsValue(text) > max) return {};
    return std::string(text);
}

std::string IncrementGuess(std::string_view text, int max) {
    int n = StoredGuessValue(text, max);
    if (n < 0) n = 0;  // no guess steps up to 0
    else if (n < max) n = n + 1;
    return std::to_string(n);
}

std::string DecrementGuess(std::string_view text) {
    // Stored guesses never exceed the one limit, so a text above it is no guess
    // and steps to none, as any other text that is not a guess does.
    const int n = StoredGuessValue(text, GuessLimit);
    if (n <= 0) return {};
    return std::to_string(n - 1);
}

bool IsAllowedCorner(std::string_view text) {
    return std::find(AllowedCornerTexts.begin(), AllowedCornerTexts.end(), text) != AllowedCornerTexts.end();
}

namespace {

const CornerStep* FindCornerStep(std::string_view text) {
    const auto it = std::find_if(CornerStepTable.begin(), CornerStepTable.end(),
                                 [text](const CornerStep& step) { return step.text == text; });
    return it == CornerStepTable.end() ? nullptr : &*it;
}

}  // namespace

std::string IncrementCorner(std::string_view text) {
    const CornerStep* step = FindCornerStep(text);
    return std::string(step != nullptr ? step->increased : text);
}

std::string DecrementCorner(std::string_view text) {
    const CornerStep* step = FindCornerStep(text);
    return std::string(step != nullptr ? step->decreased : text);
}

std::string SteppedCornerGuess(std::string_view boxText, bool increase) {
    // A text the table does not know comes back unchanged from the step; it is
    // cleared, as leaving the box would have cleared it, never stored.
    std::string stepped = increase ? IncrementCorner(boxText) : DecrementCorner(boxText);
    return IsAllowedCorner(stepped) ? stepped : std::string();
}

}  // namespace pellwick
