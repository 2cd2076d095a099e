// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "BoardState.h"
#include "InvestigationRun.h"
#include "RecordInvestigation.h"
#include "RecordingRunView.h"

using namespace pellwick;

namespace {

// Finishes n investigations whose width field numbers them 1..n, through the
// same RecordInvestigation the run uses.
void RecordRuns(BoardState& state, int n) {
    NullRunView view;
    for (int i = 1; i <= n; ++i) {
        state.BoardWidth = static_cast<std::int16_t>(i);
        state.BoardHeight = 3;
        // The last two arguments are the point of the drop. (width, height) is pocket C on every
        // board, so each numbered run ends in a real pocket.
        RecordInvestigation(state, view, state.BoardWidth, state.BoardHeight);
    }
}

// Keeps the order in which Entries() yields the records, so a comparison with Range checks the
// sequence from oldest to newest as well as the content.
std::vector<int> Widths(const InvestigationLog& log) {
    std::vector<int> widths;
    for (const auto& record : log.Entries()) widths.push_back(record.Width);
    return widths;
}

// Both ends are included; first greater than last gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> values;
    for (int i = first; i <= last; ++i) values.push_back(i);
    return values;
}

}  // namespace

// Covers the log as a ring of ten entries, what recording a run fills in, and that logged entries
// are independent of the current run.
class InvestigationLogTest : public QObject {
    Q_OBJECT

private slots:
    void ring_data() {
        QTest::addColumn<int>("runs");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("oldest");
        QTest::newRow("empty") << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("3 runs") << 3 << 0 << 3 << 3 << 1;
        // The tenth run wraps next back to 0, where start is too. That equals the empty log, so
        // only the count tells full from empty.
        QTest::newRow("10 runs") << 10 << 0 << 0 << 10 << 1;
        // Run 11 overwrites run 1 in slot 0, and start moves on to slot 1, where run 2 is now the
        // oldest.
        QTest::newRow("11 runs") << 11 << 1 << 1 << 10 << 2;
        // 23 runs leave next at 23 mod 10 = 3, and the oldest kept is 23 - 10 + 1 = 14.
        QTest::newRow("23 runs") << 23 << 3 << 3 << 10 << 14;
    }
    void ring() {
        QFETCH(int, runs);
        QFETCH(int, start);
        QFETCH(int, next);
        QFETCH(int, count);
        QFETCH(int, oldest);
        BoardState state;
        SetEngineDefaults(state);
        RecordRuns(state, runs);
        QCOMPARE(int(state.Log.HistoryStart), start);
        QCOMPARE(int(state.Log.HistoryNext), next);
        QCOMPARE(int(state.Log.HistoryCount), count);
        // The empty log needs its own case, since Range(0, 0) would hold one value.
        QCOMPARE(Widths(state.Log), count == 0 ? std::vector<int>{} : Range(oldest, runs));
        if (runs == 11) QCOMPARE(int(state.Log.History[0].Width), 11);
    }

    void recordCompletesTheRunAndShowsTheLetter() {
        BoardState state;
        SetEngineDefaults(state);
        state.BoardWidth = 6;
        state.BoardHeight = 4;
        state.CurrentRun.Bounces = 5;
        state.CurrentRun.PathLength = 12;
        // Lower case, so a guess copied into Corner by mistake would not equal the "B" expected
        // below.
        state.CurrentRun.GuessCorner = "b";
        RecordingRunView view;
        // On the 6 x 4 board (0, 4) is (0, height), pocket B.
        RecordInvestigation(state, view, 0, 4);
        QCOMPARE(view.Calls, std::vector<std::string>{"CornerBox B"});
        QCOMPARE(state.CurrentRun.Width, 6);
        QCOMPARE(state.CurrentRun.Height, 4);
        QCOMPARE(state.CurrentRun.Corner.Text(), std::string("B"));
        QVERIFY(state.Log.Entries().front() == state.CurrentRun);
    }

    // An entry is a copy: starting and running later investigations leaves it be.
    void laterRunsDoNotChangeEntries() {
        BoardState state;
        SetEngineDefaults(state);
        state.Guesses = {"B", "9", "20", "6"};
        NullRunView view;
        StartInvestigation(state, view, 5, 4);
        while (state.Log.HistoryCount == 0) StepBall(state, view);
        // Must be a copy; a reference into the log would be compared with itself below.
        const InvestigationRecord first = state.Log.Entries().front();

        state.Guesses = {"D", "1", "2", "3"};
        // The 2 x 1 board needs two steps to its pocket, so the single step below leaves this run
        // open.
        StartInvestigation(state, view, 2, 1);
        QCOMPARE(state.Log.HistoryCount, 1);
        QVERIFY(state.Log.Entries().front() == first);
        QVERIFY(!(state.CurrentRun == first));
        StepBall(state, view);  // a run left unfinished is not logged
        QCOMPARE(state.Log.HistoryCount, 1);
        QCOMPARE(first.Corner.Text(), std::string("B"));
        QCOMPARE(first.GuessPathLength, 20);
        QCOMPARE(first.GuessBounces, 9);
    }
};

QTEST_APPLESS_MAIN(InvestigationLogTest)
#include "InvestigationLogTest.moc"
