// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace pellwick {

// Everything a run does to the world outside the engine goes through this
// interface, at fixed places in the step: the board drawing, the panel's output
// captions and the unlocking of the panel. None of these calls may change the
// engine's state, so a run's results are the same whatever the view does.
class RunView {
public:
    virtual ~RunView() = default;

    virtual void DrawBoard() = 0;
    virtual void EraseBall(std::int16_t x, std::int16_t y) = 0;
    virtual void RedrawPathAround(std::int16_t x, std::int16_t y) = 0;
    virtual void DrawBall(std::int16_t x, std::int16_t y) = 0;
    virtual void DrawCornerLetter(std::int16_t pocketIndex) = 0;

    // Captions of the panel's output labels.
    virtual void ShowBounces(const std::string& caption) = 0;
    virtual void ShowPathLength(const std::string& caption) = 0;
    virtual void ShowIntersections(const std::string& caption) = 0;
    virtual void ShowCorner(const std::string& caption) = 0;

    // Unlocks the panel; this also stops the step timer.
    virtual void EnableInputs() = 0;
};

// A view that draws and shows nothing: for benchmarks and headless runs, and as
// the base of test views that watch only a few of the calls.
class NullRunView : public RunView {
public:
    void DrawBoard() override {}
    void EraseBall(std::int16_t, std::int16_t) override {}
    void RedrawPathAround(std::int16_t, std::int16_t) override {}
    void DrawBall(std::int16_t, std::int16_t) override {}
    void DrawCornerLetter(std::int16_t) override {}
    void ShowBounces(const std::string&) override {}
    void ShowPathLength(const std::string&) override {}
    void ShowIntersections(const std::string&) override {}
    void ShowCorner(const std::string&) override {}
    void EnableInputs() override {}
};

}  // namespace pellwick
