// Real mouse and keyboard on a real X server (run through with-display.sh).
// The offscreen platform delivers a click as one synchronous call, which hides
// the trap this guards against: a loss-of-focus rule that swallows the click
// that moved the focus. Here xdotool sends press and release through the X
// server while the panel's event loop runs, as a pupil's mouse would.
#include <QtTest>

#include <QProcess>
#include <QProcessEnvironment>

#include "PanelTestSupport.h"

using namespace pellwick;

class ControlPanelX11Test : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelFixture> f;

    // One xdotool command each; "type" takes the rest of its command line as
    // text, so the commands run one after another from a single shell line.
    using Commands = QList<QStringList>;

    QStringList At(const char* name) const {
        QWidget* widget = f->Find(name);
        if (widget == nullptr) return {"false"};
        const QPoint p = widget->mapToGlobal(widget->rect().center());
        return {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())};
    }
    Commands ClickOn(const char* name) const { return {At(name), {"click", "1"}}; }
    static Commands Type(const QString& text) { return {{"type", "--delay", "40", text}}; }
    static Commands SelectAll() { return {{"key", "ctrl+a"}}; }

    // Runs the commands back to back while the event loop keeps running, so
    // that every event is handled as it arrives and nothing waits in between.
    static void Xdo(const Commands& commands) {
        QStringList lines;
        for (const QStringList& command : commands) {
            QStringList quoted;
            for (const QString& argument : command) quoted << "'" + argument + "'";
            lines << "xdotool " + quoted.join(' ');
        }
        QProcess shell;
        shell.start("sh", {"-ec", lines.join(" && ")});
        QVERIFY2(shell.waitForStarted(), "sh did not start");
        while (shell.state() != QProcess::NotRunning) QTest::qWait(20);
        QVERIFY2(shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0,
                 qPrintable(lines.join('\n') + "\n" + shell.readAllStandardError()));
    }

    void Shot(const char* name) {
        const QString dir = QProcessEnvironment::systemEnvironment().value("PELLWICK_PANEL_SHOTS");
        if (dir.isEmpty()) return;
        QTest::qWait(200);
        QProcess::execute("import", {"-window", "root", dir + "/" + name + ".png"});
    }

private slots:
    void initTestCase() {
        QVERIFY2(!QProcessEnvironment::systemEnvironment().value("DISPLAY").isEmpty(),
                 "run through tests/e2e/with-display.sh");
    }
    void init() {
        f = std::make_unique<PanelFixture>();
        f->panel->move(100, 100);
        f->panel->resize(f->panel->sizeHint());
        f->panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(f->panel.get()));
        f->panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->panel.get()));
    }
    void cleanup() { f.reset(); }

    void typedGuessThenItsSpinner() {
        Xdo(ClickOn("GuessBox_Bounces") + Type("5") + ClickOn("GuessBox_Bounces_Increase"));
        QTRY_COMPARE_WITH_TIMEOUT(f->Text("GuessBox_Bounces"), QString("6"), 10000);
        QCOMPARE(QString::fromStdString(f->state.Guesses[1]), QString("6"));
        QCOMPARE(f->Find("GuessBox_Bounces_Increase")->hasFocus(), true);
    }

    void typedWidthThenItsSpinner() {
        Xdo(ClickOn("WidthBox") + SelectAll() + Type("7x") + ClickOn("WidthIncrease"));
        QTRY_COMPARE_WITH_TIMEOUT(f->state.BoardWidth, std::int16_t(8), 10000);
        QCOMPARE(f->Text("WidthBox"), QString("8"));
        QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 7x4", "LayoutAndDrawBoard 8x4"}));
    }

    void typedGuessesThenGoStartsRun() {
        Xdo(ClickOn("GuessBox_Terminal") + Type("b") + ClickOn("GuessBox_Bounces") + Type("3") +
            ClickOn("GuessBox_PathLength") + Type("400") + ClickOn("GuessBox_Intersections") + Type("0"));
        Shot("panel-guesses");
        Xdo(ClickOn("GoButton"));
        QTRY_COMPARE_WITH_TIMEOUT(f->host->calls, QStringList({"StartInvestigation 5x4", "SetRunControls true"}),
                                  10000);
        QCOMPARE(QString::fromStdString(f->state.CurrentRun.GuessCorner.Text()), QString("B"));
        QCOMPARE(f->state.CurrentRun.GuessIntersections, 0);
        QCOMPARE(f->Text("CornerBox"), QString("?"));
        Shot("panel-running");
    }

    void typedWidthThenGoOnlyBeeps() {
        Xdo(ClickOn("GuessBox_Terminal") + Type("a") + ClickOn("GuessBox_Bounces") + Type("1") +
            ClickOn("GuessBox_PathLength") + Type("2") + ClickOn("GuessBox_Intersections") + Type("3"));
        Xdo(ClickOn("WidthBox") + SelectAll() + Type("9") + ClickOn("GoButton"));
        QTRY_COMPARE_WITH_TIMEOUT(f->host->beeps, 1, 10000);
        QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 9x4", "Beep"}));
        QCOMPARE(f->Find("GoButton")->isEnabled(), true);
    }

    void invalidWidthThenGoRunsOnSizeInForce() {
        Xdo(ClickOn("GuessBox_Terminal") + Type("c") + ClickOn("GuessBox_Bounces") + Type("1") +
            ClickOn("GuessBox_PathLength") + Type("2") + ClickOn("GuessBox_Intersections") + Type("3"));
        Xdo(ClickOn("WidthBox") + SelectAll() + Type("25") + ClickOn("GoButton"));
        QTRY_COMPARE_WITH_TIMEOUT(f->host->calls, QStringList({"StartInvestigation 5x4", "SetRunControls true"}),
                                  10000);
        QCOMPARE(f->Text("WidthBox"), QString("5"));
    }
};

QTEST_MAIN(ControlPanelX11Test)
#include "ControlPanelX11Test.moc"
