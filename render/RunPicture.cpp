// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunPicture.h"

#include "BoardDrawing.h"
#include "PocketLetters.h"
#include "StepRepaint.h"

namespace pellwick {

ShownBall ShownBallPoint(const BoardState& state) {
    if (!state.IsCornerA(state.BallX, state.BallY)) return {state.BallX, state.BallY};
    // The run ends on its first arrival at a pocket, so at most one of B, C and
    // D has a visit; the path never comes back to A.
    const ShownBall pockets[] = {{0, state.BoardHeight}, {state.BoardWidth, state.BoardHeight}, {state.BoardWidth, 0}};
    for (const ShownBall& p : pockets) {
        if (p.X < 0 || p.Y < 0 || p.X >= GridExtent || p.Y >= GridExtent) continue;
        if (state.Visits[static_cast<std::size_t>(p.X)][static_cast<std::size_t>(p.Y)] != 0) return p;
    }
    return {state.BallX, state.BallY};
}

void DrawRunPicture(const BoardPainter& painter) {
    const BoardState& s = painter.State;
    DrawEmptyBoard(painter);
    // Every diagonal is blue like the lines it crosses, so their order does not matter.
    for (std::int16_t x = 0; x < s.BoardWidth && x < GridExtent; ++x) {
        for (std::int16_t y = 0; y < s.BoardHeight && y < GridExtent; ++y) DrawCellPath(painter, x, y);
    }
    const ShownBall ball = ShownBallPoint(s);
    DrawBall(painter, ball.X, ball.Y);
    for (std::int16_t k = 0; k < 4; ++k) DrawCornerLetter(painter, k);
}

}  // namespace pellwick
