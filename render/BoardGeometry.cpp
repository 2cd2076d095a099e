// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Rounding.h"

namespace pellwick {

namespace {

// Nothing a screen can hold comes near this; it only keeps every later product
// (a span is at most MaxWidth cells) and sum far inside 32 bits.
constexpr double LargestCell = 1'000'000.0;

// One candidate cell side: the room along one axis shared by the board's cells plus
// one (half a pocket beyond each end). A window too small for a one-twip cell, or an
// extent that is no number at all, still gives a one-twip cell: the board then
// shrinks to a speck in the middle of the draw area instead of dividing by zero or
// drawing at negative sizes.
std::int32_t CellCandidate(double room, std::int32_t cells) {
    const double divisor = static_cast<double>(cells) + 1.0;
    if (!(divisor > 0)) return 1;
    const double side = room / divisor;
    if (!(side >= 1.0)) return 1;  // also catches NaN
    return RoundToInt32(std::min(side, LargestCell));
}

std::int32_t Saturate32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t NearestHalf(double value) {
    // Origins may lie left of or above the draw area when the board cannot fit.
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    return RoundToInt32(std::clamp(value / 2.0, -limit, limit));
}

}  // namespace

void ComputeLayout(BoardGeometry& geometry, const BoardState& state, const WindowExtent& window) {
    BoardGeometry& g = geometry;
    const std::int32_t width = state.BoardWidth;
    const std::int32_t height = state.BoardHeight;

    g.CellSizeX = CellCandidate(window.OuterWidth - 2.0 * g.MarginX, width);
    g.CellSizeY = CellCandidate(window.OuterHeight - window.Top - 2.0 * g.MarginY, height);
    g.CellSize = g.CellSizeX < g.CellSizeY ? g.CellSizeX : g.CellSizeY;
    g.PocketSize = g.CellSize;
    g.HalfCell = RoundToInt32(g.PocketSize / 2.0);
    g.BallSize = RoundToInt32(g.CellSize * 0.75);
    g.BallRadius = RoundToInt32(g.BallSize / 2.0);
    g.BoardSpanX = Saturate32(std::int64_t{g.CellSize} * width);
    g.BoardSpanY = Saturate32(std::int64_t{g.CellSize} * height);
    g.OriginX = NearestHalf(static_cast<double>(g.DrawAreaWidth) - (static_cast<double>(g.BoardSpanX) + g.PocketSize));
    g.OriginY =
        NearestHalf(static_cast<double>(g.DrawAreaHeight) - (static_cast<double>(g.BoardSpanY) + g.PocketSize));
    // Letter units stay fractional; the strokes are handed over unrounded.
    g.GlyphScaleX = static_cast<float>(g.PocketSize / 20.0);
    g.GlyphScaleY = static_cast<float>(g.PocketSize / 20.0);
    g.CornerPoints[0] = {g.OriginX, g.OriginY};
    g.CornerPoints[1] = {g.OriginX, Saturate32(std::int64_t{g.OriginY} + g.BoardSpanY)};
    g.CornerPoints[2] = {Saturate32(std::int64_t{g.OriginX} + g.BoardSpanX),
                         Saturate32(std::int64_t{g.OriginY} + g.BoardSpanY)};
    g.CornerPoints[3] = {Saturate32(std::int64_t{g.OriginX} + g.BoardSpanX), g.OriginY};
}

}  // namespace pellwick
