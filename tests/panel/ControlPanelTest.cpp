// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QClipboard>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "PanelPictures.h"
#include "PanelTestSupport.h"
#include "SizeReading.h"
#include "Twips.h"

using namespace pellwick;

namespace {

// Object names as Find looks them up, and the whole set that a run locks: two size boxes, four
// size buttons, four guess boxes, their eight step buttons and Go. The outputs are left out
// because they are never enabled or disabled. Adding a name here makes each enabled and disabled
// check cover it, and if it names a tool button, pictures() also expects the decrease picture on
// it unless the name ends in "Increase".
const char* const NineteenInputs[] = {
    "WidthBox",
    "HeightBox",
    "LengthIncrease",
    "LengthDecrease",
    "WidthIncrease",
    "WidthDecrease",
    "GuessBox_Terminal",
    "GuessBox_Bounces",
    "GuessBox_PathLength",
    "GuessBox_Intersections",
    "GuessBox_Terminal_Increase",
    "GuessBox_Bounces_Increase",
    "GuessBox_PathLength_Increase",
    "GuessBox_Intersections_Increase",
    "GuessBox_Terminal_Decrease",
    "GuessBox_Bounces_Decrease",
    "GuessBox_PathLength_Decrease",
    "GuessBox_Intersections_Decrease",
    "GoButton",
};

// The order is that of the indices into state.Guesses: 0 corner, 1 bounces, 2 path length, 3
// intersections. goWithMissingGuessOnlyBeeps picks a box by that index, and BoxTexts is compared
// with lists written in the same order, so the entries must not be rearranged.
const char* const GuessBoxes[] = {"GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength",
                                  "GuessBox_Intersections"};
// Kept in the order of the guesses, so that the list {"C", "4", "20", "3"} reads as corner,
// bounces, path length, intersections.
const char* const OutputLabels[] = {"CornerBox", "BouncesBox", "PathLengthBox", "IntersectionsBox"};

}  // namespace

// The tests drive the panel from outside with clicks and keys and then look at three places: the
// stored state (board size, guesses, run record), the texts in the controls, and host->calls, the
// ordered log of what the panel asked of its host. A size appears in that log as width x height.
// Because the log is compared as a whole list, an extra call or a changed order fails as surely as
// a missing call; tests that prepare the panel first clear the log before the action they judge.
class ControlPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PanelFixture> f;

    // Shows the panel as a window of its own and makes it active, so that focus
    // and key events behave as on a desktop.
    void ShowPanel() {
        // The window must be shown before it can become active. QVERIFY returns only from this
        // helper, but the failure it records during init makes QtTest skip the test function, so
        // no test types into an inactive window.
        f->panel->show();
        QVERIFY(QTest::qWaitForWindowActive(f->panel.get()));
    }
    // All four guesses entered by typing, then the focus moved on.
    void EnterGuesses(const QString& corner = "A", const QString& bounces = "3", const QString& path = "12",
                      const QString& intersections = "0") {
        // TypeInto leaves the focus in its box, so each call judges the box before it by taking
        // the focus away. Nothing follows the fourth box, hence the closing Tab: without it the
        // intersections guess would be on screen but not yet stored. That Tab lands on GoButton.
        // The default texts are all acceptable guesses, so Go can start a run straight afterwards.
        TypeInto(f->Box("GuessBox_Terminal"), corner);
        TypeInto(f->Box("GuessBox_Bounces"), bounces);
        TypeInto(f->Box("GuessBox_PathLength"), path);
        TypeInto(f->Box("GuessBox_Intersections"), intersections);
        PressKey(Qt::Key_Tab);
    }
    // Reads what the panel has stored, not what the boxes show. The two differ while a typed text
    // has not yet been judged, which is why many tests compare both this list and BoxTexts.
    QStringList GuessTexts() const {
        QStringList texts;
        for (const std::string& guess : f->state.Guesses) texts << QString::fromStdString(guess);
        return texts;
    }
    // Reads the guess boxes as they appear on screen, in the order of GuessTexts, so that one
    // expected list serves for both.
    QStringList BoxTexts() const {
        QStringList texts;
        for (const char* name : GuessBoxes) texts << f->Text(name);
        return texts;
    }
    // Lists the four output texts in the order corner, bounces, path length, intersections.
    QStringList OutputTexts() const {
        QStringList texts;
        for (const char* name : OutputLabels) texts << f->Text(name);
        return texts;
    }
    // The figures differ both from the empty outputs of an idle panel and from the "?", "1", "0",
    // "0" that Go writes. A test can therefore tell apart outputs that were left alone, emptied,
    // or reset for a run.
    void ShowSomeOutputs() {
        f->panel->ShowCorner("C");
        f->panel->ShowBounces("4");
        f->panel->ShowPathLength("20");
        f->panel->ShowIntersections("3");
    }

private slots:
    // QtTest calls this before each test function and again before each data row, so no row sees
    // the guesses, board size or call log of another.
    void init() {
        f = std::make_unique<PanelFixture>();
        ShowPanel();
    }
    // Runs after a failed test too. Destroying the fixture here takes its window away before the
    // next init shows a new one, so two panels never compete for the focus.
    void cleanup() { f.reset(); }

    // ---- Layout ---------------------------------------------------------------
    void windowAndBorder();
    // QtTest finds the table by name: a slot called like the test with "_data" added runs first,
    // and the test then runs once for each row. Renaming one of a pair without the other leaves
    // the test with no data to fetch.
    void layout_data();
    void layout();
    void zOrder();
    void captionsFit_data();
    void captionsFit();
    void tooltips_data();
    void tooltips();
    void tabOrder();
    void pictures();
    void outputLabelsAreWhiteAndInert();

    // ---- Go and locking -------------------------------------------------------
    void startsIdle();
    void goWithMissingGuessOnlyBeeps_data();
    void goWithMissingGuessOnlyBeeps();
    void goStartsRunAndLocks_data();
    void goStartsRunAndLocks();
    void lockedPanelIgnoresInput();
    void enableInputsUnlocks();
    void outputRepaintsOnlyOnChange();
    void goAgainAfterRunKeepsGuesses();

    // ---- Guesses ---------------------------------------------------------------
    void cornerTyping_data();
    void cornerTyping();
    void cornerComposedInputUpperCased();
    void cornerPastedLowerCaseAccepted();
    void cornerStepping();
    void numericLostFocus_data();
    void numericLostFocus();
    void numericStepping_data();
    void numericStepping();

    // ---- Board size ------------------------------------------------------------
    void newWidthWithTabApplies();
    void leadingZerosKeptThenEnterNormalises();
    void unchangedSizeTabVersusEnter();
    void invalidSizeRestored_data();
    void invalidSizeRestored();
    void sizeReading_data();
    void sizeReading();
    void typedThenIncreaseSteppsFromApplied();
    void sizeButtons_data();
    void sizeButtons();
    void enterDoesNotReachDefaultButton();

    // ---- Orders across controls and focus -------------------------------------
    void typedGuessThenItsIncrease();
    void newWidthThenGoOnlyBeeps();
    void invalidWidthThenGoRunsOnSizeInForce();
    void unvalidatedTextsStayInBounds();
    void unjudgedSizeTextJudgedFirst_data();
    void unjudgedSizeTextJudgedFirst();
    void boxesHaveNoLengthLimit();
    void focusReasons_data();
    void focusReasons();
    void popupIsNoLossOfFocus();
    void menuBarThenElsewhereIsLossOfFocus();
    void otherWindowIsNoLossOfFocus();
};

// ---- Layout -------------------------------------------------------------------

namespace {
// Taken through TwipsToPixels instead of being written as 1, so that expected positions follow the
// screen's resolution. A twip is 1/1440 inch, which makes 15 twips 1/96 inch.
int BorderPixels() { return TwipsToPixels(15); }
}  // namespace

void ControlPanelTest::windowAndBorder() {
    ControlPanel& panel = *f->panel;
    QCOMPARE(panel.objectName(), QString("Form1"));
    // The border is 15 twips: one pixel at 96 DPI, two at 192 (the second run).
    const int border = BorderPixels();
    // Works out the same border straight from the screen, without TwipsToPixels, so that a wrong
    // conversion cannot confirm itself. 96 / 96 gives 1 and 192 / 96 gives 2.
    QCOMPARE(border, qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 96.0));
    QCOMPARE(panel.frameWidth(), border);
    QCOMPARE(panel.frameShape(), QFrame::Box);
    QCOMPARE(panel.frameShadow(), QFrame::Plain);
    // At 96 DPI 3000 twips are 200 pixels and 6045 are 403, so the hint is 202 by 405: the client
    // area plus one border pixel on each side.
    QCOMPARE(panel.sizeHint(), QSize(TwipsToPixels(3000) + 2 * border, TwipsToPixels(6045) + 2 * border));
    QCOMPARE(panel.width(), TwipsToPixels(3000) + 2 * border);
    QCOMPARE(panel.contentsRect().topLeft(), QPoint(border, border));
    // The shell gives the window its height; only the width is fixed.
    panel.resize(panel.width() + 40, 700);
    // The resize asked for 40 pixels more width as well as for the new height. The height has to
    // be taken over and the width has to stay where it was.
    QCOMPARE(panel.height(), 700);
    QCOMPARE(panel.width(), TwipsToPixels(3000) + 2 * border);
    // Measured after the resize, so this also shows that Go does not move with the window's
    // height. At 96 DPI its corner is at 8, 352 in the client area and at 9, 353 in the panel.
    QCOMPARE(f->Find("GoButton")->geometry(), TwipsRect(120, 5280, 2775, 615).translated(border, border));
    // QFontInfo names the font really in use, while QFont would only repeat the one asked for. The
    // test therefore needs Liberation Sans to be installed.
    QCOMPARE(QFontInfo(panel.font()).family(), QString("Liberation Sans"));
    QCOMPARE(panel.font().pointSizeF(), 19.5);
}

// Each row gives a control's parent, its place in that parent in twips, its font size and its text
// alignment. Positions count from the parent, so rows with container "Form1" and rows with
// "Frame2" cannot be compared without adding the frame's own offset of 120, 2280.
void ControlPanelTest::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<double>("points");  // 0 for a picture button
    QTest::addColumn<int>("alignment");  // of the text; 0 where the control has none to place
    auto row = [](const char* name, const char* container, int l, int t, int w, int h, double points,
                  Qt::Alignment alignment = {}) {
        // The QRect only carries four twip figures here; layout() turns them into pixels. The
        // control's name doubles as the row's name, so a failure tells which control is out of
        // place.
        QTest::newRow(name) << name << container << QRect(l, t, w, h) << points << int(alignment);
    };
    // Captions hang from the top left of their labels; the guesses and the
    // outputs stand in the middle of their squares; a size reads from the left.
    const Qt::Alignment caption = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment size = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment square = Qt::AlignCenter;
    row("Frame1", "Form1", 120, 120, 2775, 2055, 13.5);
    row("Frame2", "Form1", 120, 2280, 2775, 2895, 13.5);
    row("Label2", "Frame1", 240, 600, 975, 375, 13.5, caption);
    // The box ends at 1320 + 975 = 2295 twips while its buttons begin at 2280, so they overlap it
    // by 15 twips, one pixel at 96 DPI.
    row("WidthBox", "Frame1", 1320, 480, 975, 615, 19.5, size);
    row("WidthIncrease", "Frame1", 2280, 495, 255, 307, 0);
    row("WidthDecrease", "Frame1", 2280, 795, 255, 307, 0);
    row("Label3", "Frame1", 240, 1320, 975, 375, 13.5, caption);
    row("HeightBox", "Frame1", 1320, 1200, 975, 615, 19.5, size);
    row("LengthIncrease", "Frame1", 2280, 1200, 255, 307, 0);
    row("LengthDecrease", "Frame1", 2280, 1515, 255, 307, 0);
    row("GuessBox_Terminal", "Frame2", 120, 480, 495, 495, 12, square);
    row("GuessBox_Terminal_Increase", "Frame2", 600, 480, 255, 247, 0);
    // The parent is the window, unlike that of its box and its increase button. Less the frame's
    // offset, 720, 3000 becomes 600, 720 inside Frame2: the same column as the increase button at
    // 600, 480, and just below it.
    row("GuessBox_Terminal_Decrease", "Form1", 720, 3000, 255, 247, 0);
    // The name label runs from 960 to 2655 and so reaches right across the output square, which
    // spans 2160 to 2655. That overlap is why zOrder() checks which of the two lies in front.
    row("Label1", "Frame2", 960, 600, 1695, 375, 8.25, caption);
    row("CornerBox", "Frame2", 2160, 480, 495, 495, 12, square);
    // Child of the window though it appears inside Frame2. Less 120, 2280 it stands at 120, 1080,
    // level with BouncesBox at 2160, 1080. Moving Frame2 in code would leave this box and the
    // others like it behind.
    row("GuessBox_Bounces", "Form1", 240, 3360, 495, 495, 12, square);
    row("GuessBox_Bounces_Increase", "Form1", 720, 3360, 255, 247, 0);
    row("GuessBox_Bounces_Decrease", "Form1", 720, 3600, 255, 247, 0);
    row("Label5", "Frame2", 960, 1200, 1695, 375, 8.25, caption);
    row("BouncesBox", "Frame2", 2160, 1080, 495, 495, 12, square);
    row("GuessBox_PathLength", "Form1", 240, 3960, 495, 495, 12, square);
    row("GuessBox_PathLength_Increase", "Form1", 720, 3960, 255, 247, 0);
    row("GuessBox_PathLength_Decrease", "Form1", 720, 4200, 255, 247, 0);
    row("Label7", "Frame2", 960, 1800, 1695, 375, 8.25, caption);
    row("PathLengthBox", "Frame2", 2160, 1680, 495, 495, 12, square);
    row("GuessBox_Intersections", "Form1", 240, 4560, 495, 495, 12, square);
    row("GuessBox_Intersections_Increase", "Form1", 720, 4560, 255, 247, 0);
    row("GuessBox_Intersections_Decrease", "Form1", 720, 4800, 255, 247, 0);
    row("Label8", "Frame2", 960, 2400, 1695, 375, 8.25, caption);
    row("IntersectionsBox", "Frame2", 2160, 2280, 495, 495, 12, square);
    row("GoButton", "Form1", 120, 5280, 2775, 615, 13.5);
}

// Find looks a control up by name alone, so the parent is checked separately. A control moved to
// another container would otherwise be compared in the wrong coordinates.
void ControlPanelTest::layout() {
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    QFETCH(double, points);
    QFETCH(int, alignment);
    QWidget* widget = f->Find(qPrintable(name));
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget()->objectName(), container);
    // The window's own controls are placed in its client area, inside the border.
    const int border = container == "Form1" ? BorderPixels() : 0;
    // Conversion comes first and the border is added afterwards in pixels. Adding 15 twips before
    // converting could round differently for some positions.
    QCOMPARE(widget->geometry(),
             TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()).translated(border, border));
    // Picture buttons have 0 points in the table and no text, so their font is not looked at.
    if (points > 0) {
        QCOMPARE(widget->font().pointSizeF(), points);
        QCOMPARE(QFontInfo(widget->font()).family(), QString("Liberation Sans"));
    }
    if (alignment != 0) {
        // Labels and line edits both have an alignment property but share no class that declares
        // it, so it is read by name. A control without that property gives an invalid QVariant,
        // which the next line turns into a failure instead of a comparison with 0.
        const QVariant shown = widget->property("alignment");
        QVERIFY(shown.isValid());
        QCOMPARE(shown.value<Qt::Alignment>(), Qt::Alignment(alignment));
    }
}

void ControlPanelTest::zOrder() {
    // The window's controls over Frame2 lie in front of it.
    QWidget* frame2 = f->Find("Frame2");
    // Qt paints siblings in the order of the parent's child list, later ones on top, so a higher
    // index means further in front. A control that is no direct child of the window has index -1
    // and fails the comparison as well.
    const QObjectList& windowChildren = f->panel->children();
    const auto frameAt = windowChildren.indexOf(frame2);
    for (const char* name : {"GuessBox_Terminal_Decrease", "GuessBox_Bounces", "GuessBox_Bounces_Increase",
                             "GuessBox_Intersections_Decrease", "GoButton"}) {
        QVERIFY2(windowChildren.indexOf(f->Find(name)) > frameAt, name);
    }
    // geometry() is given in the parent's coordinates, and this box's parent is the panel, so its
    // centre can go straight to the panel's childAt. Behind the box at that point lies Frame2,
    // which childAt would return if the order were reversed.
    const QPoint overFrame = f->Find("GuessBox_Bounces")->geometry().center();
    QCOMPARE(f->panel->childAt(overFrame)->objectName(), QString("GuessBox_Bounces"));
    // Each output label lies in front of its name label where they overlap.
    const std::pair<const char*, const char*> pairs[] = {
        {"Label1", "CornerBox"}, {"Label5", "BouncesBox"}, {"Label7", "PathLengthBox"}, {"Label8", "IntersectionsBox"}};
    for (const auto& [nameLabel, output] : pairs) {
        QWidget* name = f->Find(nameLabel);
        QWidget* out = f->Find(output);
        // Both labels are children of Frame2, so their rectangles share one coordinate system and
        // can be intersected. The check for emptiness comes first because the centre of an empty
        // overlap would prove nothing about the order.
        const QRect overlap = name->geometry() & out->geometry();
        QVERIFY2(!overlap.isEmpty(), nameLabel);
        QCOMPARE(frame2->childAt(overlap.center()), out);
    }
    // Each guess's picture buttons overlap the right edge of its box and lie in
    // front of it: the edge shows the button, and a click there steps the guess.
    for (const char* box : GuessBoxes) {
        QWidget* guess = f->Find(box);
        for (const char* step : {"_Increase", "_Decrease"}) {
            QWidget* button = f->Find(qPrintable(QString(box) + step));
            // Rectangles of controls with different parents are measured from different corners,
            // so intersecting them would mean nothing.
            if (button->parentWidget() != guess->parentWidget()) continue;  // the corner's decrease, checked above
            const QRect overlap = guess->geometry() & button->geometry();
            QVERIFY2(!overlap.isEmpty(), qPrintable(button->objectName()));
            QCOMPARE(guess->parentWidget()->childAt(overlap.center()), button);
        }
    }
}

// The row name is the control's object name and the caption is the text that must both be set and
// fit. A changed caption has to be changed here too.
void ControlPanelTest::captionsFit_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Frame1", "Dimensions"},
             {"Frame2", "Outputs"},
             {"Label2", "Width"},
             {"Label3", "Height"},
             {"Label1", "Terminal corner"},
             {"Label5", "Bounces"},
             {"Label7", "Path length"},
             {"Label8", "Intersections"},
             {"GoButton", "Go !"}}) {
        QTest::newRow(name) << name << caption;
    }
}

void ControlPanelTest::captionsFit() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QWidget* widget = f->Find(qPrintable(name));
    QVERIFY(widget != nullptr);
    // Measured with the control's own font, since captions use 8.25 and 13.5 points and a width
    // taken from one font says nothing about another.
    const QFontMetrics metrics(widget->font());
    const int advance = metrics.horizontalAdvance(caption);
    // The class of the control decides how its caption is read and how much room it has. A label
    // offers its contents rectangle, a group box its width less some room on either side, and a
    // button its size less 8 pixels across and 4 down.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QVERIFY2(advance <= label->contentsRect().width(), qPrintable(QString::number(advance)));
        QVERIFY(metrics.height() <= label->contentsRect().height());
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(frame->title(), caption);
        // The caption sits on the frame's top line with room at both ends.
        QVERIFY(advance + 2 * metrics.averageCharWidth() <= frame->width());
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(advance <= button->width() - 8);
        QVERIFY(metrics.height() <= button->height() - 4);
    } else {
        // A row naming another kind of control fails here instead of passing without any
        // measurement.
        QFAIL("unexpected control");
    }
}

// The rows with an empty text matter as well: they require that name labels and frames show no
// tooltip at all.
void ControlPanelTest::tooltips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tooltip");
    for (const auto& [name, tip] : std::initializer_list<std::pair<const char*, const char*>>{
             {"WidthBox", "Enter a board width"},
             {"WidthIncrease", "Increase width"},
             {"WidthDecrease", "Decrease width"},
             {"HeightBox", "Enter a board height"},
             {"LengthIncrease", "Increase length"},
             {"LengthDecrease", "Decrease length"},
             {"GuessBox_Terminal", "Enter where you think the ball will drop"},
             {"GuessBox_Terminal_Increase", "Increase your guess for the terminal corner"},
             {"GuessBox_Terminal_Decrease", "Decrease your guess for the terminal corner"},
             {"CornerBox", "The actual pocket the ball will end up in"},
             {"GuessBox_Bounces", "Enter how many bounces you think there will be"},
             {"GuessBox_Bounces_Increase", "Increase your guess for the number of bounces"},
             {"GuessBox_Bounces_Decrease", "Decrease your guess for the number of bounces"},
             {"BouncesBox", "The actual number of times the ball bounces"},
             {"GuessBox_PathLength", "Enter how long the path length will be"},
             {"GuessBox_PathLength_Increase", "Increase your guess for the length of path"},
             {"GuessBox_PathLength_Decrease", "Decrease your guess for the length of path"},
             {"PathLengthBox", "The actual length of the path taken by the ball"},
             {"GuessBox_Intersections", "Enter how many intersections you think might occur"},
             {"GuessBox_Intersections_Increase", "Increase your guess for the number of intersections"},
             {"GuessBox_Intersections_Decrease", "Decrease your guess for the number of intersections"},
             {"IntersectionsBox", "The actual number of intersections that will occur"},
             {"GoButton", "Begin investigation"},
             {"Label1", ""},
             {"Label2", ""},
             {"Label3", ""},
             {"Label5", ""},
             {"Label7", ""},
             {"Label8", ""},
             {"Frame1", ""},
             {"Frame2", ""}}) {
        QTest::newRow(name) << name << tip;
    }
}

void ControlPanelTest::tooltips() {
    QFETCH(QString, name);
    QFETCH(QString, tooltip);
    QWidget* widget = f->Find(qPrintable(name));
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->toolTip(), tooltip);
}

// Follows the focus round the panel by name. The order is not that of the positions on screen: the
// guess boxes come one after another, then Go, and only then the step buttons of the guesses.
void ControlPanelTest::tabOrder() {
    const QStringList expected = {
        "WidthBox",
        "WidthIncrease",
        "WidthDecrease",
        "HeightBox",
        "LengthIncrease",
        "LengthDecrease",
        "GuessBox_Terminal",
        "GuessBox_Bounces",
        "GuessBox_PathLength",
        "GuessBox_Intersections",
        "GoButton",
        "GuessBox_Terminal_Increase",
        "GuessBox_Terminal_Decrease",
        "GuessBox_Bounces_Increase",
        "GuessBox_Bounces_Decrease",
        "GuessBox_PathLength_Increase",
        "GuessBox_PathLength_Decrease",
        "GuessBox_Intersections_Increase",
        "GuessBox_Intersections_Decrease",
        "WidthBox",  // and round again
    };
    // Gives the walk a known starting point, whatever had the focus when the window opened.
    Click(f->Find("WidthBox"));
    QStringList visited = {QApplication::focusWidget()->objectName()};
    // Starts at 1 because the clicked box is already in the list. The 20 expected names then take
    // 19 presses, and the last one must lead from the final step button back to WidthBox.
    for (int i = 1; i < expected.size(); ++i) {
        PressKey(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
        // A box entered with Tab has its whole text selected, ready to be typed over.
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && !box->text().isEmpty())
            QCOMPARE(box->selectedText(), box->text());
    }
    QCOMPARE(visited, expected);
    // Left again, a box shows no selection.
    QVERIFY(!f->Box("HeightBox")->hasSelectedText());
    // Tabbing round the unchanged panel applied nothing.
    QCOMPARE(f->host->calls, QStringList());
    for (const char* name : {"Frame1", "Frame2", "Label1", "Label2", "Label3", "Label5", "Label7", "Label8",
                             "CornerBox", "BouncesBox", "PathLengthBox", "IntersectionsBox"}) {
        QCOMPARE(f->Find(name)->focusPolicy(), Qt::NoFocus);
    }
}

// Compares the two arrow pictures pixel by pixel with a drawing in letters, then checks that the
// buttons really carry and show them.
void ControlPanelTest::pictures() {
    // One letter stands for one pixel and one string for one row of the decrease picture: K black,
    // G grey, L light grey, and R falls to the default case, red. The last string, with K only in
    // its two middle places, is the tip of the arrow.
    const char* rows[] = {"KKKKKKKKKKKK", "KRRRRRRRRRRK", "KGRRRRRRRRGK", "LKGRRRRRRGKL",
                          "LLKGRRRRGKLL", "LLLKGRRGKLLL", "LLLLKGGKLLLL", "LLLLLKKLLLLL"};
    auto colour = [](char c) {
        switch (c) {
            case 'K': return qRgb(0, 0, 0);
            case 'G': return qRgb(132, 132, 132);
            case 'L': return qRgb(198, 198, 198);
            default: return qRgb(255, 0, 0);
        }
    };
    // Drawn without a complaint from the image (every pixel written lies inside it).
    QTest::failOnWarning(QRegularExpression("^QImage::"));
    const QImage decrease = DecreasePicture();
    const QImage increase = IncreasePicture();
    QCOMPARE(decrease.size(), QSize(12, 8));
    QCOMPARE(increase.size(), QSize(12, 8));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 12; ++x) {
            QCOMPARE(decrease.pixel(x, y), colour(rows[y][x]));
            // The increase picture is the same drawing upside down. Row 7 of the letters, the tip,
            // is compared with row 0 of the picture.
            QCOMPARE(increase.pixel(x, 7 - y), colour(rows[y][x]));
        }
    }
    // Each button shows its picture at its own size, centred, with no text.
    for (const char* name : NineteenInputs) {
        // Asking for a QToolButton yields null for the line edits and for Go, which leaves the
        // twelve picture buttons to check.
        auto* button = f->Find<QToolButton>(name);
        if (button == nullptr) continue;
        const bool up = QString(name).endsWith("Increase");
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->iconSize(), QSize(12, 8));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
        // Converted because QImage's comparison also takes the pixel format into account, and the
        // format a pixmap hands back depends on the platform.
        const QImage shown = button->icon().pixmap(QSize(12, 8)).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, up ? increase : decrease);
        // And on screen: the picture's red middle is in the button's centre.
        const QImage grabbed = button->grab().toImage();
        // Rows 3 and 4 of the drawing both have R in columns 5 and 6, so the middle stays red even
        // when an even size puts the centre one pixel to either side. The same holds upside down.
        const QPoint centre = button->rect().center();
        QCOMPARE(QColor(grabbed.pixel(centre)), QColor(255, 0, 0));
    }
}

void ControlPanelTest::outputLabelsAreWhiteAndInert() {
    for (const char* name : OutputLabels) {
        auto* label = f->Find<QLabel>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->lineWidth(), 1);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        label->setText("7");
        const QImage grabbed = label->grab().toImage();
        // Pixel 3, 3 lies inside the one-pixel border and far enough into the corner to miss the
        // centred digit, so its colour is the background's.
        QCOMPARE(QColor(grabbed.pixel(3, 3)), QColor(255, 255, 255));
        QCOMPARE(QColor(grabbed.pixel(0, 0)).lightness() < 100, true);  // the border line
        // As it shows in the window: the label paints its own white, not the
        // frame's background (a grab of the label alone fills that in itself).
        const QImage inFrame = f->Find("Frame2")->grab(label->geometry()).toImage();
        QCOMPARE(QColor(inFrame.pixel(3, 3)), QColor(255, 255, 255));
    }
    // The name labels keep the window's background and have no border.
    auto* name = f->Find<QLabel>("Label1");
    QCOMPARE(name->frameShape(), QFrame::NoFrame);
    QVERIFY(!name->autoFillBackground());
}

// ---- Go and locking -----------------------------------------------------------

void ControlPanelTest::startsIdle() {
    // Fixes the starting point that the other tests rely on: no guesses, empty outputs and a board
    // 5 wide and 4 high. Their expected "5x4" calls come from this size. The empty log shows that
    // building and showing the panel asks nothing of the host.
    QCOMPARE(GuessTexts(), QStringList({"", "", "", ""}));
    QCOMPARE(BoxTexts(), QStringList({"", "", "", ""}));
    QCOMPARE(OutputTexts(), QStringList({"", "", "", ""}));
    QCOMPARE(f->Text("WidthBox"), QString("5"));
    QCOMPARE(f->Text("HeightBox"), QString("4"));
    for (const char* name : NineteenInputs) QVERIFY2(f->Find(name)->isEnabled(), name);
    QCOMPARE(f->host->calls, QStringList());
}

// The number is an index into GuessBoxes, and so also into state.Guesses.
void ControlPanelTest::goWithMissingGuessOnlyBeeps_data() {
    QTest::addColumn<int>("missing");
    QTest::newRow("corner") << 0;
    QTest::newRow("bounces") << 1;
    QTest::newRow("path length") << 2;
    QTest::newRow("intersections") << 3;
}

// Go must refuse to run while one guess is missing, and refusing must leave no trace but the beep:
// outputs, run record and enabled controls stay as they were. All four guesses are entered first
// and one is then emptied, so that exactly one is missing in each row.
void ControlPanelTest::goWithMissingGuessOnlyBeeps() {
    QFETCH(int, missing);
    EnterGuesses();
    TypeInto(f->Box(GuessBoxes[missing]), "");
    PressKey(Qt::Key_Tab);
    ShowSomeOutputs();
    // A copy, not a reference, because the comparison after the click would otherwise set the
    // record against itself.
    const InvestigationRecord before = f->state.CurrentRun;
    f->host->calls.clear();

    Click(f->Find("GoButton"));
    QCOMPARE(f->host->beeps, 1);
    QCOMPARE(f->host->calls, QStringList({"Beep"}));
    QCOMPARE(OutputTexts(), QStringList({"C", "4", "20", "3"}));
    QVERIFY(f->state.CurrentRun == before);
    for (const char* name : NineteenInputs) QVERIFY2(f->Find(name)->isEnabled(), name);
}

void ControlPanelTest::goStartsRunAndLocks_data() {
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<QString>("recordCorner");
    QTest::addColumn<QList<int>>("recordNumbers");  // bounces, path length, intersections
    // The first row has a guess of 0, which must count as a guess given and not as a missing one.
    QTest::newRow("one guess 0") << QStringList({"B", "3", "12", "0"}) << "B" << QList<int>({3, 12, 0});
    // Here the stored text and the run's number part ways: "007" stays in the box and in
    // state.Guesses while the record holds 7. 400 is the highest figure a guess may have.
    QTest::newRow("leading zeros count by value") << QStringList({"D", "007", "400", "0"}) << "D"
                                                  << QList<int>({7, 400, 0});
}

void ControlPanelTest::goStartsRunAndLocks() {
    QFETCH(QStringList, guesses);
    QFETCH(QString, recordCorner);
    QFETCH(QList<int>, recordNumbers);
    EnterGuesses(guesses[0], guesses[1], guesses[2], guesses[3]);
    QCOMPARE(GuessTexts(), guesses);
    // Entering guesses is the panel's own affair; the host hears nothing of it until Go.
    QCOMPARE(f->host->calls, QStringList());

    Click(f->Find("GoButton"));
    // The run is started first and the host's run controls are switched after it. The list
    // comparison holds the panel to that order.
    QCOMPARE(f->host->calls, QStringList({"StartInvestigation 5x4", "SetRunControls true"}));
    // The outputs a run opens with: the corner not yet known and the bounce count at 1, not 0.
    QCOMPARE(OutputTexts(), QStringList({"?", "1", "0", "0"}));
    for (const char* name : NineteenInputs) QVERIFY2(!f->Find(name)->isEnabled(), name);
    const InvestigationRecord& run = f->state.CurrentRun;
    QCOMPARE(QString::fromStdString(run.GuessCorner.Text()), recordCorner);
    QCOMPARE(run.GuessBounces, recordNumbers[0]);
    QCOMPARE(run.GuessPathLength, recordNumbers[1]);
    QCOMPARE(run.GuessIntersections, recordNumbers[2]);
    // The guesses stay as they were typed.
    QCOMPARE(GuessTexts(), guesses);
    QCOMPARE(BoxTexts(), guesses);
}

// While a run is on, neither clicks nor keys may change the size or the guesses, yet the figures
// of the run must still get through to the outputs.
void ControlPanelTest::lockedPanelIgnoresInput() {
    EnterGuesses();
    Click(f->Find("GoButton"));
    f->host->calls.clear();
    const QStringList guesses = GuessTexts();
    for (const char* name : {"WidthIncrease", "LengthDecrease", "GuessBox_Bounces_Increase", "GuessBox_Terminal_Decrease",
                             "GoButton"}) {
        Click(f->Find(name));
    }
    // The keys are sent to the box directly. A disabled control cannot hold the focus, so keys
    // sent to whatever has the focus would not reach it and would prove nothing.
    QTest::keyClicks(f->Find("WidthBox"), "9");
    QTest::keyClick(f->Find("WidthBox"), Qt::Key_Return);
    QCOMPARE(f->host->calls, QStringList());
    QCOMPARE(f->Text("WidthBox"), QString("5"));
    QCOMPARE(GuessTexts(), guesses);
    // The run's counters still reach their labels.
    f->panel->ShowBounces("2");
    f->panel->ShowPathLength("1");
    QCOMPARE(OutputTexts(), QStringList({"?", "2", "1", "0"}));
}

// Unlocking and locking are also called directly here, without Go. Each passes the change on to
// the host, false for unlocked and true for locked, and unlocking leaves the outputs of the
// finished run on show.
void ControlPanelTest::enableInputsUnlocks() {
    EnterGuesses();
    Click(f->Find("GoButton"));
    f->host->calls.clear();
    f->panel->ShowCorner("C");
    f->panel->EnableInputs();
    QCOMPARE(f->host->calls, QStringList({"SetRunControls false"}));
    for (const char* name : NineteenInputs) QVERIFY2(f->Find(name)->isEnabled(), name);
    QCOMPARE(f->Text("CornerBox"), QString("C"));
    f->panel->DisableInputs();
    // The log was not cleared after unlocking, so it holds both calls in their order.
    QCOMPARE(f->host->calls, QStringList({"SetRunControls false", "SetRunControls true"}));
    for (const char* name : NineteenInputs) QVERIFY2(!f->Find(name)->isEnabled(), name);
}

namespace {

// Counts the paint events of whatever it is installed on. Returning false passes each event on, so
// the watched label still paints. As a QObject it is dropped from the label's filters when it is
// destroyed at the end of the test.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

// A step sets every counter; one whose figure stays is not painted again.
void ControlPanelTest::outputRepaintsOnlyOnChange() {
    auto* bounces = f->Find<QLabel>("BouncesBox");
    QVERIFY(bounces != nullptr);
    PaintCounter counter;
    bounces->installEventFilter(&counter);
    f->panel->ShowBounces("7");
    // A label does not paint at once but asks for a paint that arrives through the event loop,
    // hence the wait.
    QTRY_VERIFY(counter.paints > 0);
    // Lets any paint still waiting from the first figure arrive before the count goes back to 0.
    // Left in the queue, it would be counted against the second, unchanged figure.
    QCoreApplication::processEvents();
    counter.paints = 0;
    f->panel->ShowBounces("7");
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(counter.paints, 0);
    // The same wait does show a change.
    f->panel->ShowBounces("8");
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QVERIFY(counter.paints > 0);
    QCOMPARE(f->Text("BouncesBox"), QString("8"));
}

// Guesses outlive the run they were made for, so Go can be clicked again at once. The outputs left
// by the first run, "D" and "3" among them, give way to the opening figures.
void ControlPanelTest::goAgainAfterRunKeepsGuesses() {
    EnterGuesses("C", "2", "5", "1");
    Click(f->Find("GoButton"));
    f->panel->ShowCorner("D");
    f->panel->ShowBounces("3");
    f->panel->EnableInputs();
    f->host->calls.clear();
    Click(f->Find("GoButton"));
    QCOMPARE(f->host->calls, QStringList({"StartInvestigation 5x4", "SetRunControls true"}));
    QCOMPARE(OutputTexts(), QStringList({"?", "1", "0", "0"}));
    QCOMPARE(GuessTexts(), QStringList({"C", "2", "5", "1"}));
}

// ---- Guesses -------------------------------------------------------------------

void ControlPanelTest::cornerTyping_data() {
    // The shown column is what typing produces, each letter put in capitals as it comes. The
    // stored column is what remains after the box is left: only a single A, B, C or D survives,
    // and anything else is cleared, a leading blank included.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // in the box while it has the focus
    QTest::addColumn<QString>("stored");  // after leaving it
    QTest::newRow("b becomes B") << "b" << "B" << "B";
    QTest::newRow("capital kept") << "D" << "D" << "D";
    QTest::newRow("E cleared") << "E" << "E" << "";
    QTest::newRow("two letters cleared") << "ab" << "AB" << "";
    QTest::newRow("blank then A cleared") << " a" << " A" << "";
    QTest::newRow("digit passes unchanged, cleared") << "1" << "1" << "";
    // The usual capital form of this letter is "SS", two characters. The box must not grow by a
    // character for one key, so the letter stays as typed.
    QTest::newRow("sharp s keeps its one character") << QString::fromUtf8("ß") << QString::fromUtf8("ß") << "";
    QTest::newRow("accented letter upper-cased") << QString::fromUtf8("é") << QString::fromUtf8("É") << "";
    QTest::newRow("nothing typed") << "" << "" << "";
}

void ControlPanelTest::cornerTyping() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    // The same text is looked at twice: before the Tab it is only put in capitals, and after it
    // has been judged the box and the stored guess must agree.
    TypeInto(f->Box("GuessBox_Terminal"), typed);
    QCOMPARE(f->Text("GuessBox_Terminal"), shown);
    PressKey(Qt::Key_Tab);
    QCOMPARE(QString::fromStdString(f->state.Guesses[0]), stored);
    QCOMPARE(f->Text("GuessBox_Terminal"), stored);
    QCOMPARE(f->host->calls, QStringList());
}

// Text from an input method arrives in QInputMethodEvents and not as key presses, so it needs
// capitals of its own accord. The test sends a composition in progress first and then the commit;
// only the committed letter becomes part of the box's text.
void ControlPanelTest::cornerComposedInputUpperCased() {
    QLineEdit* box = f->Box("GuessBox_Terminal");
    Click(box);
    QInputMethodEvent composing(QString("c"), {});
    QApplication::sendEvent(box, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("c"));
    QApplication::sendEvent(box, &commit);
    QCOMPARE(box->text(), QString("C"));
    PressKey(Qt::Key_Tab);
    QCOMPARE(QString::fromStdString(f->state.Guesses[0]), QString("C"));
    // The other boxes take composed input as it comes.
    for (const char* name : {"GuessBox_Bounces", "WidthBox"}) {
        QLineEdit* other = f->Box(name);
        TypeInto(other, "");
        QInputMethodEvent digit;
        digit.setCommitString(QString("7"));
        QApplication::sendEvent(other, &digit);
        QCOMPARE(other->text(), QString("7"));
    }
}

// Pasting is the way a small letter gets in: it is not put in capitals, and a small a to d is
// accepted and stored as it is.
void ControlPanelTest::cornerPastedLowerCaseAccepted() {
    QApplication::clipboard()->setText("c");
    QLineEdit* box = f->Box("GuessBox_Terminal");
    Click(box);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QString("c"));
    PressKey(Qt::Key_Tab);
    QCOMPARE(QString::fromStdString(f->state.Guesses[0]), QString("c"));

    // Stepping keeps the case it finds. From c one step up gives d, two down give b, and one up
    // gives c again, which the run's record then holds in small letters too.
    Click(f->Find("GuessBox_Terminal_Increase"));
    QCOMPARE(box->text(), QString("d"));
    QCOMPARE(QString::fromStdString(f->state.Guesses[0]), QString("d"));
    Click(f->Find("GuessBox_Terminal_Decrease"));
    Click(f->Find("GuessBox_Terminal_Decrease"));
    QCOMPARE(box->text(), QString("b"));
    Click(f->Find("GuessBox_Terminal_Increase"));
    QCOMPARE(QString::fromStdString(f->state.Guesses[0]), QString("c"));

    TypeInto(f->Box("GuessBox_Bounces"), "1");
    TypeInto(f->Box("GuessBox_PathLength"), "2");
    TypeInto(f->Box("GuessBox_Intersections"), "3");
    Click(f->Find("GoButton"));
    QCOMPARE(QString::fromStdString(f->state.CurrentRun.GuessCorner.Text()), QString("c"));
}

void ControlPanelTest::cornerStepping() {
    QWidget* up = f->Find("GuessBox_Terminal_Increase");
    QWidget* down = f->Find("GuessBox_Terminal_Decrease");
    // Clicks a button several times and collects the guess after each click. A disagreement
    // between box and guess goes into the list as a text of its own, so the comparison shows at
    // which step it happened.
    auto step = [this](QWidget* button, int times) {
        QStringList seen;
        for (int i = 0; i < times; ++i) {
            Click(button);
            const QString guess = QString::fromStdString(f->state.Guesses[0]);
            // The box and the guess always agree after a step.
            seen << (guess == f->Text("GuessBox_Terminal") ? guess : "<box differs>");
        }
        return seen;
    };
    // From no guess the first step up gives A, and D is the top where further steps change
    // nothing. Going down, A is followed by no guess, and there it stays.
    QCOMPARE(step(up, 5), QStringList({"A", "B", "C", "D", "D"}));
    QCOMPARE(step(down, 5), QStringList({"C", "B", "A", "", ""}));

    // Leaves the box empty and holding the focus, so that the paste below goes into it.
    TypeInto(f->Box("GuessBox_Terminal"), "");
    QApplication::clipboard()->setText("a");
    PressKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(step(down, 1), QStringList({""}));
    // Stepping below a ends in no guess, which has no case to remember, so the next step up starts
    // from a capital A again.
    QCOMPARE(step(up, 1), QStringList({"A"}));
    QCOMPARE(f->host->calls, QStringList());
}

// A guess is accepted only as plain digits from 0 to 400 and is then kept letter for letter,
// leading zeros included. Signs, blanks, fractions and exponents clear it. The size boxes are more
// lenient: they take "1 2" or "1E1", as sizeReading shows.
void ControlPanelTest::numericLostFocus_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"12", "12"}, {"007", "007"}, {"400", "400"}, {"0", "0"},    {"401", ""},
                 {"-1", ""},   {"1.5", ""},    {"1E2", ""},    {" 12", ""},   {"12 ", ""},
                 {"abc", ""},  {"", ""}};
    for (const char* box : {"GuessBox_Bounces", "GuessBox_PathLength", "GuessBox_Intersections"}) {
        for (const auto& c : cases) {
            QTest::addRow("%s %s", box, c.typed) << box << c.typed << c.stored;
        }
        // A figure of 25 nines is beyond any 64-bit integer, so a reading that overflows could
        // come out as some small number. It must be cleared like 401.
        QTest::addRow("%s 25 digits", box) << box << QString(25, QChar('9')) << "";
    }
}

void ControlPanelTest::numericLostFocus() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Finds the stored guess that belongs to the box; the corner has index 0 and does not occur in
    // this table.
    const int index = box == "GuessBox_Bounces" ? 1 : box == "GuessBox_PathLength" ? 2 : 3;
    TypeInto(f->Box(qPrintable(box)), typed);
    // Nothing is refused while typing: even "abc" stands in the box until it loses the focus.
    QCOMPARE(f->Text(qPrintable(box)), typed);
    PressKey(Qt::Key_Tab);
    QCOMPARE(QString::fromStdString(f->state.Guesses[index]), stored);
    QCOMPARE(f->Text(qPrintable(box)), stored);
    // The other guesses are untouched.
    for (int other = 0; other < 4; ++other) {
        // Leaving one box must not store or clear anything for its neighbours, which started
        // empty.
        if (other != index) QCOMPARE(QString::fromStdString(f->state.Guesses[other]), QString());
    }
}

// No guess counts as the step below 0: up from empty gives 0, and down from 0 gives empty. At 400
// a step up changes nothing. A step works on the value and writes it out afresh, so "007" becomes
// "8" or "6".
void ControlPanelTest::numericStepping_data() {
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<QString>("expected");
    const struct {
        const char* start;
        bool increase;
        const char* expected;
    } cases[] = {{"", true, "0"},     {"399", true, "400"}, {"400", true, "400"}, {"007", true, "8"},
                 {"1", false, "0"},   {"0", false, ""},     {"", false, ""},      {"007", false, "6"},
                 {"400", false, "399"}};
    for (const char* row : {"Bounces", "PathLength", "Intersections"}) {
        for (const auto& c : cases) {
            QTest::addRow("%s %s %s", row, c.start, c.increase ? "up" : "down")
                << row << c.start << c.increase << c.expected;
        }
    }
}

void ControlPanelTest::numericStepping() {
    QFETCH(QString, row);
    QFETCH(QString, start);
    QFETCH(bool, increase);
    QFETCH(QString, expected);
    const QString boxName = "GuessBox_" + row;
    const int index = row == "Bounces" ? 1 : row == "PathLength" ? 2 : 3;
    TypeInto(f->Box(qPrintable(boxName)), start);
    PressKey(Qt::Key_Tab);
    // Makes sure the starting text was accepted, so that a wrong result below is the step's doing.
    QCOMPARE(QString::fromStdString(f->state.Guesses[index]), start);
    Click(f->Find(qPrintable(boxName + (increase ? "_Increase" : "_Decrease"))));
    QCOMPARE(QString::fromStdString(f->state.Guesses[index]), expected);
    QCOMPARE(f->Text(qPrintable(boxName)), expected);
}

// ---- Board size ----------------------------------------------------------------

void ControlPanelTest::newWidthWithTabApplies() {
    // Guesses and outputs are filled in first because applying a new size must empty both, in the
    // state as well as on screen. The host gets a single layout call that carries the height along
    // unchanged.
    EnterGuesses();
    ShowSomeOutputs();
    f->host->calls.clear();
    TypeInto(f->Box("WidthBox"), "7");
    PressKey(Qt::Key_Tab);
    QCOMPARE(f->state.BoardWidth, 7);
    QCOMPARE(f->state.BoardHeight, 4);
    QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 7x4"}));
    QCOMPARE(f->Text("WidthBox"), QString("7"));
    QCOMPARE(GuessTexts(), QStringList({"", "", "", ""}));
    QCOMPARE(BoxTexts(), QStringList({"", "", "", ""}));
    QCOMPARE(OutputTexts(), QStringList({"", "", "", ""}));
}

void ControlPanelTest::leadingZerosKeptThenEnterNormalises() {
    EnterGuesses();
    f->host->calls.clear();
    TypeInto(f->Box("WidthBox"), "07");
    PressKey(Qt::Key_Tab);
    QCOMPARE(f->state.BoardWidth, 7);
    // Leaving the box applies the value 7 but leaves the typed form alone; only Enter rewrites it.
    QCOMPARE(f->Text("WidthBox"), QString("07"));
    QCOMPARE(GuessTexts(), QStringList({"", "", "", ""}));

    Click(f->Find("GuessBox_Bounces_Increase"));  // a guess to see emptied again
    ShowSomeOutputs();
    QLineEdit* box = f->Box("WidthBox");
    Click(box);
    // Puts the cursor behind the text with nothing selected, so Enter meets "07" as it stands.
    box->end(false);
    PressKey(Qt::Key_Return);
    QCOMPARE(box->text(), QString("7"));
    QCOMPARE(f->state.BoardWidth, 7);
    // Enter lays the board out a second time although 7 was already in force, and empties the
    // guesses and outputs again.
    QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 7x4", "LayoutAndDrawBoard 7x4"}));
    QCOMPARE(GuessTexts(), QStringList({"", "", "", ""}));
    QCOMPARE(OutputTexts(), QStringList({"", "", "", ""}));
    QVERIFY(box->hasFocus());
    // Leaving the box afterwards changes nothing more.
    PressKey(Qt::Key_Tab);
    // Enter has already dealt with the text, so the loss of focus that follows finds the size in
    // force and makes no third call.
    QCOMPARE(f->host->calls.size(), 2);
}

// Contrasts the two ways of confirming a size that has not changed. Leaving the box compares it
// with the size in force and does nothing, so the guesses survive. Enter applies it regardless,
// which empties guesses and outputs and keeps the focus in the box.
void ControlPanelTest::unchangedSizeTabVersusEnter() {
    EnterGuesses();
    ShowSomeOutputs();
    f->host->calls.clear();
    TypeInto(f->Box("WidthBox"), "5");
    PressKey(Qt::Key_Tab);
    QCOMPARE(f->host->calls, QStringList());
    QCOMPARE(GuessTexts(), QStringList({"A", "3", "12", "0"}));
    QCOMPARE(OutputTexts(), QStringList({"C", "4", "20", "3"}));

    TypeInto(f->Box("WidthBox"), "5");
    PressKey(Qt::Key_Enter);  // the keypad's Enter acts as Return does
    QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 5x4"}));
    QCOMPARE(GuessTexts(), QStringList({"", "", "", ""}));
    QCOMPARE(OutputTexts(), QStringList({"", "", "", ""}));
    QVERIFY(f->Find("WidthBox")->hasFocus());
}

// The limits are 1 to 20. "0" and "21" lie just outside, "0.5" rounds to 0, "&H15" is 21, and
// "99999" would not fit the 16-bit size. "1E400" is beyond even a double.
void ControlPanelTest::invalidSizeRestored_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    for (const char* box : {"WidthBox", "HeightBox"}) {
        for (const char* typed : {"0", "-3", "21", "abc", "99999", "", "1E10", "0.5", "1E400", "&H15"}) {
            QTest::addRow("%s %s Tab", box, typed) << box << typed << false;
            QTest::addRow("%s %s Enter", box, typed) << box << typed << true;
        }
        QTest::addRow("%s 25 digits", box) << box << QString(25, QChar('7')) << false;
    }
}

// A text that gives no size within the limits puts the one in force back, 5 for the width or 4 for
// the height. Tab and Enter behave alike here: nothing is laid out, and the guesses and outputs
// stay, since the board did not change.
void ControlPanelTest::invalidSizeRestored() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    EnterGuesses();
    ShowSomeOutputs();
    f->host->calls.clear();
    TypeInto(f->Box(qPrintable(box)), typed);
    PressKey(enter ? Qt::Key_Return : Qt::Key_Tab);
    QCOMPARE(f->Text(qPrintable(box)), QString(box == "WidthBox" ? "5" : "4"));
    QCOMPARE(f->state.BoardWidth, 5);
    QCOMPARE(f->state.BoardHeight, 4);
    QCOMPARE(f->host->calls, QStringList());
    QCOMPARE(GuessTexts(), QStringList({"A", "3", "12", "0"}));
    QCOMPARE(OutputTexts(), QStringList({"C", "4", "20", "3"}));
}

// Shows how a size text is read: a half goes to the even neighbour, so 4.5 gives 4 but 5.5 gives
// 6; blanks between digits are skipped; reading stops at the first character that does not fit, so
// "12abc" is 12; "&H" and "&O" introduce base 16 and base 8.
void ControlPanelTest::sizeReading_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("width");
    QTest::newRow("4.5 ties to even") << "4.5" << 4;
    QTest::newRow("5.5 ties to even") << "5.5" << 6;
    QTest::newRow("6.4") << "6.4" << 6;
    // Rounded upwards this would be 21 and refused; rounding to even keeps it at the limit.
    QTest::newRow("20.5 ties down to 20") << "20.5" << 20;
    QTest::newRow("12abc") << "12abc" << 12;
    QTest::newRow("hex") << "&H14" << 20;
    QTest::newRow("blank between digits") << "1 2" << 12;
    QTest::newRow("exponent") << "1E1" << 10;
    QTest::newRow("plus sign") << "+8" << 8;
    QTest::newRow("exponent stops at a letter") << "2e0x" << 2;
    QTest::newRow("hex 10") << "&H10" << 16;
    QTest::newRow("octal 10") << "&O10" << 8;
    // 3 followed by 500 zeros is too large for a double by itself, and 1E-500 is too small. Only
    // when digits and exponent are weighed together does the 3 come out.
    QTest::newRow("long exponent against a long mantissa") << "3" + QString(500, QChar('0')) + "E-500" << 3;
}

void ControlPanelTest::sizeReading() {
    QFETCH(QString, typed);
    QFETCH(int, width);
    // Loss of focus keeps the text as typed.
    TypeInto(f->Box("WidthBox"), typed);
    PressKey(Qt::Key_Tab);
    QCOMPARE(f->state.BoardWidth, width);
    QCOMPARE(f->Text("WidthBox"), typed);
    // The call carries the value that was read, while the box still shows the typed form.
    QCOMPARE(f->host->calls, QStringList({QString("LayoutAndDrawBoard %1x4").arg(width)}));
    // Enter writes the size in decimal digits.
    TypeInto(f->Box("WidthBox"), typed);
    PressKey(Qt::Key_Return);
    QCOMPARE(f->state.BoardWidth, width);
    QCOMPARE(f->Text("WidthBox"), QString::number(width));
}

void ControlPanelTest::typedThenIncreaseSteppsFromApplied() {
    // A step starts from the size in force and not from the characters in the box. "7x" has been
    // read as 7, so the step gives 8 and writes it without the x.
    TypeInto(f->Box("WidthBox"), "7x");
    PressKey(Qt::Key_Tab);
    QCOMPARE(f->state.BoardWidth, 7);
    QCOMPARE(f->Text("WidthBox"), QString("7x"));
    Click(f->Find("WidthIncrease"));
    QCOMPARE(f->state.BoardWidth, 8);
    QCOMPARE(f->Text("WidthBox"), QString("8"));
    QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 7x4", "LayoutAndDrawBoard 8x4"}));
}

// Width and height each run from 1 to 20. The rows with false in the last column press against a
// limit: the size stays, and so do the guesses, because nothing is laid out.
void ControlPanelTest::sizeButtons_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("applied");
    QTest::newRow("width up from 5") << "WidthBox" << "5" << "WidthIncrease" << 6 << 4 << true;
    QTest::newRow("width down from 5") << "WidthBox" << "5" << "WidthDecrease" << 4 << 4 << true;
    QTest::newRow("width up at 20") << "WidthBox" << "20" << "WidthIncrease" << 20 << 4 << false;
    QTest::newRow("width up at 19") << "WidthBox" << "19" << "WidthIncrease" << 20 << 4 << true;
    QTest::newRow("width down at 1") << "WidthBox" << "1" << "WidthDecrease" << 1 << 4 << false;
    QTest::newRow("width up at 1") << "WidthBox" << "1" << "WidthIncrease" << 2 << 4 << true;
    QTest::newRow("width down at 2") << "WidthBox" << "2" << "WidthDecrease" << 1 << 4 << true;
    // The buttons named Length change the board's height.
    QTest::newRow("height up from 4") << "HeightBox" << "4" << "LengthIncrease" << 5 << 5 << true;
    QTest::newRow("height down from 4") << "HeightBox" << "4" << "LengthDecrease" << 5 << 3 << true;
    QTest::newRow("height up at 20") << "HeightBox" << "20" << "LengthIncrease" << 5 << 20 << false;
    QTest::newRow("height down at 1") << "HeightBox" << "1" << "LengthDecrease" << 5 << 1 << false;
    QTest::newRow("height up at 1") << "HeightBox" << "1" << "LengthIncrease" << 5 << 2 << true;
}

void ControlPanelTest::sizeButtons() {
    QFETCH(QString, box);
    QFETCH(QString, start);
    QFETCH(QString, button);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, applied);
    // The order of this preparation matters. Enter applies the starting size and would empty
    // guesses entered earlier, so they follow it, and the log is cleared last so that only the
    // button's own call is in it.
    TypeInto(f->Box(qPrintable(box)), start);
    PressKey(Qt::Key_Return);
    EnterGuesses();
    f->host->calls.clear();

    Click(f->Find(qPrintable(button)));
    QCOMPARE(f->state.BoardWidth, width);
    QCOMPARE(f->state.BoardHeight, height);
    // Both boxes are checked, since stepping one side must leave the other's text as it was.
    QCOMPARE(f->Text("WidthBox"), QString::number(width));
    QCOMPARE(f->Text("HeightBox"), QString::number(height));
    if (applied) {
        QCOMPARE(f->host->calls, QStringList({QString("LayoutAndDrawBoard %1x%2").arg(width).arg(height)}));
        QCOMPARE(GuessTexts(), QStringList({"", "", "", ""}));
    } else {
        QCOMPARE(f->host->calls, QStringList());
        QCOMPARE(GuessTexts(), QStringList({"A", "3", "12", "0"}));
    }
}

void ControlPanelTest::enterDoesNotReachDefaultButton() {
    // A default button would be pressed by an Enter that no other control takes, and autoDefault
    // would let Go become one inside a dialog.
    QCOMPARE(f->Find<QPushButton>("GoButton")->isDefault(), false);
    QCOMPARE(f->Find<QPushButton>("GoButton")->autoDefault(), false);
    // Hosted in a dialog with a default button of its own, Enter in a size box
    // applies the size and goes no further.
    f->panel->hide();
    // Stands before the guard below and is therefore destroyed after it. The dialog deletes its
    // children, so the panel has to be out of it by then; otherwise the fixture would delete the
    // panel a second time.
    QDialog dialog;
    // The panel leaves the dialog however the test ends: the fixture owns it.
    const auto leave = qScopeGuard([this] { f->panel->setParent(nullptr); });
    auto* layout = new QVBoxLayout(&dialog);
    f->panel->setParent(&dialog);
    layout->addWidget(f->panel.get());
    auto* other = new QPushButton("Other", &dialog);
    other->setDefault(true);
    layout->addWidget(other);
    int otherClicks = 0;
    // The counter stands for an Enter that got past the size box: the dialog would pass it to its
    // default button.
    connect(other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Its closing Tab puts the focus on GoButton, which brings about the case checked next.
    EnterGuesses();
    // In a dialog a button is its default by default once it has had the focus.
    QCOMPARE(f->Find<QPushButton>("GoButton")->autoDefault(), false);
    TypeInto(f->Box("WidthBox"), "6");
    PressKey(Qt::Key_Return);
    QCOMPARE(f->state.BoardWidth, 6);
    QCOMPARE(otherClicks, 0);
    TypeInto(f->Box("HeightBox"), "3");
    PressKey(Qt::Key_Return);
    QCOMPARE(f->state.BoardHeight, 3);
    QCOMPARE(otherClicks, 0);
    // Each applied size has emptied the guesses, so a press on Go would have beeped. No beep means
    // that Enter did not reach Go either.
    QCOMPARE(f->host->beeps, 0);
}

// ---- Orders across controls and focus -------------------------------------------

void ControlPanelTest::typedGuessThenItsIncrease() {
    // The click takes the focus from the box before the button acts. So 5 is stored first, and the
    // step then starts from it. A step taken from the stored empty guess would have given 0.
    TypeInto(f->Box("GuessBox_Bounces"), "5");
    Click(f->Find("GuessBox_Bounces_Increase"));
    QCOMPARE(QString::fromStdString(f->state.Guesses[1]), QString("6"));
    QCOMPARE(f->Text("GuessBox_Bounces"), QString("6"));
}

// Clicking Go is also what takes the focus from the width box. The new width is applied first and
// empties the guesses, so when Go comes to look there are none and it only beeps.
void ControlPanelTest::newWidthThenGoOnlyBeeps() {
    EnterGuesses();
    f->host->calls.clear();
    TypeInto(f->Box("WidthBox"), "9");
    Click(f->Find("GoButton"));
    QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 9x4", "Beep"}));
    QCOMPARE(f->state.BoardWidth, 9);
    for (const char* name : NineteenInputs) QVERIFY2(f->Find(name)->isEnabled(), name);
}

// The counterpart of the test before: 25 is refused and 5 restored as the focus leaves, so the
// guesses are still there and the same click starts the run.
void ControlPanelTest::invalidWidthThenGoRunsOnSizeInForce() {
    EnterGuesses();
    f->host->calls.clear();
    TypeInto(f->Box("WidthBox"), "25");
    Click(f->Find("GoButton"));
    QCOMPARE(f->Text("WidthBox"), QString("5"));
    QCOMPARE(f->host->calls, QStringList({"StartInvestigation 5x4", "SetRunControls true"}));
    QCOMPARE(f->state.CurrentRun.GuessBounces, 3);
}

void ControlPanelTest::unvalidatedTextsStayInBounds() {
    // Texts set by program trigger nothing, so a box can hold a text its
    // loss-of-focus rule never judged. The buttons and Go must still keep the
    // board within its limits: they fall back to the size in force.
    QLineEdit* width = f->Box("WidthBox");
    Click(f->Find("GuessBox_Bounces"));  // the focus away from the size box
    // Taken as a number, -5 would step to -4. Since it is no valid size, 5 stays in force and the
    // step leads to 6.
    width->setText("-5");
    Click(f->Find("WidthIncrease"));
    QCOMPARE(f->state.BoardWidth, 6);
    QCOMPARE(width->text(), QString("6"));
    width->setText("99999");
    Click(f->Find("WidthDecrease"));
    QCOMPARE(f->state.BoardWidth, 5);
    QCOMPARE(width->text(), QString("5"));

    EnterGuesses();
    f->host->calls.clear();
    // One step up and one down bring the corner back to A, so all four guesses are still in place
    // for Go.
    Click(f->Find("GuessBox_Terminal_Increase"));
    Click(f->Find("GuessBox_Terminal_Decrease"));
    // Both size boxes now hold refused texts at once. Go has to restore each of them before it
    // starts the run at 5x4.
    f->Box("HeightBox")->setText("1E10");
    width->setText("-1");
    Click(f->Find("GoButton"));
    QCOMPARE(f->host->calls, QStringList({"StartInvestigation 5x4", "SetRunControls true"}));
    QCOMPARE(width->text(), QString("5"));
    QCOMPARE(f->Text("HeightBox"), QString("4"));
    // The run has locked the panel, and the clicks that follow need it enabled.
    f->panel->EnableInputs();

    // A corner text the step table does not know is never stored: it is judged
    // first, as its loss of focus would have judged it (cleared), and the step
    // goes on from no guess.
    Click(f->Find("GuessBox_Bounces"));
    f->Box("GuessBox_Terminal")->setText("E");
    Click(f->Find("GuessBox_Terminal_Increase"));
    QCOMPARE(QString::fromStdString(f->state.Guesses[0]), QString("A"));
    QCOMPARE(f->Text("GuessBox_Terminal"), QString("A"));
}

// Each row puts a text into a size box and names the button pressed next. The calls column shows
// the order of events: the text is judged and applied first, and then the button does its own work
// on what that left.
void ControlPanelTest::unjudgedSizeTextJudgedFirst_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("guesses");
    QTest::addColumn<QString>("shown");  // the judged box's text afterwards
    const QStringList none = {"", "", "", ""};
    const QStringList entered = {"C", "9", "20", "6"};
    // 15 is applied, which empties the guesses, so Go finds none and beeps.
    QTest::newRow("Go") << "WidthBox" << "15" << "GoButton" << QStringList({"LayoutAndDrawBoard 15x4", "Beep"})
                        << none << "15";
    QTest::newRow("Go, height") << "HeightBox" << "07" << "GoButton"
                                << QStringList({"LayoutAndDrawBoard 5x7", "Beep"}) << none << "07";
    // 4.2 reads as 4, the height already in force. Nothing is laid out, the guesses stay, and the
    // run starts with "4.2" still in the box.
    QTest::newRow("Go, same size in another form")
        << "HeightBox" << "4.2" << "GoButton" << QStringList({"StartInvestigation 5x4", "SetRunControls true"})
        << entered << "4.2";
    // Two layouts from one click: 15 is applied first, and the step from there gives 16.
    QTest::newRow("width increase") << "WidthBox" << "15" << "WidthIncrease"
                                    << QStringList({"LayoutAndDrawBoard 15x4", "LayoutAndDrawBoard 16x4"}) << none << "16";
    QTest::newRow("length decrease, other box") << "WidthBox" << "15" << "LengthDecrease"
                                                << QStringList({"LayoutAndDrawBoard 15x4", "LayoutAndDrawBoard 15x3"})
                                                << none << "15";
    // The guess was C, but applying 15 empties it before the step, so the result is A and not D.
    QTest::newRow("corner increase") << "WidthBox" << "15" << "GuessBox_Terminal_Increase"
                                     << QStringList({"LayoutAndDrawBoard 15x4"}) << QStringList({"A", "", "", ""}) << "15";
    QTest::newRow("corner decrease") << "HeightBox" << "2" << "GuessBox_Terminal_Decrease"
                                     << QStringList({"LayoutAndDrawBoard 5x2"}) << none << "2";
    // For the same reason the step gives 0, the first figure after no guess, and not 10.
    QTest::newRow("bounces increase") << "WidthBox" << "15" << "GuessBox_Bounces_Increase"
                                      << QStringList({"LayoutAndDrawBoard 15x4"}) << QStringList({"", "0", "", ""}) << "15";
    QTest::newRow("intersections decrease") << "WidthBox" << "15" << "GuessBox_Intersections_Decrease"
                                            << QStringList({"LayoutAndDrawBoard 15x4"}) << none << "15";
    // 25 is refused and 5 put back without a layout. The guesses survive, and the path length
    // steps from 20 to 21.
    QTest::newRow("path increase, invalid text restored")
        << "WidthBox" << "25" << "GuessBox_PathLength_Increase" << QStringList() << QStringList({"C", "9", "21", "6"}) << "5";
}

void ControlPanelTest::unjudgedSizeTextJudgedFirst() {
    // A size box's text changed with no loss of focus (by program here; a drop
    // did it once): Go and every picture button judge it first, exactly as its
    // loss of focus would have, so no run starts on a size the layout never saw.
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, guesses);
    QFETCH(QString, shown);
    EnterGuesses("C", "9", "20", "6");
    f->host->calls.clear();
    // The focus is on GoButton by now, and setText moves no focus, so the box has no loss of focus
    // in which to judge this text.
    f->Box(qPrintable(box))->setText(text);
    Click(f->Find(qPrintable(button)));
    QCOMPARE(f->host->calls, calls);
    QCOMPARE(GuessTexts(), guesses);
    // The judged size may have emptied the guesses, and the boxes must show the same as the state.
    QCOMPARE(BoxTexts(), guesses);
    // A text that reads as the size in force stays as it was typed, even when
    // a run starts on it: only Enter writes a size out afresh.
    QCOMPARE(f->Text(qPrintable(box)), shown);
    // Each box reads as the size in force.
    QCOMPARE(ReadSize(f->Text("WidthBox").toStdString(), 20), std::optional<std::int16_t>(f->state.BoardWidth));
    QCOMPARE(ReadSize(f->Text("HeightBox").toStdString(), 20), std::optional<std::int16_t>(f->state.BoardHeight));
}

// A QLineEdit cuts its text at 32767 characters unless told otherwise. The 100001 characters used
// here show that each of the six boxes has had that limit raised.
void ControlPanelTest::boxesHaveNoLengthLimit() {
    for (const char* name : {"WidthBox", "HeightBox", "GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength",
                             "GuessBox_Intersections"}) {
        QLineEdit* box = f->Box(name);
        const QString longText = QString(100000, QChar('0')) + "7";
        box->setText(longText);
        QCOMPARE(box->text().size(), longText.size());
    }
}

// The reason Qt gives for a focus change decides whether a box counts as left. A popup, the menu
// bar or a change of window does not count; the mouse, the tab keys and other reasons do. The rule
// column says which.
void ControlPanelTest::focusReasons_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("rule");
    QTest::newRow("popup") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("menu bar") << int(Qt::MenuBarFocusReason) << false;
    QTest::newRow("other window") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("mouse") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("other") << int(Qt::OtherFocusReason) << true;
}

void ControlPanelTest::focusReasons() {
    QFETCH(int, reason);
    QFETCH(bool, rule);
    EnterGuesses();
    f->host->calls.clear();
    TypeInto(f->Box("WidthBox"), "8");
    // The event is made up and sent straight to the box, so the reason can be chosen freely and no
    // other control is involved. The box goes on holding the real focus.
    QFocusEvent sizeOut(QEvent::FocusOut, Qt::FocusReason(reason));
    QApplication::sendEvent(f->Find("WidthBox"), &sizeOut);
    if (rule) {
        QCOMPARE(f->state.BoardWidth, 8);
        QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 8x4"}));
    } else {
        QCOMPARE(f->state.BoardWidth, 5);
        QCOMPARE(f->Text("WidthBox"), QString("8"));
        QCOMPARE(f->host->calls, QStringList());
        QCOMPARE(GuessTexts(), QStringList({"A", "3", "12", "0"}));
        // TypeInto below takes the focus away for real. With "8" still in the box that would apply
        // the width and empty the guesses in the middle of the test.
        TypeInto(f->Box("WidthBox"), "5");  // back to the size in force before the next box
    }
    // Typed into the corner box the letter arrives as a capital.
    const std::pair<const char*, const char*> guessBoxes[] = {{"GuessBox_Terminal", "77X"},
                                                              {"GuessBox_Bounces", "77x"}};
    for (const auto& [box, shown] : guessBoxes) {
        // 77x is no valid guess in either box, so an emptied box shows that it was judged and an
        // unchanged one that it was not.
        TypeInto(f->Box(box), "77x");
        QFocusEvent guessOut(QEvent::FocusOut, Qt::FocusReason(reason));
        QApplication::sendEvent(f->Find(box), &guessOut);
        QCOMPARE(f->Text(box), rule ? QString() : QString(shown));
    }
}

void ControlPanelTest::popupIsNoLossOfFocus() {
    EnterGuesses();
    f->host->calls.clear();
    // A text that would be refused makes judging visible: had the popup counted as leaving the
    // box, "5" would stand there again.
    TypeInto(f->Box("WidthBox"), "abc");
    QMenu menu;
    menu.addAction("Speed");
    menu.popup(f->panel->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(QApplication::activePopupWidget(), &menu);
    QCOMPARE(f->Text("WidthBox"), QString("abc"));
    menu.close();
    // Closing is followed through the event loop, so the test waits until no popup is left before
    // it looks at the box again.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(f->Text("WidthBox"), QString("abc"));
    QCOMPARE(f->host->calls, QStringList());
    QCOMPARE(GuessTexts(), QStringList({"A", "3", "12", "0"}));
    // The box still has the focus, and leaving it for real restores the size.
    QVERIFY(f->Find("WidthBox")->hasFocus());
    PressKey(Qt::Key_Tab);
    QCOMPARE(f->Text("WidthBox"), QString("5"));
}

// The menu bar left in keyboard mode by a menu closed with Escape holds the
// focus the box gave it, and hands it straight on to the next control clicked:
// the box hears nothing, yet it has been left for real.
void ControlPanelTest::menuBarThenElsewhereIsLossOfFocus() {
    EnterGuesses();
    f->host->calls.clear();
    TypeInto(f->Box("WidthBox"), "8");
    // A child of the panel, so that it shares the window's focus. Should a check fail before the
    // delete at the end, the panel destroys the bar along with itself.
    auto* bar = new QMenuBar(f->panel.get());
    bar->addMenu(QStringLiteral("File"));
    bar->show();
    bar->setFocus(Qt::MenuBarFocusReason);
    QTRY_VERIFY(bar->hasFocus());
    // The focus has left the box for the bar, but 8 is not applied yet.
    QCOMPARE(f->state.BoardWidth, 5);
    QCOMPARE(f->host->calls, QStringList());
    // Nor does opening one of the bar's menus from there, or closing it again.
    QMenu* file = bar->actions().first()->menu();
    file->addAction(QStringLiteral("Exit"));
    bar->setActiveAction(bar->actions().first());
    // Opening the menu happens through the event loop, so the popup is waited for before the log
    // is read.
    QTRY_COMPARE(QApplication::activePopupWidget(), file);
    QCOMPARE(f->host->calls, QStringList());
    file->close();
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(f->Text("WidthBox"), QString("8"));
    QCOMPARE(f->host->calls, QStringList());
    // The click that takes the focus from the bar is the width box's loss of focus.
    TypeInto(f->Box("GuessBox_Bounces"), "27H6");
    QCOMPARE(f->state.BoardWidth, 8);
    QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 8x4"}));
    bar->setFocus(Qt::MenuBarFocusReason);
    QTRY_VERIFY(bar->hasFocus());
    QCOMPARE(f->Text("GuessBox_Bounces"), QString("27H6"));
    // The same detour for a guess box: it was left for the bar with "27H6" in it, and the move
    // from the bar to another control judges and clears it. The log gains nothing, since a guess
    // does not concern the host.
    f->Find("HeightBox")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f->Text("GuessBox_Bounces"), QString());
    QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 8x4"}));
    // The focus coming back to the box itself judges nothing.
    TypeInto(f->Box("GuessBox_Bounces"), "7");
    bar->setFocus(Qt::MenuBarFocusReason);
    QTRY_VERIFY(bar->hasFocus());
    f->Find("GuessBox_Bounces")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(f->Text("GuessBox_Bounces"), QString("7"));
    // The keyboard leaving the window while the bar holds it judges nothing yet.
    TypeInto(f->Box("WidthBox"), "abc");
    bar->setFocus(Qt::MenuBarFocusReason);
    QTRY_VERIFY(bar->hasFocus());
    // A second window of its own, used to take the keyboard away while the bar, and not the box,
    // has the focus.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(f->Text("WidthBox"), QString("abc"));
    QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 8x4"}));
    // Coming back gives the keyboard to the bar again, still no loss of focus.
    f->panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->panel.get()));
    QCOMPARE(f->Text("WidthBox"), QString("abc"));
    Click(f->Find("GuessBox_Terminal"));
    // The width restored is 8, the size applied earlier in this test, and not the 5 the panel
    // began with.
    QCOMPARE(f->Text("WidthBox"), QString("8"));
    delete bar;
}

void ControlPanelTest::otherWindowIsNoLossOfFocus() {
    EnterGuesses();
    f->host->calls.clear();
    TypeInto(f->Box("WidthBox"), "9");
    // Stands on the stack, so it closes and takes its two line edits with it when the test ends.
    QWidget other;
    auto* otherBox = new QLineEdit(&other);
    auto* otherSecondBox = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    otherBox->setFocus();
    QVERIFY(!f->Find("WidthBox")->hasFocus());
    // Moving about in the other window is no loss of focus either.
    otherSecondBox->setFocus(Qt::TabFocusReason);
    QVERIFY(otherSecondBox->hasFocus());
    QCOMPARE(f->state.BoardWidth, 5);
    QCOMPARE(f->host->calls, QStringList());
    QCOMPARE(GuessTexts(), QStringList({"A", "3", "12", "0"}));

    f->panel->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->panel.get()));
    // Qt gives the focus back to the control that had it once the window is active again, which
    // may take a moment. The click on Go is only a loss of focus for the box if the box has it
    // first.
    QTRY_VERIFY(f->Find("WidthBox")->hasFocus());
    Click(f->Find("GoButton"));
    // Going back and clicking Go is a real loss of focus: the new width applies
    // and the emptied guesses make Go beep.
    QCOMPARE(f->host->calls, QStringList({"LayoutAndDrawBoard 9x4", "Beep"}));
}

// Supplies main with a QApplication and runs the private slots as tests. The moc file is included
// after it because a class with Q_OBJECT that is defined in a .cpp file needs its generated code
// in the same file.
QTEST_MAIN(ControlPanelTest)
#include "ControlPanelTest.moc"
