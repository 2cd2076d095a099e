// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include <QString>

#include "InvestigationRecord.h"

namespace pellwick {

// The board and a finished run put into words, for a pupil who cannot see the
// board: "A board 5 cells wide and 4 cells high." and "The ball dropped into
// pocket B after 9 bounces, path length 20, 6 intersections".
QString BoardInWords(std::int16_t width, std::int16_t height);
QString DropInWords(const InvestigationRecord& run);

}  // namespace pellwick
