// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QTimer;

namespace pellwick {

class AboutDialog;

// What the menus ask of the rest of the program.
struct MenuCommands {
    std::function<void()> TableOfData;  // fill and show the results table
    std::function<void()> Exit;         // end the program at once
};

// The main frame's menu bar: File > Exit; Options > Speed > Fast, 2, 3, 4, Slow,
// Table of data..., Pause; About. It also owns the speed of the step timer and the
// About dialog while that is open.
class MainMenu : public QObject {
    Q_OBJECT

public:
    static constexpr std::int16_t SlowestSpeed = 5;
    static constexpr int MillisecondsPerSpeedLevel = 250;

    MainMenu(QMenuBar& bar, QTimer& timer1, MenuCommands commands, QObject* parent = nullptr);

    // SpeedLevel = n and the step interval n x 250 ms; the timer stays on or off
    // and no check mark moves. A level outside 1..5 is ignored.
    void SetSpeed(std::int16_t n);
    // Flips the check mark of the speed item numbered SpeedLevel, if there is one.
    void ToggleSpeedCheck();
    // Moves the check mark from the current speed to n.
    void ChangeSpeed(std::int16_t n);
    std::int16_t SpeedLevel() const { return speedLevel_; }
    // The step interval that SetSpeed gives level n.
    int StepInterval(std::int16_t n) const;
    // Divides every step interval, so that a long test can finish many runs in
    // little time; the program never calls it and keeps the divisor 1. The
    // interval in force is recomputed at once.
    void DivideStepIntervals(int divisor);

    // The run controls make this available while a run is in progress.
    QAction& PauseAction() { return *pause_; }

    // Menu handlers. Called through the menu, the action's own check flip has
    // already been undone, so these see the marks as they were before the choice.
    void Speed1_Click();
    void Speed2_Click();
    void Speed3_Click();
    void Speed4_Click();
    void Speed5_Click();
    void Pause_Click();
    void TableOfData_Click();
    void Exit_Click();
    void About_Click();

    // The About dialog while it is open, else null.
    AboutDialog* OpenAboutDialog() const;

private:
    QAction* SpeedItem(std::int16_t n) const;
    // Hooks a checkable item to its handler so that the handler alone decides the
    // check mark (QAction flips it itself before emitting triggered).
    void ConnectCheckable(QAction* action, void (MainMenu::*handler)());

    QMenuBar& bar_;
    QTimer& timer1_;
    MenuCommands commands_;
    std::int16_t speedLevel_ = 0;
    int stepIntervalDivisor_ = 1;

    QMenu* file_ = nullptr;
    QMenu* option_ = nullptr;
    QMenu* speed_ = nullptr;
    std::array<QAction*, SlowestSpeed> speedItems_{};
    QAction* exit_ = nullptr;
    QAction* tableOfData_ = nullptr;
    QAction* pause_ = nullptr;
    QAction* about_ = nullptr;
    QPointer<AboutDialog> aboutDialog_;
};

}  // namespace pellwick
