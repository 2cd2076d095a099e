// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "BoardState.h"
#include "RunView.h"

namespace pellwick {

// Prepares a new run on a width x height board: clears the grids, puts the ball in
// pocket A heading right and down, redraws the board and fills CurrentRun from the
// guesses. The sizes are ones the board-size inputs have accepted (1..20).
void StartInvestigation(BoardState& state, RunView& view, std::int16_t width, std::int16_t height);

// One step of the run in progress: move, reflect, count, repaint and, when the
// ball reaches a pocket, finish the run.
void StepBall(BoardState& state, RunView& view);

// The step timer's tick.
inline void Timer1_Timer(BoardState& state, RunView& view) { StepBall(state, view); }

}  // namespace pellwick
