// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoardPainter.h"
#include "RunView.h"

namespace pellwick {

class ControlPanel;

// The run's view of the main screen: drawing goes to the board renderer, the
// counts and the pocket letter to the panel's output labels, and unlocking to
// the panel.
class MainScreenView final : public RunView {
public:
    MainScreenView(const BoardPainter& painter, ControlPanel& panel) : painter_(painter), panel_(panel) {}

    void DrawBoard() override;
    void EraseBall(std::int16_t x, std::int16_t y) override;
    void RedrawPathAround(std::int16_t x, std::int16_t y) override;
    void DrawBall(std::int16_t x, std::int16_t y) override;
    void DrawCornerLetter(std::int16_t pocketIndex) override;
    void ShowBounces(const std::string& caption) override;
    void ShowPathLength(const std::string& caption) override;
    void ShowIntersections(const std::string& caption) override;
    void ShowCorner(const std::string& caption) override;
    void EnableInputs() override;

private:
    BoardPainter painter_;
    ControlPanel& panel_;
};

}  // namespace pellwick
