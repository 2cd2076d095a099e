// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainScreen.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "BoardAccessibility.h"
#include "BoardDrawing.h"
#include "BoardWindow.h"
#include "ChildWindowAccessibility.h"
#include "ControlPanel.h"
#include "FrameExtents.h"
#include "InvestigationRun.h"
#include "MainFrame.h"
#include "MainMenu.h"
#include "MainScreenView.h"
#include "MaximisedFrameWait.h"
#include "PinnedChildWindow.h"
#include "ResultsTable.h"
#include "Rounding.h"
#include "RunHeard.h"
#include "RunInWords.h"
#include "RunPicture.h"
#include "SpokenNotice.h"
#include "Twips.h"

namespace pellwick {

MainScreen::MainScreen(BeepFunction beep)
    : beep_(beep ? std::move(beep) : BeepFunction([] { QApplication::beep(); })),
      // Asked first: the window manager answers while the windows are built.
      frameExtents_(std::make_unique<FrameExtentsRequest>()),
      frame_(std::make_unique<MainFrame>()) {
    // The windows are created first, hidden, so that every start-up step below
    // finds its window; they become visible in the order frame, panel, board.
    board_ = new BoardWindow;
    panel_ = new ControlPanel(state_, *this);
    panelChild_ = frame_->AddChildWindow(panel_);
    boardChild_ = frame_->AddChildWindow(board_);
    panelChild_->hide();
    boardChild_->hide();
    // The child windows have no caption; a screen reader that lands on one
    // (the panel's, while a run holds its controls) still says which it is.
    // The board's window is the board alone, which is named "Board" itself.
    NameChildWindow(*panelChild_, QStringLiteral("Control panel"));
    NameChildWindow(*boardChild_, QString());
    AttachSpokenNotice(*boardChild_);
    menu_ = std::make_unique<MainMenu>(*frame_->menuBar(), board_->Timer1(),
                                       MenuCommands{[this] { TableOfData(); }, [this] { Exit(); }});
    const BoardPainter painter{state_, geometry_, eraseAngles_, board_->DrawingSurface()};
    view_ = std::make_unique<MainScreenView>(painter, *panel_);
    QObject::connect(&board_->Timer1(), &QTimer::timeout, frame_.get(), [this] {
        {
            const auto batch = board_->BatchDrawing();
            Timer1_Timer(state_, *view_);
        }
        // Only the step that drops the ball stops the timer from within a tick.
        if (!board_->Timer1().isActive()) TellDrop();
    });
    QObject::connect(board_, &BoardWindow::PictureLost, frame_.get(), [this] { RedrawBoard(); });
    RetireResultOnNewGuesses(*panel_, *board_);
}

MainScreen::~MainScreen() = default;

void MainScreen::Main() {
    SetEngineDefaults(state_);  // limits, grids, colours, ball in pocket A, 5 x 4
    geometry_.MarginX = 200;
    geometry_.MarginY = 200;
    eraseAngles_ = MakeEraseAngles();
    menu_->SetSpeed(3);
    menu_->ToggleSpeedCheck();
    panel_->ClearOutputsAndGuesses();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    // The frame's outer size is the screen's, its border included, so that the
    // frame restored from maximised shows all of itself: the client area leaves
    // room for the window manager's frame, when one will draw it.
    frame_->setGeometry(screenRect.marginsRemoved(frameExtents_->Answer().value_or(QMargins())));
    frame_->move(screenRect.topLeft());
    // Painted once, whole, when the child windows are in place: while the window
    // manager maximises it the frame would paint an empty workspace first.
    frame_->setUpdatesEnabled(false);
    frame_->showMaximized();
    // A window manager maximises the frame asynchronously; the draw area must be
    // read from the maximised frame.
    WaitForMaximisedFrame(*frame_);

    // Both read from the maximised frame; the frame's inner size is its
    // workspace, below the menu bar.
    const QSize inner = frame_->Workspace().viewport()->size();
    const std::int32_t panelOuterWidth = RoundToInt32(PixelsToTwips(panel_->width()));
    geometry_.DrawAreaWidth = RoundToInt32(PixelsToTwips(inner.width())) - panelOuterWidth;
    geometry_.DrawAreaHeight = RoundToInt32(PixelsToTwips(inner.height()));

    const int drawAreaWidthPx = TwipsToPixels(geometry_.DrawAreaWidth);
    const int drawAreaHeightPx = TwipsToPixels(geometry_.DrawAreaHeight);
    PinChildWindow(*panelChild_, QRect(drawAreaWidthPx, 0, panel_->width(), drawAreaHeightPx));
    panel_->ShowBoardSize();
    panelChild_->show();
    PinChildWindow(*boardChild_, QRect(0, 0, drawAreaWidthPx, drawAreaHeightPx));
    boardChild_->show();

    LayoutAndDrawBoard();
    frame_->setUpdatesEnabled(true);
    state_.Log.HistoryStart = 0;
    state_.Log.HistoryNext = 0;
    GiveKeyboardToPanel();
}

// The board window holds nothing that takes the focus, so the keyboard starts in
// the first box of the panel, as Tab would give it: its text selected, so that
// what is typed replaces it.
void MainScreen::GiveKeyboardToPanel() {
    frame_->Workspace().setActiveSubWindow(panelChild_);
    if (auto* first = panel_->findChild<QLineEdit*>(QStringLiteral("WidthBox"))) {
        first->setFocus(Qt::TabFocusReason);
        first->selectAll();
    }
}

void MainScreen::TellDrop() {
    TellBoardResult(*board_, BoardInWords(state_.BoardWidth, state_.BoardHeight), DropInWords(state_.CurrentRun));
}

void MainScreen::TableOfData() {
    if (!table_) table_ = std::make_unique<ResultsTable>(state_.Log);
    table_->ShowResultsTable();
}

void MainScreen::Exit() {
    // At once: the timer stops first, so a run in progress takes no further step
    // and is not logged.
    board_->Timer1().stop();
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

void MainScreen::LayoutAndDrawBoard() {
    ComputeLayout(geometry_, state_, board_->Extent());
    boardPicture_ = BoardPicture::FreshBoard;
    const auto batch = board_->BatchDrawing();
    view_->DrawBoard();
    SetBoardDescription(*board_, BoardInWords(state_.BoardWidth, state_.BoardHeight));
}

void MainScreen::StartInvestigation(std::int16_t width, std::int16_t height) {
    boardPicture_ = BoardPicture::Run;
    const auto batch = board_->BatchDrawing();
    pellwick::StartInvestigation(state_, *view_, width, height);
    SetBoardDescription(*board_, BoardInWords(width, height));
}

void MainScreen::RedrawBoard() {
    const auto batch = board_->BatchDrawing();
    switch (boardPicture_) {
        case BoardPicture::Nothing:
            break;
        case BoardPicture::FreshBoard:
            view_->DrawBoard();
            break;
        case BoardPicture::Run:
            DrawRunPicture(BoardPainter{state_, geometry_, eraseAngles_, board_->DrawingSurface()});
            break;
    }
}

void MainScreen::SetRunControls(bool running) {
    if (running) {
        GiveFocusToBoardForRun(*frame_, *board_);
        TellRunStarted(*boardChild_);
        board_->Timer1().start();
    } else {
        board_->Timer1().stop();
        TellRunEnded(*boardChild_);
    }
    menu_->PauseAction().setEnabled(running);
}

void MainScreen::Beep() { beep_(); }

}  // namespace pellwick
