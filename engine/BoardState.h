// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Colour.h"
#include "InvestigationLog.h"
#include "InvestigationRecord.h"

namespace pellwick {

// Lattice points run x = 0..BoardWidth to the right and y = 0..BoardHeight
// downwards; cell (x, y) is the unit square whose top-left corner is point (x, y).
// Pockets, in the order used everywhere: 0 = A (0, 0), 1 = B (0, H), 2 = C (W, H),
// 3 = D (W, 0).
inline constexpr std::int16_t GridExtent = 21;  // lattice indices 0..20 on both axes

using LatticeGrid = std::array<std::array<std::int16_t, GridExtent>, GridExtent>;  // [x][y]

// Path flag bits of a cell.
inline constexpr std::int16_t FallingDiagonal = 1;  // top-left to bottom-right
inline constexpr std::int16_t RisingDiagonal = 2;   // top-right to bottom-left

// Indices of the pupil's guess texts.
enum GuessIndex : std::size_t { GuessCornerIndex = 0, GuessBouncesIndex = 1, GuessPathLengthIndex = 2, GuessIntersectionsIndex = 3 };

// The whole state of the investigation engine. One instance lives for the life of
// the program; tests build fresh ones.
struct BoardState {
    std::int16_t MaxWidth = 0;
    std::int16_t MaxHeight = 0;
    std::int16_t BoardWidth = 0;
    std::int16_t BoardHeight = 0;
    std::int16_t BallX = 0;
    std::int16_t BallY = 0;
    std::int16_t StepX = 0;
    std::int16_t StepY = 0;
    LatticeGrid Visits{};     // arrivals at each lattice point in the current run
    LatticeGrid PathFlags{};  // diagonals travelled in each cell in the current run
    InvestigationRecord CurrentRun;
    std::array<std::string, 4> Guesses;  // "" means no guess
    Colour BoardFillColor;
    Colour LineColor;
    Colour BallColor;
    InvestigationLog Log;

    bool IsCornerA(std::int16_t x, std::int16_t y) const { return x == 0 && y == 0; }
    bool IsCornerB(std::int16_t x, std::int16_t y) const { return x == 0 && y == BoardHeight; }
    bool IsCornerC(std::int16_t x, std::int16_t y) const { return x == BoardWidth && y == BoardHeight; }
    bool IsCornerD(std::int16_t x, std::int16_t y) const { return x == BoardWidth && y == 0; }
    bool IsAtCorner(std::int16_t x, std::int16_t y) const;
    // 0..3 for the first of A, B, C, D that holds; -1 for none.
    std::int16_t CornerIndex(std::int16_t x, std::int16_t y) const;
    // "A".."D", or "" when the point is no pocket.
    std::string CornerLetter(std::int16_t x, std::int16_t y) const;

    void ResetBallPosition();  // keeps the direction
    void MarkVisited(std::int16_t x, std::int16_t y);
    void ClearGrids();  // every entry of both grids, whatever the board size
};

// The engine's start-up values, in their order: limits, empty grids, colours,
// ball in pocket A, the default 5 x 4 board.
void SetEngineDefaults(BoardState& state);

}  // namespace pellwick
