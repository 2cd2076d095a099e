// SPDX-License-Identifier: GPL-3.0-or-later
// The table on a real X server with a window manager (run by with-display.sh):
// what the window manager offers for it, and how it hides and comes back.

#include <QDeadlineTimer>
#include <QWidget>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <functional>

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

QString RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The window manager's frame around a client: the client's ancestor that is a
// child of the root window (the client itself when nothing reparented it).
xcb_window_t FrameOf(WId client) {
    xcb_connection_t* c = Connection();
    auto window = static_cast<xcb_window_t>(client);
    while (true) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (tree == nullptr) return window;
        const xcb_window_t parent = tree->parent, root = tree->root;
        free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE) return window;
        window = parent;
    }
}

// A window's place and size on the screen as the X server has it (xwininfo).
QRect ServerRect(xcb_window_t window) {
    const QString text = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    auto value = [&text](const char* key) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(key))).match(text).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
}

QString XProp(WId window, const QStringList& properties) {
    return RunTool(QStringLiteral("xprop"), QStringList{QStringLiteral("-id"), QString::number(window)} + properties);
}

// What xprop shows of the window's Motif hints: flags, functions, decorations.
std::array<uint32_t, 3> XPropMotifHints(WId window) {
    const QString text = XProp(window, {QStringLiteral("_MOTIF_WM_HINTS")});
    const QRegularExpressionMatch m = QRegularExpression(
        QStringLiteral("_MOTIF_WM_HINTS\\([^)]*\\) = (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)")).match(text);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toUInt(nullptr, 16), m.captured(2).toUInt(nullptr, 16), m.captured(3).toUInt(nullptr, 16)};
}

bool WaitUntil(const std::function<bool()>& done, int milliseconds = 10000) {
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(50);
    }
    return true;
}

void Xdotool(const QStringList& arguments) { RunTool(QStringLiteral("xdotool"), arguments); }

// Returns once the window manager has handled every request this program made
// before it: it answers a frame-extents request, made after them, for a window
// of its own that is never mapped. The window manager handles requests in the
// order they reach it, and places a window as it maps it.
bool WindowManagerCaughtUp() {
    xcb_connection_t* c = Connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
    const bool answered = WaitUntil([&] {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        const bool found = reply != nullptr && xcb_get_property_value_length(reply) == 16;
        free(reply);
        return found;
    }, 20000);
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return answered;
}

// Drags the window by its title bar, as a user does: the window manager moves
// the frame, the program only hears about it.
void DragTitleBar(xcb_window_t frame, const QRect& client, QPoint to) {
    const QRect outer = ServerRect(frame);
    const QPoint grip(outer.left() + outer.width() / 3, (outer.top() + client.top()) / 2);
    const QPoint target = grip + (to - outer.topLeft());
    auto move = [](QPoint p) {
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y())});
    };
    move(grip);
    Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    // In steps, so that the window manager sees a drag and not a click.
    for (int i = 1; i <= 8; ++i) move(grip + (target - grip) * i / 8);
    Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
}

// WM_STATE as the window manager set it: 1 normal, 3 iconic, 0 when none.
int WmState(WId window) {
    const QString text = XProp(window, {QStringLiteral("WM_STATE")});
    if (text.contains(QStringLiteral("Iconic"))) return 3;
    if (text.contains(QStringLiteral("Normal"))) return 1;
    return 0;
}

WId ActiveWindow() {
    const QString text = RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)")).match(text);
    return m.hasMatch() ? static_cast<WId>(m.captured(1).toULongLong(nullptr, 16)) : 0;
}

// The topmost managed window, last in the window manager's stacking list.
WId TopWindow() {
    const QString text =
        RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    const QStringList ids = text.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return ids.isEmpty() ? 0 : static_cast<WId>(ids.last().trimmed().toULongLong(nullptr, 16));
}

// Whether the table's "Width" row label shows on the screen, as the X server
// has the whole screen's picture.
bool RowLabelOnScreen(const QWidget& table) {
    const QRect client = ServerRect(static_cast<xcb_window_t>(table.winId()));
    const QPoint rowLabel = client.topLeft() + pellwick::TwipsRect(360, 960, 1, 1).topLeft();
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    return QColor(screen.pixel(rowLabel)) == QColor(128, 128, 255);
}

}  // namespace

Q_DECLARE_METATYPE(std::function<void(pellwick::ResultsTable&)>)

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
    void reopensWhereTheWindowManagerLeftIt_data();
    void reopensWhereTheWindowManagerLeftIt();
    void minimisedComesBackToTheFront();
};

void ResultsTableDisplayTest::asksForNoCloseNorSystemMenu() {
    pellwick::BoardState state;
    tabletest::FillWithThreeRuns(state);
    ResultsTable table(state.Log);
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The window offers moving and resizing only, and asks for a border, a
    // resize handle and a title, with no window menu and no minimise, maximise
    // or close: both halves declared, or a window manager draws every button.
    // (Openbox draws its buttons on every titled window whatever a window asks;
    // its close then arrives as the window system's close, tested below.)
    constexpr uint32_t FunctionsDeclared = 1, DecorationsDeclared = 2;
    constexpr uint32_t Resize = 2, Move = 4;
    constexpr uint32_t Border = 2, ResizeHandle = 4, Title = 8;
    const std::array<uint32_t, 3> hints = XPropMotifHints(table.winId());
    QCOMPARE(hints[0], FunctionsDeclared | DecorationsDeclared);
    QCOMPARE(hints[1], Resize | Move);
    QCOMPARE(hints[2], Border | ResizeHandle | Title);
    QCOMPARE(MotifHints(table.winId()), hints);
    // An ordinary window: a toolbar or menu type would be stacked and
    // decorated differently by desktop environments.
    const QString type = XProp(table.winId(), {QStringLiteral("_NET_WM_WINDOW_TYPE")});
    QVERIFY2(type.trimmed().endsWith(QStringLiteral("= _NET_WM_WINDOW_TYPE_NORMAL")), qPrintable(type));

    // The same after it was hidden and shown again.
    table.Ok_Click();
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QCOMPARE(XPropMotifHints(table.winId()), hints);
    QCOMPARE(table.size(), QSize(pellwick::TwipsToPixels(8535), pellwick::TwipsToPixels(8070)));

    if (const QByteArray dir = qgetenv("TABLE_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QVERIFY(WindowManagerCaughtUp());  // its frame drawn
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

void ResultsTableDisplayTest::reopensWhereTheWindowManagerLeftIt_data() {
    using Hide = std::function<void(ResultsTable&)>;
    QTest::addColumn<Hide>("hideIt");
    QTest::newRow("Ok") << Hide([](ResultsTable& t) { t.findChild<QPushButton*>(QStringLiteral("Ok"))->click(); });
    QTest::newRow("window manager's close") << Hide([](ResultsTable& t) { SendDeleteWindow(t.winId()); });
}

// Moved by the window manager (its title bar dragged), hidden, reopened: the
// frame stands where the user left it, as the X server has it.
void ResultsTableDisplayTest::reopensWhereTheWindowManagerLeftIt() {
    QFETCH(std::function<void(ResultsTable&)>, hideIt);
    pellwick::InvestigationLog log;
    ResultsTable table(log);
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    const xcb_window_t client = static_cast<xcb_window_t>(table.winId());
    QVERIFY(WaitUntil([&] { return FrameOf(table.winId()) != client; }));
    const xcb_window_t frame = FrameOf(table.winId());
    const QRect first = ServerRect(frame);
    const QPoint left(701, 420);
    QVERIFY(first.topLeft() != left);

    DragTitleBar(frame, ServerRect(client), left);
    QVERIFY2(WaitUntil([&] { return ServerRect(FrameOf(table.winId())).topLeft() == left; }),
             qPrintable(QStringLiteral("the drag left the frame at %1,%2")
                            .arg(ServerRect(FrameOf(table.winId())).x())
                            .arg(ServerRect(FrameOf(table.winId())).y())));
    const QRect moved = ServerRect(FrameOf(table.winId()));
    QCOMPARE(moved.size(), first.size());
    // The program has heard of the move before it is hidden.
    QVERIFY(WaitUntil([&] { return table.frameGeometry().topLeft() == left; }));

    hideIt(table);
    QVERIFY(WaitUntil([&] { return !table.isVisible() && WmState(table.winId()) != 1; }));
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(WaitUntil([&] { return WmState(table.winId()) == 1; }));
    // A window manager that places the window anew has done so by now.
    QVERIFY2(WindowManagerCaughtUp(), "the window manager did not answer");
    const QRect back = ServerRect(FrameOf(table.winId()));
    QCOMPARE(back, moved);
    QCOMPARE(table.size(), QSize(pellwick::TwipsToPixels(8535), pellwick::TwipsToPixels(8070)));
}

// Minimised through the window manager anyway (openbox offers the button), even
// straight after it opened, the table comes back un-minimised, in front and
// drawn when it is asked for again.
void ResultsTableDisplayTest::minimisedComesBackToTheFront() {
    pellwick::InvestigationLog log;
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another window"));
    other.resize(500, 400);
    ResultsTable table(log);
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(WaitUntil([&] { return WmState(table.winId()) == 1; }));

    Xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::number(table.winId())});
    QVERIFY(WaitUntil([&] { return WmState(table.winId()) == 3; }));
    QVERIFY(WaitUntil([&] { return table.isMinimized(); }));
    // Something else takes the front meanwhile.
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    QVERIFY(WaitUntil([&] { return ActiveWindow() == other.winId(); }));

    table.ShowResultsTable();
    QVERIFY2(WaitUntil([&] { return WmState(table.winId()) == 1; }), "the table stayed minimised");
    QVERIFY(WaitUntil([&] { return !table.isMinimized(); }));
    QVERIFY2(WaitUntil([&] { return TopWindow() == table.winId(); }), "the table is not in front");
    QVERIFY2(WaitUntil([&] { return ActiveWindow() == table.winId(); }), "the table did not take the keyboard");
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // And drawn again on the screen.
    QVERIFY2(WaitUntil([&] { return RowLabelOnScreen(table); }), "the table is not drawn on the screen");
}

QTEST_MAIN(ResultsTableDisplayTest)
#include "ResultsTableDisplayTest.moc"
