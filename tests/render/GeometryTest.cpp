// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <cmath>
#include <limits>

#include "BoardFixture.h"

using namespace pellwick;

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(pellwick::TwipPoint)

namespace {

// The order of these names is the order of the ten integers in each row of layout_data and of the
// list layout() builds from the geometry. A change to one has to be made in all three.
struct Expected {
    int CellSizeX, CellSizeY, CellSize, HalfCell, BallSize, BallRadius, SpanX, SpanY, OriginX, OriginY;
};

}  // namespace

// Checks ComputeLayout, which turns a board size, a window and the margins into whole twips. Fixed
// figures cover ordinary windows, including ties in rounding. The later tests cover what must hold
// for windows where no sensible board fits: a cell of at least one twip, a centred board and no
// overflow. Each test starts from a BoardFixture, which has already been laid out once for its
// default window, so a test wanting another window sets the draw area and lays out again.
class GeometryTest : public QObject {
    Q_OBJECT

private slots:
    // Each cell candidate is the window less two margins, divided by one more than the number of
    // cells, since the pockets reach half a cell beyond the board on both sides. For 5 x 4 these
    // are 11600 / 6, rounded to 1933, and 7600 / 5 = 1520. The smaller wins. The ball is three
    // quarters of it, 1140, and the origin (12000 - 7600 - 1520) / 2 = 1440.
    void layout_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<double>("windowHeight");
        QTest::addColumn<double>("top");
        QTest::addColumn<QList<int>>("values");  // the fields of Expected, in order
        // A twentieth of the cell, kept as a fraction: 1520 / 20 = 76, but 1289 / 20 = 64.45.
        QTest::addColumn<float>("glyphScale");
        QTest::addColumn<QList<int>>("corners");  // A.x, A.y, B.x, B.y, C.x, C.y, D.x, D.y

        // The classroom window, 12000 x 8000 twips.
        QTest::newRow("5x4") << 5 << 4 << 12000.0 << 8000.0 << 0.0
                             << QList<int>{1933, 1520, 1520, 760, 1140, 570, 7600, 6080, 1440, 200} << 76.0f
                             << QList<int>{1440, 200, 1440, 6280, 9040, 6280, 9040, 200};
        // Here the width limits the cell, and ties go to the even number: the half cell 644.5
        // becomes 644 and the radius 483.5 becomes 484. The origin is rounded the same way, 199.5
        // to 200 and 777.5 to 778.
        QTest::newRow("8x4") << 8 << 4 << 12000.0 << 8000.0 << 0.0
                             << QList<int>{1289, 1520, 1289, 644, 967, 484, 10312, 5156, 200, 778} << 64.45f
                             << QList<int>{200, 778, 200, 5934, 10512, 5934, 10512, 778};
        QTest::newRow("12x4") << 12 << 4 << 12000.0 << 8000.0 << 0.0
                              << QList<int>{892, 1520, 892, 446, 669, 334, 10704, 3568, 202, 1770} << 44.6f
                              << QList<int>{202, 1770, 202, 5338, 10906, 5338, 10906, 1770};
        // 7600 / 21 = 361.9 is rounded up to 362, so the board with its pockets is 7602 high, two
        // twips more than the margins leave. Its origin therefore lies at 199, inside the margin
        // of 200.
        QTest::newRow("20x20") << 20 << 20 << 12000.0 << 8000.0 << 0.0
                               << QList<int>{552, 362, 362, 181, 272, 136, 7240, 7240, 2199, 199} << 18.1f
                               << QList<int>{2199, 199, 2199, 7439, 9439, 7439, 9439, 199};
        QTest::newRow("1x1") << 1 << 1 << 12000.0 << 8000.0 << 0.0
                             << QList<int>{5800, 3800, 3800, 1900, 2850, 1425, 3800, 3800, 2200, 200} << 190.0f
                             << QList<int>{2200, 200, 2200, 4000, 6000, 4000, 6000, 200};
        // 8 x 4 made one row shorter: the width still limits the cell.
        QTest::newRow("8x3") << 8 << 3 << 12000.0 << 8000.0 << 0.0
                             << QList<int>{1289, 1900, 1289, 644, 967, 484, 10312, 3867, 200, 1422} << 64.45f
                             << QList<int>{200, 1422, 200, 5289, 10512, 5289, 10512, 1422};
        // One row taller: now the height limits it, and 633.5 and 298.5 go to even.
        QTest::newRow("8x5") << 8 << 5 << 12000.0 << 8000.0 << 0.0
                             << QList<int>{1289, 1267, 1267, 634, 950, 475, 10136, 6335, 298, 199} << 63.35f
                             << QList<int>{298, 199, 298, 6534, 10434, 6534, 10434, 199};
        // Both candidates 1520.
        QTest::newRow("equal candidates") << 5 << 4 << 9520.0 << 8000.0 << 0.0
                                          << QList<int>{1520, 1520, 1520, 760, 1140, 570, 7600, 6080, 200, 200}
                                          << 76.0f << QList<int>{200, 200, 200, 6280, 7800, 6280, 7800, 200};
        // A window whose top is not at 0 loses that much height; 532.5 goes to even.
        QTest::newRow("top 500") << 5 << 4 << 12000.0 << 8000.0 << 500.0
                                 << QList<int>{1933, 1420, 1420, 710, 1065, 532, 7100, 5680, 1740, 450} << 71.0f
                                 << QList<int>{1740, 450, 1740, 6130, 8840, 6130, 8840, 450};
        // A screen wider than 16 bits of twips: the right-hand pockets lie beyond 32767.
        QTest::newRow("40000 wide") << 20 << 20 << 40000.0 << 30000.0 << 0.0
                                    << QList<int>{1886, 1410, 1410, 705, 1058, 529, 28200, 28200, 5195, 195}
                                    << 70.5f << QList<int>{5195, 195, 5195, 28395, 33395, 28395, 33395, 195};
    }

    void layout() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, windowWidth);
        QFETCH(double, windowHeight);
        QFETCH(double, top);
        QFETCH(QList<int>, values);
        QFETCH(float, glyphScale);
        QFETCH(QList<int>, corners);

        BoardFixture board(width, height);
        // The draw area keeps the full window height even when the top is not 0. In the row with
        // top 500 the cell shrinks to (8000 - 500 - 400) / 5 = 1420, while the origin is still
        // centred on 8000: (8000 - 5680 - 1420) / 2 = 450.
        board.Geometry.DrawAreaWidth = static_cast<std::int32_t>(windowWidth);
        board.Geometry.DrawAreaHeight = static_cast<std::int32_t>(windowHeight);
        ComputeLayout(board.Geometry, board.State, {windowWidth, windowHeight, top});
        const BoardGeometry& g = board.Geometry;

        const QList<int> actual{g.CellSizeX, g.CellSizeY, g.CellSize, g.HalfCell, g.BallSize,
                                g.BallRadius, g.BoardSpanX, g.BoardSpanY, g.OriginX, g.OriginY};
        QCOMPARE(actual, values);
        // Not among the ten values because it has to equal the cell in every row.
        QCOMPARE(g.PocketSize, g.CellSize);
        // Exactly the single-precision quotient, not a rounded twip.
        QVERIFY2(g.GlyphScaleX == glyphScale, qPrintable(QString::number(g.GlyphScaleX, 'g', 9)));
        QVERIFY(g.GlyphScaleY == glyphScale);
        QList<int> actualCorners;
        // The pockets go A, B, C, D: the origin, then down by the vertical span, then across by
        // the horizontal one, then back up.
        for (const TwipPoint& p : g.CornerPoints) actualCorners << p.X << p.Y;
        QCOMPARE(actualCorners, corners);
    }

    void latticePointsOfTheDefaultBoard() {
        BoardFixture board;
        // Lattice points are counted from 0 up to and including the board's width or height, so 5
        // is the right edge of a 5-wide board. Point 0 lies half a cell in from the origin: 1440 +
        // 760 = 2200.
        QCOMPARE(board.Geometry.LatticeX(0), 2200.0);
        QCOMPARE(board.Geometry.LatticeY(0), 960.0);
        QCOMPARE(board.Geometry.LatticeX(5), 9800.0);
        QCOMPARE(board.Geometry.LatticeY(4), 7040.0);
    }

    void recomputingKeepsOnlyTheNewBoard() {
        // The second layout must not depend on anything left by the first.
        BoardFixture board(20, 20);
        // The limiting side changes as well: height limits the 20 x 20 board to 362 and width the
        // 8 x 4 board to 1289.
        board.Resize(8, 4);
        BoardFixture fresh(8, 4);
        QCOMPARE(board.Geometry.CellSize, fresh.Geometry.CellSize);
        QCOMPARE(board.Geometry.OriginY, fresh.Geometry.OriginY);
        // The corners include the horizontal origin and both spans, so these need no comparison of
        // their own.
        QCOMPARE(board.Geometry.CornerPoints, fresh.Geometry.CornerPoints);
    }

    void tooSmallWindow_data() {
        QTest::addColumn<double>("windowWidth");
        QTest::addColumn<double>("windowHeight");
        QTest::addColumn<double>("top");

        QTest::newRow("nothing") << 0.0 << 0.0 << 0.0;
        QTest::newRow("margins only") << 400.0 << 400.0 << 0.0;
        // 402.5 less the margins leaves 2.5 twips, half a twip a cell when the board is 4 high.
        // That would round to 0, so the lower limit of one has to step in.
        QTest::newRow("half a twip a cell") << 12000.0 << 402.5 << 0.0;
        QTest::newRow("narrower than margins") << 150.0 << 8000.0 << 0.0;
        QTest::newRow("negative") << -5000.0 << -1.0 << 0.0;
        QTest::newRow("top below the bottom") << 12000.0 << 8000.0 << 9000.0;
        // Comparisons with NaN are false, so a limit written as a plain "less than one" test would
        // let it through.
        QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << 8000.0 << 0.0;
        // The width is an ordinary one here; the height alone forces the cell down to one twip.
        QTest::newRow("infinite") << 12000.0 << -std::numeric_limits<double>::infinity() << 0.0;
    }

    // Whatever the window, every length comes out positive or zero, nothing
    // divides by zero and the board shrinks to one twip a cell.
    void tooSmallWindow() {
        QFETCH(double, windowWidth);
        QFETCH(double, windowHeight);
        QFETCH(double, top);
        for (int w : {1, 5, 20}) {
            for (int h : {1, 4, 20}) {
                BoardFixture board(w, h);
                // With no draw area the centre lies at 0, so the origin comes out negative: for a
                // 5-wide board (0 - 5 - 1) / 2 = -3.
                board.Geometry.DrawAreaWidth = 0;
                board.Geometry.DrawAreaHeight = 0;
                ComputeLayout(board.Geometry, board.State, {windowWidth, windowHeight, top});
                const BoardGeometry& g = board.Geometry;
                QCOMPARE(g.CellSize, 1);
                QVERIFY(g.CellSizeX >= 1 && g.CellSizeY >= 1);
                QCOMPARE(g.PocketSize, 1);
                QCOMPARE(g.HalfCell, 0);  // 0.5 goes to even
                // Three quarters of a twip rounds up to 1, and half of that goes to the even 0, so
                // the ball keeps a size but has no radius.
                QCOMPARE(g.BallSize, 1);
                QCOMPARE(g.BallRadius, 0);
                QCOMPARE(g.BoardSpanX, w);
                QCOMPARE(g.BoardSpanY, h);
                // The scale is 1 / 20 here. In whole numbers it would be 0 and the letters would
                // collapse to a point.
                QVERIFY(std::isfinite(g.GlyphScaleX) && g.GlyphScaleX > 0);
                // Still centred on the (empty) draw area.
                QVERIFY(std::abs(2 * g.OriginX + g.BoardSpanX + g.PocketSize) <= 1);
                // The tolerance of one covers an odd total: 20 cells and the pocket make 21, and
                // half of that cannot be a whole twip.
                QVERIFY(std::abs(2 * g.OriginY + g.BoardSpanY + g.PocketSize) <= 1);
            }
        }
    }

    void hugeWindowStaysInsideThirtyTwoBits() {
        BoardFixture board(20, 20);
        // 1e15 / 21 is far beyond the 32-bit maximum of 2147483647, so the cell has to be limited
        // before it is converted.
        ComputeLayout(board.Geometry, board.State, {1e15, 1e15, 0});
        const BoardGeometry& g = board.Geometry;
        QVERIFY(g.CellSize > 0);
        // Tests relations and not figures, so the limit itself may change. It has to leave room
        // for twenty cells, as this product is also formed in 32 bits.
        QCOMPARE(g.BoardSpanX, g.CellSize * 20);
        // Index 2 is pocket C, the far corner, whose coordinate is a sum that has to fit as well.
        QCOMPARE(g.CornerPoints[2].X, g.OriginX + g.BoardSpanX);
    }
};

// The layout is plain arithmetic, so no application object is created.
QTEST_APPLESS_MAIN(GeometryTest)
#include "GeometryTest.moc"
