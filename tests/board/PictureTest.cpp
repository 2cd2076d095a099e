// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QApplication>

#include "BoardFixture.h"
#include "InvestigationRun.h"
#include "PaintingRunView.h"
#include "PixelSupport.h"
#include "QtSurface.h"
#include "RunPicture.h"

using namespace pellwick;

namespace {

// A run painted step by step, and next to it what the board should show: a fresh
// board, every diagonal travelled so far and the ball where it is now.
struct PaintedRun {
    BoardFixture Board;
    QImage Live;
    QtSurface LiveSurface;
    PaintingRunView View;

    PaintedRun(int width, int height, QSize pixels, qreal ratio)
        : Board(width, height, pixels.width() * 15.0, pixels.height() * 15.0),
          Live(Blank(qRound(pixels.width() * ratio), qRound(pixels.height() * ratio), Qt::magenta)),
          LiveSurface(Live, 15.0),
          View(Board.Painter(LiveSurface)) {
        Live.setDevicePixelRatio(ratio);
        StartInvestigation(Board.State, View, Board.State.BoardWidth, Board.State.BoardHeight);
    }

    // Steps until the ball drops; false if it never does.
    bool RunToPocket() {
        for (int step = 0; step < 1000; ++step) {
            StepBall(Board.State, View);
            if (View.Drops > 0) return true;
        }
        return false;
    }

    // The ball's point, or after the drop the pocket it fell into.
    QPoint BallPoint() const {
        const BoardState& s = Board.State;
        if (View.Drops == 0) return QPoint(s.BallX, s.BallY);
        switch (s.CurrentRun.Corner.Text()[0]) {
            case 'B': return QPoint(0, s.BoardHeight);
            case 'C': return QPoint(s.BoardWidth, s.BoardHeight);
            case 'D': return QPoint(s.BoardWidth, 0);
            default: return QPoint(-1, -1);
        }
    }

    QImage Expected() const {
        QImage image = Blank(Live.width(), Live.height(), Qt::magenta);
        image.setDevicePixelRatio(Live.devicePixelRatio());
        QtSurface surface(image, 15.0);
        BoardState state = Board.State;
        const QPoint ball = BallPoint();
        state.BallX = static_cast<std::int16_t>(ball.x());
        state.BallY = static_cast<std::int16_t>(ball.y());
        const BoardPainter painter{state, Board.Geometry, Board.Angles, surface};
        DrawBoard(painter);  // the ball here is drawn again below, over the path
        for (std::int16_t x = 0; x < state.BoardWidth; ++x)
            for (std::int16_t y = 0; y < state.BoardHeight; ++y) DrawCellPath(painter, x, y);
        DrawBall(painter, state.BallX, state.BallY);
        if (View.Drops > 0) DrawCornerLetter(painter, state.CornerIndex(state.BallX, state.BallY));
        return image;
    }
};

}  // namespace

class PictureTest : public QObject {
    Q_OBJECT

private slots:
    // Every board from 1 x 1 to 20 x 20, run to its pocket on the classroom window
    // (800 x 533 pixels): the repainted picture is pixel for pixel the fresh one.
    void everyBoardEndsAsDrawnAfresh() {
        long total = 0;
        QStringList boards;
        for (int width = 1; width <= 20; ++width) {
            for (int height = 1; height <= 20; ++height) {
                PaintedRun run(width, height, QSize(800, 533), 1.0);
                QVERIFY(run.RunToPocket());
                const auto differing = static_cast<long>(ChangedPixels(run.Expected(), run.Live).size());
                if (differing != 0) boards << QString("%1x%2: %3").arg(width).arg(height).arg(differing);
                total += differing;
            }
        }
        qInfo("differing pixels over 400 boards: %ld", total);
        QVERIFY2(total == 0, qPrintable(boards.join(", ")));
    }

    // Other windows and pixel ratios, on a spread of boards.
    void otherWindows_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0;
        QTest::newRow("ratio 2") << QSize(800, 533) << 2.0;
        QTest::newRow("ratio 1.25") << QSize(800, 533) << 1.25;
    }
    void otherWindows() {
        QFETCH(QSize, pixels);
        QFETCH(qreal, ratio);
        long total = 0;
        QStringList boards;
        for (auto [width, height] : {std::pair{1, 1}, {2, 1}, {1, 20}, {5, 4}, {7, 3}, {12, 10}, {20, 19}, {19, 20},
                                      {20, 20}, {13, 17}}) {
            PaintedRun run(width, height, pixels, ratio);
            QVERIFY(run.RunToPocket());
            const auto differing = static_cast<long>(ChangedPixels(run.Expected(), run.Live).size());
            if (differing != 0) boards << QString("%1x%2: %3").arg(width).arg(height).arg(differing);
            total += differing;
        }
        QVERIFY2(total == 0, qPrintable(boards.join(", ")));
    }

    // With cells of a dozen pixels or less Qt's small circles no longer nest
    // cleanly: the disc that erases the ball can share a pixel or two with a pocket's
    // rim or a neighbouring line. What is left is a trace next to a point the ball
    // visited, never a wrong half-disc or a lost line.
    void smallWindowsLeaveOnlyTraces() {
        long total = 0;
        int worst = 0;
        for (int width = 1; width <= 20; ++width) {
            for (int height = 1; height <= 20; ++height) {
                PaintedRun run(width, height, QSize(240, 160), 1.0);
                QVERIFY(run.RunToPocket());
                const std::vector<QPoint> differing = ChangedPixels(run.Expected(), run.Live);
                const BoardGeometry& g = run.Board.Geometry;
                const double reach = run.LiveSurface.ToDeviceLength(g.HalfCell) + 1.5;
                for (const QPoint& p : differing) {
                    bool nearVisited = false;
                    for (int x = 0; x <= width && !nearVisited; ++x) {
                        for (int y = 0; y <= height && !nearVisited; ++y) {
                            if (run.Board.State.Visits[x][y] == 0) continue;
                            const QPoint c = run.LiveSurface.ToDevice(g.LatticeX(x), g.LatticeY(y));
                            nearVisited = std::hypot(p.x() - c.x(), p.y() - c.y()) <= reach;
                        }
                    }
                    QVERIFY2(nearVisited, qPrintable(QString("%1x%2 at %3,%4").arg(width).arg(height).arg(p.x()).arg(p.y())));
                }
                worst = std::max(worst, static_cast<int>(differing.size()));
                total += static_cast<long>(differing.size());
            }
        }
        qInfo("240 x 160 pixels: %ld differing pixels over 400 boards, at most %d on one", total, worst);
        QVERIFY(worst <= 16);
    }

    // The picture drawn again from the engine's state alone, before the first
    // step, after every step and after the drop (when the state has the ball
    // back in pocket A), is the one the run painted, at ratios 1 and 2.
    void runPictureFromTheStateIsTheFreshOne_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 1") << 1.0;
        QTest::newRow("ratio 2") << 2.0;
    }
    void runPictureFromTheStateIsTheFreshOne() {
        QFETCH(qreal, ratio);
        QStringList wrong;
        for (auto [width, height] : {std::pair{1, 1}, {2, 1}, {1, 20}, {5, 4}, {7, 3}, {12, 10}, {20, 19}, {13, 17}}) {
            PaintedRun run(width, height, QSize(800, 533), ratio);
            for (int step = 0; step <= 1000; ++step) {
                QImage redrawn = Blank(run.Live.width(), run.Live.height(), Qt::magenta);
                redrawn.setDevicePixelRatio(ratio);
                QtSurface surface(redrawn, 15.0);
                DrawRunPicture(run.Board.Painter(surface));
                const QPoint shown(ShownBallPoint(run.Board.State).X, ShownBallPoint(run.Board.State).Y);
                if (shown != run.BallPoint() || !ChangedPixels(run.Live, redrawn).empty())
                    wrong << QString("%1x%2 step %3").arg(width).arg(height).arg(step);
                if (run.View.Drops > 0) break;
                StepBall(run.Board.State, run.View);
            }
            QVERIFY(run.View.Drops > 0);
            QCOMPARE(run.Board.State.BallX, std::int16_t{0});  // back in pocket A for the next run
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    }

    // Mid-run, right after the ball has left a point on an edge, its neighbourhood
    // is as it was before the ball came.
    void afterLeavingAnEdgePoint_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("x");  // the point left, on the default board
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("outX");  // the way out of the board there
        QTest::addColumn<int>("outY");
        QTest::newRow("bottom, step 5") << 5 << 4 << 4 << 0 << 1;
        QTest::newRow("right, step 6") << 6 << 5 << 3 << 1 << 0;
        QTest::newRow("top, step 9") << 9 << 2 << 0 << 0 << -1;
        QTest::newRow("left, step 11") << 11 << 0 << 2 << -1 << 0;
    }
    void afterLeavingAnEdgePoint() {
        QFETCH(int, steps);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, outX);
        QFETCH(int, outY);
        PaintedRun run(5, 4, QSize(800, 533), 1.0);
        for (int i = 0; i < steps; ++i) StepBall(run.Board.State, run.View);
        QVERIFY(run.BallPoint() != QPoint(x, y));

        const BoardGeometry& g = run.Board.Geometry;
        const QPoint centre = run.LiveSurface.ToDevice(g.LatticeX(x), g.LatticeY(y));
        const int r = run.LiveSurface.ToDeviceLength(g.BallRadius);
        const QColor background = QApplication::palette().color(QPalette::Button);
        const QPoint out(outX, outY), along(outY, outX), in = -out;
        auto at = [&](QPoint p) { return run.Live.pixelColor(p); };

        // Beyond the edge: the background, right up to where the rim was.
        for (int d = 1; d <= r + 1; ++d) {
            QCOMPARE(at(centre + out * d), background);
            QCOMPARE(at(centre + out * d + along * (r / 2)), background);
            QCOMPARE(at(centre + out * d - along * (r / 2)), background);
        }
        // Inside: green between the crossing grid line and the diagonals.
        QCOMPARE(at(centre + in * (r / 2) + along * (r / 5)), QColor(Qt::green));
        QCOMPARE(at(centre + in * (r / 2) - along * (r / 5)), QColor(Qt::green));
        // The border along the edge and the grid line crossing it, whole.
        for (int d = -r - 2; d <= r + 2; ++d) QCOMPARE(at(centre + along * d), QColor(Qt::blue));
        for (int d = 0; d <= r + 2; ++d) QCOMPARE(at(centre + in * d), QColor(Qt::blue));
        // And all of it, path included, as a fresh drawing shows it.
        const QRect around(centre - QPoint(r + 3, r + 3), QSize(2 * r + 7, 2 * r + 7));
        QCOMPARE(run.Live.copy(around), run.Expected().copy(around));
    }
};

QTEST_MAIN(PictureTest)
#include "PictureTest.moc"
