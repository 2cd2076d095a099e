// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "BoardState.h"
#include "OneCharText.h"

using namespace pellwick;

// Checks the board state and the one-character text as plain values: the engine's defaults, which
// lattice points are pockets, what a ball reset and a grid clear touch, and how many bytes of a
// string one character keeps. Each slot builds its own objects, so the slots share nothing and do
// not depend on their order. The two table-driven slots get their rows from the slot of the same
// name ending in _data, which Qt Test runs first; it then calls the test once for each row.
class BoardStateTest : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        BoardState state;
        state.StepX = -1;
        state.StepY = 1;
        // Moved off zero so that the 0 checked below must have been written by the call, not
        // merely left over from construction.
        state.BallX = 3;
        SetEngineDefaults(state);
        QCOMPARE(state.MaxWidth, 20);
        QCOMPARE(state.MaxHeight, 20);
        QCOMPARE(state.BoardWidth, 5);
        QCOMPARE(state.BoardHeight, 4);
        QCOMPARE(state.BallX, 0);
        QCOMPARE(state.BallY, 0);
        // The inner parentheses keep the commas of the braces inside one macro argument; without
        // them the preprocessor would split the expression.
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
        // Pockets are numbered from the origin by way of the y axis: A (0, 0) is 0, B (0, height)
        // is 1, C (width, height) is 2 and D (width, 0) is 3. Coordinates are lattice points, so
        // they run up to and including width and height.
        QTest::newRow("1x1 A") << 1 << 1 << 0 << 0 << 0 << "A";
        QTest::newRow("1x1 B") << 1 << 1 << 0 << 1 << 1 << "B";
        QTest::newRow("1x1 C") << 1 << 1 << 1 << 1 << 2 << "C";
        QTest::newRow("1x1 D") << 1 << 1 << 1 << 0 << 3 << "D";
        QTest::newRow("5x4 (5,4) is C") << 5 << 4 << 5 << 4 << 2 << "C";
        // The point that is C on the 5 x 4 board lies one short of the corner here, so the lookup
        // must follow the current width. A point that is no pocket gives -1 and an empty letter.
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
        // At a pocket just one of these four expects true, and with index -1 none does, so the
        // single checks cannot drift from CornerIndex.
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
                // The expected indices differ, so no two of these points can be taken for one
                // another. The tightest case is 1 x 1, where (0, 1), (1, 1) and (1, 0) are direct
                // neighbours.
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
        // Only the position goes back. StepX is -1 beforehand, so a reset that also restored the
        // starting direction (1, 1) would show.
        state.ResetBallPosition();
        QCOMPARE(state.BallX, 0);
        QCOMPARE(state.BallY, 0);
        QCOMPARE(state.StepX, -1);
        QCOMPARE(state.StepY, 1);
    }

    void clearGridsClearsTheFarEdges() {
        BoardState state;
        // Both grids are filled completely, not just the part a board covers, so a clear that
        // stops short of the last row or column leaves a 2 or a 3 behind.
        for (auto& column : state.Visits) column.fill(2);
        for (auto& column : state.PathFlags) column.fill(3);
        // Index 20 is a valid cell: a board 20 wide has the lattice points 0 to 20.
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
        // Bytes, not QString: malformed UTF-8 cannot be written as a QString.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("kept");
        // An empty text becomes one space, the same blank a fresh record shows.
        QTest::newRow("empty stores a space") << QByteArray() << QByteArray(" ");
        QTest::newRow("one letter") << QByteArray("B") << QByteArray("B");
        QTest::newRow("lower case stays") << QByteArray("c") << QByteArray("c");
        QTest::newRow("longer keeps the first") << QByteArray("AB") << QByteArray("A");
        // The size is given because a QByteArray made from a bare pointer ends at the first NUL
        // and would be empty here.
        QTest::newRow("NUL byte is one character") << QByteArray("\0A", 2) << QByteArray(1, '\0');
        // Well-formed characters of every length are kept whole.
        QTest::newRow("2 bytes") << QByteArray("\xC3\x84x") << QByteArray("\xC3\x84");
        QTest::newRow("3 bytes") << QByteArray("\xE2\x82\xACx") << QByteArray("\xE2\x82\xAC");
        QTest::newRow("4 bytes") << QByteArray("\xF0\x9F\x98\x80y") << QByteArray("\xF0\x9F\x98\x80");
        QTest::newRow("4 bytes, nothing after") << QByteArray("\xF0\x9F\x98\x80") << QByteArray("\xF0\x9F\x98\x80");
        // From here on the rows sit at the limits of each sequence length. U+0080 is the first
        // code point that needs two bytes, and U+07FF below is the last that fits in them.
        QTest::newRow("least 2 bytes U+0080") << QByteArray("\xC2\x80") << QByteArray("\xC2\x80");
        QTest::newRow("least 3 bytes U+0800") << QByteArray("\xE0\xA0\x80") << QByteArray("\xE0\xA0\x80");
        QTest::newRow("last before surrogates U+D7FF") << QByteArray("\xED\x9F\xBF") << QByteArray("\xED\x9F\xBF");
        QTest::newRow("least 4 bytes U+10000") << QByteArray("\xF0\x90\x80\x80") << QByteArray("\xF0\x90\x80\x80");
        QTest::newRow("last code point U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << QByteArray("\xF4\x8F\xBF\xBF");
        QTest::newRow("last 2 bytes U+07FF") << QByteArray("\xDF\xBFx") << QByteArray("\xDF\xBF");
        QTest::newRow("last 3 bytes U+FFFD") << QByteArray("\xEF\xBF\xBDx") << QByteArray("\xEF\xBF\xBD");
        // Anything malformed keeps exactly one byte.
        QTest::newRow("stray continuation") << QByteArray("\x80" "A") << QByteArray("\x80");
        QTest::newRow("2-byte lead then ASCII") << QByteArray("\xC3x") << QByteArray("\xC3");
        QTest::newRow("3-byte lead, one continuation, ASCII") << QByteArray("\xE2\x82x") << QByteArray("\xE2");
        QTest::newRow("4-byte lead, continuation missing at end") << QByteArray("\xF0\x9F\x98") << QByteArray("\xF0");
        // The literal is split because a hex escape swallows every hex digit after it: the A would
        // otherwise become part of \x9F.
        QTest::newRow("4-byte lead, third byte ASCII") << QByteArray("\xF0\x9F" "A\x80") << QByteArray("\xF0");
        QTest::newRow("lead then another lead") << QByteArray("\xC3\xC3\x84") << QByteArray("\xC3");
        QTest::newRow("lead alone") << QByteArray("\xE2") << QByteArray("\xE2");
        // C0 and C1 could only begin two-byte forms of code points below U+0080, which one byte
        // already holds, so neither is ever a valid lead.
        QTest::newRow("overlong lead C0") << QByteArray("\xC0\x80") << QByteArray("\xC0");
        QTest::newRow("overlong lead C1") << QByteArray("\xC1\xBF") << QByteArray("\xC1");
        // After E0 the second byte must be at least A0; E0 80 AF would spell U+002F in three
        // bytes. After F0 the limit is 90, which the next row misses by one.
        QTest::newRow("overlong 3 bytes") << QByteArray("\xE0\x80\xAF") << QByteArray("\xE0");
        QTest::newRow("overlong 4 bytes") << QByteArray("\xF0\x8F\xBF\xBF") << QByteArray("\xF0");
        // ED 9F BF is accepted above as U+D7FF; the next sequence in order, ED A0 80, is already a
        // surrogate.
        QTest::newRow("surrogate U+D800") << QByteArray("\xED\xA0\x80") << QByteArray("\xED");
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("\xF4");
        QTest::newRow("lead F5") << QByteArray("\xF5\x80\x80\x80") << QByteArray("\xF5");
        QTest::newRow("5-byte lead F8") << QByteArray("\xF8\x88\x80\x80\x80") << QByteArray("\xF8");
        QTest::newRow("byte FF") << QByteArray("\xFF\xFF") << QByteArray("\xFF");
    }
    void oneCharText() {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, kept);
        OneCharText text;
        // Passing the length lets the row with a NUL arrive as two bytes.
        text = std::string_view(stored.constData(), static_cast<std::size_t>(stored.size()));
        QCOMPARE(QByteArray::fromStdString(text.Text()), kept);
        // Only the bytes given count, whatever lies after them in memory: a
        // sequence cut off by the end of the text is not completed from beyond it.
        const QByteArray followed = stored + QByteArray("\x84\x84\x84");
        // The view ends where the stored bytes end, though continuation bytes follow in memory.
        // For the row "lead alone", reading on would find E2 84 84, a complete character, and keep
        // three bytes instead of one.
        text = std::string_view(followed.constData(), static_cast<std::size_t>(stored.size()));
        QCOMPARE(QByteArray::fromStdString(text.Text()), kept);
        // Storing what was kept keeps it again.
        QCOMPARE(OneCharText(text.Text()), text);
    }
};

QTEST_APPLESS_MAIN(BoardStateTest)
#include "BoardStateTest.moc"
