// SPDX-License-Identifier: GPL-3.0-or-later
#include "PocketLetters.h"

#include <array>
#include <span>

#include "BoardDrawing.h"

namespace pellwick {

namespace {

// Draws the pocket letters as straight strokes. The tables hold each letter in units of a 20 x 20
// box; DrawCornerLetter looks a table up through StrokesOf and passes its strokes one by one to
// DrawGlyphStroke, which scales them to the pocket's square and hands them to DrawLine. Positions
// and scale come from the geometry, so ComputeLayout must have filled it first.
struct Stroke {
    std::int16_t S1, T1, S2, T2;
};

// Strokes on the 20 x 20 letter box, in drawing order and direction.
constexpr std::array<Stroke, 8> LetterA{{
    {6, 16, 6, 7}, {6, 7, 7, 5}, {7, 5, 9, 4}, {9, 4, 11, 4},
    {11, 4, 13, 5}, {13, 5, 14, 7}, {14, 7, 14, 16}, {6, 10, 14, 10},
}};
constexpr std::array<Stroke, 12> LetterB{{
    {6, 16, 6, 4}, {6, 4, 11, 4}, {11, 4, 13, 5}, {13, 5, 14, 7},
    {14, 7, 13, 9}, {13, 9, 11, 10}, {11, 10, 13, 11}, {13, 11, 14, 13},
    {14, 13, 13, 15}, {13, 15, 11, 16}, {11, 16, 6, 16}, {6, 10, 11, 10},
}};
constexpr std::array<Stroke, 11> LetterC{{
    {14, 13, 13, 15}, {13, 15, 11, 16}, {11, 16, 9, 16}, {9, 16, 7, 15},
    {7, 15, 6, 13}, {6, 13, 6, 7}, {6, 7, 7, 5}, {7, 5, 9, 4},
    {9, 4, 11, 4}, {11, 4, 13, 5}, {13, 5, 14, 7},
}};
constexpr std::array<Stroke, 8> LetterD{{
    {6, 16, 6, 4}, {6, 4, 11, 4}, {11, 4, 13, 5}, {13, 5, 14, 7},
    {14, 7, 14, 13}, {14, 13, 13, 15}, {13, 15, 11, 16}, {11, 16, 6, 16},
}};

// The spans view constexpr arrays with static storage, so they stay valid after the return. An
// unknown k gives an empty span, and the caller's loop then draws nothing.
std::span<const Stroke> StrokesOf(std::int16_t k) {
    switch (k) {
        case 0: return LetterA;
        case 1: return LetterB;
        case 2: return LetterC;
        case 3: return LetterD;
        default: return {};
    }
}

}  // namespace

void DrawCornerLetter(const BoardPainter& painter, std::int16_t k) {
    for (const Stroke& stroke : StrokesOf(k)) DrawGlyphStroke(painter, k, stroke.S1, stroke.T1, stroke.S2, stroke.T2);
}

void DrawGlyphStroke(const BoardPainter& painter, std::int16_t k, std::int16_t s1, std::int16_t t1, std::int16_t s2,
                     std::int16_t t2) {
    // A direct call does not pass through StrokesOf, and k indexes the four CornerPoints below.
    if (k < 0 || k > 3) return;
    const BoardGeometry& g = painter.Geometry;
    const TwipPoint corner = g.CornerPoints[static_cast<std::size_t>(k)];
    // Single precision throughout, as the letter scale is: the ends are what the
    // letter box gives, not whole twips.
    const float cornerX = static_cast<float>(corner.X);
    const float cornerY = static_cast<float>(corner.Y);
    // With PocketSize 400 the scale is 20, so s1 = 6 from a corner at X = 100 ends up at 220.
    const float x1 = cornerX + static_cast<float>(s1) * g.GlyphScaleX;
    const float y1 = cornerY + static_cast<float>(t1) * g.GlyphScaleY;
    const float x2 = cornerX + static_cast<float>(s2) * g.GlyphScaleX;
    const float y2 = cornerY + static_cast<float>(t2) * g.GlyphScaleY;
    DrawLine(painter, x1, y1, x2, y2, painter.State.LineColor);
}

}  // namespace pellwick
