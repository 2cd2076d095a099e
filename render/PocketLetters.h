// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "BoardPainter.h"

namespace pellwick {

// The letter of pocket k (0 = A .. 3 = D) as straight strokes on a 20 x 20 grid
// scaled to the pocket's square. Any other k draws nothing.
void DrawCornerLetter(const BoardPainter& painter, std::int16_t k);
void DrawGlyphStroke(const BoardPainter& painter, std::int16_t k, std::int16_t s1, std::int16_t t1, std::int16_t s2,
                     std::int16_t t2);

}  // namespace pellwick
