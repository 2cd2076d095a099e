// SPDX-License-Identifier: GPL-3.0-or-later
// Real mouse and keyboard on a real X server (run through with-display.sh).
// The offscreen platform delivers a click as one synchronous call, which hides
// the trap this guards against: a loss-of-focus rule that swallows the click
// that moved the focus. Here xdotool sends press and release through the X
// server while the panel's event loop runs, as a pupil's mouse would.
#include <QtTest>

#include <QClipboard>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>

#include "PanelTestSupport.h"
#include "XdotoolRun.h"

using namespace pellwick;

namespace {

// A window that starts a real drag of its text when pressed, the way text is
// dragged out of another program: the drag runs through the X server's
// drag-and-drop protocol while xdotool moves the pointer.
class DragSource : public QLabel {
public:
    DragSource() {
        setWindowTitle(QStringLiteral("drag source"));
        setFrameStyle(QFrame::Box);
    }
    bool finished = false;

protected:
    void mousePressEvent(QMouseEvent*) override {
        finished = false;
        auto* mime = new QMimeData;
        mime->setText(text());
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        finished = true;
    }
};

}  // namespace

class ControlPanelX11Test : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelFixture> f;

    // One xdotool command each; "type" takes the rest of its command line as
    // text, so the commands run one after another from a single shell line.
    using Commands = xdotooltest::Commands;

    QStringList At(const char* name) const {
        QWidget* widget = f->Find(name);
        if (widget == nullptr) return {"false"};
        const QPoint p = widget->mapToGlobal(widget->rect().center());
        return {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())};
    }
    Commands ClickOn(const char* name) const { return {At(name), {"click", "1"}}; }
    // Presses on the source, moves in steps onto the left end of the box (in
    // front of its text) and releases there.
    Commands DragOnto(QWidget* source, const char* name) const {
        QWidget* box = f->Find(name);
        if (box == nullptr) return {{"false"}};
        const QPoint from = source->mapToGlobal(source->rect().center());
        const QPoint to = box->mapToGlobal(QPoint(4, box->height() / 2));
        Commands commands = {{"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())},
                             {"mousedown", "1"},
                             // The press starts the drag; give a loaded machine time to
                             // take it before the pointer moves.
                             {"sleep", "0.3"}};
        for (int step = 1; step <= 8; ++step) {
            const QPoint p = from + (to - from) * step / 8;
            commands << QStringList({"sleep", "0.05"})
                     << QStringList({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
        }
        // The target must see the pointer rest over it before the release.
        commands << QStringList({"mousemove", "--sync", QString::number(to.x() + 1), QString::number(to.y())})
                 << QStringList({"sleep", "0.5"}) << QStringList({"mouseup", "1"});
        return commands;
    }
    // Replaces the box's text with the clipboard's, then leaves it with Tab.
    Commands PasteInto(const char* name) const { return ClickOn(name) + SelectAll() + Commands{{"key", "ctrl+v"}, {"key", "Tab"}}; }
    static Commands Type(const QString& text) { return {{"type", "--delay", "40", text}}; }
    static Commands SelectAll() { return {{"key", "ctrl+a"}}; }

    static void Xdo(const Commands& commands) {
        QString error;
        QVERIFY2(xdotooltest::Run(commands, &error), qPrintable(error));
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

    void droppedTextIsRefused() {
        // Once, a drop changed a box with no loss of focus: "1" on the width box
        // read 15 while 5 was in force, and Go started a 15 x 4 run on the 5 x 4
        // layout; "401" on the bounces box showed 4019 while 9 stayed stored.
        Xdo(ClickOn("GuessBox_Terminal") + Type("C") + ClickOn("GuessBox_Bounces") + Type("9") +
            ClickOn("GuessBox_PathLength") + Type("20") + ClickOn("GuessBox_Intersections") + Type("6") +
            Commands{{"key", "Tab"}});
        QTRY_COMPARE_WITH_TIMEOUT(f->Find("GoButton")->hasFocus(), true, 10000);
        f->host->calls.clear();

        DragSource source;
        source.setText("1");
        source.setGeometry(500, 100, 120, 60);
        source.show();
        QVERIFY(QTest::qWaitForWindowExposed(&source));
        Xdo(DragOnto(&source, "WidthBox"));
        QTRY_VERIFY_WITH_TIMEOUT(source.finished, 10000);
        Shot("panel-after-drop");
        QCOMPARE(f->Text("WidthBox"), QString("5"));
        QCOMPARE(f->state.BoardWidth, std::int16_t(5));

        source.setText("401");
        Xdo(DragOnto(&source, "GuessBox_Bounces"));
        QTRY_VERIFY_WITH_TIMEOUT(source.finished, 10000);
        QCOMPARE(f->Text("GuessBox_Bounces"), QString("9"));
        QCOMPARE(QString::fromStdString(f->state.Guesses[1]), QString("9"));
        QCOMPARE(f->host->calls, QStringList());

        Xdo(ClickOn("GoButton"));
        QTRY_COMPARE_WITH_TIMEOUT(f->host->calls, QStringList({"StartInvestigation 5x4", "SetRunControls true"}),
                                  10000);
        QCOMPARE(f->state.CurrentRun.GuessBounces, 9);
    }

    void pastedLongTextsAreJudgedWhole_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("calls");
        const QString zeros = QString(40000, QChar('0')) + "5";
        QTest::newRow("bounces, 40,000 zeros then 5") << "GuessBox_Bounces" << zeros << zeros << QStringList();
        QTest::newRow("bounces, 40,000 zeros then 401")
            << "GuessBox_Bounces" << QString(40000, QChar('0')) + "401" << QString() << QStringList();
        QTest::newRow("width, 2 times 10^32766 times 10^-32766")
            << "WidthBox" << "2" + QString(32766, QChar('0')) + "E-32766" << "2" << QStringList({"LayoutAndDrawBoard 2x4"});
    }

    void pastedLongTextsAreJudgedWhole() {
        // Qt used to cut a box's text at 32,767 characters, so the rule judged
        // only the first part of a paste.
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QStringList, calls);
        QApplication::clipboard()->setText(text);
        Xdo(PasteInto(qPrintable(box)));
        QTRY_COMPARE_WITH_TIMEOUT(f->Find(qPrintable(box))->hasFocus(), false, 10000);
        QCOMPARE(f->host->calls, calls);
        if (box == "WidthBox") {
            QCOMPARE(QString::number(f->state.BoardWidth), stored);
            QCOMPARE(f->Text("WidthBox"), text);  // applied as pasted
        } else {
            QCOMPARE(QString::fromStdString(f->state.Guesses[1]), stored);
            QCOMPARE(f->Text("GuessBox_Bounces"), stored);
        }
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
