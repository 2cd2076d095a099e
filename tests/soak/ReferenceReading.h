// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Written again from the definition of the number at the start of a text, apart
// from the program's own reading, so that the soak can tell whether a box reads
// as the size in force: blanks, tabs and line feeds dropped anywhere; &H or &O
// and their digits as a whole number; otherwise sign, digits, point, digits,
// exponent (E or D, sign, digits). The real is the double nearest to the exact
// value, as glibc's strtod gives for any number of digits.
double ReferenceLeadingNumber(std::string_view text);

// The reading rounded to the nearest integer, ties to even; empty when it is not
// finite or far outside any board size.
std::optional<long> ReferenceRoundedReading(std::string_view text);

// The closed form of a run on a W x H board, independent of the step rule.
struct ClosedForm {
    std::string Pocket;
    int Bounces = 0;
    int PathLength = 0;
    int Intersections = 0;
};
ClosedForm ExpectedRun(int width, int height);

// An allowed guess text: index 0 one of "", A..D, a..d; the others "" or digits
// only with a value of at most 400, leading zeros allowed.
bool IsAllowedGuess(std::size_t index, const std::string& text);
// The value of an allowed numeric guess.
int GuessValue(const std::string& text);
