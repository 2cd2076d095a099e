// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <set>

#include "BoardFixture.h"
#include "InvestigationRun.h"
#include "PaintingRunView.h"
#include "StepRepaint.h"
#include "TestSupport.h"

using namespace pellwick;
using Call = SurfaceCall;

namespace {

// The calls each step of a whole run makes, step 1 first.
std::vector<std::vector<Call>> RecordRun(BoardFixture& board) {
    // Declared before the view, so that it outlives the painter the view keeps.
    RecordingSurface surface;
    PaintingRunView view(board.Painter(surface));
    // Index into surface.Calls at which each step begins, noted by the hook before that step's
    // erasing draws anything.
    std::vector<std::size_t> starts;
    view.OnEraseBall = [&] { starts.push_back(surface.Calls.size()); };
    // Whatever is drawn before the first EraseBall lies ahead of starts[0] and so belongs to no
    // step.
    StartInvestigation(board.State, view, board.State.BoardWidth, board.State.BoardHeight);
    // The run is over once the view's EnableInputs has counted a drop. The limit of 1000 keeps a
    // run that never drops from hanging the test.
    for (int step = 0; step < 1000 && view.Drops == 0; ++step) StepBall(board.State, view);
    // The end of the recording closes the last step: a run of 20 steps has 21 boundaries, and each
    // neighbouring pair cuts out one step.
    starts.push_back(surface.Calls.size());
    std::vector<std::vector<Call>> steps;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        steps.emplace_back(surface.Calls.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                           surface.Calls.begin() + static_cast<std::ptrdiff_t>(starts[i + 1]));
    }
    return steps;
}

// Must stay equal to the default there, or the expected half-discs no longer match.
const Colour Background{212, 208, 200};  // RecordingSurface's

// The default board is 5 by 4 cells of 1520, from (2200, 960) to (9800, 7040). Each edge line
// stops 760, half a cell, short of the corners: the left one runs from 960 + 760 = 1720 to 7040 -
// 760 = 6280. The order is left, bottom, right, top, and the comparisons depend on it.
std::vector<Call> DefaultBorder() {
    return {Call::Line(2200, 1720, 2200, 6280, B), Call::Line(2960, 7040, 9040, 7040, B),
            Call::Line(9800, 1720, 9800, 6280, B), Call::Line(2960, 960, 9040, 960, B)};
}

// Joins call lists so that an expected step reads in drawing order. The left list is taken by
// value and extended, so neither operand changes for the caller.
std::vector<Call> operator+(std::vector<Call> a, const std::vector<Call>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Every test builds its own BoardFixture, because a run changes the board's state. Expected calls
// are written as plain coordinates where possible, so they don't repeat the renderer's arithmetic.
class StepRepaintTest : public QObject {
    Q_OBJECT

private slots:
    void eraseAngles() {
        const EraseAngleTable angles = MakeEraseAngles();
        // QCOMPARE on doubles allows a small relative error, so it would not tell the 15-digit
        // constant from the full one; the exact check on index 2 below does that.
        QCOMPARE(angles[0], -1E-10);
        QCOMPARE(angles[1], -4.712388980384685);
        QCOMPARE(angles[2], -3.14159265358979);
        QCOMPARE(angles[3], -1.570796326794895);
        // From the 15-digit Pi, not the full double: index 2 is that constant exactly.
        QVERIFY(angles[2] != -M_PI);
        // Index 0 is -1E-10 rather than zero, so even that angle is strictly negative.
        for (double a : angles) QVERIFY(a < 0);
    }

    // The worked example: the default board's ninth and eleventh steps.
    void workedSteps() {
        BoardFixture board;
        const auto steps = RecordRun(board);
        // The ball crosses one cell diagonally per step and meets a corner when the step count is
        // a multiple of both sides: the least common multiple of 5 and 4 is 20.
        QCOMPARE(steps.size(), std::size_t{20});

        // After 8 steps the ball is at point (2, 0), on the top edge: x = 2200 + 2 * 1520 = 5240,
        // y = 960. The half-disc there runs from angle index 0 to 2. The ball is drawn last, so
        // that it covers the restored lines.
        const std::vector<Call> nine =
            std::vector<Call>{Call::SetFill(G), Call::Circle(5240, 960, 570, G), Call::SetFill(Background),
                              Call::Arc(5240, 960, 570, Background, -1E-10, -3.14159265358979)} +
            DefaultBorder() +
            std::vector<Call>{Call::Line(5240, 960, 5240, 7040, B),    // column line 2
                              Call::Line(5240, 960, 3720, 2480, B),    // cell (1, 0), just marked
                              Call::Line(5240, 960, 6760, 2480, B),    // cell (2, 0), from step 8
                              Call::SetFill(R), Call::Circle(3720, 2480, 570, B)};
        // The list counts from zero, so steps[8] is the ninth step.
        QCOMPARE(Described(steps[8]), Described(nine));

        // After 10 steps the ball is at point (0, 2), on the left edge, where the angles run from
        // index 3 to 1. The cells to the left are off the board, which leaves two path lines.
        const std::vector<Call> eleven =
            std::vector<Call>{Call::SetFill(G), Call::Circle(2200, 4000, 570, G), Call::SetFill(Background),
                              Call::Arc(2200, 4000, 570, Background, -1.570796326794895, -4.712388980384685)} +
            DefaultBorder() +
            std::vector<Call>{Call::Line(2200, 4000, 9800, 4000, B),   // row line 2
                              Call::Line(3720, 2480, 2200, 4000, B),   // cell (0, 1), from step 10
                              Call::Line(2200, 4000, 3720, 5520, B),   // cell (0, 2), just marked
                              Call::SetFill(R), Call::Circle(3720, 5520, 570, B)};
        QCOMPARE(Described(steps[10]), Described(eleven));
    }

    // Leaving A: the green disc and the letter A again, then the first diagonal.
    void firstStepLeavesPocketA() {
        BoardFixture board;
        const auto steps = RecordRun(board);
        RecordingSurface letter;
        DrawCornerLetter(board.Painter(letter), 0);
        // A pocket gets no half-disc, border or grid line when the ball leaves it. The letter's
        // calls are recorded on a surface of their own, so this test doesn't depend on how the
        // letter is built up.
        const std::vector<Call> expected =
            std::vector<Call>{Call::SetFill(G), Call::Circle(2200, 960, 570, G)} + letter.Calls +
            std::vector<Call>{Call::Line(2200, 960, 3720, 2480, B), Call::SetFill(R),
                              Call::Circle(3720, 2480, 570, B)};
        QCOMPARE(Described(steps[0]), Described(expected));
    }

    // Step 6 leaves the right-edge point (5, 3): the two cells beyond the edge are
    // asked for and draw nothing; the drop at B draws the ball and then the letter.
    void rightEdgeAndTheDrop() {
        BoardFixture board;
        const auto steps = RecordRun(board);
        // The right edge takes the left edge's angle pair the other way round, index 1 to 3.
        const std::vector<Call> six =
            std::vector<Call>{Call::SetFill(G), Call::Circle(9800, 5520, 570, G), Call::SetFill(Background),
                              Call::Arc(9800, 5520, 570, Background, -4.712388980384685, -1.570796326794895)} +
            DefaultBorder() +
            std::vector<Call>{Call::Line(2200, 5520, 9800, 5520, B),   // row line 3
                              Call::Line(8280, 4000, 9800, 5520, B),   // cell (4, 2)
                              Call::Line(9800, 5520, 8280, 7040, B),   // cell (4, 3)
                              Call::SetFill(R), Call::Circle(8280, 4000, 570, B)};
        QCOMPARE(Described(steps[5]), Described(six));

        // The letter takes the last 12 calls of the run, which puts the ball's circle 13 from the
        // end. Both offsets must change if the letter gets a different number of strokes.
        RecordingSurface letterB;
        DrawCornerLetter(board.Painter(letterB), 1);
        const std::vector<Call>& last = steps.back();
        QCOMPARE(Described(last, last.size() - 12, last.size()), Described(letterB.Calls));
        QCOMPARE(last[last.size() - 13].ToString(), Call::Circle(2200, 7040, 570, B).ToString());
    }

    void eraseCases_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("half");  // EraseAngles index pair as 10 * start + end, or -1 for none
        QTest::addColumn<QStringList>("lines");  // after the disc, the half-disc and its border

        const QString row2 = QString::fromStdString(Call::Line(2200, 4000, 9800, 4000, B).ToString());
        const QString column2 = QString::fromStdString(Call::Line(5240, 960, 5240, 7040, B).ToString());
        QTest::newRow("left") << 0 << 2 << 31 << QStringList{row2};
        QTest::newRow("right") << 5 << 2 << 13 << QStringList{row2};
        // A start index of 0 disappears from the number: 2 means start 0, end 2.
        QTest::newRow("top") << 2 << 0 << 2 << QStringList{column2};
        QTest::newRow("bottom") << 2 << 4 << 20 << QStringList{column2};
        // An interior point has no outside half, but lies on both a row line and a column line,
        // and the row is drawn first.
        QTest::newRow("interior") << 2 << 2 << -1 << QStringList{row2, column2};
        // Never left in a run, but defined: B is a left-edge point, C and D right-edge ones.
        QTest::newRow("pocket B") << 0 << 4 << 31
                                  << QStringList{QString::fromStdString(Call::Line(2200, 7040, 9800, 7040, B).ToString())};
        QTest::newRow("pocket C") << 5 << 4 << 13
                                  << QStringList{QString::fromStdString(Call::Line(2200, 7040, 9800, 7040, B).ToString())};
        QTest::newRow("pocket D") << 5 << 0 << 13
                                  << QStringList{QString::fromStdString(Call::Line(2200, 960, 9800, 960, B).ToString())};
    }

    void eraseCases() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, half);
        QFETCH(QStringList, lines);
        BoardFixture board;
        RecordingSurface surface;
        // Called directly, with no run started, so no path lines or ball follow the erasing.
        EraseBall(board.Painter(surface), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        const double cx = 2200 + 1520.0 * x, cy = 960 + 1520.0 * y;
        std::vector<Call> expected{Call::SetFill(G), Call::Circle(cx, cy, 570, G)};
        // A value of 31 splits into start index 3 and end index 1; -1 skips the half-disc together
        // with the border.
        if (half >= 0) {
            expected = expected + std::vector<Call>{Call::SetFill(Background),
                                                    Call::Arc(cx, cy, 570, Background, board.Angles[half / 10],
                                                              board.Angles[half % 10])};
            expected = expected + DefaultBorder();
        }
        QCOMPARE(Described(surface.Calls, 0, expected.size()), Described(expected));
        // Takes everything up to the end of the recording, so a surplus call fails as well as a
        // missing one.
        QCOMPARE(Described(surface.Calls, expected.size(), surface.Calls.size()), lines);
    }

    // The half-disc takes the background the surface has now, not a fixed colour.
    void halfDiscUsesTheCurrentBackground() {
        BoardFixture board;
        RecordingSurface surface;
        // Set before the drawing call, and different from the default, so that a built-in colour
        // would show up.
        surface.Background = {1, 2, 3};
        EraseOutsideHalf(board.Painter(surface), 2, 0, board.Angles[0], board.Angles[2]);
        QCOMPARE(surface.Calls[0].ToString(), Call::SetFill({1, 2, 3}).ToString());
        QCOMPARE(surface.Calls[1].ToString(), Call::Arc(5240, 960, 570, {1, 2, 3}, -1E-10, -3.14159265358979).ToString());
        QCOMPARE(Described(surface.Calls, 2, surface.Calls.size()), Described(DefaultBorder()));
    }

    void pathAroundOrderAndCrossings() {
        BoardFixture board;
        // Every cell around (2, 2) crossed both ways.
        for (int cx : {1, 2}) for (int cy : {1, 2}) board.State.PathFlags[cx][cy] = 3;
        RecordingSurface surface;
        RedrawPathAround(board.Painter(surface), 2, 2);
        QStringList expected;
        // The cells come row by row, the upper row first, and within a cell the line falling to
        // the right precedes the one falling to the left. Cell (1, 1) starts at (3720, 2480), so
        // its first line ends at (5240, 4000), which is point (2, 2).
        for (auto [cx, cy] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
            const double l = 2200 + 1520.0 * cx, t = 960 + 1520.0 * cy;
            expected << QString::fromStdString(Call::Line(l, t, l + 1520, t + 1520, B).ToString())
                     << QString::fromStdString(Call::Line(l + 1520, t, l, t + 1520, B).ToString());
        }
        QCOMPARE(Described(surface.Calls), expected);
    }

    // Cells beyond the right or bottom edge, or beyond the grid, draw nothing.
    void cellsOffTheBoard_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Cells are numbered from 0, so a board 5 wide and 4 high ends at column 4 and row 3.
        QTest::newRow("right of the board") << 5 << 2;
        QTest::newRow("below the board") << 2 << 4;
        QTest::newRow("last grid entry") << 20 << 20;
        QTest::newRow("beyond the grid") << 21 << 3;
        QTest::newRow("negative") << -1 << 0;
        // The extremes of a 16-bit coordinate: the cell to the left of -32768 has a number that no
        // longer fits the type.
        QTest::newRow("far negative") << -32768 << 32767;
    }
    void cellsOffTheBoard() {
        QFETCH(int, x);
        QFETCH(int, y);
        BoardFixture board;
        RecordingSurface surface;
        DrawCellPath(board.Painter(surface), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        // For (5, 2) this also reaches cells (4, 1) and (4, 2), which are on the board. They stay
        // silent because no run has marked a path, so the test relies on the fixture starting
        // without one.
        RedrawPathAround(board.Painter(surface), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        QVERIFY(surface.Calls.empty());
    }

    void rowAndColumnLinesSpanTheBoard() {
        BoardFixture board(20, 20);
        RecordingSurface surface;
        RedrawRowLine(board.Painter(surface), 7);
        RedrawColumnLine(board.Painter(surface), 13);
        const double left = 2199 + 181, top = 199 + 181;
        QCOMPARE(Described(surface.Calls),
                 Described({Call::Line(left, top + 7 * 362, left + 7240, top + 7 * 362, B),
                            Call::Line(left + 13 * 362, top, left + 13 * 362, top + 7240, B)}));
    }

    // On a one-cell-high board every point between the pockets is a top or bottom
    // one, on a one-cell-wide board a left or right one.
    void thinBoardsUseOnlyTheirEdges_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("7x1") << 7 << 1;
        QTest::newRow("1x7") << 1 << 7;
        QTest::newRow("20x1") << 20 << 1;
        QTest::newRow("1x20") << 1 << 20;
    }
    void thinBoardsUseOnlyTheirEdges() {
        QFETCH(int, width);
        QFETCH(int, height);
        BoardFixture board(width, height);
        const auto steps = RecordRun(board);
        // With one side equal to 1 the ball meets a corner after as many steps as the other side
        // has cells: 7 for both 7x1 and 1x7.
        QCOMPARE(static_cast<int>(steps.size()), std::max(width, height));
        // Pairs of start and end index: left and right edges for a board one cell wide, top and
        // bottom edges for one that is one cell high.
        const std::set<std::pair<int, int>> allowed =
            width == 1 ? std::set<std::pair<int, int>>{{3, 1}, {1, 3}} : std::set<std::pair<int, int>>{{0, 2}, {2, 0}};
        // The first step is left out because it leaves a pocket and has no half-disc. In the
        // others the arc is call 3, after the green fill, the disc and the background fill.
        for (std::size_t i = 1; i < steps.size(); ++i) {
            const Call& arc = steps[i][3];
            QCOMPARE(arc.What, Call::Kind::Arc);
            // An angle that matches no table entry leaves -1, which no allowed pair contains, so
            // the check fails. Exact comparison works because the arc carries the table's own
            // values.
            int start = -1, end = -1;
            for (int k = 0; k < 4; ++k) {
                if (arc.D == board.Angles[k]) start = k;
                if (arc.E == board.Angles[k]) end = k;
            }
            QVERIFY2(allowed.count({start, end}) == 1, qPrintable(QString("step %1: %2, %3").arg(i + 1).arg(start).arg(end)));
        }
    }
};

// No application object is created; the tests record drawing calls and open no window.
QTEST_APPLESS_MAIN(StepRepaintTest)
#include "StepRepaintTest.moc"
