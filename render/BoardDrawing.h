// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "BoardPainter.h"

namespace pellwick {

void DrawLine(const BoardPainter& painter, double x1, double y1, double x2, double y2, Colour colour);
// Sets the fill colour to fill, then the circle outlined in outline.
void DrawDisc(const BoardPainter& painter, double x, double y, double radius, Colour outline, Colour fill);
// Sets the fill colour to fill, then the box from (x, y) to (x + width, y + height).
void DrawFilledBox(const BoardPainter& painter, double x, double y, double width, double height, Colour outline,
                   Colour fill);
// A red ball with a blue rim about lattice point (x, y).
void DrawBall(const BoardPainter& painter, std::int16_t x, std::int16_t y);
// The four blue border segments between the pockets.
void DrawBorder(const BoardPainter& painter);
// The board without ball or letters, afresh: clear, pockets, green board,
// interior grid, border (the first steps of DrawBoard).
void DrawEmptyBoard(const BoardPainter& painter);
// The whole board, afresh: pockets, green board, grid, border, ball, letters.
void DrawBoard(const BoardPainter& painter);

}  // namespace pellwick
