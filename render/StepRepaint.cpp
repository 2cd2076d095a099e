// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepRepaint.h"

#include "BoardDrawing.h"
#include "PocketLetters.h"

namespace pellwick {

namespace {

// Repaints only the surroundings of one lattice point instead of the whole board. EraseBall covers
// the ball with board colour and puts back the letter, border or grid lines it hid, but not the
// travelled diagonals; RedrawPathAround restores those from PathFlags, so it has to come after the
// erasing. Nothing here changes the state or the geometry.
std::int16_t FlagsOf(const BoardState& state, std::int16_t x, std::int16_t y) {
    // Cells one beyond the right or bottom edge are asked for and hold 0; anything
    // outside the grid is treated the same way rather than read.
    if (x < 0 || y < 0 || x >= GridExtent || y >= GridExtent) return 0;
    return state.PathFlags[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

}  // namespace

void EraseBall(const BoardPainter& painter, std::int16_t x, std::int16_t y) {
    const BoardState& s = painter.State;
    const BoardGeometry& g = painter.Geometry;
    const EraseAngleTable& angles = painter.EraseAngles;

    // Same centre and radius as the ball, outline included, so its rim goes too.
    DrawDisc(painter, g.LatticeX(x), g.LatticeY(y), g.BallRadius, s.BoardFillColor, s.BoardFillColor);

    // The disc lies inside pocket A, which has the same fill colour, so only the letter needs
    // restoring.
    if (s.IsCornerA(x, y)) {
        DrawCornerLetter(painter, 0);
    } else if (x == 0) {
        // The arc runs by growing magnitude from up (0.5 Pi) through left (Pi) to down (1.5 Pi),
        // the half outside the left edge. Swapping the two angles, as the right edge does, gives
        // the other half.
        EraseOutsideHalf(painter, x, y, angles[3], angles[1]);
        RedrawRowLine(painter, y);
    } else if (x == s.BoardWidth) {
        EraseOutsideHalf(painter, x, y, angles[1], angles[3]);
        RedrawRowLine(painter, y);
    } else if (y == 0) {
        EraseOutsideHalf(painter, x, y, angles[0], angles[2]);
        RedrawColumnLine(painter, x);
    } else if (y == s.BoardHeight) {
        EraseOutsideHalf(painter, x, y, angles[2], angles[0]);
        RedrawColumnLine(painter, x);
    } else {
        // The radius is about 3/8 of a cell (150 for a cell of 400), so the disc reaches no grid
        // lines but the two through its centre.
        RedrawRowLine(painter, y);
        RedrawColumnLine(painter, x);
    }
}

// EraseBall's disc has put board colour beyond the edge too; this half goes back to the surface's
// background.
void EraseOutsideHalf(const BoardPainter& painter, std::int16_t x, std::int16_t y, double start, double end) {
    const BoardGeometry& g = painter.Geometry;
    const Colour background = painter.Target.BackgroundColour();
    painter.Target.SetFillColour(background);
    // Both angles are negative: a closed half-disc whose two radii lie along the edge.
    painter.Target.Arc(g.LatticeX(x), g.LatticeY(y), g.BallRadius, background, start, end);
    // The half-disc has painted over the border line at the centre.
    DrawBorder(painter);
}

void RedrawRowLine(const BoardPainter& painter, std::int16_t y) {
    const BoardGeometry& g = painter.Geometry;
    const double rowY = static_cast<double>(y) * g.CellSize + g.OriginY + g.HalfCell;
    const double left = static_cast<double>(g.OriginX) + g.HalfCell;
    DrawLine(painter, left, rowY, left + g.BoardSpanX, rowY, painter.State.LineColor);
}

void RedrawColumnLine(const BoardPainter& painter, std::int16_t x) {
    const BoardGeometry& g = painter.Geometry;
    const double columnX = static_cast<double>(x) * g.CellSize + g.OriginX + g.HalfCell;
    const double top = static_cast<double>(g.OriginY) + g.HalfCell;
    DrawLine(painter, columnX, top, columnX, top + g.BoardSpanY, painter.State.LineColor);
}

// Cell (x, y) has lattice point (x, y) as its top-left corner, so the cells meeting at (3, 2) are
// (2, 1), (3, 1), (2, 2) and (3, 2).
void RedrawPathAround(const BoardPainter& painter, std::int16_t x, std::int16_t y) {
    const auto left = static_cast<std::int16_t>(x - 1);
    const auto up = static_cast<std::int16_t>(y - 1);
    if (x > 0 && y > 0) DrawCellPath(painter, left, up);
    if (y > 0) DrawCellPath(painter, x, up);
    if (x > 0) DrawCellPath(painter, left, y);
    DrawCellPath(painter, x, y);
}

void DrawCellPath(const BoardPainter& painter, std::int16_t x, std::int16_t y) {
    const std::int16_t flags = FlagsOf(painter.State, x, y);
    if (flags == 0) return;
    const BoardGeometry& g = painter.Geometry;
    const double left = g.LatticeX(x);
    const double top = g.LatticeY(y);
    const double right = g.LatticeX(x + 1);
    const double bottom = g.LatticeY(y + 1);
    const Colour blue = painter.State.LineColor;
    // The flags are separate bits: a cell crossed both ways gets both lines.
    if ((flags & FallingDiagonal) != 0) DrawLine(painter, left, top, right, bottom, blue);
    if ((flags & RisingDiagonal) != 0) DrawLine(painter, right, top, left, bottom, blue);
}

}  // namespace pellwick
