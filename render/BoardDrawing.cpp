// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardDrawing.h"

#include "PocketLetters.h"

namespace pellwick {

// Coordinates are sums and products of whole twips; they are formed in double,
// where every such value is exact, so no size of window can overflow them.

void DrawLine(const BoardPainter& painter, double x1, double y1, double x2, double y2, Colour colour) {
    painter.Target.Line(x1, y1, x2, y2, colour);
}

void DrawDisc(const BoardPainter& painter, double x, double y, double radius, Colour outline, Colour fill) {
    painter.Target.SetFillColour(fill);
    painter.Target.Circle(x, y, radius, outline);
}

void DrawFilledBox(const BoardPainter& painter, double x, double y, double width, double height, Colour outline,
                   Colour fill) {
    painter.Target.SetFillColour(fill);
    painter.Target.Box(x, y, x + width, y + height, outline);
}

void DrawBall(const BoardPainter& painter, std::int16_t x, std::int16_t y) {
    const BoardGeometry& g = painter.Geometry;
    painter.Target.SetFillColour(painter.State.BallColor);
    painter.Target.Circle(g.LatticeX(x), g.LatticeY(y), g.BallRadius, painter.State.LineColor);
}

void DrawBorder(const BoardPainter& painter) {
    const BoardGeometry& g = painter.Geometry;
    const double originX = g.OriginX;
    const double originY = g.OriginY;
    const double cell = g.CellSize;
    const double half = g.HalfCell;
    const double pocket = g.PocketSize;
    const double width = painter.State.BoardWidth;
    const double height = painter.State.BoardHeight;
    const Colour blue = painter.State.LineColor;

    // Each segment runs between the two pocket squares at its ends.
    DrawLine(painter, originX + half, originY + cell, originX + half, originY + cell * height, blue);  // left
    DrawLine(painter, originX + pocket, originY + half + cell * height, originX + pocket + cell * (width - 1),
             originY + half + cell * height, blue);  // bottom
    DrawLine(painter, originX + half + cell * width, originY + cell, originX + half + cell * width,
             originY + cell * height, blue);  // right
    DrawLine(painter, originX + pocket, originY + half, originX + pocket + cell * (width - 1), originY + half,
             blue);  // top
}

void DrawEmptyBoard(const BoardPainter& painter) {
    const BoardState& s = painter.State;
    const BoardGeometry& g = painter.Geometry;
    const double left = static_cast<double>(g.OriginX) + g.HalfCell;
    const double top = static_cast<double>(g.OriginY) + g.HalfCell;
    const double right = left + g.BoardSpanX;
    const double bottom = top + g.BoardSpanY;

    painter.Target.Clear();

    // Pockets A, B, C, D; the board box then covers the quarter of each inside it.
    DrawDisc(painter, left, top, g.HalfCell, s.LineColor, s.BoardFillColor);
    DrawDisc(painter, left, bottom, g.HalfCell, s.LineColor, s.BoardFillColor);
    DrawDisc(painter, right, bottom, g.HalfCell, s.LineColor, s.BoardFillColor);
    DrawDisc(painter, right, top, g.HalfCell, s.LineColor, s.BoardFillColor);

    DrawFilledBox(painter, left, top, g.BoardSpanX, g.BoardSpanY, s.BoardFillColor, s.BoardFillColor);

    // Interior grid lines only: the board's own edges are the border and the rims.
    for (std::int32_t i = 1; i <= s.BoardHeight - 1; ++i) {
        const double y = top + static_cast<double>(i) * g.CellSize;
        DrawLine(painter, left, y, right, y, s.LineColor);
    }
    for (std::int32_t j = 1; j <= s.BoardWidth - 1; ++j) {
        const double x = left + static_cast<double>(j) * g.CellSize;
        DrawLine(painter, x, top, x, bottom, s.LineColor);
    }

    DrawBorder(painter);
}

void DrawBoard(const BoardPainter& painter) {
    DrawEmptyBoard(painter);
    DrawBall(painter, painter.State.BallX, painter.State.BallY);
    for (std::int16_t k = 0; k < 4; ++k) DrawCornerLetter(painter, k);
}

}  // namespace pellwick
