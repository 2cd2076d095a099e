#include <QtTest>

#include "BoardState.h"
#include "OneCharText.h"

using namespace pellwick;

class BoardStateTest : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        BoardState state;
        state.StepX = -1;
        state.StepY = 1;
        state.BallX = 3;
        SetEngineDefaults(state);
        QCOMPARE(state.MaxWidth, 20);
        QCOMPARE(state.MaxHeight, 20);
        QCOMPARE(state.BoardWidth, 5);
        QCOMPARE(state.BoardHeight, 4);
        QCOMPARE(state.BallX, 0);
        QCOMPARE(state.BallY, 0);
        QVERIFY(state.BoardFillColor == (Colour{0, 255, 0}));
        QVERIFY(state.LineColor == (Colour{0, 0, 255}));
        QVERIFY(state.BallColor == (Colour{255, 0, 0}));
        QCOMPARE(state.Log.HistoryCount, 0);
        // A fresh record's letters are blank.
        QCOMPARE(BoardState{}.CurrentRun.Corner.Text(), std::string(" "));
    }

    void cornerTests_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letter");
        QTest::newRow("1x1 A") << 1 << 1 << 0 << 0 << 0 << "A";
        QTest::newRow("1x1 B") << 1 << 1 << 0 << 1 << 1 << "B";
        QTest::newRow("1x1 C") << 1 << 1 << 1 << 1 << 2 << "C";
        QTest::newRow("1x1 D") << 1 << 1 << 1 << 0 << 3 << "D";
        QTest::newRow("5x4 (5,4) is C") << 5 << 4 << 5 << 4 << 2 << "C";
        QTest::newRow("6x4 (5,4) is no pocket") << 6 << 4 << 5 << 4 << -1 << "";
        QTest::newRow("edge point") << 5 << 4 << 0 << 2 << -1 << "";
        QTest::newRow("interior point") << 5 << 4 << 2 << 2 << -1 << "";
        QTest::newRow("20x20 D") << 20 << 20 << 20 << 0 << 3 << "D";
    }
    void cornerTests() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, index);
        QFETCH(QString, letter);
        BoardState state;
        state.BoardWidth = static_cast<std::int16_t>(width);
        state.BoardHeight = static_cast<std::int16_t>(height);
        const auto px = static_cast<std::int16_t>(x);
        const auto py = static_cast<std::int16_t>(y);
        QCOMPARE(state.CornerIndex(px, py), index);
        QCOMPARE(state.IsAtCorner(px, py), index >= 0);
        QCOMPARE(QString::fromStdString(state.CornerLetter(px, py)), letter);
        QCOMPARE(state.IsCornerA(px, py), index == 0);
        QCOMPARE(state.IsCornerB(px, py), index == 1);
        QCOMPARE(state.IsCornerC(px, py), index == 2);
        QCOMPARE(state.IsCornerD(px, py), index == 3);
    }

    // Every board's four pockets are four different points.
    void pocketsAreDistinctOnEveryBoard() {
        BoardState state;
        for (std::int16_t w = 1; w <= 20; ++w) {
            for (std::int16_t h = 1; h <= 20; ++h) {
                state.BoardWidth = w;
                state.BoardHeight = h;
                QCOMPARE(state.CornerIndex(0, h), 1);
                QCOMPARE(state.CornerIndex(w, h), 2);
                QCOMPARE(state.CornerIndex(w, 0), 3);
            }
        }
    }

    void resetKeepsDirection() {
        BoardState state;
        state.BallX = 4;
        state.BallY = 2;
        state.StepX = -1;
        state.StepY = 1;
        state.ResetBallPosition();
        QCOMPARE(state.BallX, 0);
        QCOMPARE(state.BallY, 0);
        QCOMPARE(state.StepX, -1);
        QCOMPARE(state.StepY, 1);
    }

    void clearGridsClearsTheFarEdges() {
        BoardState state;
        for (auto& column : state.Visits) column.fill(2);
        for (auto& column : state.PathFlags) column.fill(3);
        state.MarkVisited(20, 20);
        state.ClearGrids();
        for (std::size_t x = 0; x < GridExtent; ++x) {
            for (std::size_t y = 0; y < GridExtent; ++y) {
                QCOMPARE(state.Visits[x][y], 0);
                QCOMPARE(state.PathFlags[x][y], 0);
            }
        }
    }

    void oneCharText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("kept");
        QTest::newRow("empty stores a space") << "" << " ";
        QTest::newRow("one letter") << "B" << "B";
        QTest::newRow("lower case stays") << "c" << "c";
        QTest::newRow("longer keeps the first") << "AB" << "A";
        QTest::newRow("multi-byte character kept whole") << QString::fromUtf8("\xC3\x84x") << QString::fromUtf8("\xC3\x84");
    }
    void oneCharText() {
        QFETCH(QString, stored);
        QFETCH(QString, kept);
        OneCharText text;
        text = stored.toStdString();
        QCOMPARE(QString::fromStdString(text.Text()), kept);
    }
};

QTEST_APPLESS_MAIN(BoardStateTest)
#include "BoardStateTest.moc"
