// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>
#include <string>

// Texts a pupil might paste or drop, from a seeded generator: short typing-like
// texts most of the time, and now and then the long ones that stress the boxes'
// rules (a run of zeros before a digit, a long mantissa against a long negative
// exponent, &H and &O numbers, blanks between digits, non-ASCII letters).
std::string PasteText(std::mt19937_64& rng);
std::string DropText(std::mt19937_64& rng);
// One to four characters for the keyboard, all printable ASCII.
std::string TypedText(std::mt19937_64& rng);
