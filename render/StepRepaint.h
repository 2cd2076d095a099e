// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "BoardPainter.h"

namespace pellwick {

// Removes the ball drawn at lattice point (x, y) and repairs what it covered.
void EraseBall(const BoardPainter& painter, std::int16_t x, std::int16_t y);
// Paints the half of the ball's disc beyond the board's edge in the background
// colour, then redraws the border. start and end are entries of EraseAngles.
void EraseOutsideHalf(const BoardPainter& painter, std::int16_t x, std::int16_t y, double start, double end);
void RedrawRowLine(const BoardPainter& painter, std::int16_t y);
void RedrawColumnLine(const BoardPainter& painter, std::int16_t x);
// The travelled diagonals of the up to four cells that meet at (x, y).
void RedrawPathAround(const BoardPainter& painter, std::int16_t x, std::int16_t y);
void DrawCellPath(const BoardPainter& painter, std::int16_t x, std::int16_t y);

}  // namespace pellwick
