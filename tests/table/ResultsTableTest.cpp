// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAccessible>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "BoardState.h"
#include "InvestigationLog.h"
#include "PagePrinter.h"
#include "PrintJob.h"
#include "ResultsTable.h"
#include "SpokenNotice.h"
#include "TableTestSupport.h"
#include "Twips.h"

using pellwick::InvestigationLog;
using pellwick::InvestigationRecord;
using pellwick::ResultsTable;
using pellwick::TableArray;

namespace {

// A record whose ten fields all differ from each other and from every other
// run's, so a field shown in the wrong row or a run in the wrong column shows.
InvestigationRecord NumberedRun(int n) {
    // The offsets of a hundred keep the numeric fields apart for the small n used here. Run 13,
    // for example, has width 14, height 53, corner B, path 113, bounces 213 and intersections 313,
    // then guesses C, 413, 513 and 613.
    InvestigationRecord r;
    // The width wraps to stay within 1 to 20: run 19 gives 20 and run 20 gives 1. Ten consecutive
    // runs, the number the table can show, still have ten different widths.
    r.Width = static_cast<std::int16_t>(n % 20 + 1);
    r.Height = static_cast<std::int16_t>(40 + n);
    // Corners repeat after four runs, so they tell neighbouring columns apart but not distant
    // ones; the numbers do that.
    r.Corner = std::string(1, "ABCD"[n % 4]);
    r.PathLength = static_cast<std::int16_t>(100 + n);
    r.Bounces = static_cast<std::int16_t>(200 + n);
    r.Intersections = static_cast<std::int16_t>(300 + n);
    // The letters run backwards so that a run's guessed corner never equals its real one: n % 4 of
    // 0 gives A and D, 1 gives B and C, 2 gives C and B, 3 gives D and A.
    r.GuessCorner = std::string(1, "DCBA"[n % 4]);
    r.GuessPathLength = static_cast<std::int16_t>(400 + n);
    r.GuessBounces = static_cast<std::int16_t>(500 + n);
    r.GuessIntersections = static_cast<std::int16_t>(600 + n);
    return r;
}

// Texts of one run in the order of the TableArray values, because CheckColumn uses the same number
// as array and as list index. Bounces come before path length here, the reverse of the order in
// which NumberedRun fills them. A new array or a changed order in the enum must be matched in this
// list.
QStringList Captions(const InvestigationRecord& r) {
    return {QString::number(r.Width),          QString::number(r.Height),
            QString::fromStdString(r.Corner.Text()), QString::number(r.Bounces),
            QString::number(r.PathLength),     QString::number(r.Intersections),
            QString::fromStdString(r.GuessCorner.Text()), QString::number(r.GuessBounces),
            QString::number(r.GuessPathLength), QString::number(r.GuessIntersections)};
}

// Compares column `column` with run n, cell by cell, naming the cell that differs.
void CheckColumn(const ResultsTable& table, int column, const InvestigationRecord& expected) {
    const QStringList captions = Captions(expected);
    for (int a = 0; a < pellwick::TableArrayCount; ++a) {
        const QLabel* cell = table.Cell(static_cast<TableArray>(a), column);
        // isVisibleTo asks whether the cell would show if the table did, so this also works on a
        // table that Ok or a close has hidden. A plain isVisible would be false for all cells
        // then.
        QVERIFY2(cell->isVisibleTo(&table), qPrintable(cell->objectName() + " hidden"));
        // A failed check returns from this helper only, not from the test that called it. Callers
        // that loop over columns therefore ask QTest::currentTestFailed and stop themselves.
        QCOMPARE(cell->text(), captions[a]);
    }
}

// The counterpart of CheckColumn for a column without a run. It looks at visibility alone, so text
// left in a hidden cell does not matter.
void CheckColumnHidden(const ResultsTable& table, int column) {
    for (int a = 0; a < pellwick::TableArrayCount; ++a) {
        const QLabel* cell = table.Cell(static_cast<TableArray>(a), column);
        QVERIFY2(!cell->isVisibleTo(&table), qPrintable(cell->objectName() + " visible"));
    }
}

// Finds a button by object name, not by caption, and gives null when the table has no such child.
// The callers use the result unchecked, so a renamed button crashes the test instead of failing
// it.
QPushButton* Button(const ResultsTable& table, const char* name) {
    return table.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The next widget after `from` in the focus chain that Tab stops at.
QWidget* NextTabStop(QWidget* from) {
    // The focus chain is a ring that also passes through the window, labels and frames, so those
    // without the Tab policy bit are skipped. Coming back to the start ends the walk.
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0) return w;
    }
    // Reached when no other widget in the ring accepts Tab, so a lone tab stop gives null and not
    // itself.
    return nullptr;
}

// Stands in for the printer: counts the pages asked for, lets a test look at
// the window while it is drawn, and either hands nothing over or gives a job
// the test then ends as it likes.
class FakePagePrinter : public pellwick::PagePrinter {
public:
    // Records the call first, then runs the hook, then decides the outcome. The hook has to run
    // before the return because the table puts its buttons back once Print has returned.
    pellwick::PrintJob* Print(const QWidget& window, const QRect& area, QObject* owner) override {
        ++prints;
        printedArea = area;
        if (whilePrinting) whilePrinting(window);
        // Null is the answer for a page that could not be handed over, and it is the default here.
        // A test that wants a running job must set handOver before it prints.
        if (!handOver) return nullptr;
        // The job belongs to the owner the table passes in, not to the fake. Nothing ends it by
        // itself: a test emits Printed or Failed on it.
        job = new pellwick::PrintJob(owner);
        return job;
    }

    bool handOver = false;
    int prints = 0;
    QRect printedArea;
    std::function<void(const QWidget&)> whilePrinting;
    // A guarded pointer, since the owner may delete the job while the fake still exists; it then
    // reads as null instead of dangling. It names the latest job only.
    QPointer<pellwick::PrintJob> job;
};

// Makes `table` print on a fake and gives the fake.
FakePagePrinter* PrintOnFake(ResultsTable& table) {
    // The table asks for its printer on the first print, once.
    auto fake = std::make_shared<std::unique_ptr<FakePagePrinter>>(std::make_unique<FakePagePrinter>());
    // Taken before the factory can move the fake out. The raw pointer owns nothing and stays good
    // only while the factory or the table keeps the fake, so a test should stop using it after
    // installing another one.
    FakePagePrinter* raw = fake->get();
    // The factory can deliver once: a second call would find the inner pointer already moved out
    // and return null. A table that asked for a new printer at each print would therefore fail the
    // tests that print twice.
    table.SetPagePrinterFactory([fake] { return std::unique_ptr<pellwick::PagePrinter>(std::move(*fake)); });
    return raw;
}

// Counts visible boxes only, because an answered box is hidden first and deleted later by the
// event loop. Without the visibility check such a leftover would still count.
int FailureBoxes(const ResultsTable& table) {
    int count = 0;
    for (const QMessageBox* box : table.findChildren<QMessageBox*>(QStringLiteral("PrintFailure"))) {
        if (box->isVisible()) ++count;
    }
    return count;
}

}  // namespace

class ResultsTableTest : public QObject {
    Q_OBJECT

private slots:
    void fillsColumnsOldestFirst_data();
    void fillsColumnsOldestFirst();
    void isASnapshotUntilFilledAgain();
    void showsRealRunsInFull();
    void refillsTheOneWindowInPlace();
    void okAndWindowCloseHideAndKeepEverything();
    void quittingIsNotRefusedByTheTable();
    void columnVisibilityLeavesHeadersAlone();

    void windowIsACaptionedTopLevelWithoutSystemMenu();
    void controlsStandWhereTheTwipsSay_data();
    void controlsStandWhereTheTwipsSay();
    void everyCaptionFitsAtTheClassicFace();
    void okHasTheFocusAndNoButtonIsDefault();
    void enterPressesTheFocusedButton();
    void coloursHoldUnderAnyDesktopPalette_data();
    void coloursHoldUnderAnyDesktopPalette();

    void confirmationBoxAsTheUserSeesIt();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void okPrintsWithoutTheButtons();
    void theButtonsComeBackOnceThePageIsHandedOver_data();
    void theButtonsComeBackOnceThePageIsHandedOver();
    void failureBoxAsTheUserSeesIt();
    void aJobTellsItsEndOnce_data();
    void aJobTellsItsEndOnce();
    void noPrinterReachableShowsTheFailure();
    void aSecondClickAsksOnlyOnce();
};

void ResultsTableTest::fillsColumnsOldestFirst_data() {
    QTest::addColumn<int>("runs");
    // The row sizes surround the limit of ten columns: none, a partly filled table, exactly full,
    // and one, two and thirteen runs too many.
    QTest::newRow("empty log: headers only") << 0;
    QTest::newRow("one run") << 1;
    QTest::newRow("three runs") << 3;
    QTest::newRow("ten runs: all columns") << 10;
    QTest::newRow("eleven runs: the second first") << 11;
    QTest::newRow("twelve runs: the third first") << 12;
    QTest::newRow("twenty-three runs") << 23;
}

void ResultsTableTest::fillsColumnsOldestFirst() {
    QFETCH(int, runs);
    InvestigationLog log;
    for (int n = 1; n <= runs; ++n) log.Append(NumberedRun(n));
    ResultsTable table(log);
    table.ShowResultsTable();

    // With 12 runs, shown is 10 and first is 3, so the columns hold runs 3 to 12; with 23 runs
    // they hold 14 to 23. With 3 runs, first is 1 and three columns fill. An empty log gives shown
    // 0, and the loop over filled columns does not run.
    const int shown = std::min(runs, 10);
    const int first = runs - shown + 1;
    for (int column = 0; column < shown; ++column) {
        CheckColumn(table, column, NumberedRun(first + column));
        // Stops at the first wrong column. Without this the loop would go on and report a failure
        // for each later column too, as a shifted table gets all of them wrong.
        if (QTest::currentTestFailed()) return;
    }
    for (int column = shown; column < 10; ++column) {
        CheckColumnHidden(table, column);
        if (QTest::currentTestFailed()) return;
    }
    // The headers number the columns from 1 to 10 and not the runs: with 23 runs the first column
    // still says 1 above run 14. They also stay visible over empty columns.
    for (int column = 0; column < 10; ++column) {
        QVERIFY(table.Header(column)->isVisible());
        QCOMPARE(table.Header(column)->text(), QString::number(column + 1));
    }
}

void ResultsTableTest::isASnapshotUntilFilledAgain() {
    InvestigationLog log;
    for (int n = 1; n <= 12; ++n) log.Append(NumberedRun(n));
    ResultsTable table(log);
    table.ShowResultsTable();
    CheckColumn(table, 0, NumberedRun(3));

    // The thirteenth run finishes while the window is open.
    log.Append(NumberedRun(13));
    // The log now holds 13 runs, but the open table still shows 3 to 12. Both ends are checked,
    // since a live update would shift the first column as well as the last.
    CheckColumn(table, 0, NumberedRun(3));
    CheckColumn(table, 9, NumberedRun(12));

    // Showing again reads the log afresh even though the window is already open, which moves the
    // range on by one to runs 4 to 13.
    table.ShowResultsTable();
    CheckColumn(table, 0, NumberedRun(4));
    CheckColumn(table, 9, NumberedRun(13));
}

void ResultsTableTest::showsRealRunsInFull() {
    // These records come from the engine and not from NumberedRun, so the test covers the way from
    // a finished investigation through the log to the cells.
    pellwick::BoardState state;
    pellwick::SetEngineDefaults(state);
    const InvestigationRecord small = tabletest::RunInvestigation(state, 5, 4, {"B", "5", "20", "3"});
    // Pasted text reaches the guesses untouched, so a small letter stays small.
    const InvestigationRecord big = tabletest::RunInvestigation(state, 20, 19, {"c", "37", "380", "150"});
    QCOMPARE(state.Log.HistoryCount, std::int16_t{2});
    // A 20 by 19 board gives a path of 20 times 19, or 380, so this run puts three digits into a
    // cell.
    QCOMPARE(big.PathLength, std::int16_t{380});

    ResultsTable table(state.Log);
    table.ShowResultsTable();
    CheckColumn(table, 0, small);
    CheckColumn(table, 1, big);
    // The expected texts are written out here because CheckColumn builds its own with Captions: a
    // wrong order there could agree with a wrong order in the table. The bounces guess of 37 and
    // the path guess of 380 would show a swap of those two rows.
    QCOMPARE(table.Cell(pellwick::WidthArray, 1)->text(), QStringLiteral("20"));
    QCOMPARE(table.Cell(pellwick::HeightArray, 1)->text(), QStringLiteral("19"));
    QCOMPARE(table.Cell(pellwick::PathLengthArray, 1)->text(), QStringLiteral("380"));
    QCOMPARE(table.Cell(pellwick::GuessCornerArray, 1)->text(), QStringLiteral("c"));
    QCOMPARE(table.Cell(pellwick::GuessPathLengthArray, 1)->text(), QStringLiteral("380"));
    QCOMPARE(table.Cell(pellwick::GuessBouncesArray, 1)->text(), QStringLiteral("37"));
    CheckColumnHidden(table, 2);
}

void ResultsTableTest::refillsTheOneWindowInPlace() {
    InvestigationLog log;
    log.Append(NumberedRun(1));
    ResultsTable table(log);
    table.ShowResultsTable();
    table.move(140, 90);
    const QRect placed = table.geometry();
    // Counted after the first opening, so that a second window made by a refill would raise the
    // number. Comparing the geometry alone would not notice a new window at the same place.
    const int windows = QApplication::topLevelWidgets().size();

    log.Append(NumberedRun(2));
    table.ShowResultsTable();
    QVERIFY(table.isVisible());
    QCOMPARE(table.geometry(), placed);
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    CheckColumn(table, 1, NumberedRun(2));

    // The place Ok remembered is for the next opening only: an open window
    // moved since stays where it was moved to.
    QTest::mouseClick(Button(table, "Ok"), Qt::LeftButton);
    table.ShowResultsTable();
    QCOMPARE(table.geometry(), placed);
    table.move(260, 170);
    // Lets pending move events arrive before the new geometry is read; otherwise the comparison
    // below could use a position that is still changing.
    QCoreApplication::processEvents();
    const QRect moved = table.geometry();
    QVERIFY(moved != placed);
    table.ShowResultsTable();
    QCoreApplication::processEvents();
    QCOMPARE(table.geometry(), moved);
}

void ResultsTableTest::okAndWindowCloseHideAndKeepEverything() {
    InvestigationLog log;
    for (int n = 1; n <= 3; ++n) log.Append(NumberedRun(n));
    ResultsTable table(log);
    table.ShowResultsTable();
    // Changes the size as well as the position, so the later comparisons show that a reopened
    // window gets both back.
    table.setGeometry(QRect(QPoint(150, 120), QSize(640, 600)));
    const QRect placed = table.geometry();

    QTest::mouseClick(Button(table, "Ok"), Qt::LeftButton);
    QVERIFY(!table.isVisible());
    // The window is hidden at this point, yet its cells must still hold the three runs: Ok hides
    // the table and does not clear or destroy it.
    CheckColumn(table, 2, NumberedRun(3));

    table.ShowResultsTable();
    QVERIFY(table.isVisible());
    QCOMPARE(table.geometry(), placed);
    // Moved once back, it stays where the pupil put it when a run refills it.
    const QPoint back = table.pos();
    table.move(back + QPoint(60, 40));
    const QRect moved = table.geometry();
    table.ShowResultsTable();
    QTest::qWait(20);  // a move of the native window would be back by now
    QCOMPARE(table.geometry(), moved);
    // Back to the first place, so that the close below happens there and the last geometry check
    // can expect the same rectangle as before.
    table.move(back);

    // A close from code (the program ending) is let through, so that quitting
    // is never refused; it hides the window and the table survives it. The
    // window system's own close is tried on a real display.
    QVERIFY(table.close());
    QVERIFY(!table.isVisible());

    table.ShowResultsTable();
    QVERIFY(table.isVisible());
    QCOMPARE(table.geometry(), placed);
    CheckColumn(table, 0, NumberedRun(1));
}

void ResultsTableTest::quittingIsNotRefusedByTheTable() {
    // Quitting closes every window from code first and stops at one that
    // refuses, so a close that is not the window system's is accepted.
    InvestigationLog log;
    log.Append(NumberedRun(1));
    ResultsTable table(log);
    table.ShowResultsTable();
    QCloseEvent close;
    // A close event starts out accepted, so a handler that did nothing would pass. Starting it as
    // ignored means that only an explicit accept makes the check below succeed.
    close.ignore();
    // An event sent from code is not marked as spontaneous, and that is how Qt tells it from a
    // close that comes from the window system.
    QCoreApplication::sendEvent(&table, &close);
    QVERIFY(close.isAccepted());
    CheckColumn(table, 0, NumberedRun(1));
}

void ResultsTableTest::columnVisibilityLeavesHeadersAlone() {
    InvestigationLog log;
    for (int n = 1; n <= 10; ++n) log.Append(NumberedRun(n));
    ResultsTable table(log);
    table.ShowResultsTable();
    // Columns count from 0 and runs from 1, so column 4 holds run 5. Its neighbours, with runs 4
    // and 6, must be unaffected.
    table.SetTableColumnVisible(4, false);
    CheckColumnHidden(table, 4);
    QVERIFY(table.Header(4)->isVisible());
    CheckColumn(table, 3, NumberedRun(4));
    CheckColumn(table, 5, NumberedRun(6));
    // Only the visibility changes, so the column comes back with its old texts and needs no refill
    // from the log.
    table.SetTableColumnVisible(4, true);
    CheckColumn(table, 4, NumberedRun(5));
    // Out-of-range columns change nothing.
    table.SetTableColumnVisible(-1, false);
    // Ten is the first index past the end, as valid columns are 0 to 9. The loop then checks all
    // of them, because a wrapped or clamped index would hide one of the outer columns.
    table.SetTableColumnVisible(10, false);
    for (int column = 0; column < 10; ++column) CheckColumn(table, column, NumberedRun(column + 1));
}

void ResultsTableTest::windowIsACaptionedTopLevelWithoutSystemMenu() {
    InvestigationLog log;
    QWidget owner;
    ResultsTable table(log, &owner);
    QCOMPARE(table.objectName(), QStringLiteral("Form3"));
    QCOMPARE(table.windowTitle(), QStringLiteral("Recorder Investigations"));
    QVERIFY(table.isWindow());
    const Qt::WindowFlags flags = table.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // 8535 x 8070 twips, worked out by hand: 569 x 538 pixels at 96 DPI (15 twips a
    // pixel); 711.25 x 672.5 at 120 DPI (12), the half to the even 672.
    const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    QVERIFY2(dpi == 96 || dpi == 120, qPrintable(QString::asprintf("no figures for %d DPI", dpi)));
    QCOMPARE(table.size(), dpi == 96 ? QSize(569, 538) : QSize(711, 672));
    QVERIFY(table.maximumSize().width() > table.width());  // sizable
    QVERIFY(table.autoFillBackground());
    QCOMPARE(table.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    QVERIFY(table.isHidden());  // shown only by ShowResultsTable
    table.ShowResultsTable();
    QVERIFY(!table.isModal());

    // A desktop whose window and button colours differ and whose text is light:
    // the table takes the button colour, and its cells keep black text on their
    // own backgrounds.
    const QPalette desktop = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    QPalette dark = desktop;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Button, QColor(60, 60, 70));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    ResultsTable themed(log);
    QCOMPARE(themed.palette().color(QPalette::Window), QColor(60, 60, 70));
    const QList<QLabel*> labels = themed.findChildren<QLabel*>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel* label : labels) {
        QVERIFY2(label->palette().color(QPalette::WindowText) == QColor(Qt::black), qPrintable(label->objectName()));
    }
}

void ResultsTableTest::controlsStandWhereTheTwipsSay_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QColor>("background");
    // The text the control shows: a value cell's is "*" until a run fills it.
    QTest::addColumn<QString>("caption");
    const QColor rowColour(128, 128, 255);
    const QColor white(Qt::white);
    // A default-constructed QColor is invalid, which marks the controls whose background is not
    // checked: the frames and the two buttons.
    const QColor none;
    // The control's object name also serves as the row's tag, so a failure names the control. The
    // rectangle is relative to the parent given, not to the window.
    auto row = [](const char* name, const char* parent, QRect twips, QColor colour, const char* caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << twips << colour
                            << QString::fromUtf8(caption);
    };
    row("Frame1", "Form3", QRect(120, 0, 8295, 1935), none, "Board dimensions");
    row("Frame2", "Form3", QRect(120, 2040, 8295, 2535), none, "Computer's answers");
    row("Frame3", "Form3", QRect(120, 4680, 8295, 2535), none, "My guesses");
    row("Label3(3)", "Frame1", QRect(120, 840, 3255, 495), rowColour, " Width");
    row("Label3(2)", "Frame1", QRect(120, 1320, 3255, 495), rowColour, " Height");
    row("Label3(0)", "Frame2", QRect(120, 480, 3255, 495), rowColour, " Corner ball drops in");
    row("Label4(0)", "Frame2", QRect(120, 960, 3255, 495), rowColour, " Number of bounces");
    row("Label5(0)", "Frame2", QRect(120, 1440, 3255, 495), rowColour, " Length of path");
    row("Label6(0)", "Frame2", QRect(120, 1920, 3255, 495), rowColour, " Number of intersections");
    row("Label3(1)", "Frame3", QRect(120, 480, 3255, 495), rowColour, " Corner ball drops in");
    row("Label4(1)", "Frame3", QRect(120, 960, 3255, 495), rowColour, " Number of bounces");
    row("Label5(1)", "Frame3", QRect(120, 1440, 3255, 495), rowColour, " Length of path");
    row("Label6(1)", "Frame3", QRect(120, 1920, 3255, 495), rowColour, " Number of intersections");
    // Column n starts at 3360 + 480 * n twips, so column 9 starts at 3360 + 4320 = 7680. Cells are
    // 495 wide on a step of 480, so each overlaps the next by 15 twips; the rows below use the
    // same step and height.
    row("InvLabel(0)", "Frame1", QRect(3360, 360, 495, 495), rowColour, "1");
    row("InvLabel(9)", "Frame1", QRect(7680, 360, 495, 495), rowColour, "10");
    // One cell is sampled from each of the ten arrays, each in a different column from 0 to 9. A
    // mistake in either the column step or an array's row position therefore shows without listing
    // all hundred cells.
    row("WidthBox(0)", "Frame1", QRect(3360, 840, 495, 495), white, "*");
    row("HeightBox(1)", "Frame1", QRect(3840, 1320, 495, 495), white, "*");
    row("CornerBox(2)", "Frame2", QRect(4320, 480, 495, 495), white, "*");
    row("BouncesBox(3)", "Frame2", QRect(4800, 960, 495, 495), white, "*");
    row("PathLengthBox(4)", "Frame2", QRect(5280, 1440, 495, 495), white, "*");
    row("IntersectionsBox(5)", "Frame2", QRect(5760, 1920, 495, 495), white, "*");
    row("GuessCornerBox(6)", "Frame3", QRect(6240, 480, 495, 495), white, "*");
    row("GuessBouncesBox(7)", "Frame3", QRect(6720, 960, 495, 495), white, "*");
    row("GuessPathLengthBox(8)", "Frame3", QRect(7200, 1440, 495, 495), white, "*");
    row("GuessIntersectionsBox(9)", "Frame3", QRect(7680, 1920, 495, 495), white, "*");
    row("PrintTable", "Form3", QRect(120, 7320, 2055, 615), none, "Print table ...");
    row("Ok", "Form3", QRect(6360, 7320, 2055, 615), none, "Ok");
}

void ResultsTableTest::controlsStandWhereTheTwipsSay() {
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, twips);
    QFETCH(QColor, background);
    QFETCH(QString, caption);
    InvestigationLog log;
    ResultsTable table(log);
    table.ShowResultsTable();
    // Resizing the window moves and scales nothing.
    table.resize(table.width() + 200, table.height() + 150);

    QWidget* control = table.findChild<QWidget*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    // The window has been enlarged by now, so this also fails if a layout moves or stretches the
    // control. The expected pixels come from the same conversion helper as the twips in the other
    // tests.
    QCOMPARE(control->geometry(), pellwick::TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    if (background.isValid()) {
        QVERIFY(control->autoFillBackground());
        QCOMPARE(control->palette().color(QPalette::Window), background);
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // Matches the row captions such as Label3(0), which are aligned left. InvLabel does not
        // start with Label, so the column headers count as cells here and must be centred.
        const bool rowLabel = name.startsWith(QLatin1String("Label"));
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, rowLabel ? Qt::AlignLeft : Qt::AlignHCenter);
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
        QCOMPARE(label->text(), caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        QCOMPARE(frame->title(), caption);
    } else {
        // Whatever is neither a label nor a frame is taken to be a button without a null check, so
        // the data rows may name only these three kinds of control.
        QCOMPARE(qobject_cast<QPushButton*>(control)->text(), caption);
    }
}

void ResultsTableTest::everyCaptionFitsAtTheClassicFace() {
    // The widest numbers a cell shows: a 20-cell side and the longest path.
    InvestigationLog log;
    InvestigationRecord wide = NumberedRun(1);
    wide.Width = 20;
    wide.PathLength = 380;
    wide.GuessPathLength = 400;
    wide.Corner = "W";
    wide.GuessCorner = "M";
    // Ten copies fill all the columns, so each cell is measured with a real value and none with
    // the narrow "*" it holds before a run fills it.
    for (int n = 0; n < 10; ++n) log.Append(wide);
    ResultsTable table(log);
    table.ShowResultsTable();

    const QList<QWidget*> controls = table.findChildren<QWidget*>();
    int checked = 0;
    for (QWidget* control : controls) {
        QString caption;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            caption = label->text();
            // Labels give their own inner width. Buttons and frames have no such figure for their
            // text, so a fixed number of pixels is taken off their full width below.
            room = label->contentsRect().width();
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            caption = button->text();
            room = button->width() - 8;  // the button's bevel
        } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
            caption = frame->title();
            room = frame->width() - 16;
        } else {
            // Other child widgets have no caption to measure. Skipping them does not count, so the
            // total at the end still shows whether a captioned control was missed.
            continue;
        }
        // QFontInfo tells which face is really used, while the QFont only holds the one asked for.
        // If the face were not installed, the widths below would be measured in a substitute and
        // prove nothing.
        const QFontInfo face(control->font());
        QVERIFY2(face.family() == QLatin1String(pellwick::ClassicFaceName),
                 qPrintable(control->objectName() + " is drawn in " + face.family()));
        QCOMPARE(control->font().pointSizeF(), 13.5);
        const QFontMetrics metrics(control->font());
        QVERIFY2(metrics.horizontalAdvance(caption) <= room,
                 qPrintable(QStringLiteral("%1: \"%2\" is %3 px in %4 px")
                                .arg(control->objectName(), caption)
                                .arg(metrics.horizontalAdvance(caption))
                                .arg(room)));
        QVERIFY2(metrics.height() <= control->height(), qPrintable(control->objectName()));
        ++checked;
    }
    // 3 frames, 10 row labels, 10 headers, 100 cells, 2 buttons.
    QCOMPARE(checked, 125);
}

void ResultsTableTest::okHasTheFocusAndNoButtonIsDefault() {
    InvestigationLog log;
    ResultsTable table(log);
    QPushButton* ok = Button(table, "Ok");
    QPushButton* print = Button(table, "PrintTable");
    QVERIFY(!ok->isDefault() && !ok->autoDefault());
    QVERIFY(!print->isDefault() && !print->autoDefault());
    QCOMPARE(NextTabStop(&table), static_cast<QWidget*>(ok));
    QCOMPARE(NextTabStop(ok), static_cast<QWidget*>(print));
    // With no screen reader, Print table leads back to Ok; while one listens, the
    // table as it walks it stands between them.
    QWidget* grid = table.findChild<QWidget*>(QStringLiteral("ResultsGrid"));
    QVERIFY(grid != nullptr);
    QVERIFY(!QAccessible::isActive());
    QCOMPARE(NextTabStop(print), static_cast<QWidget*>(ok));
    QAccessible::setActive(true);
    QCOMPARE(NextTabStop(print), grid);
    QCOMPARE(NextTabStop(grid), static_cast<QWidget*>(ok));
    QAccessible::setActive(false);
    QCOMPARE(NextTabStop(print), static_cast<QWidget*>(ok));
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowActive(&table));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ok));

    // Enter presses the button with the focus, as a click would.
    print->setFocus(Qt::TabFocusReason);
    QTest::keyClick(print, Qt::Key_Enter);
    QMessageBox* question = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(question != nullptr);
    question->button(QMessageBox::Cancel)->click();
    ok->setFocus(Qt::TabFocusReason);
    QTest::keyClick(ok, Qt::Key_Return);
    QVERIFY(!table.isVisible());
}

void ResultsTableTest::enterPressesTheFocusedButton() {
    // Neither button is a default, yet Enter presses the one with the focus.
    InvestigationLog log;
    ResultsTable table(log);
    PrintOnFake(table);
    table.ShowResultsTable();
    QVERIFY(QTest::qWaitForWindowActive(&table));
    QPushButton* print = Button(table, "PrintTable");
    print->setFocus(Qt::TabFocusReason);
    QTest::keyClick(print, Qt::Key_Return);
    QMessageBox* box = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(box != nullptr);
    box->button(QMessageBox::Cancel)->click();
    QVERIFY(table.isVisible());

    QPushButton* ok = Button(table, "Ok");
    ok->setFocus(Qt::TabFocusReason);
    // The keypad's Enter is a different key from Return and carries its own modifier, so it is
    // tried separately on Ok.
    QTest::keyClick(ok, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!table.isVisible());
}

void ResultsTableTest::coloursHoldUnderAnyDesktopPalette_data() {
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("button");
    QTest::addColumn<QColor>("text");
    // Window and button colours differ in both rows; with equal ones the test could not tell which
    // of the two the table had used.
    QTest::newRow("light desktop") << QColor(239, 240, 241) << QColor(252, 252, 252) << QColor(35, 38, 41);
    // Light text on dark grounds: the table's cells are white and pale blue
    // whatever the desktop, so their text must not follow it.
    QTest::newRow("dark desktop") << QColor(42, 46, 50) << QColor(49, 54, 59) << QColor(252, 252, 252);
}

void ResultsTableTest::coloursHoldUnderAnyDesktopPalette() {
    QFETCH(QColor, window);
    QFETCH(QColor, button);
    QFETCH(QColor, text);
    const QPalette original = QApplication::palette();
    QPalette desktop = original;
    desktop.setColor(QPalette::Window, window);
    desktop.setColor(QPalette::Button, button);
    desktop.setColor(QPalette::WindowText, text);
    QApplication::setPalette(desktop);
    // Set up before the table exists and before the first check, so the old palette returns even
    // when a check fails.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });

    InvestigationLog log;
    log.Append(NumberedRun(1));
    ResultsTable table(log);
    table.ShowResultsTable();
    // The window is filled in the colour of a button face, not of a window.
    QCOMPARE(table.palette().color(QPalette::Window), button);
    const QList<QLabel*> labels = table.findChildren<QLabel*>();
    // The exact count makes sure that the colour loop really reaches the headers and hidden cells
    // too, as findChildren also returns children that are not visible.
    QCOMPARE(labels.size(), 120);  // 10 row labels, 10 headers, 100 cells
    for (const QLabel* label : labels) {
        QVERIFY2(label->palette().color(QPalette::WindowText) == QColor(Qt::black), qPrintable(label->objectName()));
    }
}

void ResultsTableTest::confirmationBoxAsTheUserSeesIt() {
    InvestigationLog log;
    ResultsTable table(log);
    table.ShowResultsTable();
    // The call returns while the question is still open, so the test can look at the box. A box
    // run with its own nested event loop would block here until someone answered it.
    table.PrintTable_Click();
    QMessageBox* box = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), QStringLiteral("Pellwick will use your default printer settings.\r\rClick 'Ok' if you "
                                         "want to continue printing, or 'cancel' if you don't"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Pellwick"));
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    // The default is Cancel, so a stray Enter does not start a print; cancelPrintsNothing tries
    // exactly that key.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    // The question leaves the table as it was.
    QVERIFY(Button(table, "Ok")->isVisible());
    QVERIFY(Button(table, "PrintTable")->isVisible());
}

void ResultsTableTest::cancelPrintsNothing_data() {
    QTest::addColumn<int>("answer");  // 0 Cancel button, 1 Escape, 2 Enter on the default
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("Enter takes the default, Cancel") << 2;
}

void ResultsTableTest::cancelPrintsNothing() {
    QFETCH(int, answer);
    InvestigationLog log;
    log.Append(NumberedRun(1));
    ResultsTable table(log);
    FakePagePrinter* printer = PrintOnFake(table);
    table.ShowResultsTable();
    QTest::mouseClick(Button(table, "PrintTable"), Qt::LeftButton);
    QMessageBox* box = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(box != nullptr);
    QVERIFY(Button(table, "Ok")->isVisible());
    QVERIFY(Button(table, "PrintTable")->isVisible());
    if (answer == 0) {
        box->button(QMessageBox::Cancel)->click();
    } else {
        // The key goes to the box itself, not to one of its buttons, so the box has to find the
        // button that the key stands for: Cancel for both Escape and Return.
        QTest::keyClick(box, answer == 1 ? Qt::Key_Escape : Qt::Key_Return);
    }
    // The box may still be used here because its deletion waits for the event loop, which has not
    // run since the answer.
    QVERIFY(!box->isVisible());
    // Answered, the question goes away for good rather than piling up.
    const QPointer<QMessageBox> answered(box);
    // Runs the event loop until the deferred deletion has happened, and fails if the box is merely
    // hidden and kept.
    QTRY_VERIFY(answered.isNull());
    QCOMPARE(printer->prints, 0);
    QCOMPARE(tabletest::OpenBoxCount(), 0);
    QVERIFY(Button(table, "Ok")->isVisible());
    QVERIFY(Button(table, "PrintTable")->isVisible());
    QVERIFY(table.isVisible());
}

void ResultsTableTest::okPrintsWithoutTheButtons() {
    InvestigationLog log;
    for (int n = 1; n <= 3; ++n) log.Append(NumberedRun(n));
    ResultsTable table(log);
    table.ShowResultsTable();
    // A window made larger still prints only the area the table was designed for.
    table.resize(table.size() * 3 / 2);
    QPushButton* ok = Button(table, "Ok");
    QPushButton* print = Button(table, "PrintTable");
    FakePagePrinter* printer = PrintOnFake(table);
    bool buttonsHiddenWhilePrinting = false;
    const QWidget* printedWindow = nullptr;
    printer->whilePrinting = [&](const QWidget& window) {
        printedWindow = &window;
        buttonsHiddenWhilePrinting = !ok->isVisible() && !print->isVisible();
    };
    table.PrintTable_Click();
    QMessageBox* box = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(box != nullptr);
    box->button(QMessageBox::Ok)->click();
    QCOMPARE(printer->prints, 1);
    QCOMPARE(printedWindow, static_cast<const QWidget*>(&table));
    QCOMPARE(printer->printedArea, pellwick::TwipsRect(0, 0, 8535, 8070));
    QVERIFY(buttonsHiddenWhilePrinting);
    // Nothing handed over: the failure at once, told while the buttons are
    // still hidden; they come back once it is answered.
    QCOMPARE(FailureBoxes(table), 1);
    QVERIFY(!ok->isVisible());
    QVERIFY(!print->isVisible());
    tabletest::OpenBox(&table, "PrintFailure")->button(QMessageBox::Ok)->click();
    QVERIFY(ok->isVisible());
    QVERIFY(print->isVisible());
}

void ResultsTableTest::theButtonsComeBackOnceThePageIsHandedOver_data() {
    QTest::addColumn<int>("end");  // 0 printed, 1 failed after the hand-over, 2 failed before
    QTest::newRow("printed") << 0;
    QTest::newRow("failed later") << 1;
    QTest::newRow("failed before the hand-over") << 2;
}

void ResultsTableTest::theButtonsComeBackOnceThePageIsHandedOver() {
    QFETCH(int, end);
    InvestigationLog log;
    log.Append(NumberedRun(1));
    ResultsTable table(log);
    table.ShowResultsTable();
    QPushButton* ok = Button(table, "Ok");
    QPushButton* print = Button(table, "PrintTable");
    FakePagePrinter* printer = PrintOnFake(table);
    printer->handOver = true;
    table.PrintTable_Click();
    tabletest::OpenBox(&table, "PrintConfirmation")->button(QMessageBox::Ok)->click();
    QVERIFY(printer->job != nullptr);
    // The print system does not hold the page yet: the window must not change.
    QVERIFY(!ok->isVisible() && !print->isVisible());
    QVERIFY(pellwick::ShowingNotice(table) != QStringLiteral("The table was sent to the printer."));
    if (end != 2) {
        emit printer->job->HandedOver();
        QVERIFY(ok->isVisible() && print->isVisible());
        // Heard as it is seen: once the buttons are back.
        QCOMPARE(pellwick::ShowingNotice(table), QStringLiteral("The table was sent to the printer."));
    }
    if (end == 0) {
        emit printer->job->Printed();
    } else {
        emit printer->job->Failed();
    }
    QCOMPARE(FailureBoxes(table), end == 0 ? 0 : 1);
    if (end == 2) {
        QVERIFY(!ok->isVisible() && !print->isVisible());
        tabletest::OpenBox(&table, "PrintFailure")->button(QMessageBox::Ok)->click();
    }
    QVERIFY(ok->isVisible() && print->isVisible());
}

void ResultsTableTest::failureBoxAsTheUserSeesIt() {
    InvestigationLog log;
    for (int n = 1; n <= 3; ++n) log.Append(NumberedRun(n));
    ResultsTable table(log);
    // The fake's default is to hand nothing over, which is just what this test needs, so the
    // returned pointer is not kept.
    PrintOnFake(table);
    table.ShowResultsTable();
    const QRect placed = table.geometry();
    // Starts the print itself and so skips the confirmation, which leaves the failure box as the
    // only one that can be open.
    table.PrintResultsTable();
    QMessageBox* box = tabletest::OpenBox(&table, "PrintFailure");
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), QStringLiteral("The form can't be printed."));
    QCOMPARE(box->windowTitle(), QStringLiteral("Pellwick"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    const QPointer<QMessageBox> told(box);
    box->button(QMessageBox::Ok)->click();
    QCOMPARE(tabletest::OpenBoxCount(), 0);
    QTRY_VERIFY(told.isNull());
    QVERIFY(table.isVisible());
    QCOMPARE(table.geometry(), placed);
    CheckColumn(table, 2, NumberedRun(3));
    CheckColumnHidden(table, 3);
}

void ResultsTableTest::aJobTellsItsEndOnce_data() {
    QTest::addColumn<bool>("fails");
    QTest::newRow("printed: no box") << false;
    QTest::newRow("failed later: one box") << true;
}

void ResultsTableTest::aJobTellsItsEndOnce() {
    QFETCH(bool, fails);
    InvestigationLog log;
    log.Append(NumberedRun(1));
    ResultsTable table(log);
    FakePagePrinter* printer = PrintOnFake(table);
    printer->handOver = true;
    table.ShowResultsTable();
    table.PrintResultsTable();
    QVERIFY(printer->job != nullptr);
    // The table passes itself as owner, so a job that has not ended goes away with the table.
    QCOMPARE(printer->job->parent(), static_cast<QObject*>(&table));
    // Handed over: nothing is said until the job ends.
    QCOMPARE(tabletest::OpenBoxCount(), 0);
    if (fails) {
        emit printer->job->Failed();
    } else {
        emit printer->job->Printed();
    }
    // In the printed row both counts must be 0. In the failed row both must be 1: the first finds
    // the failure box, the second shows that no other box came with it.
    QCOMPARE(FailureBoxes(table), fails ? 1 : 0);
    QCOMPARE(tabletest::OpenBoxCount(), fails ? 1 : 0);
    QVERIFY(Button(table, "Ok")->isVisible());
    QVERIFY(Button(table, "PrintTable")->isVisible());
    // A second print asks the same printer again.
    table.PrintResultsTable();
    // The factory can give its fake only once, so a count of 2 proves that the table kept the
    // printer from the first print.
    QCOMPARE(printer->prints, 2);
    // A new way of printing takes over from the next page on.
    FakePagePrinter* next = PrintOnFake(table);
    // The new fake hands nothing over, so this print ends in a failure box; only the count on the
    // new fake matters here.
    table.PrintResultsTable();
    QCOMPARE(next->prints, 1);
}

void ResultsTableTest::noPrinterReachableShowsTheFailure() {
    // main() points the printing system at a scheduler that does not exist.
    InvestigationLog log;
    for (int n = 1; n <= 2; ++n) log.Append(NumberedRun(n));
    ResultsTable table(log);
    table.ShowResultsTable();
    const QRect placed = table.geometry();
    table.PrintTable_Click();
    QMessageBox* question = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(question != nullptr);
    question->button(QMessageBox::Ok)->click();
    // The print system answers on a thread of its own.
    QTRY_VERIFY(tabletest::OpenBox(&table, "PrintFailure") != nullptr);
    QMessageBox* failure = tabletest::OpenBox(&table, "PrintFailure");
    QCOMPARE(failure->text(), QStringLiteral("The form can't be printed."));
    failure->button(QMessageBox::Ok)->click();
    QVERIFY(table.isVisible());
    QCOMPARE(table.geometry(), placed);
    QVERIFY(Button(table, "Ok")->isVisible());
    QVERIFY(Button(table, "PrintTable")->isVisible());
    CheckColumn(table, 1, NumberedRun(2));
}

void ResultsTableTest::aSecondClickAsksOnlyOnce() {
    InvestigationLog log;
    ResultsTable table(log);
    table.ShowResultsTable();
    table.PrintTable_Click();
    QMessageBox* box = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(box != nullptr);
    // The box has to be active first; otherwise its late activation could be mistaken for the
    // table bringing it back.
    QVERIFY(QTest::qWaitForWindowActive(box));
    // The question blocks the table's mouse and keys, but the window system can
    // still activate the table, and a screen reader can still press its Print
    // button: the press brings the one open question back.
    table.activateWindow();
    // Not qWaitForWindowActive: the table counts as active while its own
    // question is.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&table));
    QAccessibleInterface* print = QAccessible::queryAccessibleInterface(Button(table, "PrintTable"));
    QVERIFY(print != nullptr && print->actionInterface() != nullptr);
    // Presses the button through its accessibility interface, which is not stopped by the open
    // modal box as a mouse click would be.
    print->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(box));
    QCOMPARE(tabletest::OpenBoxCount(), 1);
    // Comparing the pointer shows that the same box is still there and was not closed and replaced
    // by a new one.
    QCOMPARE(tabletest::OpenBox(&table, "PrintConfirmation"), box);
    table.PrintTable_Click();
    QCOMPARE(tabletest::OpenBoxCount(), 1);
    box->button(QMessageBox::Cancel)->click();
    // Once answered, a new click asks again.
    table.PrintTable_Click();
    QVERIFY(tabletest::OpenBox(&table, "PrintConfirmation") != nullptr);
    QCOMPARE(tabletest::OpenBoxCount(), 1);
}

int main(int argc, char** argv) {
    // No test here may reach a real printer: point CUPS at a socket that does
    // not exist before anything asks for a printer.
    qputenv("CUPS_SERVER", "/nonexistent/pellwick-no-scheduler.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    QApplication app(argc, argv);
    ResultsTableTest test;
    // The result is the number of failed tests, so the process exits with 0 only when all have
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "ResultsTableTest.moc"
