// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace pellwick {

// What the control panel needs from the rest of the main screen. The shell
// implements it; panel tests pass a fake that records the calls.
class PanelHost {
public:
    virtual ~PanelHost() = default;

    // ComputeLayout, then DrawBoard: after an applied board-size change.
    virtual void LayoutAndDrawBoard() = 0;
    // The engine's StartInvestigation with the main screen's run view (which
    // draws the board afresh).
    virtual void StartInvestigation(std::int16_t width, std::int16_t height) = 0;
    // Timer1 enabled = running; the Pause menu item available = running. Its
    // check mark is left alone.
    virtual void SetRunControls(bool running) = 0;
    // The system beep.
    virtual void Beep() = 0;
};

}  // namespace pellwick
