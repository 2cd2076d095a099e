// SPDX-License-Identifier: GPL-3.0-or-later
// The frame-extents request at start-up, on a real X server with openbox: the
// border it answers is the one openbox then draws around a shown window.
#include <QtTest>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "FrameExtents.h"

using namespace pellwick;

namespace {

xcb_connection_t* Connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Left, right, top, bottom, as the window manager wrote them on the window.
std::optional<QMargins> DrawnExtents(const QWindow& window) {
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(Connection(), xcb_intern_atom(Connection(), 0, std::strlen(name), name), nullptr);
    const xcb_atom_t extents = atom != nullptr ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        Connection(),
        xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(window.winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> found;
    if (property != nullptr && property->format == 32 && xcb_get_property_value_length(property) == 16) {
        const auto* v = static_cast<const quint32*>(xcb_get_property_value(property));
        found = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(property);
    return found;
}

}  // namespace

class FrameExtentsTest : public QObject {
    Q_OBJECT

private slots:
    // The answer may reach the program while other work runs the event loop,
    // before anyone waits for it, or only once Answer waits: neither is lost,
    // and neither waits out the bound.
    void answersWithTheBorderOfAShownWindow_data() {
        QTest::addColumn<bool>("loopRunsFirst");
        QTest::newRow("waited for at once") << false;
        QTest::newRow("the loop ran in between") << true;
    }
    void answersWithTheBorderOfAShownWindow() {
        if (qgetenv("PELLWICK_WINDOW_MANAGER") == "none") QSKIP("needs a window manager");
        QFETCH(bool, loopRunsFirst);
        FrameExtentsRequest request;
        if (loopRunsFirst) QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        // Long before a bound far beyond any start-up on a loaded machine.
        const std::optional<QMargins> answer = request.Answer(60000);
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        QVERIFY(answer.has_value());
        QVERIFY(answer->top() > 0);
        // Asked once, answered once.
        QVERIFY(!request.Answer(60000).has_value());

        QMainWindow frame;
        frame.setGeometry(100, 100, 400, 300);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTRY_VERIFY_WITH_TIMEOUT(DrawnExtents(*frame.windowHandle()).has_value(), 30000);
        QCOMPARE(*answer, *DrawnExtents(*frame.windowHandle()));
    }

    // With no window manager nobody answers, and nobody waits for an answer.
    void answersNothingWithoutAWindowManager() {
        if (qgetenv("PELLWICK_WINDOW_MANAGER") != "none") QSKIP("needs a bare X server, without a window manager");
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!FrameExtentsRequest().Answer(120000).has_value());
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    }
};

QTEST_MAIN(FrameExtentsTest)
#include "FrameExtentsTest.moc"
