// The panel for a pupil on the keyboard and with a screen reader: Enter on a
// focused button, the focus across a run, and what assistive technology is
// given. Real widget events on the offscreen platform.
#include <QtTest>

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include "PanelTestSupport.h"

using namespace pellwick;

namespace {

// What a press of a button did to the panel and its host.
struct Outcome {
    QStringList calls;
    QStringList guesses;
    QStringList texts;
    int width = 0;
    int height = 0;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

const char* const Watched[] = {"WidthBox",         "HeightBox",           "GuessBox_Terminal",
                               "GuessBox_Bounces", "GuessBox_PathLength", "GuessBox_Intersections",
                               "CornerBox",        "BouncesBox",          "PathLengthBox",
                               "IntersectionsBox"};

Outcome OutcomeOf(const PanelFixture& f) {
    Outcome outcome;
    outcome.calls = f.host->calls;
    for (const std::string& guess : f.state.Guesses) outcome.guesses << QString::fromStdString(guess);
    for (const char* name : Watched) outcome.texts << f.Text(name);
    outcome.width = f.state.BoardWidth;
    outcome.height = f.state.BoardHeight;
    return outcome;
}

}  // namespace

class PanelKeyboardTest : public QObject {
    Q_OBJECT

    // A panel shown as an active window of its own, with valid guesses.
    static std::unique_ptr<PanelFixture> ReadyPanel() {
        auto f = std::make_unique<PanelFixture>();
        f->panel->show();
        if (!QTest::qWaitForWindowActive(f->panel.get())) return nullptr;
        TypeInto(f->Box("GuessBox_Terminal"), "B");
        TypeInto(f->Box("GuessBox_Bounces"), "3");
        TypeInto(f->Box("GuessBox_PathLength"), "12");
        TypeInto(f->Box("GuessBox_Intersections"), "0");
        PressKey(Qt::Key_Tab);
        f->host->calls.clear();
        return f;
    }

private slots:
    void enterPressesLikeAClick_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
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

        auto clicked = ReadyPanel();
        QVERIFY(clicked);
        Click(clicked->Find(qPrintable(button)));
        const Outcome byClick = OutcomeOf(*clicked);
        clicked.reset();

        auto pressed = ReadyPanel();
        QVERIFY(pressed);
        QWidget* target = pressed->Find(qPrintable(button));
        target->setFocus(Qt::TabFocusReason);
        QVERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const Outcome byEnter = OutcomeOf(*pressed);

        QVERIFY2(byClick.calls != QStringList() || byClick.texts != OutcomeOf(*ReadyPanel()).texts,
                 "the click itself changed nothing");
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
        QWidget* increase = f->Find("GuessBox_Bounces_Increase");
        increase->setFocus(Qt::TabFocusReason);
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(increase, &first);
        QApplication::sendEvent(increase, &repeat);
        QApplication::sendEvent(increase, &repeat);
        QCOMPARE(f->Text("GuessBox_Bounces"), QString("4"));
        QTest::keyClick(increase, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f->Text("GuessBox_Bounces"), QString("4"));
    }

    // Enter in a guess box starts nothing and changes nothing.
    void enterInGuessBoxDoesNothing() {
        auto f = ReadyPanel();
        QVERIFY(f);
        const Outcome before = OutcomeOf(*f);
        for (const char* box : {"GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength", "GuessBox_Intersections"}) {
            f->Box(box)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f->Box(box), Qt::Key_Return);
            QTest::keyClick(f->Box(box), Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY(f->Box(box)->hasFocus());
        }
        QCOMPARE(OutcomeOf(*f), before);
    }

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
        QCOMPARE(f->host->calls.value(0), QString("StartInvestigation 5x4"));
        QVERIFY(!go->isEnabled());
        QWidget* during = QApplication::focusWidget();
        QVERIFY2(during == nullptr || !during->isEnabled() || !f->panel->isAncestorOf(during) ||
                     qobject_cast<QLineEdit*>(during) == nullptr,
                 "a box holds the keyboard during the run");
        f->panel->EnableInputs();
        QCOMPARE(QApplication::focusWidget(), go);
        // And again on the next run, started with Space.
        QTest::keyClick(go, Qt::Key_Space);
        QVERIFY(!go->isEnabled());
        f->panel->EnableInputs();
        QCOMPARE(QApplication::focusWidget(), go);
    }

    // Go pressed by assistive technology while no control holds the keyboard:
    // the run remembers none, and its end gives the keyboard to none.
    void unlockWithNothingRememberedMovesNoFocus() {
        auto f = ReadyPanel();
        QVERIFY(f);
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QWidget* go = f->Find("GoButton");
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(go);
        QVERIFY(button != nullptr && button->actionInterface() != nullptr);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!go->isEnabled());
        QCOMPARE(f->host->calls.value(0), QString("StartInvestigation 5x4"));
        f->panel->EnableInputs();
        QVERIFY(go->isEnabled());
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }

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
        Click(go);
        QVERIFY(!go->isEnabled());
        QMenu menu;
        menu.addAction(QStringLiteral("Speed"));
        auto* bar = new QMenuBar(f->panel.get());
        bar->addMenu(QStringLiteral("File"));
        bar->show();
        if (popup) {
            menu.popup(f->panel->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            QCOMPARE(QApplication::activePopupWidget(), &menu);
        } else {
            bar->setFocus(Qt::MenuBarFocusReason);
            QTRY_VERIFY(bar->hasFocus());
        }
        QWidget* before = QApplication::focusWidget();
        f->panel->EnableInputs();
        QVERIFY(go->isEnabled());
        QVERIFY(!go->hasFocus());
        QCOMPARE(QApplication::focusWidget(), before);
        if (popup) QCOMPARE(QApplication::activePopupWidget(), &menu);
        menu.close();
        delete bar;
    }

    // The output labels are named after their name labels and give their
    // captions as text and, for counts, as value. (That a change is sent to a
    // screen reader is seen through AT-SPI by the end-to-end test.)
    void outputLabelsExposeTheirCaptions() {
        PanelFixture f;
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
        f.panel->ClearOutputsAndGuesses();
        QCOMPARE(bounces->textInterface()->text(0, -1), QString());
        QVERIFY(!bounces->valueInterface()->currentValue().isValid());
    }
};

QTEST_MAIN(PanelKeyboardTest)
#include "PanelKeyboardTest.moc"
