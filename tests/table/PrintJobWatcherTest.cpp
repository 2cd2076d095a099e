// SPDX-License-Identifier: GPL-3.0-or-later
// Following a job that the print service accepted, from the states it goes
// through.

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "PrintJobWatcher.h"

using pellwick::PrintJobState;
using pellwick::PrintJobWatcher;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(QList<PrintJobState>)

class PrintJobWatcherTest : public QObject {
    Q_OBJECT

private slots:
    void reportsHowTheJobEnded_data();
    void reportsHowTheJobEnded();
    void aJobThatNeverEndsFailsAtTheBound();
    void aSilentServiceFailsAfterAWhile_data();
    void aSilentServiceFailsAfterAWhile();
};

void PrintJobWatcherTest::reportsHowTheJobEnded_data() {
    QTest::addColumn<QList<PrintJobState>>("states");  // one a look; the last repeats
    QTest::addColumn<bool>("printed");
    using S = PrintJobState;
    QTest::newRow("completed") << QList<S>{S::Pending, S::Processing, S::Completed} << true;
    QTest::newRow("completed at the first look") << QList<S>{S::Completed} << true;
    QTest::newRow("gone from a scheduler without history") << QList<S>{S::Processing, S::Gone} << true;
    QTest::newRow("service silent for a moment") << QList<S>{S::Unknown, S::Unknown, S::Completed} << true;
    // Nothing releases a held job by itself; one released later would print
    // after the pupil was told it would not.
    QTest::newRow("held") << QList<S>{S::Pending, S::Held} << false;
    QTest::newRow("aborted") << QList<S>{S::Pending, S::Processing, S::Aborted} << false;
    QTest::newRow("cancelled") << QList<S>{S::Pending, S::Cancelled} << false;
    QTest::newRow("stopped") << QList<S>{S::Processing, S::Stopped} << false;
    QTest::newRow("aborted at the first look") << QList<S>{S::Aborted} << false;
}

void PrintJobWatcherTest::reportsHowTheJobEnded() {
    QFETCH(QList<PrintJobState>, states);
    QFETCH(bool, printed);
    int looks = 0;
    QObject owner;
    QPointer<PrintJobWatcher> watcher = new PrintJobWatcher(
        [&] { return states.at(std::min<int>(looks++, static_cast<int>(states.size()) - 1)); },
        PrintJobWatcher::Timing{10ms, 1h, 1h}, &owner);
    QSignalSpy printedSpy(watcher.data(), &pellwick::PrintJob::Printed);
    QSignalSpy failedSpy(watcher.data(), &pellwick::PrintJob::Failed);
    // Nothing is read or told before the event loop runs.
    QCOMPARE(looks, 0);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.isNull(), 20000);
    QCOMPARE(printedSpy.count(), printed ? 1 : 0);
    QCOMPARE(failedSpy.count(), printed ? 0 : 1);
    // It stopped looking at the state that ended the job.
    QCOMPARE(looks, static_cast<int>(states.size()));
}

void PrintJobWatcherTest::aSilentServiceFailsAfterAWhile_data() {
    QTest::addColumn<bool>("heardOfLate");  // it answered now and then
    QTest::newRow("silent from the start") << false;
    QTest::newRow("silent after a while") << true;
}

void PrintJobWatcherTest::aSilentServiceFailsAfterAWhile() {
    QFETCH(bool, heardOfLate);
    int looks = 0;
    QObject owner;
    QPointer<PrintJobWatcher> watcher = new PrintJobWatcher(
        [&] {
            ++looks;
            return heardOfLate && looks < 20 ? PrintJobState::Processing : PrintJobState::Unknown;
        },
        PrintJobWatcher::Timing{10ms, 1h, 100ms}, &owner);
    QSignalSpy failedSpy(watcher.data(), &pellwick::PrintJob::Failed);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.isNull(), 20000);
    QCOMPARE(failedSpy.count(), 1);
    if (heardOfLate) QVERIFY(looks > 20);
    // A scheduler that does not answer for five seconds is as good as none.
    QCOMPARE(PrintJobWatcher::DefaultTiming.silence, 5s);
}

void PrintJobWatcherTest::aJobThatNeverEndsFailsAtTheBound() {
    int looks = 0;
    QObject owner;
    QPointer<PrintJobWatcher> watcher = new PrintJobWatcher(
        [&] {
            ++looks;
            return PrintJobState::Pending;
        },
        PrintJobWatcher::Timing{10ms, 300ms}, &owner);
    QSignalSpy printedSpy(watcher.data(), &pellwick::PrintJob::Printed);
    QSignalSpy failedSpy(watcher.data(), &pellwick::PrintJob::Failed);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.isNull(), 20000);
    QCOMPARE(failedSpy.count(), 1);
    QCOMPARE(printedSpy.count(), 0);
    // Once an interval, not as often as it can: each look is a request to the
    // print service. 300 ms of 10 ms intervals, with room for a timer's slack.
    QVERIFY2(looks >= 2 && looks <= 40, qPrintable(QString::number(looks)));
    // The default: a quarter of a second between looks, two minutes in all.
    QCOMPARE(PrintJobWatcher::DefaultTiming.interval, 250ms);
    QCOMPARE(PrintJobWatcher::DefaultTiming.bound, 120s);
}

QTEST_GUILESS_MAIN(PrintJobWatcherTest)
#include "PrintJobWatcherTest.moc"
