// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAccessible>
#include <QApplication>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "BoardWindow.h"
#include "ChildWindowAccessibility.h"
#include "ControlPanel.h"
#include "MainFrame.h"
#include "SpokenNotice.h"
#include "MainMenu.h"
#include "MainScreen.h"
#include "ResultsTable.h"
#include "Twips.h"

using namespace pellwick;

namespace {

const QStringList GuessBoxes{"GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength", "GuessBox_Intersections"};
const QStringList OutputLabels{"CornerBox", "BouncesBox", "PathLengthBox", "IntersectionsBox"};

QStringList Captions(ControlPanel& panel) {
    QStringList captions;
    for (const QString& name : OutputLabels) captions << panel.findChild<QLabel*>(name)->text();
    return captions;
}

// Enters the four guesses the way a pupil leaves them: typed into the boxes and
// taken into the guesses.
void EnterGuesses(MainScreen& screen, const QStringList& guesses) {
    for (int i = 0; i < 4; ++i) {
        screen.State().Guesses[static_cast<std::size_t>(i)] = guesses[i].toStdString();
        screen.Panel().findChild<QLineEdit*>(GuessBoxes[i])->setText(guesses[i]);
    }
}

QString Accessible(QObject& object, QAccessible::Text text) {
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&object);
    return described != nullptr ? described->text(text) : QStringLiteral("(not accessible)");
}

// What a screen reader is told of the run just ended, or null before the first.
QAccessibleInterface* Announcement(BoardWindow& board) {
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&board);
    return described != nullptr && described->childCount() == 1 ? described->child(0) : nullptr;
}

QRgb PixelAtTwips(const QImage& image, double x, double y) {
    const double scale = image.devicePixelRatio();
    return image.pixel(static_cast<int>(TwipsToPixels(x) * scale), static_cast<int>(TwipsToPixels(y) * scale));
}

}  // namespace

class MainScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainScreen> screen_;
    int beeps_ = 0;

private slots:
    void init() {
        beeps_ = 0;
        screen_ = std::make_unique<MainScreen>([this] { ++beeps_; });
        screen_->Main();
    }
    void cleanup() { screen_.reset(); }

    // The child windows appear once they stand where start-up puts them, panel
    // first, never at a place of their own before the layout is read.
    void childWindowsAppearInPlace() {
        screen_.reset();
        MainScreen s([] {});
        struct ShowSpy : QObject {
            QStringList shown;
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (event->type() == QEvent::Show) {
                    const QRect g = static_cast<QWidget*>(watched)->geometry();
                    shown << QStringLiteral("%1 %2,%3 %4x%5")
                                 .arg(watched == panel ? "panel" : "board")
                                 .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
                }
                return false;
            }
            QObject* panel = nullptr;
        } spy;
        const QList<QMdiSubWindow*> children = s.Frame().Workspace().subWindowList();
        QCOMPARE(children.size(), 2);
        spy.panel = s.Panel().parentWidget();
        for (QMdiSubWindow* child : children) child->installEventFilter(&spy);
        s.Main();
        const auto place = [](const char* name, const QWidget* w) {
            const QRect g = w->geometry();
            return QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        };
        QWidget* panelChild = s.Panel().parentWidget();
        QWidget* boardChild = children.value(0) == panelChild ? children.value(1) : children.value(0);
        QCOMPARE(spy.shown, QStringList({place("panel", panelChild), place("board", boardChild)}));
    }

    void startUpState() {
        MainScreen& s = *screen_;
        QCOMPARE(s.Frame().objectName(), QString("MDIForm1"));
        QCOMPARE(s.Frame().windowTitle(), QString("Pellwick"));
        QVERIFY(s.Frame().isMaximized());
        QCOMPARE(s.Panel().objectName(), QString("Form1"));
        QCOMPARE(s.Board().objectName(), QString("Form2"));
        QCOMPARE(s.Panel().findChild<QLineEdit*>("WidthBox")->text(), QString("5"));
        QCOMPARE(s.Panel().findChild<QLineEdit*>("HeightBox")->text(), QString("4"));
        for (const QString& name : GuessBoxes) QCOMPARE(s.Panel().findChild<QLineEdit*>(name)->text(), QString());
        QCOMPARE(Captions(s.Panel()), QStringList({"", "", "", ""}));
        for (const auto& guess : s.State().Guesses) QVERIFY(guess.empty());
        QVERIFY(s.Panel().findChild<QPushButton*>("GoButton")->isEnabled());
        QVERIFY(s.Panel().findChild<QLineEdit*>("WidthBox")->isEnabled());
        QCOMPARE(s.Board().Timer1().objectName(), QString("Timer1"));
        QVERIFY(!s.Board().Timer1().isActive());
        QCOMPARE(s.Board().Timer1().interval(), 750);
        QCOMPARE(s.Board().Timer1().timerType(), Qt::PreciseTimer);
        QAction* pause = s.Frame().menuBar()->findChild<QAction*>("Pause");
        QVERIFY(pause != nullptr);
        QVERIFY(!pause->isEnabled());
        QVERIFY(!pause->isChecked());
        QCOMPARE(s.Log().HistoryCount, 0);
        QCOMPARE(s.State().BoardWidth, 5);
        QCOMPARE(s.State().BoardHeight, 4);
        // Speed 3 carries the check mark.
        for (int n = 1; n <= 5; ++n) {
            QAction* speed = s.Frame().menuBar()->findChild<QAction*>(QStringLiteral("Speed%1").arg(n));
            QVERIFY(speed != nullptr);
            QCOMPARE(speed->isChecked(), n == 3);
        }
        // The restored frame covers the screen from its corner.
        QCOMPARE(s.Frame().normalGeometry(), QGuiApplication::primaryScreen()->geometry());
    }

    // What a screen reader finds: the panel's window by name, the board by its
    // own, described by its size, no run told yet.
    void startUpForAScreenReader() {
        MainScreen& s = *screen_;
        QCOMPARE(Accessible(*s.Panel().parentWidget(), QAccessible::Name), QStringLiteral("Control panel"));
        QCOMPARE(Accessible(*s.Board().parentWidget(), QAccessible::Name), QString());
        QCOMPARE(Accessible(s.Board(), QAccessible::Name), QStringLiteral("Board"));
        QCOMPARE(Accessible(s.Board(), QAccessible::Description), QStringLiteral("A board 5 cells wide and 4 cells high."));
        QAccessibleInterface* announcement = Announcement(s.Board());
        QVERIFY(announcement == nullptr || announcement->state().invisible);
    }

    // The keyboard starts in the panel's first box as Tab would leave it, its
    // text selected, so that a width typed replaces the one shown.
    void keyboardStartsInTheWidthBox() {
        MainScreen& s = *screen_;
        auto* width = s.Panel().findChild<QLineEdit*>("WidthBox");
        QVERIFY(s.Frame().Workspace().activeSubWindow() == s.Panel().parentWidget());
        QTRY_VERIFY(width->hasFocus());
        QVERIFY(QApplication::focusWidget() == width);
        QCOMPARE(width->selectedText(), QString("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(width->text(), QString());
        // The child windows have no system menu, so its Close keys do not close them.
        for (const QKeySequence close : {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            QTest::keySequence(QApplication::focusWidget(), close);
            QVERIFY(s.Panel().parentWidget()->isVisible());
            QVERIFY(s.Panel().isVisible());
        }
    }

    // Twips: the board keeps a margin of 200 on every side of the largest cells
    // that fit, whatever its size.
    void boardKeepsItsMarginsAtEverySize() {
        MainScreen& s = *screen_;
        for (std::int16_t w = 2; w <= 20; w += 3) {
            for (std::int16_t h = 2; h <= 20; h += 3) {
                s.State().BoardWidth = w;
                s.State().BoardHeight = h;
                s.LayoutAndDrawBoard();
                const WindowExtent extent = s.Board().Extent();
                const auto cell = [](double room, int cells) { return std::lround(room / (cells + 1)); };
                const long expected = std::min(cell(extent.OuterWidth - 400.0, w), cell(extent.OuterHeight - extent.Top - 400.0, h));
                QVERIFY2(s.Geometry().CellSize == expected, qPrintable(QStringLiteral("%1 x %2: %3, not %4").arg(w).arg(h).arg(s.Geometry().CellSize).arg(expected)));
            }
        }
    }

    // File > Exit and the frame's close button both close every window (the
    // program's end itself, outside an event loop here, is the end-to-end test's);
    // Exit also stops a run in progress at once, unlogged.
    void endingTheProgram_data() {
        QTest::addColumn<bool>("throughTheMenu");
        QTest::newRow("File > Exit") << true;
        QTest::newRow("close button") << false;
    }
    void endingTheProgram() {
        QFETCH(bool, throughTheMenu);
        MainScreen& s = *screen_;
        s.Frame().menuBar()->findChild<QAction*>("TableOfData")->trigger();
        QVERIFY(s.Table() != nullptr);
        QTRY_VERIFY(s.Table()->isVisible());
        EnterGuesses(s, {"B", "9", "20", "0"});
        QTest::mouseClick(s.Panel().findChild<QPushButton*>("GoButton"), Qt::LeftButton);
        QVERIFY(s.Board().Timer1().isActive());

        if (throughTheMenu) {
            s.Frame().menuBar()->findChild<QAction*>("Exit")->trigger();
            QVERIFY(!s.Board().Timer1().isActive());
        } else {
            s.Frame().close();
        }
        QVERIFY(!s.Frame().isVisible());
        QVERIFY(!s.Table()->isVisible());
        QCOMPARE(s.Log().HistoryCount, 0);
    }

    // The two child windows cover the frame's client area exactly, whatever the
    // screen (this test runs on several screen sizes).
    void childWindowsCoverTheClientArea() {
        MainScreen& s = *screen_;
        const QSize inner = s.Frame().Workspace().viewport()->size();
        const QRect board = s.Board().parentWidget()->geometry();
        const QRect panel = s.Panel().parentWidget()->geometry();
        QCOMPARE(board.topLeft(), QPoint(0, 0));
        QCOMPARE(panel.top(), 0);
        QCOMPARE(board.right() + 1, panel.left());
        QCOMPARE(panel.right() + 1, inner.width());
        QCOMPARE(board.height(), inner.height());
        QCOMPARE(panel.height(), inner.height());
        // No frame round the workspace: its inside is all of it.
        QCOMPARE(s.Frame().Workspace().frameWidth(), 0);
        QCOMPARE(s.Frame().Workspace().viewport()->geometry(), s.Frame().Workspace().rect());
        // The panel keeps its created width: 3000 twips inside a one-pixel border.
        QCOMPARE(panel.width(), TwipsToPixels(3000) + 2);
        // The content fills its child window.
        QCOMPARE(s.Board().geometry(), QRect(QPoint(0, 0), board.size()));
        QCOMPARE(s.Panel().geometry(), QRect(QPoint(0, 0), panel.size()));
        QCOMPARE(s.DrawAreaWidth(), static_cast<std::int32_t>(PixelsToTwips(board.width())));
        QCOMPARE(s.DrawAreaHeight(), static_cast<std::int32_t>(PixelsToTwips(inner.height())));
        // Wider screens than 32767 twips keep their full draw area.
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(s.DrawAreaWidth() > PixelsToTwips(screen->geometry().width()) - 4000);
    }

    // The captionless child windows are named for a screen reader; a child
    // window described before it is named takes the name all the same, and one
    // left unnamed keeps Qt's name, its caption.
    void childWindowsAreNamed() {
        MainScreen& s = *screen_;
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(s.Panel().parentWidget());
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(s.Board().parentWidget());
        QVERIFY(panel != nullptr && board != nullptr);
        QCOMPARE(panel->role(), QAccessible::Window);
        QCOMPARE(panel->text(QAccessible::Name), QString("Control panel"));
        QCOMPARE(board->role(), QAccessible::Window);
        // The board's window is left nameless: the board in it is "Board".
        QCOMPARE(board->text(QAccessible::Name), QString());
        QVERIFY(!board->state().focusable && !panel->state().focusable);
        // Their area is a plain container, whose kind a screen reader does not
        // say, holding the two windows.
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(&s.Frame().Workspace());
        QCOMPARE(area->role(), QAccessible::Client);
        QCOMPARE(area->childCount(), 2);
        QVERIFY(area->indexOfChild(panel) >= 0 && area->indexOfChild(board) >= 0);
        QVERIFY(area->indexOfChild(panel) != area->indexOfChild(board));
        QCOMPARE(area->child(area->indexOfChild(panel)), panel);
        QCOMPARE(area->child(area->indexOfChild(board)), board);
        QCOMPARE(panel->parent(), area);
        QCOMPARE(board->parent(), area);

        QMdiSubWindow* described = s.Frame().AddChildWindow(new QWidget);
        QVERIFY(QAccessible::queryAccessibleInterface(described) != nullptr);
        NameChildWindow(*described, QStringLiteral("Described first"));
        QCOMPARE(QAccessible::queryAccessibleInterface(described)->text(QAccessible::Name), QString("Described first"));

        QMdiSubWindow* unnamed = s.Frame().AddChildWindow(new QWidget);
        unnamed->setWindowTitle(QStringLiteral("Its caption"));
        QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(unnamed);
        QCOMPARE(plain->role(), QAccessible::Window);
        QCOMPARE(plain->text(QAccessible::Name), QString("Its caption"));
        delete described;
        delete unnamed;
    }

    void firstBoardIsDrawn() {
        MainScreen& s = *screen_;
        const BoardGeometry& g = s.Geometry();
        BoardGeometry expected = g;
        ComputeLayout(expected, s.State(), s.Board().Extent());
        QCOMPARE(g.CellSize, expected.CellSize);
        QCOMPARE(g.OriginX, expected.OriginX);
        QVERIFY(g.CellSize > 0);
        const QImage& image = s.Board().BackingImage();
        // The ball in pocket A (off its letter), the green board inside a cell.
        QCOMPARE(QColor(PixelAtTwips(image, g.LatticeX(0) + g.BallRadius / 2.0, g.LatticeY(0) + g.BallRadius / 1.5)),
                 QColor(255, 0, 0));
        QCOMPARE(QColor(PixelAtTwips(image, g.LatticeX(2) + g.CellSize / 3.0, g.LatticeY(1) + g.CellSize / 4.0)),
                 QColor(0, 255, 0));
    }

    void goWithAMissingGuessOnlyBeeps() {
        MainScreen& s = *screen_;
        EnterGuesses(s, {"", "9", "20", "6"});
        const QImage before = s.Board().BackingImage().copy();
        QTest::mouseClick(s.Panel().findChild<QPushButton*>("GoButton"), Qt::LeftButton);
        QCOMPARE(beeps_, 1);
        QVERIFY(s.Board().BackingImage() == before);
        QCOMPARE(Captions(s.Panel()), QStringList({"", "", "", ""}));
        QCOMPARE(s.Log().HistoryCount, 0);
        QVERIFY(!s.Board().Timer1().isActive());
        QVERIFY(s.Panel().findChild<QPushButton*>("GoButton")->isEnabled());
    }

    void goRunsToThePocketAndAgain() {
        MainScreen& s = *screen_;
        EnterGuesses(s, {"B", "9", "20", "0"});
        auto* go = s.Panel().findChild<QPushButton*>("GoButton");
        QAction* pause = s.Frame().menuBar()->findChild<QAction*>("Pause");
        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(beeps_, 0);
        QCOMPARE(Captions(s.Panel()), QStringList({"?", "1", "0", "0"}));
        QVERIFY(!go->isEnabled());
        QVERIFY(!s.Panel().findChild<QLineEdit*>("GuessBox_Bounces")->isEnabled());
        QVERIFY(s.Board().Timer1().isActive());
        QVERIFY(pause->isEnabled());
        const QString board = QStringLiteral("A board 5 cells wide and 4 cells high.");
        QCOMPARE(Accessible(s.Board(), QAccessible::Description), board);
        // The run's start is the board window's notice, withdrawn at the drop.
        QCOMPARE(ShowingNotice(*s.Board().parentWidget()), QStringLiteral("A run is in progress."));

        s.Board().Timer1().setInterval(1);
        QTRY_COMPARE_WITH_TIMEOUT(s.Log().HistoryCount, 1, 10000);
        QCOMPARE(ShowingNotice(*s.Board().parentWidget()), QString());
        QCOMPARE(Captions(s.Panel()), QStringList({"B", "9", "20", "6"}));
        // Told in words as the ball drops.
        const QString told = QStringLiteral("The ball dropped into pocket B after 9 bounces, path length 20, 6 intersections");
        // The description says the board; the notification the result.
        QCOMPARE(Accessible(s.Board(), QAccessible::Description), board);
        QAccessibleInterface* announcement = Announcement(s.Board());
        QVERIFY(announcement != nullptr);
        QCOMPARE(announcement->text(QAccessible::Name), told);
        QVERIFY(!announcement->state().invisible);
        QVERIFY(go->isEnabled());
        QVERIFY(!s.Board().Timer1().isActive());
        QVERIFY(!pause->isEnabled());
        const InvestigationRecord first = s.Log().Entries().back();
        QCOMPARE(first.Corner.Text(), std::string("B"));
        QCOMPARE(first.GuessIntersections, 0);

        QTest::mouseClick(go, Qt::LeftButton);
        QCOMPARE(Captions(s.Panel()), QStringList({"?", "1", "0", "0"}));
        QTRY_COMPARE_WITH_TIMEOUT(s.Log().HistoryCount, 2, 10000);
        QVERIFY(s.Log().Entries().back() == first);
    }

    // While a run holds the panel the keyboard rests on the board, whose
    // description tells the run; at the drop it goes back to Go. A new guess,
    // Go and a size change each retire the result told.
    void theRunIsHeardOnTheBoardAndItsResultRetired() {
        MainScreen& s = *screen_;
        auto* go = s.Panel().findChild<QPushButton*>("GoButton");
        const QString board = QStringLiteral("A board 5 cells wide and 4 cells high.");
        EnterGuesses(s, {"B", "9", "20", "6"});
        s.Board().Timer1().setInterval(1);
        go->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(go->hasFocus());
        QTest::keyClick(go, Qt::Key_Space);
        QVERIFY(s.Board().hasFocus());
        QCOMPARE(Accessible(s.Board(), QAccessible::Description), board);
        QCOMPARE(ShowingNotice(*s.Board().parentWidget()), QStringLiteral("A run is in progress."));
        QTRY_COMPARE_WITH_TIMEOUT(s.Log().HistoryCount, 1, 10000);
        QTRY_VERIFY(go->hasFocus());
        QAccessibleInterface* announcement = Announcement(s.Board());
        QVERIFY(announcement != nullptr && !announcement->state().invisible);

        // A guess changed: the board is described without the result.
        auto* bounces = s.Panel().findChild<QLineEdit*>("GuessBox_Bounces");
        bounces->setText(QStringLiteral("8"));
        QVERIFY(announcement->state().invisible);
        QCOMPARE(Accessible(s.Board(), QAccessible::Description), board);

        // Go with the result shown again: the run retires it at once.
        bounces->setText(QStringLiteral("9"));
        s.State().Guesses[1] = "9";
        QTest::keyClick(go, Qt::Key_Space);
        QVERIFY(announcement->state().invisible);
        QTRY_COMPARE_WITH_TIMEOUT(s.Log().HistoryCount, 2, 10000);
        QVERIFY(!announcement->state().invisible);

        // A size applied: the board of the new size, no result.
        auto* width = s.Panel().findChild<QLineEdit*>("WidthBox");
        width->setFocus(Qt::TabFocusReason);
        width->setText(QStringLiteral("6"));
        QTest::keyClick(width, Qt::Key_Return);
        QVERIFY(announcement->state().invisible);
        QCOMPARE(Accessible(s.Board(), QAccessible::Description), QStringLiteral("A board 6 cells wide and 4 cells high."));
    }
};

QTEST_MAIN(MainScreenTest)
#include "MainScreenTest.moc"
