// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardState.h"

namespace pellwick {

// Tells the pockets apart by comparing a point with the current board size, and resets or counts
// the state of a run. The letter is derived from the index, so both follow the same A to D order.
bool BoardState::IsAtCorner(std::int16_t x, std::int16_t y) const {
    return IsCornerA(x, y) || IsCornerB(x, y) || IsCornerC(x, y) || IsCornerD(x, y);
}

std::int16_t BoardState::CornerIndex(std::int16_t x, std::int16_t y) const {
    if (IsCornerA(x, y)) return 0;
    if (IsCornerB(x, y)) return 1;
    if (IsCornerC(x, y)) return 2;
    if (IsCornerD(x, y)) return 3;
    return -1;
}

std::string BoardState::CornerLetter(std::int16_t x, std::int16_t y) const {
    const std::int16_t index = CornerIndex(x, y);
    if (index < 0) return {};
    // Index 2 gives 'A' + 2, the letter C.
    return std::string(1, static_cast<char>('A' + index));
}

void BoardState::ResetBallPosition() {
    BallX = 0;
    BallY = 0;
}

void BoardState::MarkVisited(std::int16_t x, std::int16_t y) {
    // Nothing checks the range here: both coordinates must be within 0..20.
    ++Visits[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

void BoardState::ClearGrids() {
    for (auto& column : Visits) column.fill(0);
    for (auto& column : PathFlags) column.fill(0);
}

void SetEngineDefaults(BoardState& state) {
    // The step direction, guesses, current record and log are left as they were.
    state.MaxWidth = 20;
    state.MaxHeight = 20;
    state.ClearGrids();
    state.BoardFillColor = Green;
    state.LineColor = Blue;
    state.ResetBallPosition();
    state.BoardWidth = 5;
    state.BoardHeight = 4;
    state.BallColor = Red;
}

}  // namespace pellwick
