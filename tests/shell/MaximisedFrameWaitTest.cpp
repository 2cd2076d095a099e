// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up's wait for the window manager's maximising, on a real X server with
// openbox: the frame it leaves is the one the layout is read from.
#include <QtTest>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "MaximisedFrameWait.h"

using namespace pellwick;

namespace {

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t FrameExtentsAtom() {
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = atom != nullptr ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    return found;
}

// Left, right, top, bottom, as the window manager wrote them on the window.
std::optional<QList<quint32>> FrameExtents(const QWindow& window) {
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        Connection(),
        xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(window.winId()), FrameExtentsAtom(),
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QList<quint32>> extents;
    if (property != nullptr && property->format == 32 && xcb_get_property_value_length(property) == 16) {
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(property));
        extents = QList<quint32>{v[0], v[1], v[2], v[3]};
    }
    std::free(property);
    return extents;
}

// What a window manager does when it draws a new border: it writes the
// property, and the client hears of nothing else.
void WriteFrameExtents(const QWindow& window, const QList<quint32>& extents) {
    xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        FrameExtentsAtom(), XCB_ATOM_CARDINAL, 32, 4, extents.constData());
    xcb_flush(Connection());
}

// How the X server and the window manager hold the frame, for a failure's
// message: a frame never exposed was either never mapped by the window manager,
// or mapped and taken away again.
QString HowXHolds(const QWindow& window) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    QString said;
    if (xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(Connection(), xcb_get_window_attributes(Connection(), id), nullptr)) {
        static const char* const states[] = {"unmapped", "unviewable", "viewable"};
        said += QStringLiteral("the window is %1").arg(QLatin1String(states[attributes->map_state % 3]));
        std::free(attributes);
    }
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(Connection(), xcb_query_tree(Connection(), id), nullptr)) {
        said += tree->parent == tree->root ? QStringLiteral(", not framed") : QStringLiteral(", framed");
        std::free(tree);
    }
    said += FrameExtents(window) ? QStringLiteral(", with") : QStringLiteral(", without");
    said += QStringLiteral(" _NET_FRAME_EXTENTS");
    return said;
}

}  // namespace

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

        QVERIFY2(frame.windowHandle()->isExposed(), qPrintable(HowXHolds(*frame.windowHandle())));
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

    // The window manager may write the maximised frame's borders after the move
    // and resize that maximise it. The wait ends on the borders as well, not on
    // its bound.
    void endsWhenTheBordersComeLast() {
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QMainWindow frame;
        frame.setGeometry(QGuiApplication::primaryScreen()->geometry());
        frame.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QWindow& window = *frame.windowHandle();
        QTRY_COMPARE_WITH_TIMEOUT(window.frameGeometry(), work, 20000);
        const std::optional<QList<quint32>> extents = FrameExtents(window);
        QVERIFY2(extents.has_value(), "openbox wrote no _NET_FRAME_EXTENTS on the maximised frame");

        // The borders of the frame before it was maximised, as if the new ones
        // had not been written yet.
        QList<quint32> stale = *extents;
        stale[0] += 5;
        stale[1] += 5;
        WriteFrameExtents(window, stale);
        QTRY_VERIFY_WITH_TIMEOUT(window.frameGeometry() != work, 20000);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        // Now the window manager writes the maximised frame's borders, and
        // nothing else reaches the program.
        QTimer::singleShot(0, &frame, [&window, &extents] { WriteFrameExtents(window, *extents); });
        QElapsedTimer clock;
        clock.start();
        // Long before a bound far beyond any start-up on a loaded machine.
        WaitForMaximisedFrame(frame, 60000);
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QCOMPARE(window.frameGeometry(), work);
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
