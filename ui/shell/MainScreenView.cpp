// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainScreenView.h"

#include <QString>

#include "BoardDrawing.h"
#include "ControlPanel.h"
#include "PocketLetters.h"
#include "StepRepaint.h"

namespace pellwick {

// Passes the engine's drawing calls to the free board functions through painter_, and its result
// texts and the enabling of inputs to the control panel.
void MainScreenView::DrawBoard() { pellwick::DrawBoard(painter_); }
// The qualifier is needed: inside the class the member's name hides the free function, so a plain
// EraseBall(painter_, x, y) would not compile.
void MainScreenView::EraseBall(std::int16_t x, std::int16_t y) { pellwick::EraseBall(painter_, x, y); }
void MainScreenView::RedrawPathAround(std::int16_t x, std::int16_t y) { pellwick::RedrawPathAround(painter_, x, y); }
void MainScreenView::DrawBall(std::int16_t x, std::int16_t y) { pellwick::DrawBall(painter_, x, y); }
void MainScreenView::DrawCornerLetter(std::int16_t k) { pellwick::DrawCornerLetter(painter_, k); }
// fromStdString decodes UTF-8, so text outside ASCII must arrive in that encoding.
void MainScreenView::ShowBounces(const std::string& c) { panel_.ShowBounces(QString::fromStdString(c)); }
void MainScreenView::ShowPathLength(const std::string& c) { panel_.ShowPathLength(QString::fromStdString(c)); }
void MainScreenView::ShowIntersections(const std::string& c) { panel_.ShowIntersections(QString::fromStdString(c)); }
void MainScreenView::ShowCorner(const std::string& c) { panel_.ShowCorner(QString::fromStdString(c)); }
void MainScreenView::EnableInputs() { panel_.EnableInputs(); }

}  // namespace pellwick
