// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen moved between two offscreen screens whose device pixel ratios
// are 1 and 2: the board keeps its picture, drawn again at the new resolution
// exactly as a fresh drawing of the same board, path, ball and letter is there.
#include <QtTest>

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "BoardDrawing.h"
#include "BoardWindow.h"
#include "ControlPanel.h"
#include "MainFrame.h"
#include "MainScreen.h"
#include "PocketLetters.h"
#include "QtSurface.h"
#include "StepRepaint.h"

using namespace pellwick;

namespace {

const QStringList GuessBoxes{"GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength", "GuessBox_Intersections"};

// What the board shows, drawn afresh on an empty image of the window's size at
// the given ratio: the board, then (for a run) every diagonal travelled, the ball
// where it stands or in the pocket it dropped into, and that pocket's letter.
QImage FreshDrawing(MainScreen& s, qreal ratio, bool run, QPoint ball) {
    const QSize logical = s.Board().DrawingArea().size();
    QImage image(qRound(logical.width() * ratio), qRound(logical.height() * ratio), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    image.setDevicePixelRatio(ratio);
    QtSurface surface(image);
    BoardState state = s.State();
    state.BallX = static_cast<std::int16_t>(ball.x());
    state.BallY = static_cast<std::int16_t>(ball.y());
    const BoardPainter painter{state, s.Geometry(), s.EraseAngles(), surface};
    DrawBoard(painter);
    if (run) {
        for (std::int16_t x = 0; x < state.BoardWidth; ++x)
            for (std::int16_t y = 0; y < state.BoardHeight; ++y) DrawCellPath(painter, x, y);
        DrawBall(painter, state.BallX, state.BallY);
        if (state.IsAtCorner(state.BallX, state.BallY)) DrawCornerLetter(painter, state.CornerIndex(state.BallX, state.BallY));
    }
    return image;
}

long DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    long count = 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) count += (p[col] != q[col]) ? 1 : 0;
    }
    return count;
}

// The board's image as each paint event of the board copies it to the screen.
class PaintedPictures : public QObject {
public:
    explicit PaintedPictures(BoardWindow& board) : board_(board) { board.installEventFilter(this); }
    QList<QImage> Images;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Images << board_.BackingImage().copy();
        return false;
    }

private:
    BoardWindow& board_;
};

enum class Moment { Idle, MidRun, Paused, Ended, FreshBoardAfterRun };

}  // namespace

Q_DECLARE_METATYPE(Moment)

class PixelRatioChangeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainScreen> screen_;

    // Runs the timer's steps until the run has gone that far, then pauses it
    // through the menu; steps == 0 lets it run to the pocket.
    void RunTo(int steps) {
        MainScreen& s = *screen_;
        for (int i = 0; i < 4; ++i) {
            const QString guess = QStringList{"B", "9", "20", "6"}[i];
            s.State().Guesses[static_cast<std::size_t>(i)] = guess.toStdString();
            s.Panel().findChild<QLineEdit*>(GuessBoxes[i])->setText(guess);
        }
        QAction* pause = s.Frame().menuBar()->findChild<QAction*>("Pause");
        // After the program's own handler of the same tick.
        QMetaObject::Connection stop = connect(&s.Board().Timer1(), &QTimer::timeout, this, [&s, pause, steps] {
            if (steps > 0 && s.State().CurrentRun.PathLength == steps) pause->trigger();
        });
        QTest::mouseClick(s.Panel().findChild<QPushButton*>("GoButton"), Qt::LeftButton);
        s.Board().Timer1().setInterval(1);
        if (steps > 0) {
            QTRY_VERIFY_WITH_TIMEOUT(!s.Board().Timer1().isActive(), 10000);
            QCOMPARE(s.State().CurrentRun.PathLength, steps);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(s.Log().HistoryCount, 1, 10000);
        }
        disconnect(stop);
    }

private slots:
    void initTestCase() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() != 2 || screens[0]->devicePixelRatio() != 1 || screens[1]->devicePixelRatio() != 2)
            QSKIP("needs the offscreen screens of ratios 1 and 2 (see CMakeLists.txt)");
    }
    void init() {
        screen_ = std::make_unique<MainScreen>([] {});
        screen_->Main();
    }
    void cleanup() { screen_.reset(); }

    // The board window reports a lost picture once for each change of ratio,
    // and not for a change of size, which the program handles itself.
    void boardWindowReportsEachChangeOfRatio() {
        BoardWindow window;
        window.resize(402, 302);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.BackingImage().isNull());
        QSignalSpy lost(&window, &BoardWindow::PictureLost);
        const QList<QScreen*> screens = QGuiApplication::screens();
        window.windowHandle()->setScreen(screens[1]);
        QCoreApplication::processEvents();
        QCOMPARE(lost.count(), 1);
        QCOMPARE(window.BackingImage().devicePixelRatio(), 2.0);
        window.resize(302, 202);
        QCoreApplication::processEvents();
        QCOMPARE(window.BackingImage().size(), QSize(600, 400));
        QCOMPARE(lost.count(), 1);
        window.windowHandle()->setScreen(screens[0]);
        QCoreApplication::processEvents();
        QCOMPARE(lost.count(), 2);
        QCOMPARE(window.BackingImage().devicePixelRatio(), 1.0);
    }

    // A change of ratio the window was not told of (a window not yet shown
    // moved to the other screen; a screen whose ratio changes under it) is
    // found by the next drawing: the image is made anew at the new ratio, and
    // the picture asked for once, after the drawing has returned.
    void boardWindowReportsAChangeFoundWhileDrawing() {
        BoardWindow window;
        window.resize(402, 302);
        window.DrawingSurface().Clear();
        QCOMPARE(window.BackingImage().devicePixelRatio(), 1.0);
        QSignalSpy lost(&window, &BoardWindow::PictureLost);
        window.setScreen(QGuiApplication::screens()[1]);
        QCOMPARE(window.devicePixelRatioF(), 2.0);
        QCOMPARE(lost.count(), 0);
        window.DrawingSurface().Line(150, 150, 3000, 150, Colour{0, 0, 255});
        QCOMPARE(lost.count(), 0);
        QCOMPARE(window.BackingImage().devicePixelRatio(), 2.0);
        QCOMPARE(window.BackingImage().size(), QSize(800, 600));
        QTRY_COMPARE(lost.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(lost.count(), 1);
    }

    void keepsThePicture_data() {
        QTest::addColumn<Moment>("moment");
        QTest::newRow("idle") << Moment::Idle;
        QTest::newRow("in the middle of a run") << Moment::MidRun;
        QTest::newRow("paused on an edge point") << Moment::Paused;
        QTest::newRow("after the ball dropped") << Moment::Ended;
        QTest::newRow("fresh board after a run") << Moment::FreshBoardAfterRun;
    }
    void keepsThePicture() {
        QFETCH(Moment, moment);
        MainScreen& s = *screen_;
        switch (moment) {
            case Moment::Idle: break;
            case Moment::MidRun: RunTo(7); break;
            case Moment::Paused: RunTo(9); break;  // at (3, 1) after leaving the top edge at (2, 0)
            case Moment::Ended: RunTo(0); break;
            case Moment::FreshBoardAfterRun:
                RunTo(0);
                s.State().BoardWidth = 7;
                s.State().BoardHeight = 3;
                s.LayoutAndDrawBoard();
                break;
        }
        const bool run = moment == Moment::MidRun || moment == Moment::Paused || moment == Moment::Ended;
        QPoint ball(s.State().BallX, s.State().BallY);
        if (moment == Moment::Ended) ball = QPoint(0, s.State().BoardHeight);  // the 5 x 4 board's pocket B
        const QImage before = s.Board().BackingImage().copy();
        QCOMPARE(before.devicePixelRatio(), 1.0);
        QCOMPARE(DifferingPixels(before, FreshDrawing(s, 1, run, ball)), 0L);

        // To the screen of ratio 2 and back, the picture redrawn each time.
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* to : {screens[1], screens[0], screens[1]}) {
            PaintedPictures painted(s.Board());
            s.Frame().windowHandle()->setScreen(to);
            QTRY_COMPARE(s.Board().devicePixelRatioF(), to->devicePixelRatio());
            QCoreApplication::processEvents();
            // Never an empty board on screen, not even for the first paint at
            // the new ratio: the picture is drawn again before it shows.
            QVERIFY(!painted.Images.isEmpty());
            for (const QImage& image : std::as_const(painted.Images))
                QCOMPARE(DifferingPixels(image, FreshDrawing(s, image.devicePixelRatio(), run, ball)), 0L);
            const QImage& now = s.Board().BackingImage();
            QCOMPARE(now.devicePixelRatio(), to->devicePixelRatio());
            QCOMPARE(now.size(), s.Board().DrawingArea().size() * to->devicePixelRatio());
            QCOMPARE(DifferingPixels(now, FreshDrawing(s, to->devicePixelRatio(), run, ball)), 0L);
        }

        // And a paused run goes on from there: its next steps draw on the new image.
        if (moment == Moment::Paused) {
            QAction* pause = s.Frame().menuBar()->findChild<QAction*>("Pause");
            pause->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(s.Log().HistoryCount, 1, 10000);
            QCOMPARE(DifferingPixels(s.Board().BackingImage(), FreshDrawing(s, 2, true, QPoint(0, 4))), 0L);
        }
    }
};

QTEST_MAIN(PixelRatioChangeTest)
#include "PixelRatioChangeTest.moc"
