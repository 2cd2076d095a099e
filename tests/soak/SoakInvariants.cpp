// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoakInvariants.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "BoardGeometry.h"
#include "BoardWindow.h"
#include "ControlPanel.h"
#include "MainFrame.h"
#include "MainMenu.h"
#include "MainScreen.h"
#include "ReferenceReading.h"

using pellwick::InvestigationRecord;

namespace {

// Compares the program's stored state with its widgets and returns each mismatch as a line of
// text. Check runs the partial checks in a fixed order and then refreshes what it remembers for
// the next call: the size while idle, the guesses of the current run and the log so far. The run
// and log checks measure new events against that memory, so a change in the order changes what
// they compare. An event filter and a focusChanged handler follow the focus, so that a box still
// being edited is not held against the stored value.
const char* const GuessBoxNames[4] = {"GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength",
                                      "GuessBox_Intersections"};

// The widgets that CheckRunControls expects to be enabled between runs and disabled during one.
// The array size has to match the number of names, as a larger one would leave null names at the
// end.
const char* const InputNames[19] = {
    "WidthBox", "HeightBox", "LengthIncrease", "LengthDecrease", "WidthIncrease", "WidthDecrease",
    "GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength", "GuessBox_Intersections",
    "GuessBox_Terminal_Increase", "GuessBox_Bounces_Increase", "GuessBox_PathLength_Increase",
    "GuessBox_Intersections_Increase", "GuessBox_Terminal_Decrease", "GuessBox_Bounces_Decrease",
    "GuessBox_PathLength_Decrease", "GuessBox_Intersections_Decrease", "GoButton"};

std::string Shown(const std::string& text) {
    if (text.size() <= 60) return "\"" + text + "\"";
    return "\"" + text.substr(0, 40) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

// Opens a parenthesis and leaves it open: LastFocusOut adds its part, and the caller closes it.
std::string FocusOf(const QWidget* box) {
    const QWidget* f = box->window()->focusWidget();
    const QWidget* app = QApplication::focusWidget();
    return " (the window's focus: " + (f ? f->objectName().toStdString() + " " + f->metaObject()->className() : std::string("none")) +
           ", the keyboard's: " + (app ? app->objectName().toStdString() + " " + app->metaObject()->className() : std::string("none"));
}

std::string Describe(const InvestigationRecord& r) {
    return std::to_string(r.Width) + "x" + std::to_string(r.Height) + " " + r.Corner.Text() + " path " +
           std::to_string(r.PathLength) + " bounces " + std::to_string(r.Bounces) + " intersections " +
           std::to_string(r.Intersections) + " guesses " + r.GuessCorner.Text() + "/" +
           std::to_string(r.GuessPathLength) + "/" + std::to_string(r.GuessBounces) + "/" +
           std::to_string(r.GuessIntersections);
}

}  // namespace

SoakInvariants::SoakInvariants(pellwick::MainScreen& screen, int stepIntervalDivisor)
    : screen_(screen), divisor_(stepIntervalDivisor) {
    // The widgets and actions below are found by object name and later used with no null test, so
    // they must exist under these names before this object is built.
    pellwick::ControlPanel& panel = screen_.Panel();
    widthBox_ = panel.findChild<QLineEdit*>(QStringLiteral("WidthBox"));
    heightBox_ = panel.findChild<QLineEdit*>(QStringLiteral("HeightBox"));
    for (std::size_t i = 0; i < 4; ++i) guessBoxes_[i] = panel.findChild<QLineEdit*>(QString::fromLatin1(GuessBoxNames[i]));
    cornerBox_ = panel.findChild<QLabel*>(QStringLiteral("CornerBox"));
    for (const char* name : InputNames) inputs_.push_back(panel.findChild<QWidget*>(QString::fromLatin1(name)));
    for (int n = 1; n <= 5; ++n)
        speeds_[n - 1] = screen_.Frame().menuBar()->findChild<QAction*>(QStringLiteral("Speed%1").arg(n));
    idleWidth_ = screen_.State().BoardWidth;
    idleHeight_ = screen_.State().BoardHeight;
    // The clock has to be running before CheckRunControls first reads it, since an unstarted
    // QElapsedTimer gives no defined time.
    sinceLastStep_.start();
    widthBox_->installEventFilter(this);
    heightBox_->installEventFilter(this);
    for (QLineEdit* box : guessBoxes_) box->installEventFilter(this);
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Ordinary widgets are those in the main frame other than menus and the menu bar; only
        // they can be the box from which the menu bar borrows the focus.
        const auto ordinary = [this](QWidget* w) {
            return w != nullptr && qobject_cast<QMenu*>(w) == nullptr && qobject_cast<QMenuBar*>(w) == nullptr &&
                   w->window() == &screen_.Frame();
        };
        // The old widget is stored before the menu bar is looked at, so that a move straight from
        // a box to the menu bar borrows from that box. If old is null, the earlier ordinary widget
        // still counts.
        if (ordinary(old)) lastOrdinaryFocus_ = old;
        if (qobject_cast<QMenuBar*>(now) != nullptr) borrowedFrom_ = lastOrdinaryFocus_;
        else if (ordinary(now)) lastOrdinaryFocus_ = now;
    });
}

bool SoakInvariants::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) lastFocusOutReason_[watched] = static_cast<QFocusEvent*>(event)->reason();
    // Returning false lets the event go on to the box; true would keep the box from handling its
    // own loss of focus.
    return false;
}

// The soak's report searches for the words "; its last focus-out" and tallies violations by what
// follows them, less the closing parenthesis, so the wording and the place at the end of the
// message matter.
std::string SoakInvariants::LastFocusOut(const QWidget* box) const {
    const auto found = lastFocusOutReason_.find(box);
    if (found == lastFocusOutReason_.end()) return "; it has not lost the focus yet";
    switch (found->second) {
    case Qt::MouseFocusReason: return "; its last focus-out: a click";
    case Qt::TabFocusReason: return "; its last focus-out: Tab";
    case Qt::BacktabFocusReason: return "; its last focus-out: Shift+Tab";
    case Qt::ActiveWindowFocusReason: return "; its last focus-out: another window active";
    case Qt::PopupFocusReason: return "; its last focus-out: a popup";
    case Qt::MenuBarFocusReason: return "; its last focus-out: the menu bar";
    default: return "; its last focus-out: reason " + std::to_string(found->second);
    }
}

bool SoakInvariants::HasFocus(const QWidget* box) const {
    // The box the panel's window would give the keys to, whether or not another
    // window of the program is active just now: that is when its loss-of-focus
    // rule has not yet run. The menu bar borrows the focus while it is driven
    // from the keyboard and hands it back to the box it took it from.
    const QWidget* focus = box->window()->focusWidget();
    if (focus == box) return true;
    // borrowedFrom_ counts only while the menu bar holds the focus, so an old value left in it
    // does no harm afterwards.
    return qobject_cast<const QMenuBar*>(focus) != nullptr && borrowedFrom_ == box;
}

// The question mark in the corner box is the sign of a run on which the other checks rest;
// CheckRunControls holds it against the timer, the Pause item and the stored pocket.
bool SoakInvariants::RunInProgress() const { return cornerBox_->text() == QLatin1String("?"); }

bool SoakInvariants::Paused() const { return screen_.Menu().PauseAction().isChecked(); }

void SoakInvariants::CheckBoxes(std::vector<std::string>& out) const {
    const pellwick::BoardState& state = screen_.State();
    if (state.BoardWidth < 1 || state.BoardWidth > 20 || state.BoardHeight < 1 || state.BoardHeight > 20)
        out.push_back("board size " + std::to_string(state.BoardWidth) + "x" + std::to_string(state.BoardHeight) +
                      " outside 1..20");
    const struct {
        const QLineEdit* box;
        int stored;
        const char* name;
    } sizes[] = {{widthBox_, state.BoardWidth, "WidthBox"}, {heightBox_, state.BoardHeight, "HeightBox"}};
    for (const auto& size : sizes) {
        // A box with the focus may hold half-typed text that has not been stored yet, so it is
        // passed over.
        if (HasFocus(size.box)) continue;
        const std::string text = size.box->text().toStdString();
        const std::optional<long> n = ReferenceRoundedReading(text);
        // Sizes are compared as numbers, not as text: a box reading 05 or 5.2 agrees with a stored
        // 5. An empty box reads as 0 and so does not agree with any size in 1..20.
        if (!n || *n != size.stored)
            out.push_back(std::string(size.name) + " without the focus reads " + Shown(text) + " but the size is " +
                          std::to_string(size.stored) + FocusOf(size.box) + LastFocusOut(size.box) + ")");
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // The stored guess is judged even while its box has the focus; only the comparison with
        // the box's text, which must match exactly, waits until the focus has gone.
        if (!IsAllowedGuess(i, state.Guesses[i]))
            out.push_back("Guesses(" + std::to_string(i) + ") = " + Shown(state.Guesses[i]) + " is not an allowed guess");
        if (HasFocus(guessBoxes_[i])) continue;
        const std::string text = guessBoxes_[i]->text().toStdString();
        if (text != state.Guesses[i])
            out.push_back(std::string(GuessBoxNames[i]) + " without the focus reads " + Shown(text) +
                          " but the guess is " + Shown(state.Guesses[i]) + FocusOf(guessBoxes_[i]) +
                          LastFocusOut(guessBoxes_[i]) + ")");
    }
}

void SoakInvariants::CheckRunControls(std::vector<std::string>& out) {
    const bool inProgress = RunInProgress();
    const bool paused = Paused();
    QAction& pause = screen_.Menu().PauseAction();
    const bool ticking = screen_.Board().Timer1().isActive();
    // The timer has to run exactly when a run is in progress and not paused, so a mismatch either
    // way is reported.
    if (ticking != (inProgress && !paused))
        out.push_back(std::string("Timer1 ") + (ticking ? "runs" : "is stopped") + " while the run is " +
                      (inProgress ? (paused ? "paused" : "in progress") : "not in progress"));
    if (pause.isEnabled() != inProgress)
        out.push_back(std::string("Pause is ") + (pause.isEnabled() ? "available" : "unavailable") + " while " +
                      (inProgress ? "a run is in progress" : "no run is in progress"));
    if (paused && !inProgress) out.push_back("Pause is checked with no run in progress");
    for (const QWidget* input : inputs_) {
        // Equal values are the fault in both directions: enabled during a run, or disabled between
        // runs.
        if (input->isEnabled() == inProgress)
            out.push_back(input->objectName().toStdString() + (inProgress ? " is available during a run" : " is locked between runs"));
    }
    const pellwick::BoardState& state = screen_.State();
    if (inProgress && state.CurrentRun.Corner.Text() != " ")
        out.push_back("CornerBox shows ? but the run's pocket is " + state.CurrentRun.Corner.Text());

    // A start shows as a change since the last check. When one run ends and another begins between
    // two checks there is no such change, and Check recognises the new run from the log instead.
    if (inProgress && !wasInProgress_) {
        ++runsStarted_;
        startedNow_ = true;
        // The idle size dates from the last check that found no run, so this catches a size that
        // changed together with the start.
        if (state.BoardWidth != idleWidth_ || state.BoardHeight != idleHeight_)
            out.push_back("a run started on " + std::to_string(state.BoardWidth) + "x" + std::to_string(state.BoardHeight) +
                          " while the size in force was " + std::to_string(idleWidth_) + "x" + std::to_string(idleHeight_));
        // No path length of 0 or more equals -1, so the test below restarts the clock for the new
        // run.
        lastPathLength_ = -1;
    }
    if (inProgress) {
        // Restarting while paused keeps the pause out of the minute allowed for a step.
        if (state.CurrentRun.PathLength != lastPathLength_ || paused) {
            lastPathLength_ = state.CurrentRun.PathLength;
            sinceLastStep_.restart();
        } else if (sinceLastStep_.elapsed() > 60000) {
            out.push_back("the run has taken no step for a minute while not paused");
            // Without this restart, a stuck run would be reported again at every check instead of
            // about once a minute.
            sinceLastStep_.restart();
        }
    }
    wasInProgress_ = inProgress;
}

void SoakInvariants::CheckSpeed(std::vector<std::string>& out) const {
    int checked = 0;
    int which = 0;
    for (int n = 1; n <= 5; ++n) {
        if (speeds_[n - 1]->isChecked()) {
            ++checked;
            which = n;
        }
    }
    const int level = screen_.Menu().SpeedLevel();
    // which holds the highest checked item, so with exactly one checked it is the one that must
    // equal the level.
    if (checked != 1 || which != level)
        out.push_back(std::to_string(checked) + " speed items checked (last " + std::to_string(which) + ") with SpeedLevel " +
                      std::to_string(level));
    // At level 3 with a divisor of 250 this is 750 / 250 = 3 ms. The lower bound of 1 covers a
    // division that comes out as 0. The divisor must be the one the program's menu was given.
    const int expected = std::max(1, level * 250 / divisor_);
    if (screen_.Board().Timer1().interval() != expected)
        out.push_back("Timer1's interval is " + std::to_string(screen_.Board().Timer1().interval()) + " ms at speed " +
                      std::to_string(level) + ", not " + std::to_string(expected));
}

void SoakInvariants::CheckLog(std::vector<std::string>& out) {
    const pellwick::BoardState& state = screen_.State();
    const pellwick::InvestigationLog& log = state.Log;
    // Both remembered values start at 0, so the log is taken to be empty before the first check.
    if (log.HistoryNext != lastNext_ || log.HistoryCount != lastCount_) {
        // A short run can finish while the next event is on its way, and that
        // event's Go can start and finish another: two entries at most.
        const int added = (log.HistoryNext - lastNext_ + 10) % 10;
        // The log is a ring of ten: next going from 9 to 1 gives (1 - 9 + 10) % 10 = 2 added
        // entries, while the count stays at 10 once it is full.
        const int expectedCount = std::min(lastCount_ + added, 10);
        if (added < 1 || added > 2 || log.HistoryCount != expectedCount)
            out.push_back("the log moved from next " + std::to_string(lastNext_) + ", count " + std::to_string(lastCount_) +
                          " to next " + std::to_string(log.HistoryNext) + ", count " + std::to_string(log.HistoryCount));
        const std::vector<InvestigationRecord> entries = log.Entries();
        // Takes the new entries from the end of the list, the older one first, so that
        // runsFinished_ numbers them in order. The minimum keeps the index inside the list when
        // the log moved in an unexpected way.
        for (int k = std::min<int>(added, static_cast<int>(entries.size())); k >= 1; --k) {
            const InvestigationRecord& r = entries[entries.size() - static_cast<std::size_t>(k)];
            ++runsFinished_;
            const ClosedForm run = ExpectedRun(r.Width, r.Height);
            // Starting from a copy of the logged record means that a field not overwritten below,
            // such as the one for an empty guess, agrees with itself and is not judged.
            InvestigationRecord expected = r;
            if (r.Width >= 1 && r.Width <= 20 && r.Height >= 1 && r.Height <= 20) {
                expected.Corner = run.Pocket;
                expected.Bounces = static_cast<std::int16_t>(run.Bounces);
                expected.PathLength = static_cast<std::int16_t>(run.PathLength);
                expected.Intersections = static_cast<std::int16_t>(run.Intersections);
            }
            // The run seen starting had its guesses taken then; a run that both
            // started and finished between two checks ran on the guesses still
            // in force, as a finished run leaves them alone.
            const std::array<std::string, 4>& guesses = runGuessesFor_ == runsFinished_ ? runGuesses_ : state.Guesses;
            if (!guesses[0].empty()) expected.GuessCorner = guesses[0];
            for (std::size_t i = 1; i < 4; ++i) {
                if (!IsAllowedGuess(i, guesses[i]) || guesses[i].empty()) continue;
                // Index 1 is bounces, 2 the path length and 3 the intersections, in the order of
                // GuessBoxNames. An allowed value is at most 400 and fits the 16-bit field.
                const auto value = static_cast<std::int16_t>(GuessValue(guesses[i]));
                (i == 1 ? expected.GuessBounces : i == 2 ? expected.GuessPathLength : expected.GuessIntersections) = value;
            }
            if (r.Width < 1 || r.Width > 20 || r.Height < 1 || r.Height > 20 || r.Width != idleWidth_ ||
                r.Height != idleHeight_ || !(r == expected))
                out.push_back("logged " + Describe(r) + ", expected " + Describe(expected) + " on the size in force " +
                              std::to_string(idleWidth_) + "x" + std::to_string(idleHeight_));
            // The record as logged is kept, not the expected one, so a wrong record is reported
            // once and does not fail the comparison below at every later check.
            expectedLog_.push_back(r);
            if (expectedLog_.size() > 10) expectedLog_.erase(expectedLog_.begin());
        }
        // Stored even after a mismatch, so that the next check measures from here and does not
        // report the same move twice.
        lastNext_ = log.HistoryNext;
        lastCount_ = log.HistoryCount;
    }
    // Compared at every check, also when nothing was added, so that a change to an older entry is
    // noticed.
    if (log.Entries() != expectedLog_) out.push_back("an earlier entry of the log changed");
}

void SoakInvariants::CheckLayout(std::vector<std::string>& out) const {
    // The layout is worked out again on a copy, leaving the program's own geometry as it is; a
    // difference means that the layout in use does not belong to the current board size and
    // extent.
    pellwick::BoardGeometry fresh = screen_.Geometry();
    pellwick::ComputeLayout(fresh, screen_.State(), screen_.Board().Extent());
    const pellwick::BoardGeometry& now = screen_.Geometry();
    if (fresh.CellSize != now.CellSize || fresh.OriginX != now.OriginX || fresh.OriginY != now.OriginY ||
        fresh.BoardSpanX != now.BoardSpanX || fresh.BoardSpanY != now.BoardSpanY)
        out.push_back("the board's layout does not fit the board " + std::to_string(screen_.State().BoardWidth) + "x" +
                      std::to_string(screen_.State().BoardHeight));
}

std::vector<std::string> SoakInvariants::Check() {
    std::vector<std::string> out;
    CheckBoxes(out);
    CheckRunControls(out);
    CheckSpeed(out);
    // Taken before CheckLog raises the count, so that the test below can tell whether a run was
    // logged in this very check.
    const int finishedBefore = runsFinished_;
    CheckLog(out);
    // A run seen starting now is the next one the log will gain, whatever this
    // check found logged; so is a run in progress when the one before it was
    // logged since the last check (one run ended and Go started the next).
    if (startedNow_ || (RunInProgress() && runsFinished_ != finishedBefore)) {
        // The guesses are replaced only after CheckLog, which may still need those of the run
        // before. If four runs have finished, these are marked for the fifth and used when its
        // entry appears.
        runGuesses_ = screen_.State().Guesses;
        runGuessesFor_ = runsFinished_ + 1;
        startedNow_ = false;
    }
    CheckLayout(out);
    if (!RunInProgress()) {
        // Updated last and only while idle: CheckRunControls and CheckLog need the size from
        // before the run, and a change during a run must not replace it.
        idleWidth_ = screen_.State().BoardWidth;
        idleHeight_ = screen_.State().BoardHeight;
    }
    return out;
}
