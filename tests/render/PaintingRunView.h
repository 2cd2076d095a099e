// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "BoardDrawing.h"
#include "BoardPainter.h"
#include "PocketLetters.h"
#include "RunView.h"
#include "StepRepaint.h"

// A run's view that paints exactly as the program does, through the renderer, on
// whatever surface the painter holds; the panel's captions are dropped. BeforeStep
// lets a test cut the recording at the start of a chosen step.
class PaintingRunView final : public pellwick::RunView {
public:
    explicit PaintingRunView(const pellwick::BoardPainter& painter) : painter_(painter) {}

    std::function<void()> OnEraseBall;  // called first thing in each step's repaint

    void DrawBoard() override { pellwick::DrawBoard(painter_); }
    void EraseBall(std::int16_t x, std::int16_t y) override {
        if (OnEraseBall) OnEraseBall();
        pellwick::EraseBall(painter_, x, y);
    }
    void RedrawPathAround(std::int16_t x, std::int16_t y) override { pellwick::RedrawPathAround(painter_, x, y); }
    void DrawBall(std::int16_t x, std::int16_t y) override { pellwick::DrawBall(painter_, x, y); }
    void DrawCornerLetter(std::int16_t k) override { pellwick::DrawCornerLetter(painter_, k); }
    void ShowBounces(const std::string&) override {}
    void ShowPathLength(const std::string&) override {}
    void ShowIntersections(const std::string&) override {}
    void ShowCorner(const std::string&) override {}
    void EnableInputs() override { ++Drops; }

    int Drops = 0;

private:
    pellwick::BoardPainter painter_;
};
