// SPDX-License-Identifier: GPL-3.0-or-later
#include "InvestigationRun.h"

#include <limits>
#include <string>

#include "RecordInvestigation.h"

namespace pellwick {

namespace {

// The numeric guesses are digit strings of value 0..400 (the panel accepts
// nothing else); reading stops at anything else and saturates rather than
// overflow, so a guess that slipped past the panel cannot corrupt the record.
std::int16_t GuessValue(const std::string& text) {
    std::int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    }
    return static_cast<std::int16_t>(value);
}

std::string Decimal(std::int16_t value) { return std::to_string(value); }

}  // namespace

void StartInvestigation(BoardState& state, RunView& view, std::int16_t width, std::int16_t height) {
    state.BoardWidth = width;
    state.BoardHeight = height;
    state.ClearGrids();
    state.BallX = 0;
    state.BallY = 0;
    state.MarkVisited(0, 0);
    state.StepX = +1;
    state.StepY = +1;
    view.DrawBoard();

    InvestigationRecord& run = state.CurrentRun;
    run.Corner = "";
    run.Bounces = 1;  // the launch from pocket A counts as a bounce
    run.PathLength = 0;
    run.Intersections = 0;
    run.GuessCorner = state.Guesses[GuessCornerIndex];
    run.GuessBounces = GuessValue(state.Guesses[GuessBouncesIndex]);
    run.GuessPathLength = GuessValue(state.Guesses[GuessPathLengthIndex]);
    run.GuessIntersections = GuessValue(state.Guesses[GuessIntersectionsIndex]);
}

void StepBall(BoardState& state, RunView& view) {
    InvestigationRecord& run = state.CurrentRun;
    const std::int16_t prevX = state.BallX;
    const std::int16_t prevY = state.BallY;
    bool bounced = false;

    // A reversal is counted in the step that leaves the wall point.
    if (state.BallX + state.StepX < 0 || state.BallX + state.StepX > state.BoardWidth) {
        state.StepX = static_cast<std::int16_t>(-state.StepX);
        bounced = true;
    }
    state.BallX = static_cast<std::int16_t>(state.BallX + state.StepX);
    if (state.BallY + state.StepY < 0 || state.BallY + state.StepY > state.BoardHeight) {
        state.StepY = static_cast<std::int16_t>(-state.StepY);
        bounced = true;
    }
    state.BallY = static_cast<std::int16_t>(state.BallY + state.StepY);

    if (bounced) {
        ++run.Bounces;
        view.ShowBounces(Decimal(run.Bounces));
    }
    // Read before this arrival is marked below.
    if (state.Visits[static_cast<std::size_t>(state.BallX)][static_cast<std::size_t>(state.BallY)] != 0) {
        ++run.Intersections;
        view.ShowIntersections(Decimal(run.Intersections));
    }
    ++run.PathLength;
    view.ShowPathLength(Decimal(run.PathLength));

    view.EraseBall(prevX, prevY);

    // The cell with the old and the new point as opposite corners; bit 1 when
    // both coordinates moved the same way, bit 2 otherwise.
    const auto flag = [&state](std::int16_t x, std::int16_t y) -> std::int16_t& {
        return state.PathFlags[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    };
    if (prevX < state.BallX && prevY < state.BallY) {
        flag(prevX, prevY) |= FallingDiagonal;
    } else if (prevX < state.BallX && state.BallY < prevY) {
        flag(prevX, state.BallY) |= RisingDiagonal;
    } else if (state.BallX < prevX && state.BallY < prevY) {
        flag(state.BallX, state.BallY) |= FallingDiagonal;
    } else if (state.BallX < prevX && prevY < state.BallY) {
        flag(state.BallX, prevY) |= RisingDiagonal;
    }

    view.RedrawPathAround(prevX, prevY);
    state.MarkVisited(state.BallX, state.BallY);
    view.DrawBall(state.BallX, state.BallY);

    if (!state.IsAtCorner(state.BallX, state.BallY)) return;

    ++run.Bounces;  // the drop into the pocket
    view.ShowBounces(Decimal(run.Bounces));
    view.DrawCornerLetter(state.CornerIndex(state.BallX, state.BallY));
    RecordInvestigation(state, view, state.BallX, state.BallY);
    view.EnableInputs();
    state.ResetBallPosition();
}

}  // namespace pellwick
