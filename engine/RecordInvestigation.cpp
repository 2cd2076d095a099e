// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordInvestigation.h"

namespace pellwick {

// Completes the record before the log copies it; for a point that is no pocket, Corner holds a
// space while the caption is empty.
void RecordInvestigation(BoardState& state, RunView& view, std::int16_t x, std::int16_t y) {
    const std::string letter = state.CornerLetter(x, y);
    state.CurrentRun.Width = state.BoardWidth;
    state.CurrentRun.Height = state.BoardHeight;
    state.CurrentRun.Corner = letter;
    view.ShowCorner(letter);
    state.Log.Append(state.CurrentRun);
}

}  // namespace pellwick
