// SPDX-License-Identifier: GPL-3.0-or-later
// The words a screen reader speaks for the board and a finished run.
#include <QtTest>

#include "RunInWords.h"

using namespace pellwick;

// Checks two sentences meant to be spoken, one built from the board's size and one from a finished
// run, by comparing each whole with the text expected. Both checks are a table and a slot that
// reads it: Qt Test calls the _data slot first, then the slot of the same name once for each row.
// A change of wording, punctuation or plural therefore has to be made in the rows too.
class RunInWordsTest : public QObject {
    Q_OBJECT

private slots:
    void board_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("words");
        QTest::newRow("default") << 5 << 4 << "A board 5 cells wide and 4 cells high.";
        // With both sizes 1, both nouns must be in the singular.
        QTest::newRow("one cell") << 1 << 1 << "A board 1 cell wide and 1 cell high.";
        QTest::newRow("largest") << 20 << 20 << "A board 20 cells wide and 20 cells high.";
    }
    void board() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, words);
        QCOMPARE(BoardInWords(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)), words);
    }

    void drop_data() {
        QTest::addColumn<QString>("corner");
        QTest::addColumn<int>("bounces");
        QTest::addColumn<int>("path");
        QTest::addColumn<int>("intersections");
        QTest::addColumn<QString>("words");
        QTest::newRow("default board") << "B" << 9 << 20 << 6
                                       << "The ball dropped into pocket B after 9 bounces, path length 20, 6 intersections";
        // A count of 1 takes "intersection"; 0 in the next row and 6 in the row above take the
        // plural.
        QTest::newRow("one crossing") << "C" << 4 << 6 << 1
                                      << "The ball dropped into pocket C after 4 bounces, path length 6, 1 intersection";
        QTest::newRow("none") << "C" << 2 << 1 << 0
                              << "The ball dropped into pocket C after 2 bounces, path length 1, 0 intersections";
        QTest::newRow("large numbers") << "D" << 39 << 380 << 171
                                       << "The ball dropped into pocket D after 39 bounces, path length 380, 171 intersections";
    }
    void drop() {
        QFETCH(QString, corner);
        QFETCH(int, bounces);
        QFETCH(int, path);
        QFETCH(int, intersections);
        QFETCH(QString, words);
        // Just the corner and the three counts are filled in. The casts to 16 bits lose nothing,
        // as the largest number in the rows is 380.
        InvestigationRecord run;
        run.Corner = corner.toStdString();
        run.Bounces = static_cast<std::int16_t>(bounces);
        run.PathLength = static_cast<std::int16_t>(path);
        run.Intersections = static_cast<std::int16_t>(intersections);
        QCOMPARE(DropInWords(run), words);
    }
};

QTEST_MAIN(RunInWordsTest)
#include "RunInWordsTest.moc"
