// SPDX-License-Identifier: GPL-3.0-or-later
// The menus of the real program on a real X server with a window manager,
// driven only from outside: real mouse clicks and keys through xdotool, and
// what the program shows read back from screenshots.
#include <QtTest>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>

#include <functional>

#include "ProgramUnderTest.h"
#include "Twips.h"

using namespace pellwick;

namespace {

// Black text, antialiased or not, has pixels far darker than this; the greyed
// text of an unavailable item and the grey outline of an empty check box do not.
bool IsDark(QRgb pixel) { return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 240; }

// A single dark pixel is enough. The callers use this to tell a black caption or check mark from a
// greyed or empty one, so the area must keep clear of borders and neighbouring items.
bool HasDark(const QImage& shot, const QRect& area) {
    // Clipping keeps pixel() inside the image. An area wholly off the shot becomes an empty
    // rectangle whose bottom lies above its top, so the loops do not run and the answer is false.
    const QRect inside = area.intersected(shot.rect());
    // bottom() and right() of a QRect are the last row and column inside it, hence <= in both
    // loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (IsDark(shot.pixel(x, y))) return true;
    return false;
}

// Bounds for a sanitized build on two busy cores; each wait ends as soon as
// what it waits for is seen.
constexpr int ShownBoundMs = 20000;
// A default-board run at the fast speed takes 20 steps of 250 ms.
constexpr int RunBoundMs = 60000;

QString Number(int value) { return QString::number(value); }

bool WaitUntil(const std::function<bool()>& done, int milliseconds);

QPoint PointerPlace() {
    const QString said = ProgramUnderTest::XdoTool({"getmouselocation"});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("x:(-?\\d+) y:(-?\\d+)")).match(said);
    return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint(-1, -1);
}

// Moves the pointer and waits until the server has it there. (xdotool's own
// --sync waits for the pointer to move, so a move to where it already stands
// would wait out the tool's whole bound.)
void MoveTo(QPoint p) {
    ProgramUnderTest::XdoTool({"mousemove", Number(p.x()), Number(p.y())});
    WaitUntil([p] { return PointerPlace() == p; }, ShownBoundMs);
}

// The click command carries no position of its own; it acts wherever the pointer stands, so the
// move has to come first.
void Click(QPoint p) {
    MoveTo(p);
    ProgramUnderTest::XdoTool({"click", "1"});
}

void Key(const QString& keys) { ProgramUnderTest::XdoTool({"key", "--clearmodifiers", keys}); }

// The text goes to whatever holds the keyboard focus, so the caller must have clicked the target
// first. The delay is 40 ms between keystrokes.
void Type(const QString& text) { ProgramUnderTest::XdoTool({"type", "--delay", "40", text}); }

// Polls the predicate until it holds or the deadline passes.
bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (true) {
        if (done()) return true;
        if (deadline.hasExpired()) {
            qWarning("a wait gave up after %d ms", milliseconds);
            return false;
        }
        QTest::qWait(100);
    }
}

// Each poll takes one new screenshot and hands it over whole, so several checks inside the
// predicate all judge the same moment.
bool WaitForShot(const std::function<bool(const QImage&)>& done, int milliseconds) {
    return WaitUntil([&] { return done(ProgramUnderTest::Screenshot()); }, milliseconds);
}

void Save(const QImage& shot, const char* name) {
    // An unset variable reads as an empty string, and then no picture is written.
    const QString dir = qEnvironmentVariable("PELLWICK_SCREENSHOT_DIR");
    if (!dir.isEmpty()) shot.save(dir + '/' + QLatin1String(name));
}

// A menu that is open on the screen: one override-redirect window of the
// program with its items in equal rows.
struct OpenMenu {
    // The X window id as xdotool prints it. It stays empty when no menu opened, which is what
    // callers test.
    QString id;
    // In screen coordinates, the same as the pixels of a screenshot.
    QRect rect;
    // Row() divides by this, so it must hold the menu's item count before any row is asked for.
    int rows = 0;

    QRect Row(int row) const {
        // Multiplying before dividing lets the rows tile the menu without gaps or growing error: a
        // height of 70 with 3 rows gives edges at 0, 23, 46 and 70, so the last row takes the
        // spare pixel.
        const int top = rect.top() + rect.height() * row / rows;
        const int bottom = rect.top() + rect.height() * (row + 1) / rows;
        return QRect(rect.left(), top, rect.width(), bottom - top);
    }
    QPoint Centre(int row) const { return Row(row).center(); }
    // Where the item's caption stands, right of the check-mark gutter.
    QRect Caption(int row) const { return Row(row).adjusted(28, 3, -16, -3); }
    // The check-mark gutter at the item's left.
    QRect Mark(int row) const {
        // The gutter covers pixels 4 to 23 of the row and the caption starts at 28, so a check
        // mark is never taken for caption text or the other way round.
        const QRect r = Row(row);
        return QRect(r.left() + 4, r.top() + 3, 20, r.height() - 6);
    }
};

// The main frame as the screen shows it: where its menu bar items, board and
// panel are, found once after start-up.
class MainScreenDriver {
public:
    // Only a reference is kept, so the program object must outlive this driver. Locate() has to
    // succeed before the positions used by the other methods mean anything.
    explicit MainScreenDriver(ProgramUnderTest& program) : program_(program) {}

    // The positions are absolute screen coordinates read from one screenshot, so the main window
    // must not be moved or covered while they are in use.
    bool Locate() {
        const QImage shot = ProgramUnderTest::Screenshot();
        client_ = program_.MainClientRect();
        // The board window's top border is the first dark row below the menu bar.
        for (int y = client_.top(); y < client_.bottom(); ++y) {
            // One dark column could be a stroke of a menu caption; asking for two columns, 39
            // pixels apart, to be dark in the same row singles out a horizontal line.
            if (IsDark(shot.pixel(client_.left() + 1, y)) && IsDark(shot.pixel(client_.left() + 40, y))) {
                boardTop_ = y;
                break;
            }
        }
        // Catches both a border that was never found, where the value is still -1, and one in the
        // very first row, which would leave no room for a menu bar.
        if (boardTop_ <= client_.top()) return false;
        // The panel sits at the right edge, 3000 twips wide plus one pixel of border on each side;
        // the final +1 steps over the left border, as the one on y steps over the top. At 15 twips
        // to the pixel this puts the origin 200 + 2 - 1 = 201 pixels left of the client's right
        // edge.
        panel_ = QPoint(client_.left() + client_.width() - (TwipsToPixels(3000) + 2) + 1, boardTop_ + 1);

        // The menu bar's captions are runs of columns holding dark text, split
        // by the wider gaps between the items.
        menuBarItems_.clear();
        const int stripTop = client_.top() + 2;
        // The strip stops short of the board's border. If that dark line were included, every
        // column would count as text and the captions would merge into one run.
        const int stripBottom = boardTop_ - 3;
        int runStart = -1;
        // Far enough to the left that the first dark column always opens a run.
        int lastDark = -100;
        for (int x = client_.left(); x < client_.left() + 600 && x < client_.right(); ++x) {
            const bool dark = HasDark(shot, QRect(x, stripTop, 1, stripBottom - stripTop + 1));
            if (!dark) continue;
            // Up to five light columns are taken as the space between letters. With dark columns
            // 10 to 30 and then 45 to 90, the step of 15 at column 45 closes the first run, stores
            // its centre at x = 20 and opens a new run at 45.
            if (x - lastDark > 6) {
                if (runStart >= 0) menuBarItems_ << QPoint((runStart + lastDark) / 2, (stripTop + stripBottom) / 2);
                runStart = x;
            }
            lastDark = x;
        }
        // The last caption has no later one to close it, so its centre is added after the loop.
        if (runStart >= 0) menuBarItems_ << QPoint((runStart + lastDark) / 2, (stripTop + stripBottom) / 2);
        // MenuBarItem values index this list from left to right, so any other count would send
        // clicks to the wrong item.
        return menuBarItems_.size() == 3;
    }

    enum MenuBarItem { File = 0, Options = 1, About = 2 };
    // value() gives a default point for an index outside the list instead of asserting.
    QPoint MenuBarPoint(MenuBarItem item) const { return menuBarItems_.value(item); }

    // The program's open menus: its visible windows that bypass the window
    // manager (Qt gives them no WM_NAME, so a search by title misses them).
    QStringList MenuWindows() const {
        // The class search also returns the main window and any dialog of the program that is
        // visible, so the results are sorted out below.
        const QString found =
            ProgramUnderTest::XdoTool({"search", "--onlyvisible", "--class", QStringLiteral("^Pellwick$")});
        QStringList menus;
        for (const QString& id : found.split('\n', Qt::SkipEmptyParts)) {
            if (id == program_.MainWindowId()) continue;
            QProcess info;
            info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
            info.waitForFinished(10000);
            // Windows run by the window manager, such as the About dialog, report "no" here and
            // drop out; only override-redirect windows remain.
            if (QString::fromLocal8Bit(info.readAllStandardOutput()).contains("Override Redirect State: yes")) menus << id;
        }
        return menus;
    }

    // Waits for a menu to open that was not open before and to be painted.
    OpenMenu WaitForNewMenu(const QStringList& before, int rows) const {
        OpenMenu menu;
        menu.rows = rows;
        WaitUntil(
            [&] {
                for (const QString& id : MenuWindows())
                    if (!before.contains(id)) {
                        menu.id = id;
                        return true;
                    }
                return false;
            }, ShownBoundMs);
        if (menu.id.isEmpty()) return menu;
        menu.rect = ProgramUnderTest::WindowRect(menu.id);
        // Painted once every row shows its caption, greyed or not.
        WaitForShot(
            [&](const QImage& shot) {
                for (int row = 0; row < rows; ++row) {
                    const QRgb background = shot.pixel(menu.Caption(row).right(), menu.Caption(row).center().y());
                    bool any = false;
                    const QRect caption = menu.Caption(row);
                    for (int x = caption.left(); x <= caption.right() && !any; ++x)
                        for (int y = caption.top(); y <= caption.bottom() && !any; ++y)
                            any = shot.pixel(x, y) != background;
                    if (!any) return false;
                }
                return true;
            }, ShownBoundMs);
        return menu;
    }

    OpenMenu OpenFromMenuBar(MenuBarItem item, int rows) const {
        const QStringList before = MenuWindows();
        Click(MenuBarPoint(item));
        return WaitForNewMenu(before, rows);
    }

    // The parent menu is still open and therefore part of the earlier list, so only the submenu
    // counts as new.
    OpenMenu OpenSubmenu(const OpenMenu& parent, int row, int rows) const {
        const QStringList before = MenuWindows();
        Click(parent.Centre(row));
        return WaitForNewMenu(before, rows);
    }

    bool WaitForMenusClosed(int milliseconds = ShownBoundMs) const {
        return WaitUntil([&] { return MenuWindows().isEmpty(); }, milliseconds);
    }

    // Esc closes one level of menus at a time: the next goes once the level
    // before it has gone.
    bool CloseMenus() const {
        for (int open = int(MenuWindows().size()); open > 0;) {
            Key(QStringLiteral("Escape"));
            int now = open;
            if (!WaitUntil([&] { return (now = int(MenuWindows().size())) < open; }, ShownBoundMs)) return false;
            open = now;
        }
        return true;
    }

    // Options > Speed > Fast, so that a default-board run takes 20 x 250 ms.
    bool ChooseFastSpeed() const {
        // The row counts 3 and 5 must match OptionsRows and SpeedRows, which are declared further
        // down.
        const OpenMenu options = OpenFromMenuBar(Options, 3);
        if (options.id.isEmpty()) return false;
        const OpenMenu speed = OpenSubmenu(options, 0, 5);
        if (speed.id.isEmpty()) return false;
        Click(speed.Centre(0));
        // Both menus must be gone before the next click, which might otherwise meet a menu instead
        // of the main frame.
        return WaitForMenusClosed();
    }

    // Panel points and areas, from twips inside the panel's client area.
    QPoint PanelPoint(int x, int y) const { return panel_ + QPoint(TwipsToPixels(x), TwipsToPixels(y)); }
    QRect PanelRect(int x, int y, int w, int h) const {
        return QRect(PanelPoint(x, y), QSize(TwipsToPixels(w), TwipsToPixels(h)));
    }

    void EnterGuesses(const QStringList& guesses) const {
        // Top edges in twips, 600 apart, the same spacing as the output labels beside them.
        static constexpr int BoxTops[] = {2760, 3360, 3960, 4560};
        for (int i = 0; i < 4; ++i) {
            // The click puts the keyboard into the box; without it the text would go to the
            // previous one.
            Click(PanelPoint(240 + 247, BoxTops[i] + 247));
            Type(guesses.value(i));
        }
    }
    // Centre of a button at (120, 5280) measuring 2775 by 615 twips, so the click lands at (1507,
    // 5587) twips within the panel.
    void ClickGo() const { Click(PanelPoint(120 + 2775 / 2, 5280 + 615 / 2)); }

    // Go's caption is black while the panel is unlocked and greyed while a run
    // holds it locked.
    bool GoAvailable(const QImage& shot) const { return HasDark(shot, PanelRect(120 + 700, 5280 + 150, 1375, 315)); }
    // The terminal corner's output label: "?" during a run, the letter after it.
    bool CornerShowsText(const QImage& shot) const { return HasDark(shot, PanelRect(2280 + 90, 2760 + 90, 315, 315)); }
    // Both signs are needed: the corner shows text after a run as well, and only the greyed Go
    // tells the "?" of a running one from a finished result.
    bool RunInProgress(const QImage& shot) const { return !GoAvailable(shot) && CornerShowsText(shot); }

    // What a step changes: the board and the four output labels (not the
    // guess boxes, where a text cursor may blink).
    QImage RunPicture(const QImage& shot) const {
        // From just inside the board's top border to just left of the panel's own border, so
        // neither the menu bar nor Go's changing caption gets into the comparison.
        const QRect board(client_.left() + 1, boardTop_ + 1, panel_.x() - 2 - client_.left(), client_.bottom() - boardTop_ - 1);
        // Four labels of 495 twips at a pitch of 600: three steps plus the last label make 2295
        // twips in height.
        const QRect outputs = PanelRect(2280, 2760, 495, 600 * 3 + 495);
        QImage picture(board.width() + outputs.width(), qMax(board.height(), outputs.height()), QImage::Format_RGB32);
        // A new QImage holds undefined pixels. The shorter of the two parts leaves an area
        // unpainted, and without the fill two pictures of the same screen could compare as
        // different.
        picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.drawImage(QPoint(0, 0), shot.copy(board));
        painter.drawImage(QPoint(board.width(), 0), shot.copy(outputs));
        return picture;
    }

    // Starts a run on the default board with guesses that are all accepted.
    bool StartRun() const {
        EnterGuesses({"B", "9", "20", "6"});
        ClickGo();
        return WaitForShot([this](const QImage& shot) { return RunInProgress(shot); }, ShownBoundMs);
    }
    bool WaitForRunToEnd(int milliseconds) const {
        return WaitForShot([this](const QImage& shot) { return GoAvailable(shot) && CornerShowsText(shot); },
                           milliseconds);
    }

    bool CloseMainFrame() const {
        // Success means the process has ended, not merely that the window is gone, so the exit
        // code can be read afterwards.
        return ProgramUnderTest::CloseWithAltF4(program_.MainWindowId(), [this] { return !program_.IsRunning(); });
    }

private:
    ProgramUnderTest& program_;
    QRect client_;
    int boardTop_ = -1;
    // Top left of the panel's client area on the screen, the origin for all panel positions given
    // in twips.
    QPoint panel_;
    QList<QPoint> menuBarItems_;
};

// Waits until the window is the active one, choosing the command again when it
// has not come forward. openbox, asked to un-minimise the frame's dialog soon
// after it made the frame active, now and then gives the keyboard to none of
// its windows ("Focus went to a black hole" in its focus log) and leaves
// _NET_ACTIVE_WINDOW empty; on two busy cores under the sanitizers it has also
// left the frame active, the dialog shown but behind. A user who sees that
// chooses again: the command is repeated at once when no window is active, and
// after 5 s when another one is, twice at most, each time with a warning. The
// window must have left its minimised state on the first command (checked
// before this), and must come forward in the end.
bool CameToFront(const QString& windowId, const std::function<void()>& chooseAgain, int milliseconds) {
    bool emptySeen = false;
    int againWithAnotherActive = 0;
    QElapsedTimer sinceChosen;
    sinceChosen.start();
    return WaitUntil([&] {
        const QString active = ProgramUnderTest::XdoTool({"getactivewindow"});
        if (active == windowId) return true;
        if (active.isEmpty() && !emptySeen) {
            qWarning("no window is active after the command; choosing it again");
            chooseAgain();
            sinceChosen.restart();
        } else if (!active.isEmpty() && againWithAnotherActive < 2 && sinceChosen.elapsed() > 5000) {
            qWarning("window %s is still active 5 s after the command; choosing it again", qPrintable(active));
            ++againWithAnotherActive;
            chooseAgain();
            sinceChosen.restart();
        }
        emptySeen = active.isEmpty();
        return false;
    }, milliseconds);
}

// Whether the window manager shows the window (WM_STATE Normal) rather than
// keeping it as an icon.
bool ShownNormally(const QString& windowId) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("WM_STATE")});
    xprop.waitForFinished(10000);
    // Empty output, for instance when xprop finds no such window, counts as not shown.
    return QString::fromLocal8Bit(xprop.readAllStandardOutput()).contains(QStringLiteral("window state: Normal"));
}

bool Minimise(const QString& windowId) {
    ProgramUnderTest::XdoTool({"windowminimize", "--sync", windowId});
    return WaitUntil([&] { return !ShownNormally(windowId); }, ShownBoundMs);
}

constexpr int OptionsRows = 3;  // Speed, Table of data..., Pause
constexpr int SpeedRow = 0;
constexpr int TableOfDataRow = 1;
constexpr int PauseRow = 2;
constexpr int SpeedRows = 5;  // Fast, 2, 3, 4, Slow

}  // namespace

class MenuE2ETest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramUnderTest> program;
    // Refers to the object held by program, so it is declared after it and goes first, both in
    // cleanup() and on destruction.
    std::unique_ptr<MainScreenDriver> screen;

private slots:
    void init() {
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY2(program->Start(), "the Pellwick window did not appear");
        screen = std::make_unique<MainScreenDriver>(*program);
        // Looked for again until the first paint has reached the screen.
        QVERIFY2(WaitUntil([this] { return screen->Locate(); }, 20000),
                 "the menu bar's three items or the board were not found");
    }
    void cleanup() {
        screen.reset();
        program.reset();  // kills it if a failed test left it running
    }

    void exitDuringRunEndsProgram() {
        QVERIFY2(screen->ChooseFastSpeed(), "Options > Speed > Fast could not be chosen");
        QVERIFY2(screen->StartRun(), "Go did not start a run");

        const OpenMenu file = screen->OpenFromMenuBar(MainScreenDriver::File, 1);
        QVERIFY2(!file.id.isEmpty(), "the File menu did not open");
        const QImage shot = ProgramUnderTest::Screenshot();
        Save(shot, "menu-file.png");
        QVERIFY2(HasDark(shot, file.Caption(0)), "Exit is not offered as an available item");
        QVERIFY2(screen->RunInProgress(shot), "the run ended before Exit could be chosen");

        Click(file.Centre(0));
        QVERIFY2(program->WaitForExit(ProgramUnderTest::ExitBoundMs), "the program did not end on File > Exit");
        QVERIFY(program->ExitedNormally());
        QCOMPARE(program->ExitCode(), 0);
    }

    void speedMarkFollowsChoice() {
        // From start-up "3" alone is checked.
        OpenMenu options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        OpenMenu speed = screen->OpenSubmenu(options, SpeedRow, SpeedRows);
        QVERIFY2(!speed.id.isEmpty(), "Options > Speed did not open");
        QImage shot = ProgramUnderTest::Screenshot();
        // Every row is compared, so the loop fails for a missing mark on row 2 as well as for an
        // extra mark on any other row.
        for (int row = 0; row < SpeedRows; ++row)
            QVERIFY2(HasDark(shot, speed.Mark(row)) == (row == 2), qPrintable(QString("start-up mark, row %1").arg(row)));
        Click(speed.Centre(0));  // Fast
        QVERIFY(screen->WaitForMenusClosed());

        options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        speed = screen->OpenSubmenu(options, SpeedRow, SpeedRows);
        QVERIFY2(!speed.id.isEmpty(), "Options > Speed did not open again");
        shot = ProgramUnderTest::Screenshot();
        Save(shot, "menu-options-speed.png");
        for (int row = 0; row < SpeedRows; ++row) {
            QVERIFY2(HasDark(shot, speed.Caption(row)), qPrintable(QString("speed caption, row %1").arg(row)));
            QVERIFY2(HasDark(shot, speed.Mark(row)) == (row == 0), qPrintable(QString("mark after Fast, row %1").arg(row)));
        }
        // Choosing the checked item again keeps it checked.
        Click(speed.Centre(0));
        QVERIFY(screen->WaitForMenusClosed());
        options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        speed = screen->OpenSubmenu(options, SpeedRow, SpeedRows);
        shot = ProgramUnderTest::Screenshot();
        for (int row = 0; row < SpeedRows; ++row)
            QVERIFY2(HasDark(shot, speed.Mark(row)) == (row == 0), qPrintable(QString("mark after Fast again, row %1").arg(row)));
        // Nothing was chosen this time, so the menus are still open and must be closed before
        // Alt+F4 is sent to the main frame.
        QVERIFY(screen->CloseMenus());
        QVERIFY(screen->CloseMainFrame());
        QCOMPARE(program->ExitCode(), 0);
    }

    void pauseBeforeFirstGoDoesNothing() {
        QVERIFY(screen->ChooseFastSpeed());
        const OpenMenu options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        QVERIFY2(!options.id.isEmpty(), "the Options menu did not open");
        const QImage menuShot = ProgramUnderTest::Screenshot();
        QVERIFY2(HasDark(menuShot, options.Caption(TableOfDataRow)), "Table of data... is not available");
        // Relies on the threshold in IsDark(): greyed text never gets dark enough to count.
        QVERIFY2(!HasDark(menuShot, options.Caption(PauseRow)), "Pause is offered before the first Go");

        Click(options.Centre(PauseRow));
        // Clicking an unavailable item need not close the menu, so it is closed with Esc instead
        // of just being waited for.
        QVERIFY(screen->CloseMenus());
        // Taken only after the menu has closed, since the menu would otherwise be part of the
        // screen being compared.
        const QImage before = screen->RunPicture(ProgramUnderTest::Screenshot());
        // Four steps' time at the fast speed: a started timer would have moved the ball.
        QTest::qWait(1000);
        const QImage shot = ProgramUnderTest::Screenshot();
        QVERIFY2(screen->RunPicture(shot) == before, "the board changed after choosing Pause before any Go");
        QVERIFY2(screen->GoAvailable(shot), "the panel locked");
        // The corner stays blank until a first run starts, so any text here would show that one
        // had.
        QVERIFY2(!screen->CornerShowsText(shot), "an output label shows a result");
        QVERIFY(screen->CloseMainFrame());
    }

    void pauseHoldsAndResumesRun() {
        QVERIFY(screen->ChooseFastSpeed());
        QVERIFY2(screen->StartRun(), "Go did not start a run");

        OpenMenu options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        QVERIFY2(!options.id.isEmpty(), "the Options menu did not open");
        QImage shot = ProgramUnderTest::Screenshot();
        QVERIFY2(HasDark(shot, options.Caption(PauseRow)), "Pause is not available during the run");
        QVERIFY2(!HasDark(shot, options.Mark(PauseRow)), "Pause is checked before it was chosen");
        Click(options.Centre(PauseRow));
        QVERIFY(screen->WaitForMenusClosed());
        // The area under the closed menu is painted again once the paused
        // picture holds still between two looks.
        QImage previous;
        QVERIFY2(WaitForShot(
                     [&](const QImage& now) {
                         const QImage picture = screen->RunPicture(now);
                         const bool still = picture == previous;
                         previous = picture;
                         return still;
                     },
                     10000),
                 "the picture did not settle after Pause");

        shot = ProgramUnderTest::Screenshot();
        QVERIFY2(screen->RunInProgress(shot), "the run ended before Pause took effect");
        const QImage paused = screen->RunPicture(shot);
        QTest::qWait(1000);  // four steps' time at the fast speed
        shot = ProgramUnderTest::Screenshot();
        QVERIFY2(screen->RunPicture(shot) == paused, "the ball moved on while paused");
        QVERIFY2(screen->RunInProgress(shot), "the panel unlocked while paused");

        options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        QVERIFY2(!options.id.isEmpty(), "the Options menu did not open while paused");
        shot = ProgramUnderTest::Screenshot();
        QVERIFY2(HasDark(shot, options.Mark(PauseRow)), "Pause is not checked while paused");
        QVERIFY2(HasDark(shot, options.Caption(TableOfDataRow)), "Table of data... is not available while paused");
        Click(options.Centre(PauseRow));
        QVERIFY(screen->WaitForMenusClosed());

        QVERIFY2(WaitForShot([&](const QImage& now) { return screen->RunPicture(now) != paused; }, ShownBoundMs),
                 "the run did not move on after Pause was chosen again");
        QVERIFY2(screen->WaitForRunToEnd(RunBoundMs), "the resumed run did not end");

        // Between runs Pause is withdrawn again, without its check mark.
        options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        shot = ProgramUnderTest::Screenshot();
        QVERIFY2(!HasDark(shot, options.Caption(PauseRow)), "Pause is still offered after the run ended");
        QVERIFY2(!HasDark(shot, options.Mark(PauseRow)), "Pause is still checked after the run ended");
        QVERIFY(screen->CloseMenus());
        QVERIFY(screen->CloseMainFrame());
        QCOMPARE(program->ExitCode(), 0);
    }

    void tableOfDataHidesAndLetsProgramEnd() {
        QVERIFY(screen->ChooseFastSpeed());
        QVERIFY2(screen->StartRun(), "Go did not start a run");
        QVERIFY2(screen->WaitForRunToEnd(RunBoundMs), "the run did not end");

        const OpenMenu options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        QVERIFY2(!options.id.isEmpty(), "the Options menu did not open");
        Click(options.Centre(TableOfDataRow));
        const QString title = QStringLiteral("^Recorder Investigations$");
        QStringList tables;
        QVERIFY2(WaitUntil([&] { return !(tables = ProgramUnderTest::FindWindows(title)).isEmpty(); }, ShownBoundMs),
                 "no window \"Recorder Investigations\" appeared");
        QCOMPARE(tables.size(), 1);

        // The window manager's close hides the table; the program goes on.
        QVERIFY2(ProgramUnderTest::CloseWithAltF4(tables.first(),
                                                  [&] { return ProgramUnderTest::FindWindows(title).isEmpty(); }),
                 "Alt+F4 did not hide the table");
        QVERIFY2(!program->WaitForExit(500), "the program ended when the table was closed");
        QVERIFY(ProgramUnderTest::FindWindows(QStringLiteral("^Pellwick$")).contains(program->MainWindowId()));
        const QString hidden = ProgramUnderTest::XdoTool({"search", "--name", title});
        QVERIFY2(hidden.split('\n').contains(tables.first()), "the table window was destroyed, not hidden");

        QVERIFY2(screen->CloseMainFrame(), "closing the main frame did not end the program");
        QVERIFY(program->ExitedNormally());
        QCOMPARE(program->ExitCode(), 0);
    }

    void aboutOpensOnceAndEscCloses() {
        const QString title = QStringLiteral("^About Pellwick for Windows$");
        Click(screen->MenuBarPoint(MainScreenDriver::About));
        QStringList about;
        QVERIFY2(WaitUntil([&] { return !(about = ProgramUnderTest::FindWindows(title)).isEmpty(); }, ShownBoundMs),
                 "no window \"About Pellwick for Windows\" appeared");
        QCOMPARE(about.size(), 1);
        const QString id = about.first();
        QVERIFY2(WaitUntil([&] { return ProgramUnderTest::XdoTool({"getactivewindow"}) == id; }, ShownBoundMs),
                 "the About dialog did not take the keyboard");
        QCOMPARE(ProgramUnderTest::WindowRect(id), TwipsRect(2340, 1935, 4215, 4560));
        // Its own background colour, left of the picture box.
        const QRect client = ProgramUnderTest::WindowRect(id);
        QVERIFY(WaitForShot([&](const QImage& shot) {
            return QColor(shot.pixel(client.left() + 3, client.top() + 3)) == QColor(128, 128, 255);
        }, ShownBoundMs));
        Save(ProgramUnderTest::Screenshot(), "about.png");

        // Asking again, from the main frame, brings the same dialog forward.
        ProgramUnderTest::XdoTool({"windowactivate", "--sync", program->MainWindowId()});
        QVERIFY(WaitUntil([&] { return ProgramUnderTest::XdoTool({"getactivewindow"}) != id; }, ShownBoundMs));
        Click(screen->MenuBarPoint(MainScreenDriver::About));
        QVERIFY2(WaitUntil([&] { return ProgramUnderTest::XdoTool({"getactivewindow"}) == id; }, ShownBoundMs),
                 "About chosen again did not bring the dialog forward");
        QCOMPARE(ProgramUnderTest::FindWindows(title), QStringList{id});

        Key(QStringLiteral("Escape"));
        QVERIFY2(WaitUntil([&] { return ProgramUnderTest::FindWindows(title).isEmpty(); }, ShownBoundMs),
                 "Esc did not close the About dialog");
        QVERIFY(program->IsRunning());
        QVERIFY(screen->CloseMainFrame());
        QCOMPARE(program->ExitCode(), 0);
    }

    // A window minimised through the window manager (openbox offers the button
    // whatever the window asks) comes back un-minimised and in front when its
    // command is chosen again.
    void minimisedWindowsComeBackOnTheirCommand() {
        const QString aboutTitle = QStringLiteral("^About Pellwick for Windows$");
        Click(screen->MenuBarPoint(MainScreenDriver::About));
        QStringList about;
        QVERIFY2(WaitUntil([&] { return !(about = ProgramUnderTest::FindWindows(aboutTitle)).isEmpty(); }, ShownBoundMs),
                 "no window \"About Pellwick for Windows\" appeared");
        const QString aboutId = about.first();
        QVERIFY2(Minimise(aboutId), "the About dialog could not be minimised");
        ProgramUnderTest::XdoTool({"windowactivate", "--sync", program->MainWindowId()});
        QVERIFY(WaitUntil([&] { return ProgramUnderTest::XdoTool({"getactivewindow"}) == program->MainWindowId(); }, ShownBoundMs));
        Click(screen->MenuBarPoint(MainScreenDriver::About));
        QVERIFY2(WaitUntil([&] { return ShownNormally(aboutId); }, ShownBoundMs), "About chosen again left the dialog minimised");
        QVERIFY2(CameToFront(aboutId, [&] { Click(screen->MenuBarPoint(MainScreenDriver::About)); }, ShownBoundMs),
                 "About chosen again did not bring the dialog to the front");
        QCOMPARE(ProgramUnderTest::FindWindows(aboutTitle), QStringList{aboutId});
        const QRect aboutClient = ProgramUnderTest::WindowRect(aboutId);
        QVERIFY2(WaitForShot([&](const QImage& shot) {
                     return QColor(shot.pixel(aboutClient.left() + 3, aboutClient.top() + 3)) == QColor(128, 128, 255);
                 }, ShownBoundMs),
                 "the About dialog is not drawn on the screen");
        Key(QStringLiteral("Escape"));
        QVERIFY(WaitUntil([&] { return ProgramUnderTest::FindWindows(aboutTitle).isEmpty(); }, ShownBoundMs));

        const QString tableTitle = QStringLiteral("^Recorder Investigations$");
        OpenMenu options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        QVERIFY2(!options.id.isEmpty(), "the Options menu did not open");
        Click(options.Centre(TableOfDataRow));
        QStringList tables;
        QVERIFY2(WaitUntil([&] { return !(tables = ProgramUnderTest::FindWindows(tableTitle)).isEmpty(); }, ShownBoundMs),
                 "no window \"Recorder Investigations\" appeared");
        const QString tableId = tables.first();
        QVERIFY2(Minimise(tableId), "the table could not be minimised");
        ProgramUnderTest::XdoTool({"windowactivate", "--sync", program->MainWindowId()});
        QVERIFY(WaitUntil([&] { return ProgramUnderTest::XdoTool({"getactivewindow"}) == program->MainWindowId(); }, ShownBoundMs));
        options = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
        QVERIFY2(!options.id.isEmpty(), "the Options menu did not open again");
        Click(options.Centre(TableOfDataRow));
        QVERIFY2(WaitUntil([&] { return ShownNormally(tableId); }, ShownBoundMs),
                 "Table of data... chosen again left the table minimised");
        QVERIFY2(CameToFront(tableId,
                             [&] {
                                 const OpenMenu again = screen->OpenFromMenuBar(MainScreenDriver::Options, OptionsRows);
                                 if (!again.id.isEmpty()) Click(again.Centre(TableOfDataRow));
                             },
                             ShownBoundMs),
                 "Table of data... chosen again did not bring the table to the front");
        QCOMPARE(ProgramUnderTest::FindWindows(tableTitle), QStringList{tableId});
        // Its "Width" row label, drawn on the screen where the table has settled.
        QVERIFY2(WaitForShot([&](const QImage& shot) {
                     const QPoint rowLabel = ProgramUnderTest::WindowRect(tableId).topLeft() +
                                             TwipsRect(120 + 120 + 120, 840 + 120, 1, 1).topLeft();
                     return QColor(shot.pixel(rowLabel)) == QColor(128, 128, 255);
                 }, ShownBoundMs),
                 "the table is not drawn on the screen");
        Save(ProgramUnderTest::Screenshot(), "table-back-from-minimised.png");
        QVERIFY(screen->CloseMainFrame());
        QCOMPARE(program->ExitCode(), 0);
    }
};

// Supplies main() with a Qt application object and runs the private slots as tests, apart from
// init() and cleanup(). The moc include after it is needed because the Q_OBJECT class is defined
// in a source file.
QTEST_MAIN(MenuE2ETest)
#include "MenuE2ETest.moc"
