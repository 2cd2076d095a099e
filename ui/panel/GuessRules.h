// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pellwick {

// The one limit of the three numeric guesses (bounces, path length,
// intersections).
inline constexpr int GuessLimit = 400;

// True when every character is one of 0..9; true for the empty text. Blanks,
// signs and points are not digits.
bool IsAllDigits(std::string_view text);

// The text itself when it is a guess of 0..max made only of digits (leading
// zeros stay: "007" is kept as typed), else "". The value is judged as a real,
// so a text of any length is judged without overflow.
std::string ValidateGuess(std::string_view text, int max);

// One up from a stored guess, written without leading zeros: "" goes to "0",
// a guess at max stays there. A text that is not a guess ValidateGuess would
// keep counts as no guess.
std::string IncrementGuess(std::string_view text, int max);

// One down from a stored guess: "0" and "" go to "". A text that is not a
// guess of 0..GuessLimit (ValidateGuess would not keep it) counts as no guess.
std::string DecrementGuess(std::string_view text);

// The texts the corner guess may hold: no guess, or a pocket letter in either
// case.
inline constexpr std::array<std::string_view, 9> AllowedCornerTexts = {"", "A", "B", "C", "D", "a", "b", "c", "d"};

// Exactly one of AllowedCornerTexts (case-sensitive, no blanks).
bool IsAllowedCorner(std::string_view text);

// One row of the corner buttons' step table: each case steps within itself,
// the increase stops at D, the decrease runs out at the empty text.
struct CornerStep {
    std::string_view text;
    std::string_view increased;
    std::string_view decreased;
};

inline constexpr std::array<CornerStep, 9> CornerStepTable = {{
    {"", "A", ""},
    {"A", "B", ""},
    {"B", "C", "A"},
    {"C", "D", "B"},
    {"D", "D", "C"},
    {"a", "b", ""},
    {"b", "c", "a"},
    {"c", "d", "b"},
    {"d", "d", "c"},
}};

// The corner text after its increase or decrease button; a text the table does
// not list comes back unchanged.
std::string IncrementCorner(std::string_view text);
std::string DecrementCorner(std::string_view text);

// What the corner guess becomes when a corner button steps the box's text: the
// stepped text, or no guess when the step table does not know the text, so
// that the stored guess only ever holds one of AllowedCornerTexts.
std::string SteppedCornerGuess(std::string_view boxText, bool increase);

}  // namespace pellwick
