// The table on a real X server with a window manager (run by with-display.sh):
// what the window manager offers for it, and how it hides and comes back.

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <xcb/xcb.h>

#include "BoardState.h"
#include "ResultsTable.h"
#include "TableTestSupport.h"
#include "Twips.h"

using pellwick::ResultsTable;

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name) {
    xcb_connection_t* c = Connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

// The window's Motif hints: flags, functions, decorations.
std::array<uint32_t, 3> MotifHints(WId window) {
    xcb_connection_t* c = Connection();
    const xcb_atom_t atom = Atom("_MOTIF_WM_HINTS");
    std::array<uint32_t, 3> hints{};
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window), atom, atom, 0, 5), nullptr);
    if (reply == nullptr) return hints;
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(uint32_t));
    for (int i = 0; i < std::min(count, 3); ++i) hints[static_cast<std::size_t>(i)] = values[i];
    free(reply);
    return hints;
}

// What a window manager sends when the user closes a window.
void SendDeleteWindow(WId window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window);
    event.type = Atom("WM_PROTOCOLS");
    event.data.data32[0] = Atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(Connection(), 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(Connection());
}

}  // namespace

class ResultsTableDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || Connection() == nullptr) {
            QSKIP("needs an X server: run through tests/e2e/with-display.sh");
        }
    }
    void asksForNoCloseNorSystemMenu();
    void reopensWhereItWas();
    void windowManagerCloseHidesLikeOk();
};

void ResultsTableDisplayTest::asksForNoCloseNorSystemMenu() {
    pellwick::BoardState state;
    tabletest::FillWithThreeRuns(state);
    ResultsTable table(state.Log);
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The window asks for moving and resizing only: no close, minimise or
    // maximise, and so no system menu. (Openbox draws its close, minimise and
    // maximise buttons on every titled window whatever a window asks; its
    // close then arrives as the window system's close, tested below.)
    constexpr uint32_t FunctionsFlag = 1, Resize = 2, Move = 4, Minimize = 8, Maximize = 16, Close = 32, All = 1;
    const std::array<uint32_t, 3> hints = MotifHints(table.winId());
    QVERIFY(hints[0] & FunctionsFlag);
    QVERIFY((hints[1] & All) == 0);
    QCOMPARE(hints[1] & (Resize | Move | Minimize | Maximize | Close), Resize | Move);
    QCOMPARE(table.size(), QSize(pellwick::TwipsToPixels(8535), pellwick::TwipsToPixels(8070)));

    if (const QByteArray dir = qgetenv("TABLE_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QTest::qWait(300);  // let the window manager draw its frame
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"),
                           QString::fromLocal8Bit(dir) + QStringLiteral("/table-on-screen.png")});
    }
}

void ResultsTableDisplayTest::reopensWhereItWas() {
    pellwick::InvestigationLog log;
    ResultsTable table(log);
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.move(260, 170);
    table.resize(table.width() + 40, table.height() + 30);
    QVERIFY(QTest::qWaitFor([&] { return table.pos() == QPoint(260, 170); }));
    const QRect placed = table.frameGeometry();
    const QSize size = table.size();

    table.findChild<QPushButton*>(QStringLiteral("Ok"))->click();
    QVERIFY(!table.isVisible());
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(QTest::qWaitFor([&] { return table.frameGeometry() == placed; }));
    QCOMPARE(table.size(), size);
}

void ResultsTableDisplayTest::windowManagerCloseHidesLikeOk() {
    pellwick::InvestigationLog log;
    ResultsTable table(log);
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.move(300, 120);
    QVERIFY(QTest::qWaitFor([&] { return table.pos() == QPoint(300, 120); }));
    const QRect placed = table.frameGeometry();
    const WId native = table.winId();

    SendDeleteWindow(native);
    QVERIFY(QTest::qWaitFor([&] { return !table.isVisible(); }));
    // Nothing destroyed: the same native window comes back at its place.
    QCOMPARE(table.internalWinId(), native);
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(table.winId(), native);
    QVERIFY(QTest::qWaitFor([&] { return table.frameGeometry() == placed; }));
}

QTEST_MAIN(ResultsTableDisplayTest)
#include "ResultsTableDisplayTest.moc"
