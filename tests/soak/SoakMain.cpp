// SPDX-License-Identifier: GPL-3.0-or-later
// A soak of the real program on the test's X server: the main screen as the
// program builds it, in this process so that its state can be read after every
// event, and a seeded stream of real input sent through the X server (XTest):
// keys, clicks on every control and on the board, the menus, pastes from another
// program's clipboard and drops dragged from another program's window. After
// every event the invariants are checked.
//
// Environment: PELLWICK_SOAK_SEED (default: random, printed), PELLWICK_SOAK_EVENTS
// (default 2000), PELLWICK_SOAK_SECONDS (default 60; 0 means no time bound),
// PELLWICK_SOAK_STOP=1 stops at the first violation, PELLWICK_SOAK_TRACE_FOCUS=1
// prints the boxes' focus changes. A failure prints the seed
// and the event count that replay it.
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "AboutDialog.h"
#include "BoardWindow.h"
#include "ControlPanel.h"
#include "MainFrame.h"
#include "MainMenu.h"
#include "MainScreen.h"
#include "ResultsTable.h"
#include "SoakInvariants.h"
#include "SoakTexts.h"
#include "TextSource.h"
#include "XInput.h"

namespace {

// Steps of 1 to 5 ms in place of 250 to 1250, so that runs finish between events.
constexpr int StepIntervalDivisor = 250;

// An unset variable and one that is not a whole number both give the fallback.
long long EnvNumber(const char* name, long long fallback) {
    const QString value = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
    bool ok = false;
    const long long n = value.toLongLong(&ok);
    return ok ? n : fallback;
}

// Tells when the program has taken every X event sent before a marker, and where
// the pointer of a drag from another program was last said to be over it.
class MarkerFilter : public QAbstractNativeEventFilter {
public:
    MarkerFilter(unsigned long atom, unsigned long dragPositionAtom) : atom_(atom), dragPositionAtom_(dragPositionAtom) {}
    long seen = 0;
    QPoint dragAt{-1, -1};
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        auto* client = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (client->type == dragPositionAtom_) {
            // The drag source's position on the screen, x in the high half; the
            // message goes on to Qt.
            const std::uint32_t packed = client->data.data32[2];
            dragAt = QPoint(int(packed >> 16), int(packed & 0xffff));
            return false;
        }
        if (client->type != atom_) return false;
        seen = client->data.data32[0];
        return true;
    }

private:
    unsigned long atom_;
    unsigned long dragPositionAtom_;
};

// Runs the program's event loop for about the given time, and at least once even for 0 ms.
void Pump(int ms) {
    QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents leaves deferred deletions waiting, so they are delivered here; otherwise
        // objects given to deleteLater would stay alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!deadline.hasExpired()) QTest::qSleep(1);
    } while (!deadline.hasExpired());
}

class Soak {
public:
    Soak(pellwick::MainScreen& screen, XInput& input, TextSourceClient& source, MarkerFilter& markers,
         std::uint64_t seed)
        : screen_(screen), input_(input), source_(source), markers_(markers), rng_(seed),
          invariants_(screen, StepIntervalDivisor) {
        panel_ = &screen_.Panel();
        // Collects the named controls of the panel. Names beginning with qt_ belong to Qt's own
        // inner widgets and are left out.
        for (QWidget* w : panel_->findChildren<QWidget*>()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) controls_.push_back(w);
        }
        // The order is relied on elsewhere: sizes at 0 and 1, guesses from 2 to 5.
        for (const char* name : {"WidthBox", "HeightBox", "GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength",
                                 "GuessBox_Intersections"})
            boxes_.push_back(panel_->findChild<QLineEdit*>(QString::fromLatin1(name)));
        for (QWidget* w : controls_) {
            // The shared ending of Increase and Decrease picks out both kinds of button.
            if (w->objectName().endsWith(QLatin1String("crease"))) spinners_.push_back(w);
        }
        bar_ = screen_.Frame().menuBar();
    }

    int violations = 0;
    // Stays 0 until something is reported; afterwards it gives the event count for the replay
    // line.
    long long firstViolationEvent = 0;
    long long events = 0;
    int pastes = 0;
    int largestPaste = 0;
    int drops = 0;
    int dropsAccepted = 0;
    bool stopAtFirst = false;
    std::map<std::string, int> kinds;
    int RunsFinished() const { return invariants_.RunsFinished(); }

    // Waits until the program has handled everything sent so far.
    bool Settle() {
        // The marker goes out behind the input already sent, so its arrival shows that the input
        // has been taken. A new serial for each call keeps an old marker from counting.
        const long serial = ++serial_;
        input_.SendMarker(screen_.Frame().winId(), serial);
        QDeadlineTimer deadline(30000);
        while (markers_.seen < serial && !deadline.hasExpired()) Pump(1);
        // A little more time for work the events have queued, and for the run's short timer steps.
        Pump(2);
        return markers_.seen >= serial;
    }

    // The condition is tested before the time limit, so one that already holds costs no wait.
    bool WaitUntil(const std::function<bool()>& condition, int ms) {
        QDeadlineTimer deadline(ms);
        while (!condition()) {
            if (deadline.hasExpired()) return false;
            Pump(5);
        }
        return true;
    }

    // One event of the stream, then the checks.
    void Step() {
        // The limits are in thousandths, and the gap to the previous limit is the share: typing
        // has 520 - 370 = 150, or 15 %, and the last branch 9 %. Changing a limit, or the number
        // of draws in an action, changes what a given seed replays.
        const int kind = Uniform(0, 999);
        if (kind < 220) ClickControl(Any(controls_));
        else if (kind < 320) ClickControl(Any(spinners_));
        else if (kind < 370) ClickControl(panel_->findChild<QWidget*>(QStringLiteral("GoButton")));
        else if (kind < 520) TypeText(TypedText(rng_));
        else if (kind < 620) SpecialKey();
        else if (kind < 650) ClickBoard();
        else if (kind < 700) MenuSpeed(Uniform(1, 5));
        else if (kind < 760) MenuPause();
        else if (kind < 775) MenuTable();
        else if (kind < 790) MenuAbout();
        else if (kind < 820) CloseWindows();
        else if (kind < 830) AbandonMenu();
        else if (kind < 870) Paste();
        else if (kind < 910) Drop();
        else FillGuessesAndGo();
    }

private:
    // Both ends are included. The random choices come from one generator, which is what lets a
    // seed repeat the stream.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    template <typename T>
    T Any(const std::vector<T>& items) {
        // The list must not be empty, as the upper end would then be -1.
        return items[static_cast<std::size_t>(Uniform(0, static_cast<int>(items.size()) - 1))];
    }

    // Every event ends here: the program settles, nothing stays in the way of
    // the next event (a modal box, an open menu), and the invariants are read.
    void Done(const std::string& what) {
        // Counted before the checks, so a violation carries the number of the event that led to
        // it.
        ++events;
        recent_.push_back(std::to_string(events) + ": " + what);
        if (recent_.size() > 25) recent_.pop_front();
        if (!Settle()) Report({"the program did not take its X events within 30 s"});
        Report(invariants_.Check());
        // The first check saw the program with its menu or modal box still open. Several may lie
        // on top of each other, such as a submenu on its menu, hence up to three Escapes and a
        // second check.
        if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
            for (int i = 0; i < 3 && (QApplication::activeModalWidget() || QApplication::activePopupWidget()); ++i) {
                input_.Key(XK_Escape);
                Settle();
            }
            Report(invariants_.Check());
        }
    }

    void Report(const std::vector<std::string>& found) {
        if (found.empty()) return;
        // One call counts as one violation, however many sentences it brings; kinds counts the
        // sentences.
        ++violations;
        if (firstViolationEvent == 0) firstViolationEvent = events;
        bool newKind = false;
        for (const std::string& v : found) {
            // Tallied by the words before the first quoted text or number, and
            // for a box by how it last lost the focus.
            const std::size_t cut = v.find_first_of("\"0123456789");
            // The offset of 2 skips the semicolon and blank, and the 3 also drops the closing
            // parenthesis: "; its last focus-out: Tab)" is tallied as "its last focus-out: Tab".
            const std::size_t how = v.find("; its last focus-out");
            const std::string kind = v.substr(0, cut == std::string::npos ? v.size() : cut) +
                                     (how == std::string::npos ? std::string() : v.substr(how + 2, v.size() - how - 3));
            // Looking a kind up creates it with a count of 0, so it must be tested before the
            // increment.
            newKind = newKind || kinds[kind] == 0;
            ++kinds[kind];
        }
        // The first twenty in full, and the first of every kind with the events
        // that led to it.
        if (violations <= 20 || newKind) {
            std::printf("VIOLATION at event %lld:\n", events);
            for (const std::string& v : found) std::printf("  %s\n", v.c_str());
            if (violations == 1 || newKind) {
                std::printf("  last events:\n");
                for (const std::string& e : recent_) std::printf("    %s\n", e.c_str());
            }
            // Flushed at once, so the report survives if the program crashes later.
            std::fflush(stdout);
        }
    }

    // Picks a point at least two pixels inside the edges, in screen coordinates: a width of 20
    // gives 2 to 17. A side of 4 pixels or less uses its middle.
    QPoint PointIn(const QWidget* w) {
        const QRect r = w->rect();
        const int x = r.width() > 4 ? Uniform(2, r.width() - 3) : r.width() / 2;
        const int y = r.height() > 4 ? Uniform(2, r.height() - 3) : r.height() / 2;
        return w->mapToGlobal(QPoint(x, y));
    }
    QPoint Centre(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

    // The control may be locked or covered at the time. The click is sent all the same, and the
    // checks decide whether the result is allowed.
    void ClickControl(QWidget* w) {
        const QPoint p = PointIn(w);
        input_.Click(p);
        Done("click " + w->objectName().toStdString());
    }

    void ClickBoard() {
        QWidget& board = screen_.Board();
        QPoint p;
        // The text source's window may cover part of the board, so up to ten points are tried to
        // miss it by ten pixels. If none does, the last one is used.
        for (int i = 0; i < 10; ++i) {
            p = PointIn(&board);
            if (!source_.Window().adjusted(-10, -10, 10, 10).contains(p)) break;
        }
        input_.Click(p);
        Done("click board");
    }

    // The whole text is one event: the keys go out without waiting, and the checks run after the
    // last. A tab is sent as the Tab key, so one text can cross several boxes.
    void TypeText(const std::string& text) {
        for (char c : text) {
            if (c == '\t') input_.Key(XK_Tab);
            else input_.TypeChar(c);
        }
        Done("type \"" + text + "\"");
    }

    void SpecialKey() {
        struct Key {
            unsigned long sym;
            bool shift, control;
            const char* name;
        };
        // Tab and Enter stand twice among the 18 entries, so each of them is drawn twice as often
        // as another key.
        static const Key keys[] = {{XK_Tab, false, false, "Tab"},          {XK_Tab, true, false, "Shift+Tab"},
                                   {XK_Return, false, false, "Enter"},     {XK_KP_Enter, false, false, "keypad Enter"},
                                   {XK_BackSpace, false, false, "Backspace"}, {XK_Delete, false, false, "Delete"},
                                   {XK_Home, false, false, "Home"},        {XK_End, false, false, "End"},
                                   {XK_Left, false, false, "Left"},        {XK_Right, false, false, "Right"},
                                   {XK_space, false, false, "Space"},      {XK_Escape, false, false, "Escape"},
                                   {XK_a, false, true, "Ctrl+A"},          {XK_z, false, true, "Ctrl+Z"},
                                   {XK_x, false, true, "Ctrl+X"},          {XK_c, false, true, "Ctrl+C"},
                                   {XK_Tab, false, false, "Tab"},          {XK_Return, false, false, "Enter"}};
        const Key& k = keys[Uniform(0, static_cast<int>(std::size(keys)) - 1)];
        input_.Key(k.sym, k.shift, k.control);
        Done(k.name);
    }

    // Opens a menu of the menu bar with a click and waits for it to show.
    QMenu* OpenMenu(const char* name) {
        auto* menu = bar_->findChild<QMenu*>(QString::fromLatin1(name));
        // A menu's place on the bar is known through its action, since the menu itself has no
        // position until it opens.
        const QRect r = bar_->actionGeometry(menu->menuAction());
        input_.Click(bar_->mapToGlobal(r.center()));
        // Null means that the menu did not show within five seconds. Callers then skip their click
        // and still finish the event.
        if (!WaitUntil([menu] { return menu->isVisible(); }, 5000)) return nullptr;
        return menu;
    }
    bool ClickItem(QMenu* menu, const char* name) {
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(name));
        // The action of a submenu belongs to that submenu, so a search among the menu's children
        // can miss it; the menu's own list of actions includes it.
        if (item == nullptr) {
            for (QAction* a : menu->actions()) {
                if (a->objectName() == QLatin1String(name)) item = a;
            }
        }
        if (item == nullptr) return false;
        input_.Click(menu->mapToGlobal(menu->actionGeometry(item).center()));
        return true;
    }

    void MenuSpeed(int n) {
        const std::string what = "menu Options > Speed > " + std::to_string(n);
        // Two levels: Option opens first, a click on its Speed item opens the submenu, and the
        // level is clicked there. If either fails to open, the event still ends in Done, which
        // closes what is left open.
        QMenu* options = OpenMenu("Option");
        if (options != nullptr && ClickItem(options, "Speed")) {
            auto* speed = bar_->findChild<QMenu*>(QStringLiteral("Speed"));
            if (WaitUntil([speed] { return speed->isVisible(); }, 5000))
                ClickItem(speed, ("Speed" + std::to_string(n)).c_str());
        }
        Done(what);
    }

    void MenuPause() {
        QMenu* options = OpenMenu("Option");
        // The click is sent whether or not a run is in progress, so the item is also tried while
        // it is unavailable.
        if (options != nullptr) ClickItem(options, "Pause");
        Done("menu Options > Pause");
    }

    void MenuTable() {
        QMenu* options = OpenMenu("Option");
        if (options != nullptr) ClickItem(options, "TableOfData");
        Done("menu Options > Table of data...");
    }

    void MenuAbout() {
        // About is an item on the bar itself and has no menu to open, so it is looked up among the
        // bar's actions and clicked there.
        QAction* about = nullptr;
        for (QAction* a : bar_->actions()) {
            if (a->objectName() == QLatin1String("About")) about = a;
        }
        input_.Click(bar_->mapToGlobal(bar_->actionGeometry(about).center()));
        Done("menu About");
    }

    void AbandonMenu() {
        QMenu* options = OpenMenu(Uniform(0, 1) ? "Option" : "File");
        // One Escape is enough for a menu just opened; should it stay open, Done sends more.
        if (options != nullptr) input_.Key(XK_Escape);
        Done("open a menu and leave it with Escape");
    }

    void CloseWindows() {
        // Drawn before looking at which window is open, so this action uses the same number of
        // draws in each branch.
        const int how = Uniform(0, 1);
        if (pellwick::AboutDialog* about = screen_.Menu().OpenAboutDialog()) {
            if (how == 0) {
                input_.Click(Centre(about->findChild<QWidget*>(QStringLiteral("cmdOK"))));
            } else {
                // Keys go to the window that has the keyboard, so a click inside the dialog comes
                // before Escape.
                input_.Click(Centre(about->findChild<QWidget*>(QStringLiteral("Picture1"))));
                input_.Key(XK_Escape);
            }
            Done("close About");
        } else if (pellwick::ResultsTable* table = screen_.Table(); table != nullptr && table->isVisible()) {
            input_.Click(Centre(table->findChild<QWidget*>(QStringLiteral("Ok"))));
            Done("close the table with Ok");
        } else {
            // With neither window open, the event becomes a plain key press.
            input_.Key(how == 0 ? XK_Escape : XK_Tab);
            Done(how == 0 ? "Escape" : "Tab");
        }
    }

    void Paste() {
        const std::string text = PasteText(rng_);
        // 0 to 5 pick a box to click first; 6 pastes into whatever has the focus. The text is
        // selected beforehand in two cases out of three.
        const int target = Uniform(0, 6);
        const bool selectAll = Uniform(0, 2) != 0;
        if (target < 6) ClickControl(boxes_[static_cast<std::size_t>(target)]);
        if (selectAll) {
            input_.Key(XK_a, false, true);
            Done("Ctrl+A");
        }
        ++pastes;
        largestPaste = std::max(largestPaste, static_cast<int>(text.size()));
        // The clipboard must hold the new text before Ctrl+V is sent, or the old one would be
        // pasted.
        if (!source_.SetClipboard(QByteArray::fromStdString(text))) Report({"the text source did not take the clipboard"});
        // Read before the paste, which changes both text and selection. A box locked by a run is
        // left out of the judgement below.
        QWidget* focused = QApplication::focusWidget();
        auto* box = qobject_cast<QLineEdit*>(focused);
        // Judged only when Ctrl+A did select the whole text: a key can reach the
        // server before the window manager has given the frame the keyboard.
        const bool whole = box != nullptr && box->isEnabled() &&
                           std::find(boxes_.begin(), boxes_.end(), box) != boxes_.end() &&
                           (box->text().isEmpty() || box->selectedText() == box->text());
        input_.Key(XK_v, false, true);
        Done("paste " + std::to_string(text.size()) + " bytes: " + text.substr(0, 30));
        // The boxes have no length limit: a paste over the whole text is the text.
        if (whole && QApplication::focusWidget() == box && box->text() != QString::fromStdString(text))
            Report({box->objectName().toStdString() + " holds " + std::to_string(box->text().toStdString().size()) +
                    " bytes after a paste of " + std::to_string(text.size())});
    }

    void Drop() {
        const std::string text = DropText(rng_);
        QLineEdit* box = boxes_[static_cast<std::size_t>(Uniform(0, 5))];
        const QRect r = box->rect();
        const int where = Uniform(0, 2);
        const QPoint target = box->mapToGlobal(QPoint(where == 0 ? 3 : where == 1 ? r.width() / 2 : r.width() - 4,
                                                      r.height() / 2));
        ++drops;
        if (!source_.SetDragText(QByteArray::fromStdString(text))) Report({"the text source did not take the text"});
        const QPoint from = source_.Window().center();
        input_.MoveTo(from);
        Pump(20);
        input_.Button(true);
        Pump(20);
        bool dragging = false;
        for (int i = 1; i <= 4 && !dragging; ++i) {
            input_.MoveTo(from + QPoint(4 * i, -2 * i));
            dragging = source_.WaitFor("dragging", 300);
        }
        if (dragging) {
            // The way across, then the last two places each held until the
            // source has told this window it is there (a few milliseconds), or
            // for a moment where it no longer will (a drag that has ended).
            const QPoint start = from + QPoint(16, -8);
            for (int i = 1; i <= 8; ++i) input_.MoveTo(start + (target - start) * i / 8);
            for (const QPoint p : {target + QPoint(1, 0), target}) {
                input_.MoveTo(p);
                WaitUntil([this, p] { return markers_.dragAt == p; }, 300);
            }
        }
        input_.Button(false);
        // The source's last line tells whether the target took the text.
        if (dragging && source_.WaitFor("dropped", 10000) && source_.LastLine() == "dropped accepted") ++dropsAccepted;
        Done("drop \"" + text.substr(0, 30) + "\" (" + std::to_string(text.size()) + " bytes) on " +
             box->objectName().toStdString() + (where == 0 ? " at its left end" : where == 1 ? " in its middle" : " at its right end"));
    }

    // A pupil's usual round: four guesses typed into their boxes, then Go.
    void FillGuessesAndGo() {
        static const char* const corners[] = {"a", "b", "c", "d", "B", "C"};
        // Values in braces are evaluated from left to right, so the draws keep a fixed order. The
        // upper limits 40, 400 and 200 stay within the 400 that an allowed guess may reach.
        const std::string guesses[4] = {corners[Uniform(0, 5)], std::to_string(Uniform(0, 40)),
                                        std::to_string(Uniform(0, 400)), std::to_string(Uniform(0, 200))};
        for (std::size_t i = 0; i < 4; ++i) {
            // The offset of 2 skips the size boxes. Each guess makes two events, a click and the
            // typing, so a full round counts as 9 with Go.
            ClickControl(boxes_[i + 2]);
            // Selects the old guess so that typing replaces it. It is not counted by itself but
            // settles together with the typing.
            input_.Key(XK_a, false, true);
            TypeText(guesses[i]);
        }
        ClickControl(panel_->findChild<QWidget*>(QStringLiteral("GoButton")));
    }

    // These objects belong to main and must outlive the soak, so main creates them first.
    pellwick::MainScreen& screen_;
    XInput& input_;
    TextSourceClient& source_;
    MarkerFilter& markers_;
    std::mt19937_64 rng_;
    SoakInvariants invariants_;
    pellwick::ControlPanel* panel_;
    QMenuBar* bar_;
    std::vector<QWidget*> controls_;
    std::vector<QWidget*> spinners_;
    std::vector<QLineEdit*> boxes_;
    long serial_ = 0;
    std::deque<std::string> recent_;
};

}  // namespace

// With PELLWICK_SOAK_TRACE_FOCUS=1, every focus change of a box is printed with
// its Qt::FocusReason (0 mouse, 1 Tab, 4 popup, 6 menu bar, 3 active window).
struct FocusTrace : QObject {
    // Prints and passes the event on, so tracing does not alter how the boxes behave.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn)
            std::printf("  [%s focus %s, reason %d]\n", qPrintable(o->objectName()),
                        e->type() == QEvent::FocusIn ? "in" : "out", int(static_cast<QFocusEvent*>(e)->reason()));
        return false;
    }
};

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--text-source") == 0) return RunTextSource(argc, argv);

    const std::uint64_t seed = static_cast<std::uint64_t>(
        EnvNumber("PELLWICK_SOAK_SEED", static_cast<long long>(std::random_device{}() & 0x7fffffff)));
    const long long maxEvents = EnvNumber("PELLWICK_SOAK_EVENTS", 2000);
    const long long maxSeconds = EnvNumber("PELLWICK_SOAK_SECONDS", 60);
    std::printf("soak: seed %llu, at most %lld events, %lld s\n", static_cast<unsigned long long>(seed), maxEvents, maxSeconds);
    std::fflush(stdout);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellwick"));
    XInput input;
    if (!input.IsOpen()) {
        std::printf("soak: no X server with XTest; run through tests/e2e/with-display.sh\n");
        return 2;
    }
    MarkerFilter markers(input.MarkerAtom(), input.Atom("XdndPosition"));
    app.installNativeEventFilter(&markers);

    pellwick::MainScreen screen;
    screen.Main();
    screen.Menu().DivideStepIntervals(StepIntervalDivisor);
    FocusTrace trace;
    if (EnvNumber("PELLWICK_SOAK_TRACE_FOCUS", 0) != 0) {
        for (QLineEdit* box : screen.Panel().findChildren<QLineEdit*>()) box->installEventFilter(&trace);
    }

    TextSourceClient source;
    const QRect screenRect = QGuiApplication::primaryScreen()->geometry();
    if (!source.Start(QCoreApplication::applicationFilePath(), QPoint(10, screenRect.height() - 80))) {
        std::printf("soak: the text source did not start\n");
        return 2;
    }
    screen.Frame().activateWindow();
    Pump(200);

    QElapsedTimer clock;
    clock.start();
    Soak soak(screen, input, source, markers, seed);
    soak.stopAtFirst = EnvNumber("PELLWICK_SOAK_STOP", 0) != 0;
    soak.Settle();
    while (soak.events < maxEvents && (maxSeconds <= 0 || clock.elapsed() < maxSeconds * 1000)) {
        soak.Step();
        if (soak.stopAtFirst && soak.violations > 0) break;
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    std::printf("soak: seed %llu, events %lld, runs finished %d, violations %d, %.1f s; pastes %d (largest %d bytes), "
                "drops %d (accepted %d)\n",
                static_cast<unsigned long long>(seed), soak.events, soak.RunsFinished(), soak.violations, seconds,
                soak.pastes, soak.largestPaste, soak.drops, soak.dropsAccepted);
    for (const auto& [kind, count] : soak.kinds) std::printf("soak: %6d x %s\n", count, kind.c_str());
    if (soak.violations > 0)
        std::printf("soak: replay with PELLWICK_SOAK_SEED=%llu PELLWICK_SOAK_EVENTS=%lld PELLWICK_SOAK_SECONDS=0\n",
                    static_cast<unsigned long long>(seed), soak.firstViolationEvent);
    std::fflush(stdout);
    screen.Board().Timer1().stop();
    return soak.violations == 0 ? 0 : 1;
}
