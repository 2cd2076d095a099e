// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoardGeometry.h"
#include "BoardPainter.h"
#include "BoardState.h"
#include "EraseAngles.h"
#include "Surface.h"

// The engine's start-up state and the start-up margins, laid out in a board window
// of the given size, whose top is at 0 and which is also the draw area.
struct BoardFixture {
    pellwick::BoardState State;
    pellwick::BoardGeometry Geometry;
    pellwick::EraseAngleTable Angles = pellwick::MakeEraseAngles();

    explicit BoardFixture(int width = 5, int height = 4, double windowWidth = 12000, double windowHeight = 8000) {
        pellwick::SetEngineDefaults(State);
        State.Guesses = {"B", "9", "20", "6"};
        Geometry.MarginX = 200;
        Geometry.MarginY = 200;
        Resize(width, height, windowWidth, windowHeight);
    }

    void Resize(int width, int height, double windowWidth = 12000, double windowHeight = 8000) {
        State.BoardWidth = static_cast<std::int16_t>(width);
        State.BoardHeight = static_cast<std::int16_t>(height);
        Geometry.DrawAreaWidth = static_cast<std::int32_t>(windowWidth);
        Geometry.DrawAreaHeight = static_cast<std::int32_t>(windowHeight);
        pellwick::ComputeLayout(Geometry, State, {windowWidth, windowHeight, 0});
    }

    pellwick::BoardPainter Painter(pellwick::Surface& surface) const {
        return pellwick::BoardPainter{State, Geometry, Angles, surface};
    }
};
