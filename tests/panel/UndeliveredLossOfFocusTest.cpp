// SPDX-License-Identifier: GPL-3.0-or-later
// A box whose loss of focus never arrived is judged before any button acts.
// The focus can leave a box without the box hearing of it: another window
// becomes active and the click that comes back activates nothing (a bare X
// server), or a screen reader presses a button while the focus stays in the
// box. Whichever way the button is pressed (a click, Enter, Space, the
// accessibility Press action), the outcome is the one a real click gives with
// the focus moving normally: the same calls, beeps, stored guesses and run.
#include <QtTest>

#include <QAbstractButton>
#include <QAccessible>

#include "PanelTestSupport.h"

using namespace pellwick;

namespace {

struct Outcome {
    QStringList calls;
    QStringList guesses;
    QStringList boxes;
    QString run;  // the guesses the run started with, as its record will hold them

    bool operator==(const Outcome&) const = default;
};

char* toString(const Outcome& o) {
    return QTest::toString(QStringLiteral("calls [%1] guesses [%2] boxes [%3] run [%4]")
                               .arg(o.calls.join(", "), o.guesses.join(", "), o.boxes.join(", "), o.run));
}

const char* const GuessBoxes[] = {"GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength",
                                  "GuessBox_Intersections"};

enum class FocusLeft { ByTheClick, ByTab, ToAnotherWindow, Stayed };
enum class Press { Click, Enter, Space, AccessibleAction };

}  // namespace

Q_DECLARE_METATYPE(FocusLeft)
Q_DECLARE_METATYPE(Press)

class UndeliveredLossOfFocusTest : public QObject {
    Q_OBJECT

    // The panel shown and active, the guesses C 9 20 6 entered and in force,
    // then the text typed into the box, the calls so far forgotten.
    static bool ShownWithTextTyped(PanelFixture& f, const QString& box, const QString& text) {
        f.panel->show();
        if (!QTest::qWaitForWindowActive(f.panel.get())) return false;
        const QStringList entered = {"C", "9", "20", "6"};
        for (int i = 0; i < 4; ++i) TypeInto(f.Box(GuessBoxes[i]), entered[i]);
        TypeInto(f.Box(qPrintable(box)), text);
        f.host->calls.clear();
        return true;
    }

    // From start-up, the guesses C 9 20 6 entered and in force, then the text
    // typed into the box; the focus leaves it as told and the button is pressed.
    static Outcome Run(const QString& box, const QString& text, const QString& button, FocusLeft left, Press press) {
        PanelFixture f;
        if (!ShownWithTextTyped(f, box, text)) return {{"panel not active"}, {}, {}, {}};

        auto* target = f.Find<QAbstractButton>(qPrintable(button));
        QWidget other;
        switch (left) {
            case FocusLeft::ByTheClick:
            case FocusLeft::Stayed:
                break;
            case FocusLeft::ByTab:
                target->setFocus(Qt::TabFocusReason);
                break;
            case FocusLeft::ToAnotherWindow:
                other.setWindowTitle("another window");
                other.show();
                other.activateWindow();
                if (!QTest::qWaitForWindowActive(&other)) return {{"other window not active"}, {}, {}, {}};
                break;
        }
        QSignalSpy clicked(target, &QAbstractButton::clicked);
        switch (press) {
            case Press::Click:
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
                break;
            case Press::Enter:
                QTest::keyClick(target, Qt::Key_Return);
                break;
            case Press::Space:
                QTest::keyClick(target, Qt::Key_Space);
                break;
            case Press::AccessibleAction: {
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
                if (accessible == nullptr || accessible->actionInterface() == nullptr) return {{"no action"}, {}, {}, {}};
                accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                break;
            }
        }
        // The accessibility action clicks a moment later, as a pressed button does.
        if (!QTest::qWaitFor([&clicked] { return clicked.count() == 1; }, 10000)) return {{"never clicked"}, {}, {}, {}};

        Outcome outcome;
        outcome.calls = f.host->calls;
        for (const std::string& guess : f.state.Guesses) outcome.guesses << QString::fromStdString(guess);
        for (const char* name : GuessBoxes) outcome.boxes << f.Text(name);
        if (f.host->calls.value(0).startsWith("StartInvestigation")) {
            const auto& run = f.state.CurrentRun;
            outcome.run = QStringLiteral("%1 %2 %3 %4")
                              .arg(QString::fromStdString(run.GuessCorner.Text()))
                              .arg(run.GuessBounces)
                              .arg(run.GuessPathLength)
                              .arg(run.GuessIntersections);
        }
        return outcome;
    }

    // From start-up, the guesses C 9 20 6 in force, the text typed into the box,
    // then a click on another box; with inactive, another window has the
    // keyboard when the click comes and nothing makes the panel's window active
    // again (a bare X server, or a window manager that sent the keyboard
    // nowhere), so no button acts and no focus change is told of.
    static Outcome ClickOtherBox(const QString& box, const QString& text, const QString& clicked, bool inactive) {
        PanelFixture f;
        if (!ShownWithTextTyped(f, box, text)) return {{"panel not active"}, {}, {}, {}};

        QWidget other;
        if (inactive) {
            other.setWindowTitle("another window");
            other.show();
            other.activateWindow();
            if (!QTest::qWaitForWindowActive(&other)) return {{"other window not active"}, {}, {}, {}};
        }
        QLineEdit* target = f.Box(qPrintable(clicked));
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        if (f.panel->focusWidget() != target) return {{"the click left the focus elsewhere"}, {}, {}, {}};
        if (inactive && other.isActiveWindow() == false) return {{"the click made the panel active"}, {}, {}, {}};

        Outcome outcome;
        outcome.calls = f.host->calls;
        for (const std::string& guess : f.state.Guesses) outcome.guesses << QString::fromStdString(guess);
        for (const char* name : GuessBoxes) outcome.boxes << f.Text(name);
        return outcome;
    }

private slots:
    void judgedWhenAClickInAnInactiveWindowMovesTheFocus_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("guesses");
        QTest::newRow("corner 5 over C, the width box") << "GuessBox_Terminal" << "5" << "WidthBox"
                                                        << QStringList{"", "9", "20", "6"};
        QTest::newRow("corner A over C, the bounces box") << "GuessBox_Terminal" << "A" << "GuessBox_Bounces"
                                                          << QStringList{"A", "9", "20", "6"};
        QTest::newRow("bounces 12 over 9, the height box") << "GuessBox_Bounces" << "12" << "HeightBox"
                                                           << QStringList{"C", "12", "20", "6"};
        QTest::newRow("bounces 401, the corner box") << "GuessBox_Bounces" << "401" << "GuessBox_Terminal"
                                                     << QStringList{"C", "", "20", "6"};
        QTest::newRow("width 9 over 5, the bounces box") << "WidthBox" << "9" << "GuessBox_Bounces"
                                                         << QStringList{"", "", "", ""};
    }

    // The box left is judged before the click is handled, as a click with the
    // focus moving normally judges it: it never shows a text that is not in force.
    void judgedWhenAClickInAnInactiveWindowMovesTheFocus() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, clicked);
        QFETCH(QStringList, guesses);

        const Outcome reference = ClickOtherBox(box, text, clicked, false);
        QCOMPARE(reference.guesses, guesses);
        QCOMPARE(reference.boxes, guesses);
        QCOMPARE(ClickOtherBox(box, text, clicked, true), reference);
    }

    void judgedAsIfTheFocusHadLeft_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<FocusLeft>("left");
        QTest::addColumn<Press>("press");
        // What a real click gives with the focus moving normally.
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("guesses");
        QTest::addColumn<QString>("run");

        const QStringList started = {"StartInvestigation 5x4", "SetRunControls true"};
        struct Case {
            const char* name;
            const char* box;
            const char* text;
            const char* button;
            QStringList calls;
            QStringList guesses;
            const char* run;
        };
        const Case cases[] = {
            {"bounces 12 over 9, Go", "GuessBox_Bounces", "12", "GoButton", started, {"C", "12", "20", "6"}, "C 12 20 6"},
            {"bounces 401, Go", "GuessBox_Bounces", "401", "GoButton", {"Beep"}, {"C", "", "20", "6"}, ""},
            {"bounces 12, its step-up", "GuessBox_Bounces", "12", "GuessBox_Bounces_Increase", {}, {"C", "13", "20", "6"}, ""},
            {"path 007, its step-down", "GuessBox_PathLength", "007", "GuessBox_PathLength_Decrease", {},
             {"C", "9", "6", "6"}, ""},
            {"intersections emptied, Go", "GuessBox_Intersections", "", "GoButton", {"Beep"}, {"C", "9", "20", ""}, ""},
            {"corner E over C, Go", "GuessBox_Terminal", "E", "GoButton", {"Beep"}, {"", "9", "20", "6"}, ""},
            {"corner A over C, Go", "GuessBox_Terminal", "A", "GoButton", started, {"A", "9", "20", "6"}, "A 9 20 6"},
            {"corner E, its step-up", "GuessBox_Terminal", "E", "GuessBox_Terminal_Increase", {}, {"A", "9", "20", "6"}, ""},
            {"width 9 over 5, Go", "WidthBox", "9", "GoButton", {"LayoutAndDrawBoard 9x4", "Beep"}, {"", "", "", ""}, ""},
            {"height 25, Go", "HeightBox", "25", "GoButton", started, {"C", "9", "20", "6"}, "C 9 20 6"},
        };
        struct Way {
            const char* name;
            FocusLeft left;
            Press press;
        };
        const Way ways[] = {
            {"focus moved by the click, click", FocusLeft::ByTheClick, Press::Click},
            {"Tab to the button, Enter", FocusLeft::ByTab, Press::Enter},
            {"Tab to the button, Space", FocusLeft::ByTab, Press::Space},
            {"Tab to the button, accessible Press", FocusLeft::ByTab, Press::AccessibleAction},
            {"another window active, click", FocusLeft::ToAnotherWindow, Press::Click},
            {"another window active, Space", FocusLeft::ToAnotherWindow, Press::Space},
            {"another window active, accessible Press", FocusLeft::ToAnotherWindow, Press::AccessibleAction},
            {"focus still in the box, accessible Press", FocusLeft::Stayed, Press::AccessibleAction},
        };
        for (const Case& c : cases) {
            for (const Way& way : ways) {
                QTest::addRow("%s; %s", c.name, way.name)
                    << c.box << c.text << c.button << way.left << way.press << c.calls << c.guesses << c.run;
            }
        }
    }

    void judgedAsIfTheFocusHadLeft() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(FocusLeft, left);
        QFETCH(Press, press);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, guesses);
        QFETCH(QString, run);

        const Outcome reference = Run(box, text, button, FocusLeft::ByTheClick, Press::Click);
        QCOMPARE(reference.calls, calls);
        QCOMPARE(reference.guesses, guesses);
        QCOMPARE(reference.boxes, guesses);
        QCOMPARE(reference.run, run);
        QCOMPARE(Run(box, text, button, left, press), reference);
    }
};

QTEST_MAIN(UndeliveredLossOfFocusTest)
#include "UndeliveredLossOfFocusTest.moc"
