// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up's wait for the window manager's maximising, on a real X server with
// openbox: the frame it leaves is the one the layout is read from.
#include <QtTest>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include "MaximisedFrameWait.h"

using namespace pellwick;

class MaximisedFrameWaitTest : public QObject {
    Q_OBJECT

private slots:
    void leavesTheFrameAsTheLayoutNeedsIt_data() {
        QTest::addColumn<int>("maximiseAfterMs");  // -1: never
        QTest::addColumn<int>("boundMs");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("maximised as it is shown") << 0 << 20000 << true;
        QTest::newRow("maximised after it is first exposed") << 400 << 20000 << true;
        QTest::newRow("never maximised: the bound ends the wait") << -1 << 500 << false;
    }
    void leavesTheFrameAsTheLayoutNeedsIt() {
        QFETCH(int, maximiseAfterMs);
        QFETCH(int, boundMs);
        QFETCH(bool, maximised);
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow frame;
        frame.setWindowTitle(QStringLiteral("frame under test"));
        if (maximiseAfterMs == 0) {
            frame.setGeometry(QGuiApplication::primaryScreen()->geometry());
            frame.showMaximized();
        } else {
            frame.setGeometry(100, 100, 400, 300);
            frame.show();
            // What a window manager that maximises late looks like from here.
            if (maximiseAfterMs > 0) QTimer::singleShot(maximiseAfterMs, &frame, [&frame] { frame.showMaximized(); });
        }
        WaitForMaximisedFrame(frame, boundMs);

        QVERIFY(frame.windowHandle()->isExposed());
        if (maximised) {
            QCOMPARE(frame.windowHandle()->frameGeometry(), work);
        } else {
            QVERIFY(frame.windowHandle()->frameGeometry() != work);
            QCOMPARE(frame.size(), QSize(400, 300));
        }
    }

    // A frame already maximised and exposed holds start-up back no longer.
    void returnsAtOnceWhenAlreadyMaximised() {
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow frame;
        frame.setGeometry(QGuiApplication::primaryScreen()->geometry());
        frame.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_COMPARE_WITH_TIMEOUT(frame.windowHandle()->frameGeometry(), work, 20000);
        // Nothing of the maximising left in the queue.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        clock.start();
        // Long before a bound far beyond any start-up on a loaded machine.
        WaitForMaximisedFrame(frame, 120000);
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    }

    // With no window manager nobody will maximise the frame: start-up does not
    // wait for it.
    void returnsAtOnceWithoutAWindowManager() {
        if (qgetenv("PELLWICK_WINDOW_MANAGER") != "none") QSKIP("needs a bare X server, without a window manager");
        QMainWindow frame;
        frame.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QElapsedTimer clock;
        clock.start();
        // Long before a bound far beyond any start-up on a loaded machine.
        WaitForMaximisedFrame(frame, 120000);
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    }

    // Keys typed while start-up waits reach the window only once it has read the
    // layout, not during the wait.
    void holdsInputBackUntilTheWaitEnds() {
        QMainWindow frame;
        frame.setGeometry(100, 100, 400, 300);
        frame.show();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        int keys = 0;
        int keysDuringWait = 0;
        bool waiting = true;
        struct KeyCounter : QObject {
            std::function<void()> Seen;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::KeyPress) Seen();
                return false;
            }
        } counter;
        counter.Seen = [&] {
            ++keys;
            if (waiting) ++keysDuringWait;
        };
        frame.installEventFilter(&counter);
        // A real key from the X server, sent while the wait runs (the frame is
        // never maximised, so the bound ends it).
        QTimer::singleShot(100, [&frame] {
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("key"), QStringLiteral("--window"),
                               QString::number(frame.winId()), QStringLiteral("a")});
        });
        WaitForMaximisedFrame(frame, 1500);
        waiting = false;
        QTRY_COMPARE_WITH_TIMEOUT(keys, 1, 10000);
        QCOMPARE(keysDuringWait, 0);
    }
};

QTEST_MAIN(MaximisedFrameWaitTest)
#include "MaximisedFrameWaitTest.moc"
