// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoardGeometry.h"
#include "BoardState.h"
#include "EraseAngles.h"
#include "Surface.h"

namespace pellwick {

// What every drawing routine needs: it reads the engine's state and the geometry,
// changes neither, and draws on the surface.
struct BoardPainter {
    const BoardState& State;
    const BoardGeometry& Geometry;
    const EraseAngleTable& EraseAngles;
    Surface& Target;
};

}  // namespace pellwick
