// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <algorithm>
#include <numeric>

#include "BoardState.h"
#include "InvestigationRun.h"
#include "RecordingRunView.h"

using namespace pellwick;

namespace {

// Plays investigations on boards from 1 x 1 to 20 x 20 and checks their results, the state after
// single steps and the calls made on the view. StartInvestigation comes first: it sets the size
// and direction, clears the grids and takes over the guesses. StepBall then moves the ball point
// by point until it drops, which puts it back at (0, 0). RunToPocket drives that loop and gathers
// the results in an Outcome. Tests of a single step advance with a quiet view and pass a fresh
// recording view to the step they examine.
struct Outcome {
    std::string Corner;
    int Bounces = 0;
    int PathLength = 0;
    int Intersections = 0;
    // The largest cell of the Visits grid after the run, the one figure here that is not read from
    // CurrentRun.
    int MostVisits = 0;
};

BoardState FreshState() {
    BoardState state;
    SetEngineDefaults(state);
    // The order is corner, bounces, path length, intersections. They must be in place before
    // StartInvestigation, which copies them into the run's record.
    state.Guesses = {"A", "1", "2", "3"};
    return state;
}

// Runs until the ball drops; the step cap turns a run that never ends into a
// failure instead of a hang.
Outcome RunToPocket(BoardState& state, RunView& view, std::int16_t width, std::int16_t height) {
    StartInvestigation(state, view, width, height);
    int steps = 0;
    // A run takes width * height / gcd steps, so the cap lies well beyond a complete one: 380
    // steps against 1528 on the 20 x 19 board. If the cap does end the loop, the outcome describes
    // an unfinished run and the callers' comparisons fail.
    const int cap = 4 * width * height + 8;
    // The step comes before the test because the ball already stands at (0, 0) when a run starts.
    // Later that position can only mean a drop, since no run passes through A.
    do {
        StepBall(state, view);
        ++steps;
    } while (!(state.BallX == 0 && state.BallY == 0) && steps < cap);
    Outcome outcome;
    outcome.Corner = state.CurrentRun.Corner.Text();
    outcome.Bounces = state.CurrentRun.Bounces;
    outcome.PathLength = state.CurrentRun.PathLength;
    outcome.Intersections = state.CurrentRun.Intersections;
    for (const auto& column : state.Visits) {
        // The template argument is spelled out because the cells are 16 bits wide while MostVisits
        // is an int, and std::max cannot deduce one type from the two.
        outcome.MostVisits = std::max<int>(outcome.MostVisits, *std::max_element(column.begin(), column.end()));
    }
    return outcome;
}

}  // namespace

// Checks the engine from three sides: single steps worked out by hand, a table of finished boards,
// and a closed formula applied to every size. The tests of the view's calls fix their order too,
// so a reordered repaint fails even when the results are right.
class InvestigationRunTest : public QObject {
    Q_OBJECT

private slots:
    void startPreparesTheRun() {
        BoardState state = FreshState();
        // "007" must be read as the number 7, and 400 must be kept although no run is longer than
        // 380.
        state.Guesses = {"c", "007", "400", "15"};
        state.PathFlags[3][3] = 3;
        // Lies far outside the 7 x 3 board, so clearing only the cells of the new board would
        // leave it behind.
        state.Visits[20][20] = 2;
        state.StepX = -1;
        state.StepY = -1;
        RecordingRunView view;
        StartInvestigation(state, view, 7, 3);
        QCOMPARE(state.BoardWidth, 7);
        QCOMPARE(state.BoardHeight, 3);
        QCOMPARE(state.StepX, 1);
        QCOMPARE(state.StepY, 1);
        // The start point counts as visited before the first step.
        QCOMPARE(state.Visits[0][0], 1);
        QCOMPARE(state.Visits[20][20], 0);
        QCOMPARE(state.PathFlags[3][3], 0);
        QCOMPARE(view.Calls, std::vector<std::string>{"DrawBoard"});
        const InvestigationRecord& run = state.CurrentRun;
        QCOMPARE(run.Corner.Text(), std::string(" "));
        // Bounces begin at 1, not 0, and the drop adds one more, so a run without any wall bounce
        // ends with 2.
        QCOMPARE(run.Bounces, 1);
        QCOMPARE(run.PathLength, 0);
        QCOMPARE(run.Intersections, 0);
        QCOMPARE(run.GuessCorner.Text(), std::string("c"));  // lower case stays lower case
        QCOMPARE(run.GuessBounces, 7);
        QCOMPARE(run.GuessPathLength, 400);
        QCOMPARE(run.GuessIntersections, 15);
    }

    // The 3 x 2 board, step by step.
    void workedExample3x2_data() {
        QTest::addColumn<int>("toX");
        QTest::addColumn<int>("toY");
        QTest::addColumn<int>("stepX");
        QTest::addColumn<int>("stepY");
        QTest::addColumn<int>("cellX");
        QTest::addColumn<int>("cellY");
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("bounces");
        QTest::addColumn<int>("pathLength");
        QTest::addColumn<int>("intersections");
        // The cell is the unit square the step crosses, named by the smaller x and the smaller y
        // of its two ends. Bit 1 marks a step on which x and y change in the same sense, bit 2 one
        // on which they change in opposite senses. Step 3 from (2, 2) to (3, 1) therefore sets bit
        // 2 in cell (2, 1).
        QTest::newRow("1") << 1 << 1 << 1 << 1 << 0 << 0 << 1 << 1 << 1 << 0;
        QTest::newRow("2") << 2 << 2 << 1 << 1 << 1 << 1 << 1 << 1 << 2 << 0;
        // The ball reached the wall y = 2 in step 2, but the reversal and its bounce belong to the
        // step that leaves the wall.
        QTest::newRow("3") << 3 << 1 << 1 << -1 << 2 << 1 << 2 << 2 << 3 << 0;
        QTest::newRow("4") << 2 << 0 << -1 << -1 << 2 << 0 << 1 << 3 << 4 << 0;
        // Leaving (2, 0) reverses y, which makes bounce 4. The ball then arrives at (1, 1),
        // already visited in step 1, which makes the first intersection.
        QTest::newRow("5") << 1 << 1 << -1 << 1 << 1 << 0 << 2 << 4 << 5 << 1;
        QTest::newRow("6 drop") << 0 << 2 << -1 << 1 << 0 << 1 << 2 << 5 << 6 << 1;
    }
    void workedExample3x2() {
        QFETCH(int, toX);
        QFETCH(int, toY);
        QFETCH(int, stepX);
        QFETCH(int, stepY);
        QFETCH(int, cellX);
        QFETCH(int, cellY);
        QFETCH(int, bit);
        QFETCH(int, bounces);
        QFETCH(int, pathLength);
        QFETCH(int, intersections);
        // The step number is the first word of the row's name, so "6 drop" gives 6. Each row's
        // name must begin with its number, as toInt yields 0 for anything else.
        const int step = QString(QTest::currentDataTag()).section(' ', 0, 0).toInt();

        BoardState state = FreshState();
        NullRunView view;
        StartInvestigation(state, view, 3, 2);
        // Replays the steps before the one under test, so each row stands on its own run.
        for (int i = 1; i < step; ++i) StepBall(state, view);
        // A copy of the whole grid, so that the comparison below also catches a mark set in some
        // other cell.
        const LatticeGrid flagsBefore = state.PathFlags;
        const int visitsBefore = state.Visits[static_cast<std::size_t>(toX)][static_cast<std::size_t>(toY)];
        StepBall(state, view);

        const bool dropped = step == 6;
        // After the drop the ball goes back to (0, 0); the direction is kept.
        QCOMPARE(int(state.BallX), dropped ? 0 : toX);
        QCOMPARE(int(state.BallY), dropped ? 0 : toY);
        QCOMPARE(int(state.StepX), stepX);
        QCOMPARE(int(state.StepY), stepY);
        LatticeGrid expectedFlags = flagsBefore;
        // The bit is added to what the cell holds; a square crossed along both diagonals ends up
        // with 3.
        expectedFlags[static_cast<std::size_t>(cellX)][static_cast<std::size_t>(cellY)] |= static_cast<std::int16_t>(bit);
        QVERIFY(state.PathFlags == expectedFlags);
        // Uses the arrival point, not the ball's position, because after the drop the ball is no
        // longer there. In step 5 the count at (1, 1) goes from 1 to 2.
        QCOMPARE(int(state.Visits[static_cast<std::size_t>(toX)][static_cast<std::size_t>(toY)]), visitsBefore + 1);
        // In the last step the count includes the drop itself.
        QCOMPARE(int(state.CurrentRun.Bounces), bounces);
        QCOMPARE(int(state.CurrentRun.PathLength), pathLength);
        QCOMPARE(int(state.CurrentRun.Intersections), intersections);
        if (dropped) QCOMPARE(state.CurrentRun.Corner.Text(), std::string("B"));
    }

    void resultsOnOtherBoards_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("pocket");
        QTest::addColumn<int>("bounces");
        QTest::addColumn<int>("pathLength");
        QTest::addColumn<int>("intersections");
        QTest::newRow("1x1") << 1 << 1 << "C" << 2 << 1 << 0;
        QTest::newRow("2x1") << 2 << 1 << "D" << 3 << 2 << 0;
        QTest::newRow("1x2") << 1 << 2 << "B" << 3 << 2 << 0;
        QTest::newRow("2x2") << 2 << 2 << "C" << 2 << 2 << 0;
        QTest::newRow("3x2") << 3 << 2 << "B" << 5 << 6 << 1;
        QTest::newRow("4x2") << 4 << 2 << "D" << 3 << 4 << 0;
        QTest::newRow("5x4") << 5 << 4 << "B" << 9 << 20 << 6;
        // Reduces to 3 x 2 by the common factor 2: pocket, bounces and intersections are those of
        // the 3 x 2 board, and only the path doubles, from 6 to 12.
        QTest::newRow("6x4") << 6 << 4 << "B" << 5 << 12 << 1;
        QTest::newRow("7x3") << 7 << 3 << "C" << 10 << 21 << 6;
        QTest::newRow("12x10") << 12 << 10 << "D" << 11 << 60 << 10;
        QTest::newRow("15x10") << 15 << 10 << "B" << 5 << 30 << 1;
        QTest::newRow("1x20") << 1 << 20 << "B" << 21 << 20 << 0;
        QTest::newRow("20x20") << 20 << 20 << "C" << 2 << 20 << 0;
        // With no common factor this is the longest path there is, 20 * 19 = 380 steps, with 19 *
        // 18 / 2 = 171 intersections.
        QTest::newRow("20x19") << 20 << 19 << "D" << 39 << 380 << 171;
        QTest::newRow("19x20") << 19 << 20 << "B" << 39 << 380 << 171;
    }
    void resultsOnOtherBoards() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, pocket);
        QFETCH(int, bounces);
        QFETCH(int, pathLength);
        QFETCH(int, intersections);
        BoardState state = FreshState();
        NullRunView view;
        const Outcome outcome = RunToPocket(state, view, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height));
        QCOMPARE(QString::fromStdString(outcome.Corner), pocket);
        QCOMPARE(outcome.Bounces, bounces);
        QCOMPARE(outcome.PathLength, pathLength);
        QCOMPARE(outcome.Intersections, intersections);
        QCOMPARE(state.CurrentRun.Width, width);
        QCOMPARE(state.CurrentRun.Height, height);
    }

    // The closed-form rule on all 400 boards, each run twice in a row on one state
    // so that nothing of a run's grids may survive into the next.
    void closedFormOnEveryBoard() {
        BoardState state = FreshState();
        NullRunView view;
        for (int w = 1; w <= 20; ++w) {
            for (int h = 1; h <= 20; ++h) {
                // If the board is mirrored at each wall instead of the ball being turned back, the
                // path is a straight diagonal. It first meets a corner after the least common
                // multiple of w and h, which is w * h / g steps, having crossed hg widths and wg
                // heights.
                const int g = std::gcd(w, h);
                const int wg = w / g;
                const int hg = h / g;
                // An odd number of crossed widths ends at x = w, an even one at x = 0; the same
                // goes for heights and y. For 6 x 4, wg is 3 and hg is 2, so the ball ends at (0,
                // h), pocket B. Both cannot be even once g is divided out, which is why A is never
                // reached.
                const std::string pocket = (wg % 2 == 1 && hg % 2 == 1) ? "C" : (hg % 2 == 0 ? "B" : "D");
                for (int repeat = 0; repeat < 2; ++repeat) {
                    const Outcome o = RunToPocket(state, view, static_cast<std::int16_t>(w), static_cast<std::int16_t>(h));
                    const QByteArray board = QByteArray::number(w) + "x" + QByteArray::number(h);
                    QVERIFY2(o.PathLength == w * h / g, board);
                    // This is wg + hg: wg - 1 and hg - 1 wall bounces, plus one for the start and
                    // one for the drop. On 5 x 4 that is 4 + 3 + 1 + 1 = 9.
                    QVERIFY2(o.Bounces == (w + h) / g, board);
                    QVERIFY2(o.Intersections == (wg - 1) * (hg - 1) / 2, board);
                    QVERIFY2(o.Corner == pocket, board);
                    // Only two diagonals run through a lattice point, so a path that never repeats
                    // itself visits it at most twice.
                    QVERIFY2(o.MostVisits <= 2, board);
                    QVERIFY2(o.Corner != "A", board);
                }
            }
        }
    }

    // The calls of an ordinary step, in order: the 5 x 4 board's third step
    // arrives at (3, 3) without reversing or meeting its path.
    void callsOfAStepInOrder() {
        BoardState state = FreshState();
        NullRunView quiet;
        StartInvestigation(state, quiet, 5, 4);
        StepBall(state, quiet);
        StepBall(state, quiet);
        // Created after the start and the first two steps, so it holds the calls of the third step
        // alone.
        RecordingRunView view;
        StepBall(state, view);
        const std::vector<std::string> expected{"PathLengthBox 3", "EraseBall 2,2", "RedrawPathAround 2,2",
                                                "DrawBall 3,3"};
        QCOMPARE(view.Calls, expected);
    }

    // The 3 x 2 board's fifth step reverses and arrives on its own path: both
    // counts are shown, bounces first, before the repaint.
    void callsOfABouncingIntersectingStep() {
        BoardState state = FreshState();
        NullRunView quiet;
        StartInvestigation(state, quiet, 3, 2);
        // Four steps bring the ball to (2, 0), on the wall y = 0, so the next step has to reverse.
        for (int i = 0; i < 4; ++i) StepBall(state, quiet);
        RecordingRunView view;
        StepBall(state, view);
        const std::vector<std::string> expected{"BouncesBox 4",   "IntersectionsBox 1",   "PathLengthBox 5",
                                                "EraseBall 2,0",  "RedrawPathAround 2,0", "DrawBall 1,1"};
        QCOMPARE(view.Calls, expected);
    }

    // The 2 x 1 board's second step both reverses and drops into D.
    void callsOfTheDroppingStep() {
        BoardState state = FreshState();
        NullRunView quiet;
        StartInvestigation(state, quiet, 2, 1);
        // Takes the ball to (1, 1), where y equals the height. The recorded step therefore reports
        // bounce 2 for the reversal and, after drawing the ball in the pocket, bounce 3 for the
        // drop.
        StepBall(state, quiet);
        RecordingRunView view;
        StepBall(state, view);
        const std::vector<std::string> expected{"BouncesBox 2",         "PathLengthBox 2", "EraseBall 1,1",
                                                "RedrawPathAround 1,1", "DrawBall 2,0",    "BouncesBox 3",
                                                "DrawCornerLetter 3",   "CornerBox D",     "EnableInputs"};
        QCOMPARE(view.Calls, expected);
        // The ball is back at the start although the last DrawBall was at (2, 0): the return makes
        // no call on the view. The direction stays as it was at the drop.
        QCOMPARE(state.BallX, 0);
        QCOMPARE(state.BallY, 0);
        QCOMPARE(state.StepX, 1);
        QCOMPARE(state.StepY, -1);
        QCOMPARE(state.Log.HistoryCount, 1);
        QCOMPARE(state.Log.Entries().front().Corner.Text(), std::string("D"));
        QCOMPARE(state.Log.Entries().front().Bounces, 3);
    }

    void firstStepNeverBounces() {
        // The ball leaves (0, 0) in direction (1, 1), into the board, so no wall can turn it on
        // the first step, whatever the size.
        for (std::int16_t w = 1; w <= 20; ++w) {
            for (std::int16_t h = 1; h <= 20; ++h) {
                BoardState state = FreshState();
                RecordingRunView view;
                StartInvestigation(state, view, w, h);
                // Discards the calls made by the start, leaving only those of the step.
                view.Calls.clear();
                StepBall(state, view);
                const auto bounceCalls = std::count_if(view.Calls.begin(), view.Calls.end(), [](const std::string& c) {
                    // Searching backwards from position 0 can match only at the very beginning, so
                    // this tests for a prefix and accepts any count after it.
                    return c.rfind("BouncesBox", 0) == 0;
                });
                // The only bounce a first step can show is the drop on a 1 x 1 board.
                QCOMPARE(int(bounceCalls), (w == 1 && h == 1) ? 1 : 0);
                // On a 1 x 1 board the first step drops into C (+1 for the drop only).
                QCOMPARE(int(state.CurrentRun.Bounces), (w == 1 && h == 1) ? 2 : 1);
            }
        }
    }

    void timerTickIsOneStep() {
        BoardState a = FreshState();
        BoardState b = FreshState();
        RecordingRunView viewA;
        RecordingRunView viewB;
        StartInvestigation(a, viewA, 5, 4);
        StartInvestigation(b, viewB, 5, 4);
        // Two equal runs are advanced side by side, one by the timer handler and one by StepBall,
        // so any extra or missing step in the handler shows in the calls or the position.
        Timer1_Timer(a, viewA);
        StepBall(b, viewB);
        QCOMPARE(viewA.Calls, viewB.Calls);
        QCOMPARE(a.BallX, b.BallX);
        QCOMPARE(a.BallY, b.BallY);
    }

    // The results do not depend on whether the view draws anything.
    void resultsIndependentOfTheView() {
        BoardState drawn = FreshState();
        BoardState quiet = FreshState();
        RecordingRunView recording;
        NullRunView nothing;
        // The 12 x 10 board has wall bounces and 10 intersections in its 60 steps, so every kind
        // of count is exercised. The grids can be compared afterwards because the drop leaves them
        // as the run marked them.
        RunToPocket(drawn, recording, 12, 10);
        RunToPocket(quiet, nothing, 12, 10);
        QVERIFY(drawn.CurrentRun == quiet.CurrentRun);
        QVERIFY(drawn.PathFlags == quiet.PathFlags);
        QVERIFY(drawn.Visits == quiet.Visits);
    }
};

QTEST_APPLESS_MAIN(InvestigationRunTest)
#include "InvestigationRunTest.moc"
