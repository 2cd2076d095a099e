// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "OneCharText.h"

namespace pellwick {

// One investigation: the board, the results and the pupil's guesses. Path length
// comes before bounces here, among the results and among the guesses, although
// the guess texts hold bounces at index 1 and path length at index 2.
struct InvestigationRecord {
    std::int16_t Width = 0;
    std::int16_t Height = 0;
    OneCharText Corner;
    std::int16_t PathLength = 0;
    std::int16_t Bounces = 0;
    std::int16_t Intersections = 0;
    OneCharText GuessCorner;
    std::int16_t GuessPathLength = 0;
    std::int16_t GuessBounces = 0;
    std::int16_t GuessIntersections = 0;

    friend bool operator==(const InvestigationRecord&, const InvestigationRecord&) = default;
};

}  // namespace pellwick
