// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "BoardState.h"
#include "InvestigationRun.h"
#include "PanelHost.h"
#include "RunView.h"

// Records every call the panel makes on its host, in order. StartInvestigation
// runs the engine's own start on the shared state, the way the shell does, so
// that the panel's captions come from a real CurrentRun.
class FakePanelHost : public pellwick::PanelHost {
public:
    explicit FakePanelHost(pellwick::BoardState& state) : state_(state) {}

    void LayoutAndDrawBoard() override {
        calls << QStringLiteral("LayoutAndDrawBoard %1x%2").arg(state_.BoardWidth).arg(state_.BoardHeight);
    }
    void StartInvestigation(std::int16_t width, std::int16_t height) override {
        calls << QStringLiteral("StartInvestigation %1x%2").arg(width).arg(height);
        pellwick::NullRunView view;
        pellwick::StartInvestigation(state_, view, width, height);
    }
    void SetRunControls(bool running) override {
        calls << QStringLiteral("SetRunControls %1").arg(running ? "true" : "false");
    }
    void Beep() override {
        ++beeps;
        calls << QStringLiteral("Beep");
    }

    QStringList calls;
    int beeps = 0;

private:
    pellwick::BoardState& state_;
};
