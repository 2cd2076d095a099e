// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "BoardPainter.h"

namespace pellwick {

// The lattice point where the board shows the ball of the run in the engine's
// state: where it stands while the run goes on; once it has dropped (the state
// already has it back in pocket A for the next run), the pocket it dropped into,
// the one pocket besides A the run reached.
struct ShownBall {
    std::int16_t X = 0;
    std::int16_t Y = 0;
};
ShownBall ShownBallPoint(const BoardState& state);

// What a run has drawn on the board, drawn afresh from the engine's state: the
// board of DrawBoard, every diagonal the run has travelled, the ball at
// ShownBallPoint and the four pocket letters over it. Used when the drawing
// itself was lost (the backing image made anew at another pixel ratio); it reads
// the grids of the run started last, so it stands for the picture only while no
// other DrawBoard has come since.
void DrawRunPicture(const BoardPainter& painter);

}  // namespace pellwick
