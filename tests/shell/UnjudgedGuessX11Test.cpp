// SPDX-License-Identifier: GPL-3.0-or-later
// A guess typed, then the results table opened, then a real click on Go or a
// step button, on a bare X server (run through with-display.sh with
// PELLWICK_WINDOW_MANAGER=none): nothing activates the main frame again, so the
// box never hears that it lost the focus. The press still judges it first, so
// the run, the beeps and the stored guesses are those of a click with the focus
// moving normally.
#include <QtTest>

#include <QAbstractButton>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>

#include "ControlPanel.h"
#include "MainFrame.h"
#include "MainScreen.h"
#include "ResultsTable.h"
#include "XdotoolRun.h"

using namespace pellwick;

namespace {

using Commands = xdotooltest::Commands;

// Hands back whether the commands ran; the tests print the error text when they did not.
bool Xdo(const Commands& commands, QString* error) { return xdotooltest::Run(commands, error); }

}  // namespace

// Each row starts from a new screen with the guesses C, 9, 20 and 6 stored. It types one different
// guess, may open the table, then clicks a button and checks the stored guesses, the beeps and the
// run. Keys and clicks come through the X server, so their effects are waited for.
class UnjudgedGuessX11Test : public QObject {
    Q_OBJECT

    std::unique_ptr<MainScreen> screen_;
    int beeps_ = 0;

    QWidget* Find(const QString& name) const { return screen_->Panel().findChild<QWidget*>(name); }
    // The position is worked out when the list is built, not when it is run, so the frame must
    // already be shown where it will stay. A missing widget gives the lone command "false" instead
    // of a null pointer being used.
    Commands ClickOn(const QString& name) const {
        QWidget* widget = Find(name);
        if (widget == nullptr) return {{"false"}};
        const QPoint p = widget->mapToGlobal(widget->rect().center());
        return {{"mousemove", QString::number(p.x()), QString::number(p.y())}, {"click", "1"}};
    }
    Commands TypeInto(const QString& name, const QString& text) const {
        // Selecting all and erasing first keeps the new text from joining what the box already
        // holds.
        return ClickOn(name) + Commands{{"key", "ctrl+a"}, {"key", "BackSpace"}, {"type", "--delay", "40", text}};
    }
    QStringList Guesses() const {
        QStringList guesses;
        for (const std::string& guess : screen_->State().Guesses) guesses << QString::fromStdString(guess);
        return guesses;
    }

private slots:
    void initTestCase() {
        QVERIFY2(!QProcessEnvironment::systemEnvironment().value("DISPLAY").isEmpty(),
                 "run through tests/e2e/with-display.sh");
    }
    void init() {
        beeps_ = 0;
        // The callback holds this, and cleanup destroys the screen before the test object goes.
        screen_ = std::make_unique<MainScreen>([this] { ++beeps_; });
        screen_->Main();
        QVERIFY(QTest::qWaitForWindowExposed(&screen_->Frame()));
        // Typed keys go to the window that has the keyboard, so the frame must be active before
        // the first of them.
        screen_->Frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen_->Frame(), 20000));
        QString error;
        // The last click, back on the first box, takes the focus from the Intersections box, so
        // that its 6 is stored like the other three.
        QVERIFY2(Xdo(TypeInto("GuessBox_Terminal", "C") + TypeInto("GuessBox_Bounces", "9") +
                         TypeInto("GuessBox_PathLength", "20") + TypeInto("GuessBox_Intersections", "6") +
                         ClickOn("GuessBox_Terminal"),
                     &error),
                 qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(Guesses(), QStringList({"C", "9", "20", "6"}), 20000);
    }
    void cleanup() { screen_.reset(); }

    // Every case appears twice with the same expected values, once with the focus moving normally
    // and once with the table opened, as the way there must make no difference.
    void judgedBeforeThePress_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tableOpened");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("guesses");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<int>("runBounces");  // -1: no run
        QTest::addColumn<QString>("runCorner");
        for (bool table : {false, true}) {
            const char* way = table ? "table opened between" : "focus moving normally";
            QTest::addRow("bounces 12, Go; %s", way)
                << "GuessBox_Bounces" << "12" << table << "GoButton" << QStringList({"C", "12", "20", "6"}) << 0 << 12
                << "C";
            // E is refused: the stored guess becomes empty, one beep sounds and no run starts.
            QTest::addRow("corner E, Go; %s", way)
                << "GuessBox_Terminal" << "E" << table << "GoButton" << QStringList({"", "9", "20", "6"}) << 1 << -1
                << "";
            // The step must start from the 12 just typed and give 13; from the stored 9 it would
            // give 10.
            QTest::addRow("bounces 12, its step-up; %s", way)
                << "GuessBox_Bounces" << "12" << table << "GuessBox_Bounces_Increase"
                << QStringList({"C", "13", "20", "6"}) << 0 << -1 << "";
        }
    }
    void judgedBeforeThePress() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, tableOpened);
        QFETCH(QString, button);
        QFETCH(QStringList, guesses);
        QFETCH(int, beeps);
        QFETCH(int, runBounces);
        QFETCH(QString, runCorner);

        QString error;
        QVERIFY2(Xdo(TypeInto(box, text), &error), qPrintable(error));
        // Waits for the text only. Whether the guess is stored yet is left open, since that is
        // what the press has to settle.
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<QLineEdit*>(Find(box))->text(), text, 20000);
        if (tableOpened) {
            // What Options > Table of data... does; the table takes the keyboard.
            screen_->TableOfData();
            QVERIFY(screen_->Table() != nullptr);
            QVERIFY(QTest::qWaitForWindowActive(screen_->Table(), 20000));
        }
        QWidget* pressed = Find(button);
        bool clicked = false;
        connect(static_cast<QAbstractButton*>(pressed), &QAbstractButton::clicked, this, [&clicked] { clicked = true; });
        QVERIFY2(Xdo(ClickOn(button), &error), qPrintable(error));
        // The click reaches the program through its event loop, so nothing is compared until it
        // has been seen.
        QTRY_VERIFY_WITH_TIMEOUT(clicked, 20000);

        QCOMPARE(Guesses(), guesses);
        // The rows use just two boxes, Terminal at index 0 and Bounces at index 1. The box must
        // show what was stored, so after the refused E it is empty.
        QCOMPARE(static_cast<QLineEdit*>(Find(box))->text(), guesses[box == "GuessBox_Terminal" ? 0 : 1]);
        QCOMPARE(beeps_, beeps);
        // A disabled Go button is taken as the sign of a run in progress; -1 in the row means that
        // none may have started.
        const bool running = !Find("GoButton")->isEnabled();
        QCOMPARE(running, runBounces >= 0);
        if (running) {
            // The run keeps guesses of its own, and these too must be the newly typed 12, not the
            // earlier 9.
            QCOMPARE(screen_->State().CurrentRun.GuessBounces, runBounces);
            QCOMPARE(QString::fromStdString(screen_->State().CurrentRun.GuessCorner.Text()), runCorner);
        }
    }
};

QTEST_MAIN(UnjudgedGuessX11Test)
#include "UnjudgedGuessX11Test.moc"
