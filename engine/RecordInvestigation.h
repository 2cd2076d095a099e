// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "BoardState.h"
#include "RunView.h"

namespace pellwick {

// Completes CurrentRun for the pocket at lattice point (x, y), shows the pocket's
// letter on the panel and stores a copy of the record in the log.
void RecordInvestigation(BoardState& state, RunView& view, std::int16_t x, std::int16_t y);

}  // namespace pellwick
