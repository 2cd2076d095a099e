// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "BoardState.h"
#include "InvestigationRun.h"
#include "ResultsTable.h"
#include "RunView.h"

namespace tabletest {

// Runs one whole investigation with the engine on a width x height board and
// the given guess texts; the finished run lands in state.Log.
inline pellwick::InvestigationRecord RunInvestigation(pellwick::BoardState& state, std::int16_t width,
                                                      std::int16_t height, std::array<std::string, 4> guesses) {
    pellwick::NullRunView view;
    state.Guesses = std::move(guesses);
    const std::int16_t before = state.Log.HistoryNext;
    const int countBefore = state.Log.HistoryCount;
    pellwick::StartInvestigation(state, view, width, height);
    // Every run on a board of at most 20 x 20 ends within 400 steps.
    for (int step = 0; step < 1000; ++step) {
        pellwick::StepBall(state, view);
        if (state.Log.HistoryNext != before || state.Log.HistoryCount != countBefore) break;
    }
    return state.CurrentRun;
}

// A log of three finished investigations of different shapes (one of them the
// largest numbers a board gives), on a state with the engine's defaults.
inline void FillWithThreeRuns(pellwick::BoardState& state) {
    pellwick::SetEngineDefaults(state);
    RunInvestigation(state, 5, 4, {"B", "5", "20", "3"});
    RunInvestigation(state, 20, 19, {"C", "37", "380", "150"});
    RunInvestigation(state, 3, 3, {"C", "2", "3", "0"});
}

// The open message box of the table with this objectName, or nullptr.
inline QMessageBox* OpenBox(const QWidget* table, const char* name) {
    QMessageBox* box = table->findChild<QMessageBox*>(QString::fromLatin1(name));
    return box != nullptr && box->isVisible() ? box : nullptr;
}

inline int OpenBoxCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible()) ++count;
    }
    return count;
}

}  // namespace tabletest
