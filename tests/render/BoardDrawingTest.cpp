// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "BoardDrawing.h"
#include "BoardFixture.h"
#include "PocketLetters.h"
#include "TestSupport.h"

using namespace pellwick;
using Call = SurfaceCall;

namespace {

// DrawBoard's calls fall into fixed groups; the grid's size depends on the board.
struct BoardCalls {
    // Clearing is one call, and each pocket and the box take two, because SetFill comes first: 1 +
    // 4 x 2 + 2 = 11. The default initialiser runs before the constructor body, which relies on
    // it.
    std::size_t GridBegin = 11;  // after the clear, four pockets and the box
    std::size_t BorderBegin, BallBegin, LettersBegin, End;
    explicit BoardCalls(int width, int height) {
        // A board has one interior line fewer than its rows and one fewer than its columns. For 5
        // x 4 that is 3 horizontals and 4 verticals, so the border begins at 11 + 7 = 18.
        BorderBegin = GridBegin + static_cast<std::size_t>((width - 1) + (height - 1));
        // One segment for each side, left, bottom, right, top, with no SetFill between them. A
        // side that shrinks to a point still counts.
        BallBegin = BorderBegin + 4;
        // The ball is a SetFill and then its circle, so the circle itself stands at BallBegin + 1.
        LettersBegin = BallBegin + 2;
        // The strokes of A, B, C and D add up to 8 + 12 + 11 + 8 = 39. For 5 x 4 the letters begin
        // at 24 and the drawing ends at 63. A stroke added to a letter table has to be added here
        // too.
        End = LettersBegin + 39;
    }
};

// Records a whole drawing on a new surface, so that index 0 is the first call of this drawing and
// the offsets of BoardCalls apply directly.
std::vector<Call> DrawnBoard(BoardFixture& board) {
    RecordingSurface surface;
    DrawBoard(board.Painter(surface));
    return surface.Calls;
}

// Records one letter by itself, without the board beneath it. The result is empty when k names no
// pocket, which letterOfNoPocketDrawsNothing relies on.
std::vector<Call> Letter(const BoardFixture& board, std::int16_t k) {
    RecordingSurface surface;
    DrawCornerLetter(board.Painter(surface), k);
    return surface.Calls;
}

}  // namespace

// Checks the drawing routines by the calls they make on a recording surface, so that no pixels are
// compared. Qt Test runs the private slots, and a slot ending in _data supplies the rows for the
// test of the same name. Every test lays out its own BoardFixture, so none depends on another
// having run. Whole drawings are cut into groups with BoardCalls, single letters come from Letter,
// and the small routines are called directly at the end.
class BoardDrawingTest : public QObject {
    Q_OBJECT

private slots:
    // The worked figures of the default board, every call in its order.
    void defaultBoardUpToTheLetters() {
        BoardFixture board;
        const std::vector<Call> calls = DrawnBoard(board);
        // The cell is 1520 and the origin (1440, 200), so the first lattice point is half a cell
        // further in, at (2200, 960), and the last at (2200 + 5 x 1520, 960 + 4 x 1520) = (9800,
        // 7040). Border segments leave the pockets open: the left one runs from 960 + 760 = 1720
        // to 7040 - 760 = 6280.
        const std::vector<Call> expected{
            Call::Clear(),
            Call::SetFill(G), Call::Circle(2200, 960, 760, B),
            Call::SetFill(G), Call::Circle(2200, 7040, 760, B),
            Call::SetFill(G), Call::Circle(9800, 7040, 760, B),
            Call::SetFill(G), Call::Circle(9800, 960, 760, B),
            Call::SetFill(G), Call::Box(2200, 960, 9800, 7040, G),
            Call::Line(2200, 2480, 9800, 2480, B), Call::Line(2200, 4000, 9800, 4000, B),
            Call::Line(2200, 5520, 9800, 5520, B),
            Call::Line(3720, 960, 3720, 7040, B), Call::Line(5240, 960, 5240, 7040, B),
            Call::Line(6760, 960, 6760, 7040, B), Call::Line(8280, 960, 8280, 7040, B),
            Call::Line(2200, 1720, 2200, 6280, B), Call::Line(2960, 7040, 9040, 7040, B),
            Call::Line(9800, 1720, 9800, 6280, B), Call::Line(2960, 960, 9040, 960, B),
            Call::SetFill(R), Call::Circle(2200, 960, 570, B),
        };
        const BoardCalls groups(5, 4);
        // The size is compared first because a failed QCOMPARE leaves the test, so the range taken
        // next is known to exist.
        QCOMPARE(calls.size(), groups.End);
        QCOMPARE(Described(calls, 0, groups.LettersBegin), Described(expected));
    }

    // After the ball, the letters A, B, C, D in that order, drawn over it.
    void defaultBoardEndsWithTheFourLetters() {
        BoardFixture board;
        const std::vector<Call> calls = DrawnBoard(board);
        const BoardCalls groups(5, 4);
        std::vector<Call> letters;
        // The expected tail is put together from letters drawn singly, so this test settles their
        // order and that nothing follows them. The strokes themselves are checked against fixed
        // figures in letterA and everyStrokeOfEachLetter.
        for (std::int16_t k = 0; k < 4; ++k) {
            const std::vector<Call> one = Letter(board, k);
            letters.insert(letters.end(), one.begin(), one.end());
        }
        QCOMPARE(Described(calls, groups.LettersBegin, groups.End), Described(letters));
    }

    void letterA() {
        BoardFixture board;
        // Twips written out by hand, independent of the unit arithmetic in the table test. The
        // first stroke starts at (6, 16) in letter units: 1440 + 6 x 76 = 1896 and 200 + 16 x 76 =
        // 1416. The last is the crossbar, at 200 + 10 x 76 = 960.
        const std::vector<Call> expected{
            Call::Line(1896, 1416, 1896, 732, B), Call::Line(1896, 732, 1972, 580, B),
            Call::Line(1972, 580, 2124, 504, B),  Call::Line(2124, 504, 2276, 504, B),
            Call::Line(2276, 504, 2428, 580, B),  Call::Line(2428, 580, 2504, 732, B),
            Call::Line(2504, 732, 2504, 1416, B), Call::Line(1896, 960, 2504, 960, B),
        };
        QCOMPARE(Described(Letter(board, 0)), Described(expected));
    }

    // Every stroke of the four letters, as the letter tables give them in letter
    // units; on the default board a unit is 76 twips and the pockets' squares start
    // at A (1440, 200), B (1440, 6280), C (9040, 6280) and D (9040, 200).
    void everyStrokeOfEachLetter_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("cornerX");
        QTest::addColumn<int>("cornerY");
        // A stroke is four numbers, x and y of its start and then of its end. Their order matters,
        // since the calls are compared one by one.
        QTest::addColumn<QList<QList<int>>>("strokes");
        QTest::newRow("A") << 0 << 1440 << 200
                           << QList<QList<int>>{{6, 16, 6, 7},   {6, 7, 7, 5},   {7, 5, 9, 4},    {9, 4, 11, 4},
                                                {11, 4, 13, 5},  {13, 5, 14, 7}, {14, 7, 14, 16}, {6, 10, 14, 10}};
        // The outline runs unbroken from (6, 16) back to that point, each stroke starting where
        // the one before ended. The middle bar comes last as a separate stroke.
        QTest::newRow("B") << 1 << 1440 << 6280
                           << QList<QList<int>>{{6, 16, 6, 4},    {6, 4, 11, 4},    {11, 4, 13, 5},   {13, 5, 14, 7},
                                                {14, 7, 13, 9},   {13, 9, 11, 10},  {11, 10, 13, 11}, {13, 11, 14, 13},
                                                {14, 13, 13, 15}, {13, 15, 11, 16}, {11, 16, 6, 16},  {6, 10, 11, 10}};
        // An open curve, drawn from the lower right end round the left side to the upper right
        // end. The right side between 7 and 13 stays empty.
        QTest::newRow("C") << 2 << 9040 << 6280
                           << QList<QList<int>>{{14, 13, 13, 15}, {13, 15, 11, 16}, {11, 16, 9, 16}, {9, 16, 7, 15},
                                                {7, 15, 6, 13},   {6, 13, 6, 7},    {6, 7, 7, 5},    {7, 5, 9, 4},
                                                {9, 4, 11, 4},    {11, 4, 13, 5},   {13, 5, 14, 7}};
        // A closed outline that returns to (6, 16), with no bar.
        QTest::newRow("D") << 3 << 9040 << 200
                           << QList<QList<int>>{{6, 16, 6, 4},   {6, 4, 11, 4},    {11, 4, 13, 5},   {13, 5, 14, 7},
                                                {14, 7, 14, 13}, {14, 13, 13, 15}, {13, 15, 11, 16}, {11, 16, 6, 16}};
    }
    void everyStrokeOfEachLetter() {
        QFETCH(int, k);
        QFETCH(int, cornerX);
        QFETCH(int, cornerY);
        QFETCH(QList<QList<int>>, strokes);
        BoardFixture board;
        // Pins the square's corner first, so that a wrong layout is reported as such and not as a
        // list of wrong strokes.
        QCOMPARE(board.Geometry.CornerPoints[static_cast<std::size_t>(k)], (TwipPoint{cornerX, cornerY}));
        std::vector<Call> expected;
        // Turns letter units into twips. The first stroke of B, {6, 16, 6, 4} from (1440, 6280),
        // becomes a line from (1896, 7496) to (1896, 6584).
        for (const QList<int>& st : strokes)
            expected.push_back(Call::Line(cornerX + st[0] * 76, cornerY + st[1] * 76, cornerX + st[2] * 76,
                                          cornerY + st[3] * 76, B));
        QCOMPARE(Described(Letter(board, static_cast<std::int16_t>(k))), Described(expected));
    }

    // 1289 twips a pocket: stroke ends fall between whole twips and stay there.
    void letterEndsAreNotRounded() {
        BoardFixture board(8, 4);
        // The unit is 1289 / 20 = 64.45 twips, so the first stroke of A starts at 200 + 6 x 64.45
        // = 586.7 and 778 + 16 x 64.45 = 1809.2.
        QCOMPARE(board.Geometry.CornerPoints[0], (TwipPoint{200, 778}));
        const std::vector<Call> a = Letter(board, 0);
        // Guards the indexing of the first and the eighth stroke below.
        QCOMPARE(a.size(), std::size_t{8});
        // Single precision shows seven digits; 200 + 6 x 64.45 falls on a tie
        // between two floats and so is not the float nearest 586.7 itself.
        const auto single = [](double v) { return QString::number(static_cast<float>(v), 'g', 7); };
        QCOMPARE(single(a[0].A), QStringLiteral("586.7"));
        QCOMPARE(single(a[0].B), QStringLiteral("1809.2"));
        // Going through float and back changes nothing only if the value already was a float. A
        // sum carried out in double would in general lose digits here and fail.
        QCOMPARE(static_cast<double>(static_cast<float>(a[0].A)), a[0].A);  // handed over as the single it is
        QVERIFY(a[0].A != std::round(a[0].A) && a[0].B != std::round(a[0].B));
        QCOMPARE(single(a[7].B), QStringLiteral("1422.5"));  // the bar at t = 10
    }

    void letterOfNoPocketDrawsNothing_data() {
        QTest::addColumn<int>("k");
        // The values just outside 0 to 3 on both sides, and the two ends of the 16-bit range, so
        // the casts below keep them unchanged.
        for (int k : {-1, 4, 5, 100, -32768, 32767}) QTest::newRow(qPrintable(QString::number(k))) << k;
    }
    void letterOfNoPocketDrawsNothing() {
        QFETCH(int, k);
        BoardFixture board;
        QVERIFY(Letter(board, static_cast<std::int16_t>(k)).empty());
        RecordingSurface surface;
        // The stroke routine is called directly as well, because a letter that draws nothing says
        // nothing about how a single stroke treats a bad k. The stroke is the first one of A, so k
        // alone decides the outcome.
        DrawGlyphStroke(board.Painter(surface), static_cast<std::int16_t>(k), 6, 16, 6, 7);
        QVERIFY(surface.Calls.empty());
    }

    // In these figures a border segment starts one cell after the origin and ends one span after
    // it. With an odd cell this differs from adding the half cell twice: for 5 x 1 the left side
    // starts at 2067 + 1933 = 4000, whereas 2067 + 966 + 966 would give 3999.
    void narrowAndFlatBoards_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QStringList>("border");
        // 1 x 4: origin (4480, 200), cell 1520; top and bottom segments are points.
        QTest::newRow("1x4") << 1 << 4
                             << Described({Call::Line(5240, 1720, 5240, 6280, B), Call::Line(6000, 7040, 6000, 7040, B),
                                           Call::Line(6760, 1720, 6760, 6280, B), Call::Line(6000, 960, 6000, 960, B)});
        // 5 x 1: origin (201, 2067), cell 1933, half 966; left and right are points.
        QTest::newRow("5x1") << 5 << 1
                             << Described({Call::Line(1167, 4000, 1167, 4000, B), Call::Line(2134, 4966, 9866, 4966, B),
                                           Call::Line(10832, 4000, 10832, 4000, B),
                                           Call::Line(2134, 3033, 9866, 3033, B)});
        // 1 x 1: origin (2200, 200), cell 3800; all four are points.
        QTest::newRow("1x1") << 1 << 1
                             << Described({Call::Line(4100, 4000, 4100, 4000, B), Call::Line(6000, 5900, 6000, 5900, B),
                                           Call::Line(7900, 4000, 7900, 4000, B), Call::Line(6000, 2100, 6000, 2100, B)});
    }

    void narrowAndFlatBoards() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QStringList, border);
        BoardFixture board(width, height);
        const std::vector<Call> calls = DrawnBoard(board);
        const BoardCalls groups(width, height);
        QCOMPARE(calls.size(), groups.End);
        QCOMPARE(Described(calls, groups.BorderBegin, groups.BallBegin), border);
        // Just the interior lines a 1-wide board has rows of, a 1-high board columns.
        for (std::size_t i = groups.GridBegin; i < groups.BorderBegin; ++i) {
            const Call& line = calls[i];
            QCOMPARE(line.What, Call::Kind::Line);
            if (width == 1) QCOMPARE(line.B, line.D);  // horizontal
            if (height == 1) QCOMPARE(line.A, line.C);  // vertical
        }
        // The ball's circle is still where BoardCalls puts it, so the sides that became points
        // were not left out of the drawing.
        QCOMPARE(calls[groups.BallBegin + 1].What, Call::Kind::Circle);
    }

    void largestBoardHasNineteenLinesEachWay() {
        BoardFixture board(20, 20);
        const std::vector<Call> calls = DrawnBoard(board);
        const BoardCalls groups(20, 20);
        QCOMPARE(calls.size(), groups.End);
        const BoardGeometry& g = board.Geometry;
        // The origin is (2199, 199) and the half cell 181, which puts the first lattice point at
        // (2380, 380). The lines are 20 x 362 = 7240 long.
        const double left = g.OriginX + g.HalfCell, top = g.OriginY + g.HalfCell;
        for (int i = 1; i <= 19; ++i) {
            const double y = top + i * 362.0;
            QCOMPARE(calls[groups.GridBegin + static_cast<std::size_t>(i - 1)].ToString(),
                     Call::Line(left, y, left + 7240, y, B).ToString());
            const double x = left + i * 362.0;
            // The verticals follow the 19 horizontals, hence the further offset of 19.
            QCOMPARE(calls[groups.GridBegin + 19 + static_cast<std::size_t>(i - 1)].ToString(),
                     Call::Line(x, top, x, top + 7240, B).ToString());
        }
    }

    // A board drawn after a run shows no trace of it: the ball is back in A.
    void redrawAfterARunStartsAfresh() {
        BoardFixture board;
        // The traces are written straight into the state; no run is made.
        board.State.PathFlags[2][2] = 3;
        board.State.BallX = 0;
        board.State.BallY = 0;
        const std::vector<Call> calls = DrawnBoard(board);
        QCOMPARE(calls.front().What, Call::Kind::Clear);
        const BoardCalls groups(5, 4);
        QCOMPARE(calls[groups.BallBegin + 1].ToString(), Call::Circle(2200, 960, 570, B).ToString());
        // The total is the same as for an untouched board, so a line added for the marked cell
        // would show up here.
        QCOMPARE(calls.size(), groups.End);  // no diagonal
    }

    void smallRoutinesSetTheirFillFirst() {
        BoardFixture board;
        RecordingSurface surface;
        const BoardPainter painter = board.Painter(surface);
        // The outline colour comes before the fill colour in these parameters, while the surface
        // is told the fill first.
        DrawDisc(painter, 1.5, 2.5, 3.25, B, R);
        // The box is given as a corner with width and height, but handed to the surface as two
        // corners: 10 + 30 = 40 and 20 + 40 = 60.
        DrawFilledBox(painter, 10, 20, 30, 40, G, B);
        // The ball takes lattice coordinates: 2200 + 3 x 1520 = 6760 and 960 + 2 x 1520 = 4000.
        DrawBall(painter, 3, 2);
        // A line of no length is still passed on, and no SetFill goes before it.
        DrawLine(painter, 0.5, 0.25, 0.5, 0.25, R);
        const std::vector<Call> expected{
            Call::SetFill(R), Call::Circle(1.5, 2.5, 3.25, B), Call::SetFill(B), Call::Box(10, 20, 40, 60, G),
            Call::SetFill(R), Call::Circle(6760, 4000, 570, B), Call::Line(0.5, 0.25, 0.5, 0.25, R),
        };
        QCOMPARE(Described(surface.Calls), Described(expected));
    }
};

// No application object is created; the drawing goes to a recording surface and needs no window.
QTEST_APPLESS_MAIN(BoardDrawingTest)
#include "BoardDrawingTest.moc"
