// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "BoardState.h"

namespace pellwick {

struct TwipPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend constexpr bool operator==(const TwipPoint&, const TwipPoint&) = default;
};

// The board window's current outer size and the position of its top edge, in
// twips, read from the window each time the layout is computed.
struct WindowExtent {
    double OuterWidth = 0;
    double OuterHeight = 0;
    double Top = 0;
};

// Whole-twip lengths and positions of the board drawing. Lengths are 32-bit so
// that a draw area wider than 32767 twips (a 2560-pixel screen at 96 DPI is 38400
// twips) still lays out; every result that fits in 16 bits is exactly what 16-bit
// arithmetic gives.
struct BoardGeometry {
    // Inputs, set at start-up.
    std::int32_t MarginX = 0;
    std::int32_t MarginY = 0;
    std::int32_t DrawAreaWidth = 0;
    std::int32_t DrawAreaHeight = 0;

    // Outputs of ComputeLayout.
    std::int32_t CellSizeX = 0;
    std::int32_t CellSizeY = 0;
    std::int32_t CellSize = 0;
    std::int32_t PocketSize = 0;
    std::int32_t HalfCell = 0;
    std::int32_t BallSize = 0;
    std::int32_t BallRadius = 0;
    std::int32_t BoardSpanX = 0;
    std::int32_t BoardSpanY = 0;
    std::int32_t OriginX = 0;
    std::int32_t OriginY = 0;
    float GlyphScaleX = 0;
    float GlyphScaleY = 0;
    std::array<TwipPoint, 4> CornerPoints{};  // top-left of each pocket's square, A..D

    // Screen point of lattice point (x, y).
    double LatticeX(std::int32_t x) const { return OriginX + HalfCell + static_cast<double>(x) * CellSize; }
    double LatticeY(std::int32_t y) const { return OriginY + HalfCell + static_cast<double>(y) * CellSize; }
};

// Lays the current board out in the board window. Draws nothing.
void ComputeLayout(BoardGeometry& geometry, const BoardState& state, const WindowExtent& window);

}  // namespace pellwick
