// SPDX-License-Identifier: GPL-3.0-or-later
// The panel for a pupil on the keyboard and with a screen reader: Enter on a
// focused button, the focus across a run, and what assistive technology is
// given. Real widget events on the offscreen platform.
#include <QtTest>

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "AccessibleEventSink.h"
#include "PanelTestSupport.h"

using namespace pellwick;

namespace {

// What a press of a button did to the panel and its host.
struct Outcome {
    // The host's log as FakePanelHost wrote it, in call order, with arguments spelled into the
    // text, so "StartInvestigation 5x4" and "StartInvestigation 6x4" count as different outcomes.
    QStringList calls;
    // Taken from the board state, not from the boxes, so a guess that is shown but never stored,
    // or stored but never shown, makes two outcomes differ.
    QStringList guesses;
    // One entry per name in Watched, in that order; a differing index in a failure message is an
    // index into Watched.
    QStringList texts;
    // Width and height are the board size held in the state. What the size boxes show is in texts,
    // so a size typed but not applied can be told from one applied.
    int width = 0;
    int height = 0;

    // Member by member, so a field added to Outcome joins the comparison by itself. The test of
    // Enter in a guess box compares whole outcomes; enterPressesLikeAClick goes field by field and
    // needs a line for a new one.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Six input boxes first, then the four output labels. The step buttons and Go are left out, since
// what they do shows up in these texts, in the state or in the host's log.
const char* const Watched[] = {"WidthBox",         "HeightBox",           "GuessBox_Terminal",
                               "GuessBox_Bounces", "GuessBox_PathLength", "GuessBox_Intersections",
                               "CornerBox",        "BouncesBox",          "PathLengthBox",
                               "IntersectionsBox"};

// What a screen reader is told about the four output labels while a test
// listens: text updates and value changes, one line each.
QStringList& Announced() {
    // One list for the whole program, because the sink is a plain function pointer and
    // RecordAnnouncement has no object in which to keep its lines. It outlives a test row, so a
    // listener has to empty it before use.
    static QStringList announced;
    return announced;
}

// Installed as the accessible event sink by AnnouncementListener. It turns an event into a line of
// text at once, as the event object belongs to the sender and may be gone after the call.
void RecordAnnouncement(QAccessibleEvent* event) {
    // May be null for an event that has no object; qobject_cast then yields null too, and the test
    // below returns before the name is read.
    const QObject* object = event->object();
    // Both conditions are needed. WidthBox and HeightBox end in "Box" but are edit boxes, not
    // labels; the name labels such as Label2 are labels but lack the ending. What passes is
    // CornerBox, BouncesBox, PathLengthBox and IntersectionsBox.
    if (qobject_cast<const QLabel*>(object) == nullptr || !object->objectName().endsWith(QLatin1String("Box"))) return;
    if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        // The removed and inserted texts go in through one two-argument arg call, so a percent
        // sign in the first can't be taken for a place marker of the second. The count going from
        // 0 to 20 gives "text PathLengthBox at 0: '0' -> '20'".
        Announced() << QStringLiteral("text %1 at %2: '%3' -> '%4'")
                           .arg(object->objectName())
                           .arg(update->changePosition())
                           .arg(update->textRemoved(), update->textInserted());
    } else if (event->type() == QAccessible::ValueChanged) {
        // A cleared count sends NaN, meaning no number.
        const QVariant value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
        // Validity is asked before NaN because an invalid QVariant converts to 0.0, which would
        // pass as a number. A count of 12 gives "value BouncesBox: 12", a cleared one "value
        // IntersectionsBox: none".
        Announced() << QStringLiteral("value %1: %2")
                           .arg(object->objectName(), value.isValid() && !qIsNaN(value.toDouble()) ? value.toString() : QStringLiteral("none"));
    }
}

// Listens as a screen reader would for as long as it lives.
struct AnnouncementListener {
    // The list is emptied before the sink goes in, so lines from an earlier data row can't be
    // counted in this one.
    AnnouncementListener() {
        Announced().clear();
        SetAccessibleEventSink(&RecordAnnouncement);
    }
    // Sets the sink to null instead of putting back an earlier one, so two listeners must not
    // overlap: the first to go would deafen the other.
    ~AnnouncementListener() { SetAccessibleEventSink(nullptr); }
    // A copy's destructor would take the sink away while the original was still meant to listen.
    AnnouncementListener(const AnnouncementListener&) = delete;
    AnnouncementListener& operator=(const AnnouncementListener&) = delete;
};

// Lets the data tables name an output by its object name and still reach it through the panel's
// own Show method, the way a run does not have to be played for. A name that matches none of the
// four does nothing, so a misspelt row fails at the later check on the caption.
void ShowOutput(pellwick::ControlPanel& panel, const QString& output, const QString& caption) {
    if (output == QLatin1String("CornerBox")) panel.ShowCorner(caption);
    if (output == QLatin1String("BouncesBox")) panel.ShowBounces(caption);
    if (output == QLatin1String("PathLengthBox")) panel.ShowPathLength(caption);
    if (output == QLatin1String("IntersectionsBox")) panel.ShowIntersections(caption);
}

// A snapshot by value: later presses on the panel don't alter an outcome already taken, and the
// outcome may outlive its fixture. enterPressesLikeAClick depends on that, as it destroys the
// clicked panel before it looks at the result.
Outcome OutcomeOf(const PanelFixture& f) {
    Outcome outcome;
    outcome.calls = f.host->calls;
    // The state keeps its guesses as std::string; they become QString so that a failed QCOMPARE
    // can print them.
    for (const std::string& guess : f.state.Guesses) outcome.guesses << QString::fromStdString(guess);
    for (const char* name : Watched) outcome.texts << f.Text(name);
    outcome.width = f.state.BoardWidth;
    outcome.height = f.state.BoardHeight;
    return outcome;
}

}  // namespace

// Qt Test calls a slot once for each row its _data partner adds, and QFETCH reads that row's
// columns by name and type. The tests build a new fixture for each call, so rows share no panel;
// what they do share is the application's focus and the list behind Announced().
class PanelKeyboardTest : public QObject {
    Q_OBJECT

    // A panel shown as an active window of its own, with valid guesses.
    static std::unique_ptr<PanelFixture> ReadyPanel() {
        // Kept on the heap so that it can be handed to the caller and, where a test needs two
        // panels in turn, destroyed early.
        auto f = std::make_unique<PanelFixture>();
        f->panel->show();
        // Keyboard focus counts for widgets of the active window, so without this wait hasFocus()
        // and focusWidget() would fail at random. QVERIFY can't be used in a function that returns
        // a value, so a timeout is reported as null and the caller has to check it.
        if (!QTest::qWaitForWindowActive(f->panel.get())) return nullptr;
        // These four guesses are the starting point for the expected values further down: B steps
        // to C or A, 3 to 4, 12 to 11, and 0 stepped down leaves the box empty.
        TypeInto(f->Box("GuessBox_Terminal"), "B");
        TypeInto(f->Box("GuessBox_Bounces"), "3");
        TypeInto(f->Box("GuessBox_PathLength"), "12");
        TypeInto(f->Box("GuessBox_Intersections"), "0");
        // Leaves the last box, since a guess is judged when its box loses the keyboard; otherwise
        // the fourth guess would still be pending when the test begins.
        PressKey(Qt::Key_Tab);
        // Drops what the setup caused, so that calls.value(0) is the first call made by the test's
        // own action.
        f->host->calls.clear();
        return f;
    }

private slots:
    // Thirteen buttons with two Enter keys give 26 rows. Key and modifiers travel as int because a
    // column's type must match its QFETCH exactly.
    void enterPressesLikeAClick_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Object names, not captions: the buttons called Length change the board's height.
        const char* const buttons[] = {
            "GoButton",
            "WidthIncrease",
            "WidthDecrease",
            "LengthIncrease",
            "LengthDecrease",
            "GuessBox_Terminal_Increase",
            "GuessBox_Terminal_Decrease",
            "GuessBox_Bounces_Increase",
            "GuessBox_Bounces_Decrease",
            "GuessBox_PathLength_Increase",
            "GuessBox_PathLength_Decrease",
            "GuessBox_Intersections_Increase",
            "GuessBox_Intersections_Decrease",
        };
        for (const char* button : buttons) {
            // The main Enter key is Key_Return in Qt and the keypad's is Key_Enter with
            // KeypadModifier, so code that handles one of them may miss the other.
            QTest::newRow(qPrintable(QString("%1, Enter").arg(button))) << button << int(Qt::Key_Return) << 0;
            QTest::newRow(qPrintable(QString("%1, keypad Enter").arg(button)))
                << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        }
    }

    // Enter on the focused button and a click on it leave the same panel.
    void enterPressesLikeAClick() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);

        // The click runs first on a panel of its own and sets the standard for Enter; using one
        // panel for both would make the second press start from stepped values.
        auto clicked = ReadyPanel();
        QVERIFY(clicked);
        Click(clicked->Find(qPrintable(button)));
        const Outcome byClick = OutcomeOf(*clicked);
        // Closes the first window before the second opens, so that they don't compete for being
        // the active one.
        clicked.reset();

        auto pressed = ReadyPanel();
        QVERIFY(pressed);
        QWidget* target = pressed->Find(qPrintable(button));
        // keyClick sends its events straight to the widget it is given, focused or not. Focusing
        // it first, and checking that it took, makes the press one that a pupil could really make.
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const Outcome byEnter = OutcomeOf(*pressed);

        // Guards against a button that does nothing either way, for which all the comparisons
        // below would hold. A click has to have made a host call or else changed a text against an
        // untouched panel; that extra panel is built only when the host's log is empty.
        QVERIFY2(byClick.calls != QStringList() || byClick.texts != OutcomeOf(*ReadyPanel()).texts,
                 "the click itself changed nothing");
        // Compared field by field so that a failure prints the two values that differ.
        QCOMPARE(byEnter.calls, byClick.calls);
        QCOMPARE(byEnter.guesses, byClick.guesses);
        QCOMPARE(byEnter.texts, byClick.texts);
        QCOMPARE(byEnter.width, byClick.width);
        QCOMPARE(byEnter.height, byClick.height);
    }

    // A held Enter presses once, as a held Space does, and Ctrl+Enter not at all.
    void enterRepeatAndModifiersDoNotPress() {
        auto f = ReadyPanel();
        QVERIFY(f);
        // Its box starts at 3, so one press must give 4.
        QWidget* increase = f->Find("GuessBox_Bounces_Increase");
        increase->setFocus(Qt::TabFocusReason);
        // Built by hand because the last argument, the auto-repeat flag, is what sets a held key
        // apart, and QTest::keyClick has no way to set it.
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(increase, &first);
        // Sent twice with no release in between, as a keyboard does while a key is down. If
        // repeats pressed too, the box would reach 6.
        QApplication::sendEvent(increase, &repeat);
        QApplication::sendEvent(increase, &repeat);
        QCOMPARE(f->Text("GuessBox_Bounces"), QString("4"));
        // The box must stay at 4; a handler that looked at the key and not at the modifiers would
        // make it 5.
        QTest::keyClick(increase, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f->Text("GuessBox_Bounces"), QString("4"));
    }

    // Enter in a guess box starts nothing and changes nothing.
    void enterInGuessBoxDoesNothing() {
        auto f = ReadyPanel();
        QVERIFY(f);
        // Taken after the setup cleared the host's log, so its calls are empty and the comparison
        // at the end also proves that no run was started.
        const Outcome before = OutcomeOf(*f);
        for (const char* box : {"GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength", "GuessBox_Intersections"}) {
            // Moving on to the next box also leaves the one before, so the guesses are judged
            // again on the way and have to come out unchanged.
            f->Box(box)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f->Box(box), Qt::Key_Return);
            QTest::keyClick(f->Box(box), Qt::Key_Enter, Qt::KeypadModifier);
            // Enter must not hand the keyboard on to the next control either.
            QVERIFY(f->Box(box)->hasFocus());
        }
        // QCOMPARE has no text form for an Outcome, so a failure here says that something changed
        // but not what.
        QCOMPARE(OutcomeOf(*f), before);
    }

    // Two ways to start, because a click and a key press can leave the focus in different places
    // before the inputs are locked.
    void focusReturnsWhenUnlocked_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Go clicked") << false;
        QTest::newRow("Go pressed with Enter") << true;
    }

    // Locked, no input holds the keyboard; unlocked, Go has it again.
    void focusReturnsWhenUnlocked() {
        QFETCH(bool, byEnter);
        auto f = ReadyPanel();
        QVERIFY(f);
        QWidget* go = f->Find("GoButton");
        if (byEnter) {
            go->setFocus(Qt::TabFocusReason);
            QTest::keyClick(go, Qt::Key_Return);
        } else {
            Click(go);
        }
        // value(0) gives an empty string when nothing was called, so a press that did nothing
        // fails here instead of stopping on an index out of range. The fixture's board is 5 wide
        // and 4 high.
        QCOMPARE(f->host->calls.value(0), QString("StartInvestigation 5x4"));
        // Go being disabled is the sign that the inputs are locked.
        QVERIFY(!go->isEnabled());
        // Qt may move the focus when the widget holding it is disabled, and where it goes is left
        // open here. The one thing ruled out is an enabled line edit inside the panel, where keys
        // pressed during the run would land.
        QWidget* during = QApplication::focusWidget();
        QVERIFY2(during == nullptr || !during->isEnabled() || !f->panel->isAncestorOf(during) ||
                     qobject_cast<QLineEdit*>(during) == nullptr,
                 "a box holds the keyboard during the run");
        // Called by the test itself in place of the end of a run, so nothing here waits for a ball
        // to move.
        f->panel->EnableInputs();
        // Enabling a widget doesn't give it the focus, so the panel has to have noted who held it
        // before locking and put it back.
        QCOMPARE(QApplication::focusWidget(), go);
        // And again on the next run, started with Space.
        QTest::keyClick(go, Qt::Key_Space);
        // The second run begins from a focus that was restored, not one set by a click or by the
        // test, which shows that the panel remembers afresh for each of the two runs.
        QVERIFY(!go->isEnabled());
        f->panel->EnableInputs();
        QCOMPARE(QApplication::focusWidget(), go);
    }

    // Role is an int column, filled from the QAccessible enum and cast back the same way in the
    // test.
    void controlsAreNamedAndDescribed_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // Plain ints, to fit both the row struct and the column.
        const int text = QAccessible::EditableText;
        const int button = QAccessible::PushButton;
        // The buttons named Length step the height; their tool tips keep the word.
        const struct {
            // The control's object name serves as the row's name as well, so a failure points
            // straight to the widget.
            const char* control;
            int role;
            const char* name;
            const char* description;
        } rows[] = {
            {"WidthBox", text, "Width", "Enter a board width"},
            {"WidthIncrease", button, "Increase width", "Increase width"},
            {"WidthDecrease", button, "Decrease width", "Decrease width"},
            {"HeightBox", text, "Height", "Enter a board height"},
            {"LengthIncrease", button, "Increase height", "Increase length"},
            {"LengthDecrease", button, "Decrease height", "Decrease length"},
            {"GuessBox_Terminal", text, "Guess of the terminal corner", "Enter where you think the ball will drop"},
            {"GuessBox_Bounces", text, "Guess of the bounces", "Enter how many bounces you think there will be"},
            {"GuessBox_PathLength", text, "Guess of the path length", "Enter how long the path length will be"},
            {"GuessBox_Intersections", text, "Guess of the intersections",
             "Enter how many intersections you think might occur"},
            {"GoButton", button, "Go", "Begin investigation"},
            {"GuessBox_Terminal_Increase", button, "Increase the guess of the terminal corner",
             "Increase your guess for the terminal corner"},
            {"GuessBox_Terminal_Decrease", button, "Decrease the guess of the terminal corner",
             "Decrease your guess for the terminal corner"},
            {"GuessBox_Bounces_Increase", button, "Increase the guess of the bounces",
             "Increase your guess for the number of bounces"},
            {"GuessBox_Bounces_Decrease", button, "Decrease the guess of the bounces",
             "Decrease your guess for the number of bounces"},
            {"GuessBox_PathLength_Increase", button, "Increase the guess of the path length",
             "Increase your guess for the length of path"},
            {"GuessBox_PathLength_Decrease", button, "Decrease the guess of the path length",
             "Decrease your guess for the length of path"},
            {"GuessBox_Intersections_Increase", button, "Increase the guess of the intersections",
             "Increase your guess for the number of intersections"},
            {"GuessBox_Intersections_Decrease", button, "Decrease the guess of the intersections",
             "Decrease your guess for the number of intersections"},
        };
        // Streaming a const char* into test data stores a QString, which is why the struct's C
        // strings fit the QString columns.
        for (const auto& row : rows)
            QTest::newRow(row.control) << row.control << row.role << row.name << row.description;
    }

    // Every control a pupil can reach says what it is, in words, and what it does.
    void controlsAreNamedAndDescribed() {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        PanelFixture f;
        // Qt keeps the interface in its own cache and frees it with the widget, so the test must
        // not delete it, nor use it after the fixture is gone.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.Find(qPrintable(control)));
        QVERIFY(iface != nullptr);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        // The panel's own window is a bare pane: the child window holding it
        // carries the name, which said twice was noise.
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(f.panel.get());
        QCOMPARE(panel->role(), QAccessible::Pane);
        QCOMPARE(panel->text(QAccessible::Name), QString());
        QVERIFY(!panel->state().focusable);
    }

    // Two pairs are inputs and four are outputs: an edit box and an output label must both be tied
    // to their name labels.
    void labelsNameTheirBoxes_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("control");
        QTest::newRow("Width") << "Label2" << "WidthBox";
        QTest::newRow("Height") << "Label3" << "HeightBox";
        QTest::newRow("Terminal corner") << "Label1" << "CornerBox";
        QTest::newRow("Bounces") << "Label5" << "BouncesBox";
        QTest::newRow("Path length") << "Label7" << "PathLengthBox";
        QTest::newRow("Intersections") << "Label8" << "IntersectionsBox";
    }

    // A screen reader finds the label that names a box from the box, and the
    // box from the label.
    void labelsNameTheirBoxes() {
        QFETCH(QString, label);
        QFETCH(QString, control);
        PanelFixture f;
        QAccessibleInterface* labelIface = QAccessible::queryAccessibleInterface(f.Find(qPrintable(label)));
        QAccessibleInterface* controlIface = QAccessible::queryAccessibleInterface(f.Find(qPrintable(control)));
        QVERIFY(labelIface != nullptr && controlIface != nullptr);
        // (The box's frame, titled, labels it too.)
        QList<QAccessibleInterface*> labelledBy;
        // relations() gives pairs of the other object and the kind of relation. The kind was
        // already chosen by the argument, so only the objects are kept.
        for (const auto& [other, relation] : controlIface->relations(QAccessible::Label)) labelledBy << other;
        // Contains, not equals, as the frame is in the list as well. The way back is compared
        // exactly: a label that named a second control would mislead a screen reader.
        QVERIFY(labelledBy.contains(labelIface));
        QList<QAccessibleInterface*> labels;
        for (const auto& [other, relation] : labelIface->relations(QAccessible::Labelled)) labels << other;
        QCOMPARE(labels, QList<QAccessibleInterface*>({controlIface}));
    }

    // The last column says whether the output is a number; the corner is a letter and must offer
    // no value interface.
    void outputLabelsDescribed_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("count");
        QTest::newRow("corner") << "CornerBox"
                                << "Terminal corner"
                                << "The actual pocket the ball will end up in" << false;
        QTest::newRow("bounces") << "BouncesBox"
                                 << "Bounces"
                                 << "The actual number of times the ball bounces" << true;
        QTest::newRow("path length") << "PathLengthBox"
                                     << "Path length"
                                     << "The actual length of the path taken by the ball" << true;
        QTest::newRow("intersections") << "IntersectionsBox"
                                       << "Intersections"
                                       << "The actual number of intersections that will occur" << true;
    }

    // Each output is static text named after its name label; the three counts
    // are values from 0 up in steps of 1, with no upper limit, and none while empty.
    void outputLabelsDescribed() {
        QFETCH(QString, output);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(bool, count);
        PanelFixture f;
        // Fetched once, while the output is empty, and used through all the captions below, so the
        // interface has to read the label at each call and not keep what it found first.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.Find(qPrintable(output)));
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
        QVERIFY(iface->textInterface() != nullptr);
        // Empty, it is read as "empty".
        QCOMPARE(iface->textInterface()->text(0, -1), QString("empty"));
        // Offering the value interface is how an object says that it has a number. An
        // always-present one would make a screen reader ask the corner for a count.
        QCOMPARE(iface->valueInterface() != nullptr, count);
        // A digit serves all four rows: to the corner it is just a character, to the counts it is
        // the number 7.
        ShowOutput(*f.panel, output, QStringLiteral("7"));
        // Each character has its place, so a screen reader's review reads it.
        QVERIFY(!iface->textInterface()->characterRect(0).isEmpty());
        // A round trip: the middle of the first character's rectangle has to lead back to offset
        // 0, so the two methods must agree on one set of screen coordinates.
        QCOMPARE(iface->textInterface()->offsetAtPoint(iface->textInterface()->characterRect(0).center()), 0);
        QCOMPARE(iface->text(QAccessible::Value), QString("7"));
        QCOMPARE(iface->textInterface()->text(0, -1), QString("7"));
        // The corner's row ends here, as it has no value interface to ask.
        if (!count) return;
        QAccessibleValueInterface* value = iface->valueInterface();
        QCOMPARE(value->currentValue(), QVariant(7));
        QCOMPARE(value->minimumValue(), QVariant(0));
        QCOMPARE(value->minimumStepSize(), QVariant(1));
        // An invalid QVariant stands for no limit; a number here would be read out as the top of a
        // range.
        QVERIFY(!value->maximumValue().isValid());
        // A null caption empties the output again, which must take the number away although the
        // same value object is still held.
        ShowOutput(*f.panel, output, QString());
        // No number, not 0.
        QVERIFY(qIsNaN(value->currentValue().toDouble()));
    }

    // Depth picks the label's parent in the test: 0 none, 1 the window, 2 a frame inside the
    // window. The last row also gives the window a name, so it comes closest to looking like an
    // output of the panel.
    void otherLabelsKeepQtsDescription_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("window");
        QTest::newRow("a window of its own") << 0 << "";
        QTest::newRow("in a window") << 1 << "";
        QTest::newRow("named like an output, in another window") << 2 << "Form2";
    }

    // The panel's description of its outputs is for them alone: any other label
    // of the program (a message box's, the board's) keeps what Qt gives it.
    void otherLabelsKeepQtsDescription() {
        QFETCH(int, depth);
        QFETCH(QString, window);
        PanelFixture f;  // the panel's descriptions are in place
        QWidget top;
        top.setObjectName(window);
        QFrame frame(&top);
        // Indexed by depth. The label is declared after both possible parents, so it is destroyed
        // first and unhooks itself; in the other order a parent would try to delete an object on
        // the stack.
        QWidget* parents[] = {nullptr, &top, &frame};
        QLabel label(QStringLiteral("12"), parents[depth]);
        // The same object name as one of the panel's outputs, in all three rows, so a description
        // chosen by name alone would be caught.
        label.setObjectName(QStringLiteral("BouncesBox"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(iface != nullptr);
        // Qt names a label by its own text. The panel's description would have answered "Bounces".
        QCOMPARE(iface->text(QAccessible::Name), QString("12"));
        // The panel's own BouncesBox has a value interface, so finding none shows that Qt's
        // description is the one in use.
        QVERIFY(iface->valueInterface() == nullptr);
    }

    // The rows cut "380" up. Offsets outside the text are brought back to it: start -1 with end 2
    // reads from 0 and gives "38", end 10 stops at 3 and gives "380".
    void outputTextByOffsets_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all, to the end") << 0 << -1 << "380";
        QTest::newRow("all, to the count") << 0 << 3 << "380";
        QTest::newRow("all, beyond the end") << 0 << 10 << "380";
        QTest::newRow("first character") << 0 << 1 << "3";
        QTest::newRow("middle character") << 1 << 2 << "8";
        // As an end, -1 means the end of the text; as a start, in the next row, it merely lies
        // before the first character.
        QTest::newRow("from the middle to the end") << 1 << -1 << "80";
        QTest::newRow("before the start") << -1 << 2 << "38";
        QTest::newRow("empty at the start") << 0 << 0 << "";
        QTest::newRow("empty in the middle") << 2 << 2 << "";
        QTest::newRow("empty at the end") << 3 << 3 << "";
        // An end of 0 lies before the start and must give nothing; it is not to be mixed up with
        // -1, which would give "80".
        QTest::newRow("reversed from the middle") << 1 << 0 << "";
        QTest::newRow("reversed") << 2 << 1 << "";
        QTest::newRow("beyond the end") << 5 << 6 << "";
    }

    // A screen reader reads an output by offsets: the characters from start up
    // to, not including, end; -1 as end reads to the end.
    void outputTextByOffsets() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, expected);
        PanelFixture f;
        f.panel->ShowPathLength(QStringLiteral("380"));
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(f.Find("PathLengthBox"))->textInterface();
        // The offsets in the table take three characters for granted, so that is checked first.
        QCOMPARE(text->characterCount(), 3);
        QCOMPARE(text->text(start, end), expected);
    }

    // One row asks for one offset and lists three answers: the text before it, at it and after it.
    void outputTextByBoundaries_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("after");
        // Held as ints to match the column; the test casts them back to the boundary type.
        const int character = QAccessible::CharBoundary;
        const int word = QAccessible::WordBoundary;
        const int line = QAccessible::LineBoundary;
        const int none = QAccessible::NoBoundary;
        // Each reading is "text [start, end)"; "[-1, -1)" is no text there.
        QTest::newRow("character at the start") << "380" << character << 0 << "[-1, -1)"
                                                << "3 [0, 1)"
                                                << "8 [1, 2)";
        QTest::newRow("character in the middle") << "380" << character << 1 << "3 [0, 1)"
                                                 << "8 [1, 2)"
                                                 << "0 [2, 3)";
        QTest::newRow("character at the last") << "380" << character << 2 << "8 [1, 2)"
                                               << "0 [2, 3)"
                                               << "[-1, -1)";
        // Offset 3 is the place after the last character. Nothing is at it or after it, but the 0
        // at [2, 3) is still before it.
        QTest::newRow("character at the end") << "380" << character << 3 << "0 [2, 3)"
                                              << "[-1, -1)"
                                              << "[-1, -1)";
        // One word and nothing after it; inside it, Qt reads the empty
        // stretch up to its start as the text before.
        QTest::newRow("word at the start") << "380" << word << 0 << "[-1, -1)"
                                           << "380 [0, 3)"
                                           << "[-1, -1)";
        QTest::newRow("word in the middle") << "380" << word << 1 << "[-1, 0)"
                                            << "380 [0, 3)"
                                            << "[-1, -1)";
        QTest::newRow("line") << "380" << line << 1 << "[-1, -1)"
                              << "380 [0, 3)"
                              << "[-1, -1)";
        // Without a boundary the whole text is one piece, so the middle offset still reads all of
        // "380".
        QTest::newRow("no boundary") << "380" << none << 1 << "[-1, -1)"
                                     << "380 [0, 3)"
                                     << "[-1, -1)";
        QTest::newRow("one character") << "B" << character << 0 << "[-1, -1)"
                                       << "B [0, 1)"
                                       << "[-1, -1)";
        // Nothing shown is read as the word "empty".
        QTest::newRow("empty") << "" << character << 0 << "[-1, -1)"
                               << "e [0, 1)"
                               << "m [1, 2)";
    }

    // The reading by character, word and line is the same as Qt gives for an
    // edit box holding the same text.
    void outputTextByBoundaries() {
        QFETCH(QString, caption);
        QFETCH(int, boundary);
        QFETCH(int, offset);
        QFETCH(QString, before);
        QFETCH(QString, at);
        QFETCH(QString, after);
        PanelFixture f;
        // The corner takes all the rows, as its captions may be letters, digits or nothing.
        f.panel->ShowCorner(caption);
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(f.Find("CornerBox"))->textInterface();
        // Read as the box reads it: "empty" when it shows nothing.
        QLineEdit edit(caption.isEmpty() ? QStringLiteral("empty") : caption);
        edit.setReadOnly(true);
        // Qt's own reading of the same text, asked the same questions as the label.
        QAccessibleTextInterface* reference = QAccessible::queryAccessibleInterface(&edit)->textInterface();
        using Reading = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
        // Takes the method as a member pointer, so that the three readings from two sources go
        // through the same code and print in the same form.
        auto read = [&](QAccessibleTextInterface* from, Reading reading) {
            // Both start at -2, which no expected reading contains. A method that forgets to set
            // them shows as "[-2, -2)" and can't pass for the -1 that means no text.
            int start = -2;
            int end = -2;
            const QString found = (from->*reading)(offset, QAccessible::TextBoundaryType(boundary), &start, &end);
            // Trimming removes the blank left in front when nothing was found, so that reading is
            // "[-1, -1)", while a found character reads "8 [1, 2)".
            return QStringLiteral("%1 [%2, %3)").arg(found).arg(start).arg(end).trimmed();
        };
        QCOMPARE(read(text, &QAccessibleTextInterface::textBeforeOffset), before);
        QCOMPARE(read(text, &QAccessibleTextInterface::textAtOffset), at);
        QCOMPARE(read(text, &QAccessibleTextInterface::textAfterOffset), after);
        // The reference is held to the table too, not just to the label. If Qt itself reads
        // differently one day, these lines fail and show that the table, not the label, has to be
        // looked at.
        QCOMPARE(read(reference, &QAccessibleTextInterface::textBeforeOffset), before);
        QCOMPARE(read(reference, &QAccessibleTextInterface::textAtOffset), at);
        QCOMPARE(read(reference, &QAccessibleTextInterface::textAfterOffset), after);
    }

    // An output's text is read, never edited: no selection, the caret at the
    // start, each character in its own box inside the label, one run of
    // attributes over all of it.
    void outputTextIsReadOnly() {
        PanelFixture f;
        f.panel->ShowPathLength(QStringLiteral("380"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.Find("PathLengthBox"));
        QAccessibleTextInterface* text = iface->textInterface();
        QCOMPARE(text->selectionCount(), 0);
        // Again -2, so that the 0 and 0 expected below must have been written by the call.
        int start = -2;
        int end = -2;
        text->selection(0, &start, &end);
        // There is no selection, so asking for the first one gives an empty range at the start.
        QCOMPARE(QPair(start, end), QPair(0, 0));
        QCOMPARE(text->cursorPosition(), 0);
        // The 8 of "380", which has a neighbour on both sides.
        const QRect middle = text->characterRect(1);
        QVERIFY(!middle.isEmpty());
        // Strictly left to right with no shared column, so a point can belong to one character at
        // most.
        QVERIFY(text->characterRect(0).right() < middle.left() && middle.right() < text->characterRect(2).left());
        QCOMPARE(text->offsetAtPoint(middle.center()), 1);
        // The label's own corner is off the text and must give -1; answering with the nearest
        // character would make a screen reader's review read what isn't under the pointer.
        QCOMPARE(text->offsetAtPoint(iface->rect().topLeft()), -1);
        // Offset 3 is the count, one past the last character, and has no place on the screen.
        QVERIFY(text->characterRect(3).isEmpty());
        // The returned attributes are ignored here; what matters is that asking in the middle
        // reports the run [0, 3), the whole text.
        text->attributes(1, &start, &end);
        QCOMPARE(QPair(start, end), QPair(0, 3));
        // Asking for a selection or a caret move changes nothing.
        text->setSelection(0, 0, 2);
        text->addSelection(0, 1);
        text->setCursorPosition(2);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(text->cursorPosition(), 0);
        // Checked last, as a request to select or move the caret must not have touched the caption
        // either.
        QCOMPARE(text->text(0, -1), QString("380"));
    }

    // The last column is the full list in order: the text update first, then, for a count, the
    // value. An extra line or a swapped pair fails as surely as a missing one.
    void outputChangesAreAnnounced_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("a count appears") << "BouncesBox"
                                         << ""
                                         << "12"
                                         << QStringList({"text BouncesBox at 0: 'empty' -> '12'", "value BouncesBox: 12"});
        // The change from 0 to 20 could be told as a 2 put in front. It is told as the whole text
        // replaced from position 0, so the listener hears the number and not one digit.
        QTest::newRow("a count changes") << "PathLengthBox"
                                         << "0"
                                         << "20"
                                         << QStringList({"text PathLengthBox at 0: '0' -> '20'",
                                                         "value PathLengthBox: 20"});
        // The cleared text is announced by the word "empty", the same that reading the output
        // gives, and the value goes to none, not to 0.
        QTest::newRow("a count is cleared") << "IntersectionsBox"
                                            << "6"
                                            << ""
                                            << QStringList({"text IntersectionsBox at 0: '6' -> 'empty'",
                                                            "value IntersectionsBox: none"});
        QTest::newRow("the corner changes") << "CornerBox"
                                            << "?"
                                            << "B" << QStringList({"text CornerBox at 0: '?' -> 'B'"});
        // An empty list: setting the caption it already has must stay silent.
        QTest::newRow("a count shown again") << "BouncesBox"
                                             << "9"
                                             << "9" << QStringList();
        QTest::newRow("the corner shown again") << "CornerBox"
                                                << "?"
                                                << "?" << QStringList();
    }

    // A changed output is announced once, as its whole text replaced and, for
    // a count, its new value; an output shown again unchanged is not.
    void outputChangesAreAnnounced() {
        QFETCH(QString, output);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, announced);
        PanelFixture f;
        // Shown before the listener exists, so that reaching the starting caption isn't recorded.
        ShowOutput(*f.panel, output, from);
        // Declared after the fixture and so destroyed before it, which keeps the panel's own
        // teardown out of the list.
        AnnouncementListener listener;
        ShowOutput(*f.panel, output, to);
        QCOMPARE(Announced(), announced);
    }

    // Go pressed by assistive technology while no control holds the keyboard:
    // the run remembers none, and its end gives the keyboard to none.
    void unlockWithNothingRememberedMovesNoFocus() {
        auto f = ReadyPanel();
        QVERIFY(f);
        // The Tab in ReadyPanel left the keyboard on some control, which the run would otherwise
        // remember.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QWidget* go = f->Find("GoButton");
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(go);
        QVERIFY(button != nullptr && button->actionInterface() != nullptr);
        // Presses Go through the accessibility interface, with no mouse or key event that could
        // bring the focus to the button first.
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press need not be finished when doAction returns, so this lets events run until Go
        // is locked. A plain QVERIFY could look too soon.
        QTRY_VERIFY(!go->isEnabled());
        QCOMPARE(f->host->calls.value(0), QString("StartInvestigation 5x4"));
        f->panel->EnableInputs();
        QVERIFY(go->isEnabled());
        // No control held the keyboard at the start, so giving it to Go here would be a focus the
        // user never asked for.
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }

    // An open menu is a popup, while a menu bar can hold the keyboard with no popup open, so the
    // unlocking has to notice both.
    void unlockLeavesAMenuAlone_data() {
        QTest::addColumn<bool>("popup");
        QTest::newRow("menu open") << true;
        QTest::newRow("menu bar holding the keyboard") << false;
    }

    // A run ending while the pupil is in a menu leaves the keyboard there:
    // taking it would close the menu under their hands.
    void unlockLeavesAMenuAlone() {
        QFETCH(bool, popup);
        auto f = ReadyPanel();
        QVERIFY(f);
        QWidget* go = f->Find("GoButton");
        // Started before a menu comes up, so the panel has a control to go back to and must choose
        // not to.
        Click(go);
        QVERIFY(!go->isEnabled());
        QMenu menu;
        menu.addAction(QStringLiteral("Speed"));
        // A child of the panel: if a check fails and the test returns early, the panel deletes it.
        auto* bar = new QMenuBar(f->panel.get());
        bar->addMenu(QStringLiteral("File"));
        bar->show();
        if (popup) {
            // popup() returns at once, whereas exec() would wait for a choice and never reach the
            // unlocking.
            menu.popup(f->panel->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            QCOMPARE(QApplication::activePopupWidget(), &menu);
        } else {
            bar->setFocus(Qt::MenuBarFocusReason);
            QTRY_VERIFY(bar->hasFocus());
        }
        // Taken once the menu is in place; whichever widget this is, the unlocking must leave it
        // as it was.
        QWidget* before = QApplication::focusWidget();
        f->panel->EnableInputs();
        QVERIFY(go->isEnabled());
        QVERIFY(!go->hasFocus());
        QCOMPARE(QApplication::focusWidget(), before);
        // The focus widget alone doesn't prove that the menu is still open, so the popup is asked
        // for as well.
        if (popup) QCOMPARE(QApplication::activePopupWidget(), &menu);
        menu.close();
        // Deleted while the panel still exists, so it is taken out of the panel's children and not
        // freed a second time.
        delete bar;
    }

    // What the panel's notification says now, empty while it is hidden.
    static QString Notice(const PanelFixture& f) {
        // Looks at the last accessible child of the panel, so the notification has to stay the
        // last one. A child added after it would make this read as empty whatever was told.
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(f.panel.get());
        QAccessibleInterface* last = panel->child(panel->childCount() - 1);
        // Three cases come back as empty: no child, a last child of another role, and a
        // notification that is hidden.
        if (last == nullptr || last->role() != QAccessible::Notification || last->state().invisible) return {};
        return last->text(QAccessible::Name);
    }

    // A step button's press is followed by the stepped box's new value, told
    // as a notification (a screen reader speaks one as it appears).
    void stepButtonsSayTheNewValue_data() {
        // The notices follow from the 5 by 4 board and the guesses B, 3, 12 and 0 of ReadyPanel:
        // width 5 goes to 6 or 4, height 4 to 5 or 3, path length 12 down to 11.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("notice");
        QTest::newRow("width up") << "WidthIncrease" << "Width 6";
        QTest::newRow("width down") << "WidthDecrease" << "Width 4";
        QTest::newRow("height up") << "LengthIncrease" << "Height 5";
        QTest::newRow("height down") << "LengthDecrease" << "Height 3";
        QTest::newRow("corner up") << "GuessBox_Terminal_Increase" << "Corner guess C";
        QTest::newRow("corner down") << "GuessBox_Terminal_Decrease" << "Corner guess A";
        QTest::newRow("bounces up") << "GuessBox_Bounces_Increase" << "Bounces guess 4";
        QTest::newRow("path down") << "GuessBox_PathLength_Decrease" << "Path length guess 11";
        // Below 0 there is no count, so the step empties the box, and the notice says so in a word
        // instead of ending after the name.
        QTest::newRow("intersections down, none below 0") << "GuessBox_Intersections_Decrease"
                                                          << "Intersections guess empty";
    }

    void stepButtonsSayTheNewValue() {
        QFETCH(QString, button);
        QFETCH(QString, notice);
        auto f = ReadyPanel();
        QVERIFY(f != nullptr);
        // Typing valid guesses and leaving their boxes must have told nothing, or the notice below
        // might not come from the button.
        QCOMPARE(Notice(*f), QString());
        Click(f->Find(qPrintable(button)));
        QCOMPARE(Notice(*f), notice);
    }

    // A guess that its box refuses as it is left is told; a guess emptied by a
    // board size applied is not.
    void refusedGuessIsTold() {
        auto f = ReadyPanel();
        QVERIFY(f != nullptr);
        // Not a corner the box accepts. It is refused when Tab leaves the box, and the notice
        // repeats the typed text, which by then is gone from the box.
        TypeInto(f->Box("GuessBox_Terminal"), "X");
        PressKey(Qt::Key_Tab);
        QCOMPARE(f->Text("GuessBox_Terminal"), QString());
        QCOMPARE(Notice(*f), QString("Corner guess X refused, now empty"));
        TypeInto(f->Box("GuessBox_Bounces"), "abc");
        // This time the box is left by a click on Go instead of Tab; the new refusal takes the
        // place of the one about X.
        Click(f->Find("GoButton"));
        QCOMPARE(Notice(*f), QString("Bounces guess abc refused, now empty"));
        // A valid corner again, so that the box has something to lose when the new width is
        // applied.
        TypeInto(f->Box("GuessBox_Terminal"), "B");
        TypeInto(f->Box("WidthBox"), "7");
        PressKey(Qt::Key_Return);
        // Shows that the size did empty the guess. Without this line the unchanged notice below
        // would prove nothing.
        QCOMPARE(f->Text("GuessBox_Terminal"), QString());
        // Still the notice from before: a guess emptied by the board size adds none of its own.
        QCOMPARE(Notice(*f), QString("Bounces guess abc refused, now empty"));
    }

    // The output labels are named after their name labels and give their
    // captions as text and, for counts, as value.
    void outputLabelsExposeTheirCaptions() {
        PanelFixture f;
        // Fetched before the caption is set and read again after the outputs are cleared, so one
        // interface has to follow the label through both changes.
        QAccessibleInterface* bounces = QAccessible::queryAccessibleInterface(f.Find("BouncesBox"));
        f.panel->ShowBounces(QStringLiteral("12"));
        QVERIFY(bounces != nullptr);
        QCOMPARE(bounces->text(QAccessible::Name), QString("Bounces"));
        QCOMPARE(bounces->textInterface()->text(0, -1), QString("12"));
        QCOMPARE(bounces->valueInterface()->currentValue().toInt(), 12);
        QVERIFY(!bounces->state().focusable);
        QAccessibleInterface* corner = QAccessible::queryAccessibleInterface(f.Find("CornerBox"));
        QCOMPARE(corner->text(QAccessible::Name), QString("Terminal corner"));
        QVERIFY(corner->valueInterface() == nullptr);
        // Clearing goes through a different panel method from the one that showed the caption, and
        // the accessible text and number have to follow it too.
        f.panel->ClearOutputsAndGuesses();
        QCOMPARE(bounces->textInterface()->text(0, -1), QString("empty"));
        QVERIFY(qIsNaN(bounces->valueInterface()->currentValue().toDouble()));
    }
};

// Makes the main function with a QApplication, which widgets need. The moc file comes after it
// because a Q_OBJECT class declared in a .cpp has its generated code included there, after the
// class is known.
QTEST_MAIN(PanelKeyboardTest)
#include "PanelKeyboardTest.moc"
