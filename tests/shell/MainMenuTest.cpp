// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "BoardState.h"
#include "InvestigationRun.h"
#include "MainMenu.h"
#include "RunView.h"

using namespace pellwick;

namespace {

// The main frame as far as the menus see it: a window with a menu bar and the
// step timer, as it is created (500 ms, stopped).
struct Frame {
    QMainWindow window;
    QTimer timer1;
    int tableShown = 0;
    int exits = 0;
    // Declared last, so it is destroyed first: it was handed the window's menu bar and the timer
    // by reference, and both must still exist at that moment.
    std::unique_ptr<MainMenu> menu;

    Frame() {
        timer1.setObjectName(QStringLiteral("Timer1"));
        timer1.setTimerType(Qt::PreciseTimer);
        // Deliberately not the 750 ms of the start-up speed, so a test can tell whether a speed
        // has been applied or the timer is still as created.
        timer1.setInterval(500);
        MenuCommands commands;
        // Both callbacks hold this frame's address, so a Frame has to stay where it was built; its
        // window and timer members already make it impossible to copy.
        commands.TableOfData = [this] { ++tableShown; };
        commands.Exit = [this] { ++exits; };
        menu = std::make_unique<MainMenu>(*window.menuBar(), timer1, commands);
    }

    // What start-up does to the speed.
    Frame& Started() {
        // Both calls are needed for the start-up state: together they must leave Speed3 as the
        // checked item and the timer at 3 x 250 = 750 ms, still stopped.
        menu->SetSpeed(3);
        menu->ToggleSpeedCheck();
        return *this;
    }

    // Searches the whole menu tree, submenus included, by object name. It gives null when the name
    // is missing and also when two actions share it, so a caller gets an action only if the name
    // is unique. Menus bearing the same name as their action do not count, since only QAction
    // objects are searched.
    QAction* Item(const char* name) const {
        const auto found = window.menuBar()->findChildren<QAction*>(QString::fromLatin1(name));
        return found.size() == 1 ? found.front() : nullptr;
    }

    // The temporary byte array lives to the end of the full expression, so the pointer stays valid
    // while Item uses it.
    QAction* Speed(int n) const { return Item(QStringLiteral("Speed%1").arg(n).toLatin1().constData()); }

    // The numbers of the checked speed items.
    std::vector<int> CheckedSpeeds() const {
        // Collected in ascending order, so comparing with a one-element list proves two things at
        // once: that item is checked and the other four are not.
        std::vector<int> checked;
        for (int n = 1; n <= 5; ++n) {
            if (Speed(n)->isChecked()) checked.push_back(n);
        }
        return checked;
    }

    // What Go does to the run controls: the timer starts and Pause is offered.
    void LockForRun() {
        // Starts with whatever interval the menu last set; the pace of a run is not chosen here.
        timer1.start();
        menu->PauseAction().setEnabled(true);
    }
    // What the drop does: the timer stops and Pause is withdrawn.
    void UnlockAfterRun() {
        timer1.stop();
        // Only disables the action. Its check mark is left alone on purpose, so that clearing it
        // remains the menu's own work, which withdrawingPauseNeverLeavesItChecked relies on.
        menu->PauseAction().setEnabled(false);
    }
};

// One expected menu entry. An empty children list means a plain item that must have no submenu;
// otherwise name and caption must match both the action and the submenu it opens.
struct Expected {
    const char* name;
    const char* caption;
    std::vector<Expected> children;
};

// Walks the real and the expected tree in step, depth first. The size is compared first, so the
// indexing below cannot run past the end. The path grows with each level, as in
// /Option/Speed/Speed3, and names the place in a failure message. A failed check leaves only this
// level: the caller goes on with its next entry, but the test is still recorded as failed.
void CheckTree(const QList<QAction*>& actions, const std::vector<Expected>& expected, const QString& where) {
    QCOMPARE(actions.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QAction* action = actions[static_cast<qsizetype>(i)];
        const QString at = where + QLatin1Char('/') + QString::fromLatin1(expected[i].name);
        QVERIFY2(!action->isSeparator(), qPrintable(at));
        QCOMPARE(action->objectName(), QString::fromLatin1(expected[i].name));
        QCOMPARE(action->text(), QString::fromLatin1(expected[i].caption));
        // Any ampersand is refused, not just one that makes a mnemonic: a doubled one, shown as a
        // literal character, would pass the next check.
        QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(at));
        QVERIFY2(QKeySequence::mnemonic(action->text()).isEmpty(), qPrintable(at));
        QVERIFY2(action->shortcut().isEmpty() && action->shortcuts().isEmpty(), qPrintable(at));
        // No platform may move About or Exit into a menu of its own.
        QVERIFY2(action->menuRole() == QAction::NoRole, qPrintable(at));
        QMenu* submenu = action->menu<QMenu*>();
        if (expected[i].children.empty()) {
            QVERIFY2(submenu == nullptr, qPrintable(at + QStringLiteral(" has a submenu")));
        } else {
            QVERIFY2(submenu != nullptr, qPrintable(at + QStringLiteral(" has no submenu")));
            QCOMPARE(submenu->objectName(), QString::fromLatin1(expected[i].name));
            QCOMPARE(submenu->title(), QString::fromLatin1(expected[i].caption));
            CheckTree(submenu->actions(), expected[i].children, at);
        }
    }
}

}  // namespace

// Each test builds its own Frame, so no check mark, interval or pause carries over from one to the
// next. Tests that need a chosen speed call Started; the others look at the menu as created.
class MainMenuTest : public QObject {
    Q_OBJECT

private slots:
    void menuTreeInOrderWithoutKeys();
    void createdWithNoSpeedCheckedAndPauseWithdrawn();
    void startUpChecksSpeed3At750();
    void choosingASpeed_data();
    void choosingASpeed();
    void choosingTheCheckedSpeedAgainChangesNothing();
    void exactlyOneSpeedCheckedAfterAnySequence();
    void speedOutsideTheMenuIsRefused();
    void pauseCannotBeChosenOutsideARun();
    void pauseStopsAndResumesTheTimerWithItsMark();
    void pauseThenSlowThenResume();
    void withdrawingPauseNeverLeavesItChecked();
    void tableOfDataAndExitRunTheirCommands();
    void pausingAndSpeedChangesOnlyChangeThePace();
    void dividedStepIntervals_data();
    void dividedStepIntervals();
};

void MainMenuTest::menuTreeInOrderWithoutKeys() {
    Frame frame;
    // Object names and captions differ in places: Option is shown as "Options", Speed1 as "Fast"
    // and Speed5 as "Slow". Code finds the items by name, so a caption may change without breaking
    // a lookup.
    const std::vector<Expected> tree{
        {"File", "File", {{"Exit", "Exit", {}}}},
        {"Option",
         "Options",
         {{"Speed",
           "Speed",
           {{"Speed1", "Fast", {}}, {"Speed2", "2", {}}, {"Speed3", "3", {}}, {"Speed4", "4", {}}, {"Speed5", "Slow", {}}}},
          {"TableOfData", "Table of data...", {}},
          {"Pause", "Pause", {}}}},
        {"About", "About", {}},
    };
    CheckTree(frame.window.menuBar()->actions(), tree, QString());
    // Only the speeds and Pause carry a check mark.
    for (const char* name : {"Speed1", "Speed2", "Speed3", "Speed4", "Speed5", "Pause"}) {
        QVERIFY2(frame.Item(name)->isCheckable(), name);
    }
    for (const char* name : {"Exit", "TableOfData", "About"}) {
        QVERIFY2(!frame.Item(name)->isCheckable(), name);
    }
}

void MainMenuTest::createdWithNoSpeedCheckedAndPauseWithdrawn() {
    Frame frame;
    QVERIFY(frame.CheckedSpeeds().empty());
    QAction* pause = frame.Item("Pause");
    // The accessor and the lookup by name must give the same object, since the tests use either
    // one to reach Pause.
    QVERIFY(pause == &frame.menu->PauseAction());
    QVERIFY(!pause->isEnabled());
    QVERIFY(!pause->isChecked());
    // Building the menu must not touch the timer; only choosing a speed does.
    QCOMPARE(frame.timer1.interval(), 500);
    for (const char* name : {"Exit", "TableOfData", "About", "Speed1", "Speed5", "File", "Option", "Speed"}) {
        QVERIFY2(frame.Item(name)->isEnabled(), name);
    }
}

void MainMenuTest::startUpChecksSpeed3At750() {
    Frame frame;
    frame.Started();
    QCOMPARE(frame.CheckedSpeeds(), std::vector<int>{3});
    QCOMPARE(frame.menu->SpeedLevel(), std::int16_t{3});
    QCOMPARE(frame.timer1.interval(), 750);
    QVERIFY(!frame.timer1.isActive());
    QVERIFY(!frame.menu->PauseAction().isEnabled());
}

void MainMenuTest::choosingASpeed_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("running");
    // Each level is worth 250 ms. The level 3 rows choose the speed that start-up has already
    // checked, and the level 2 rows still prove a change, because start-up moved the timer from
    // 500 to 750 first.
    const std::map<int, int> intervals{{1, 250}, {2, 500}, {3, 750}, {4, 1000}, {5, 1250}};
    for (const auto& [level, interval] : intervals) {
        QTest::addRow("Speed%d idle", level) << level << interval << false;
        QTest::addRow("Speed%d during a run", level) << level << interval << true;
    }
}

void MainMenuTest::choosingASpeed() {
    QFETCH(int, level);
    QFETCH(int, interval);
    QFETCH(bool, running);
    Frame frame;
    frame.Started();
    if (running) frame.LockForRun();

    // Through the action, as the menu does: QAction flips its own mark first.
    frame.Speed(level)->trigger();

    QCOMPARE(frame.CheckedSpeeds(), std::vector<int>{level});
    QCOMPARE(frame.menu->SpeedLevel(), static_cast<std::int16_t>(level));
    QCOMPARE(frame.timer1.interval(), interval);
    // Changing the interval must neither start an idle timer nor stop a running one.
    QCOMPARE(frame.timer1.isActive(), running);
    QVERIFY(!frame.menu->PauseAction().isChecked());
}

void MainMenuTest::choosingTheCheckedSpeedAgainChangesNothing() {
    Frame frame;
    frame.Started();
    frame.LockForRun();
    for (int i = 0; i < 3; ++i) {
        // The trigger first flips the checked item's mark off, so the handler has to put it back
        // rather than rely on it.
        frame.Speed(3)->trigger();
        QCOMPARE(frame.CheckedSpeeds(), std::vector<int>{3});
        QCOMPARE(frame.timer1.interval(), 750);
        QCOMPARE(frame.menu->SpeedLevel(), std::int16_t{3});
        QVERIFY(frame.timer1.isActive());
    }
    // Called directly there is no flip beforehand, so a handler that merely toggled the mark would
    // clear it here.
    frame.menu->Speed3_Click();
    QCOMPARE(frame.CheckedSpeeds(), std::vector<int>{3});
    QCOMPARE(frame.timer1.interval(), 750);
}

void MainMenuTest::exactlyOneSpeedCheckedAfterAnySequence() {
    // Every sequence of three choices, each made either through the menu item or by
    // calling its handler, from the start-up state.
    const std::vector<std::function<void(Frame&)>> choices{
        [](Frame& f) { f.Speed(1)->trigger(); }, [](Frame& f) { f.Speed(2)->trigger(); },
        [](Frame& f) { f.Speed(3)->trigger(); }, [](Frame& f) { f.Speed(4)->trigger(); },
        [](Frame& f) { f.Speed(5)->trigger(); }, [](Frame& f) { f.menu->Speed1_Click(); },
        [](Frame& f) { f.menu->Speed2_Click(); }, [](Frame& f) { f.menu->Speed3_Click(); },
        [](Frame& f) { f.menu->Speed4_Click(); }, [](Frame& f) { f.menu->Speed5_Click(); },
    };
    // Ten choices in three places make 1000 sequences, each on a fresh frame, so a failure depends
    // only on the three choices named in its message.
    const std::size_t count = choices.size();
    for (std::size_t a = 0; a < count; ++a) {
        for (std::size_t b = 0; b < count; ++b) {
            for (std::size_t c = 0; c < count; ++c) {
                Frame frame;
                frame.Started();
                for (std::size_t pick : {a, b, c}) {
                    choices[pick](frame);
                    // Choices 0 to 4 are the items and 5 to 9 the handlers, both in speed order.
                    // Choice 7, for example, gives 7 % 5 + 1 = 3, which is Speed3_Click and 750
                    // ms.
                    const int level = static_cast<int>(pick % 5) + 1;
                    const QByteArray where = QByteArray::number(a) + ',' + QByteArray::number(b) + ',' + QByteArray::number(c);
                    QVERIFY2(frame.CheckedSpeeds() == std::vector<int>{level}, where.constData());
                    QVERIFY2(frame.timer1.interval() == level * 250, where.constData());
                    QVERIFY2(frame.menu->SpeedLevel() == level, where.constData());
                }
            }
        }
    }
}

void MainMenuTest::speedOutsideTheMenuIsRefused() {
    Frame frame;
    frame.Started();
    // The nearest values on either side of the valid 1 to 5, a negative one and the largest the
    // type holds. Both entry points must leave level, interval and mark as they were.
    for (std::int16_t n : {std::int16_t{0}, std::int16_t{6}, std::int16_t{-1}, std::int16_t{32767}}) {
        frame.menu->SetSpeed(n);
        frame.menu->ChangeSpeed(n);
        QCOMPARE(frame.menu->SpeedLevel(), std::int16_t{3});
        QCOMPARE(frame.timer1.interval(), 750);
        QCOMPARE(frame.CheckedSpeeds(), std::vector<int>{3});
    }
}

void MainMenuTest::pauseCannotBeChosenOutsideARun() {
    Frame frame;
    frame.Started();
    QAction& pause = frame.menu->PauseAction();
    pause.trigger();
    // The direct call does not pass through the action, so the handler itself must refuse when no
    // run is on.
    frame.menu->Pause_Click();
    QVERIFY(!frame.timer1.isActive());
    QVERIFY(!pause.isChecked());

    // Between runs as well.
    frame.LockForRun();
    frame.UnlockAfterRun();
    // Qt 6 ignores a trigger on an explicitly disabled action, without even flipping its mark; the
    // handler call that follows tests the refusal behind it.
    pause.trigger();
    frame.menu->Pause_Click();
    QVERIFY(!frame.timer1.isActive());
    QVERIFY(!pause.isChecked());
    QVERIFY(!pause.isEnabled());
}

void MainMenuTest::pauseStopsAndResumesTheTimerWithItsMark() {
    Frame frame;
    frame.Started();
    frame.LockForRun();
    QAction& pause = frame.menu->PauseAction();
    QVERIFY(frame.timer1.isActive());
    QVERIFY(!pause.isChecked());

    // The mark alone cannot tell the handler what to do. Through the action it arrives already
    // flipped, so it is on when pausing and off when resuming; in the direct calls further down it
    // is off when pausing and on when resuming. All four must end with the mark on exactly when
    // the timer is stopped.
    pause.trigger();
    QVERIFY(!frame.timer1.isActive());
    QVERIFY(pause.isChecked());

    pause.trigger();
    QVERIFY(frame.timer1.isActive());
    QVERIFY(!pause.isChecked());

    // The handler itself, without the action's own flip, does the same.
    frame.menu->Pause_Click();
    QVERIFY(!frame.timer1.isActive());
    QVERIFY(pause.isChecked());
    frame.menu->Pause_Click();
    QVERIFY(frame.timer1.isActive());
    QVERIFY(!pause.isChecked());
    QCOMPARE(frame.timer1.interval(), 750);
}

void MainMenuTest::pauseThenSlowThenResume() {
    Frame frame;
    frame.Started();
    frame.LockForRun();
    QAction& pause = frame.menu->PauseAction();
    pause.trigger();
    frame.Speed(5)->trigger();
    // The new rate waits for the resume.
    QVERIFY(!frame.timer1.isActive());
    QVERIFY(pause.isChecked());
    // Setting the interval of a stopped QTimer does not start it, so 5 x 250 ms can be stored
    // during the pause and take effect on resume.
    QCOMPARE(frame.timer1.interval(), 1250);
    pause.trigger();
    QVERIFY(frame.timer1.isActive());
    QVERIFY(!pause.isChecked());
    QCOMPARE(frame.timer1.interval(), 1250);
    QCOMPARE(frame.CheckedSpeeds(), std::vector<int>{5});
}

void MainMenuTest::withdrawingPauseNeverLeavesItChecked() {
    Frame frame;
    frame.Started();
    frame.LockForRun();
    frame.menu->PauseAction().trigger();
    QVERIFY(frame.menu->PauseAction().isChecked());
    // The run ends while paused: the timer is already stopped, and only the disabling of Pause
    // tells the menu to drop the mark.
    frame.UnlockAfterRun();
    QVERIFY(!frame.menu->PauseAction().isChecked());
    // The next run starts unpaused.
    frame.LockForRun();
    QVERIFY(!frame.menu->PauseAction().isChecked());
    // A mark left over from the last run would put the flip out of step here, showing Pause
    // unchecked while the timer stands still.
    frame.menu->PauseAction().trigger();
    QVERIFY(!frame.timer1.isActive());
    QVERIFY(frame.menu->PauseAction().isChecked());
}

void MainMenuTest::tableOfDataAndExitRunTheirCommands() {
    Frame frame;
    frame.Started();
    // Each item must run its own command exactly once and not the other's, hence both counters are
    // compared after each trigger.
    frame.Item("TableOfData")->trigger();
    QCOMPARE(frame.tableShown, 1);
    QCOMPARE(frame.exits, 0);
    frame.Item("Exit")->trigger();
    QCOMPARE(frame.exits, 1);
    QCOMPARE(frame.tableShown, 1);
    // Neither touches the speed.
    QCOMPARE(frame.CheckedSpeeds(), std::vector<int>{3});
    QCOMPARE(frame.timer1.interval(), 750);
}

namespace {

// Draws nothing; the drop unlocks the run controls as the panel does.
class UnlockingView final : public NullRunView {
public:
    // The callback may be empty, as for the reference run, which has no menu to unlock.
    explicit UnlockingView(std::function<void()> unlock) : unlock_(std::move(unlock)) {}
    void EnableInputs() override {
        // Counted before the callback runs; a drop count of one is what both the stepping loop and
        // the timed wait take as the end of the run.
        ++drops;
        if (unlock_) unlock_();
    }
    int drops = 0;

private:
    std::function<void()> unlock_;
};

// Called once for each of the two runs, so both begin from equal boards and guesses and can differ
// only in pacing.
BoardState GuessedBoard() {
    BoardState state;
    SetEngineDefaults(state);
    state.Guesses = {"B", "3", "7", "1"};
    return state;
}

}  // namespace

// Plays the same investigation twice: once stepped in a plain loop, once by the real timer while
// the menus change speed, pause and resume between ticks. Equal step counts, ball positions and
// log entries then show that the menus affect when steps happen, not what they do.
void MainMenuTest::pausingAndSpeedChangesOnlyChangeThePace() {
    constexpr std::int16_t Width = 3;
    constexpr std::int16_t Height = 2;

    // The undisturbed run, stepped straight through.
    BoardState reference = GuessedBoard();
    UnlockingView plain({});
    StartInvestigation(reference, plain, Width, Height);
    int referenceSteps = 0;
    // The cap ends the loop if the ball never drops; the drop check after it then fails instead of
    // the test hanging.
    while (plain.drops == 0 && referenceSteps < 1000) {
        StepBall(reference, plain);
        ++referenceSteps;
    }
    QCOMPARE(plain.drops, 1);
    // The timed run uses the menus at ticks 1, 2 and 4, so a shorter run would end before all of
    // them had been tried.
    QVERIFY(referenceSteps >= 5);

    // The same run on the real timer, with the menus used between ticks.
    Frame frame;
    frame.Started();
    BoardState state = GuessedBoard();
    // Runs inside StepBall, and so inside the timer's own tick. Stopping the timer there means no
    // further step follows the drop.
    UnlockingView view([&frame] { frame.UnlockAfterRun(); });
    QAction& pause = frame.menu->PauseAction();
    int ticks = 0;
    int ticksWhilePaused = 0;
    bool paused = false;
    // The locals are captured by reference. That holds because ticks are delivered only while the
    // wait further down runs the event loop, when all of them are still alive.
    QObject::connect(&frame.timer1, &QTimer::timeout, &frame.window, [&] {
        if (paused) ++ticksWhilePaused;
        StepBall(state, view);
        ++ticks;
        if (ticks == 1) {
            frame.Speed(1)->trigger();
            QCOMPARE(frame.timer1.interval(), 250);
        } else if (ticks == 2) {
            pause.trigger();
            paused = true;
            QVERIFY(!frame.timer1.isActive());
            // Copied by value at the moment of pausing, so the delayed check compares against the
            // old position and not with the live state.
            const std::int16_t x = state.BallX;
            const std::int16_t y = state.BallY;
            const std::int16_t length = state.CurrentRun.PathLength;
            // Stand still for a while, change the speed, then resume.
            QTimer::singleShot(600, &frame.window, [&frame, &state, &pause, &paused, x, y, length] {
                QCOMPARE(state.BallX, x);
                QCOMPARE(state.BallY, y);
                QCOMPARE(state.CurrentRun.PathLength, length);
                frame.Speed(2)->trigger();
                QVERIFY(!frame.timer1.isActive());
                // Cleared before the resume, so that the ticks that follow are not counted as
                // ticks during the pause.
                paused = false;
                pause.trigger();
                QVERIFY(frame.timer1.isActive());
                QCOMPARE(frame.timer1.interval(), 500);
            });
        } else if (ticks == 4) {
            // The second trigger picks the item just checked, so its mark is flipped off and must
            // be restored in the middle of a run.
            frame.Speed(1)->trigger();
            frame.Speed(1)->trigger();
        }
    });

    // The tick handler is already connected and the board is set up before the timer starts, so
    // the first tick finds a run to step.
    StartInvestigation(state, view, Width, Height);
    frame.LockForRun();
    QTRY_VERIFY_WITH_TIMEOUT(view.drops == 1, 30000);

    // Both counts include the step that drops the ball: the tick handler goes on to count it after
    // StepBall returns. Equality means no step was lost or doubled by pausing or changing speed.
    QCOMPARE(ticks, referenceSteps);
    QCOMPARE(ticksWhilePaused, 0);
    QVERIFY(state.CurrentRun == reference.CurrentRun);
    QCOMPARE(state.Log.HistoryCount, std::int16_t{1});
    QVERIFY(state.Log.Entries() == reference.Log.Entries());
    QCOMPARE(state.BallX, reference.BallX);
    QCOMPARE(state.BallY, reference.BallY);
    QVERIFY(!frame.timer1.isActive());
    QVERIFY(!pause.isEnabled());
    QVERIFY(!pause.isChecked());
    QCOMPARE(frame.CheckedSpeeds(), std::vector<int>{1});
    QCOMPARE(frame.timer1.interval(), 250);
}

// The divisor a long test uses to finish many runs quickly: every interval is
// n x 250 ms divided by it (rounded down, never below 1 ms), the one in force at
// once, and a menu with no speed chosen yet leaves the timer alone.
void MainMenuTest::dividedStepIntervals_data() {
    QTest::addColumn<int>("level");  // 0: before start-up chooses a speed
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("interval");
    // The interval stays at the created 500 and does not become 50: with no level chosen there is
    // nothing to divide.
    QTest::newRow("before start-up") << 0 << 10 << 500;
    QTest::newRow("Fast / 1") << 1 << 1 << 250;
    QTest::newRow("Fast / 10") << 1 << 10 << 25;
    QTest::newRow("Fast / 250") << 1 << 250 << 1;
    // 250 / 1000 is 0 in whole numbers, and a QTimer with interval 0 fires whenever the event loop
    // is idle, hence the floor of 1 ms.
    QTest::newRow("Fast / 1000, never 0") << 1 << 1000 << 1;
    QTest::newRow("3 / 10") << 3 << 10 << 75;
    // 750 / 7 is a little over 107.1.
    QTest::newRow("3 / 7, rounded down") << 3 << 7 << 107;
    QTest::newRow("Slow / 10") << 5 << 10 << 125;
    QTest::newRow("Slow / 0 counts as 1") << 5 << 0 << 1250;
    QTest::newRow("Slow / -4 counts as 1") << 5 << -4 << 1250;
}

void MainMenuTest::dividedStepIntervals() {
    QFETCH(int, level);
    QFETCH(int, divisor);
    QFETCH(int, interval);
    Frame frame;
    if (level > 0) {
        frame.Started();
        frame.Speed(level)->trigger();
    }
    // Set after the speed was chosen, so the interval already in force has to be worked out again,
    // not only later ones.
    frame.menu->DivideStepIntervals(divisor);
    QCOMPARE(frame.timer1.interval(), interval);
    if (level == 0) {
        QVERIFY(frame.CheckedSpeeds().empty());
        // Level 0 is not a speed of the menu, so the checks of a chosen level below do not apply.
        return;
    }
    QCOMPARE(frame.menu->StepInterval(static_cast<std::int16_t>(level)), interval);
    QCOMPARE(frame.CheckedSpeeds(), std::vector<int>{level});
    // Later choices keep the divisor.
    frame.Speed(level == 5 ? 4 : 5)->trigger();
    // Picks a speed other than the row's own and repeats the rule by hand. For "3 / 10" it is 5 x
    // 250 / 10 = 125; for "Slow / -4" the divisor counts as 1 and level 4 gives 1000.
    const int other = (level == 5 ? 4 : 5) * 250 / std::max(1, divisor);
    QCOMPARE(frame.timer1.interval(), std::max(1, other));
}

// Supplies main and creates the application object before the tests run, which every window built
// in a Frame needs.
QTEST_MAIN(MainMenuTest)
#include "MainMenuTest.moc"
