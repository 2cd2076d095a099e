// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "BoardGeometry.h"
#include "BoardState.h"
#include "EraseAngles.h"
#include "PanelHost.h"

class QMdiSubWindow;

namespace pellwick {

class BoardWindow;
class ControlPanel;
class FrameExtentsRequest;
class MainFrame;
class MainMenu;
class MainScreenView;
class ResultsTable;

// The program's one main screen: it owns the engine's state, the geometry and
// every window, starts them up in their order (Main) and connects the panel, the
// menu and the step timer to the engine.
class MainScreen final : public PanelHost {
public:
    using BeepFunction = std::function<void()>;

    // beep stands in for the system beep (tests count the beeps).
    explicit MainScreen(BeepFunction beep = {});
    ~MainScreen() override;

    MainScreen(const MainScreen&) = delete;
    MainScreen& operator=(const MainScreen&) = delete;

    // Start-up: defaults, speed, empty panel, the windows placed side by side,
    // the first board drawn.
    void Main();

    // The menu's commands.
    void TableOfData();
    void Exit();

    // PanelHost
    void LayoutAndDrawBoard() override;
    void StartInvestigation(std::int16_t width, std::int16_t height) override;
    void SetRunControls(bool running) override;
    void Beep() override;

    BoardState& State() { return state_; }
    const InvestigationLog& Log() const { return state_.Log; }
    const BoardGeometry& Geometry() const { return geometry_; }
    const EraseAngleTable& EraseAngles() const { return eraseAngles_; }
    MainFrame& Frame() { return *frame_; }
    BoardWindow& Board() { return *board_; }
    ControlPanel& Panel() { return *panel_; }
    MainMenu& Menu() { return *menu_; }
    // Null until the table is first shown.
    ResultsTable* Table() { return table_.get(); }
    std::int32_t DrawAreaWidth() const { return geometry_.DrawAreaWidth; }
    std::int32_t DrawAreaHeight() const { return geometry_.DrawAreaHeight; }

private:
    void GiveKeyboardToPanel();
    // Describes the finished run on the board and announces it.
    void TellDrop();
    // Draws the board's picture again from the engine's state, after the
    // board window lost its image.
    void RedrawBoard();

    BeepFunction beep_;
    BoardState state_;
    BoardGeometry geometry_;
    EraseAngleTable eraseAngles_{};
    std::unique_ptr<FrameExtentsRequest> frameExtents_;
    std::unique_ptr<MainFrame> frame_;
    BoardWindow* board_ = nullptr;   // owned by the frame's workspace
    ControlPanel* panel_ = nullptr;  // owned by the frame's workspace
    QMdiSubWindow* boardChild_ = nullptr;
    QMdiSubWindow* panelChild_ = nullptr;
    std::unique_ptr<MainMenu> menu_;
    std::unique_ptr<MainScreenView> view_;
    std::unique_ptr<ResultsTable> table_;
    // What the board shows: nothing yet, a fresh board, or the picture of the
    // run started last (running, paused or ended).
    enum class BoardPicture { Nothing, FreshBoard, Run };
    BoardPicture boardPicture_ = BoardPicture::Nothing;
};

}  // namespace pellwick
