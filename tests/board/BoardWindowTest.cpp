#include <QtTest>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>

#include "BoardFixture.h"
#include "BoardWindow.h"
#include "InvestigationRun.h"
#include "PaintingRunView.h"
#include "PixelSupport.h"

using namespace pellwick;

namespace {

// Keeps the region of every paint event the window gets.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* widget) { widget->installEventFilter(this); }
    QList<QRegion> Regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Regions << static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

qint64 Area(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& r : region) area += qint64{r.width()} * r.height();
    return area;
}

// Lets the window handle its pending repaints.
void Flush() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

}  // namespace

class BoardWindowTest : public QObject {
    Q_OBJECT

private slots:
    void identityAndTimer() {
        BoardWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("Form2"));
        QCOMPARE(window.frameShape(), QFrame::Box);
        QCOMPARE(window.frameShadow(), QFrame::Plain);
        QCOMPARE(window.lineWidth(), 1);
        auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer != nullptr);
        QCOMPARE(timer, &window.Timer1());
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QCOMPARE(timer->interval(), 500);
        QVERIFY(!timer->isActive());
        QVERIFY(!timer->isSingleShot());
    }

    // The drawing area is the client area inside the one-pixel border; the
    // extent is the outer size and the top within the parent, in twips.
    void areaAndExtent() {
        QWidget parent;
        parent.resize(1000, 700);
        BoardWindow window(&parent);
        window.setGeometry(0, 40, 802, 535);
        QCOMPARE(window.DrawingArea(), QRect(1, 1, 800, 533));
        const qreal ratio = window.devicePixelRatioF();
        QCOMPARE(window.BackingImage().size(), QSize(qRound(800 * ratio), qRound(533 * ratio)));
        QCOMPARE(window.BackingImage().devicePixelRatio(), ratio);
        const WindowExtent extent = window.Extent();
        QCOMPARE(extent.OuterWidth, 802 * 15.0);
        QCOMPARE(extent.OuterHeight, 535 * 15.0);
        QCOMPARE(extent.Top, 40 * 15.0);
        const QColor face = QApplication::palette().color(QPalette::Button);
        QVERIFY(ChangedPixels(Blank(window.BackingImage().width(), window.BackingImage().height(), face),
                              window.BackingImage().convertToFormat(QImage::Format_RGB32))
                    .empty());
    }

    void extentWhenDocked() {
        QMdiArea area;
        area.resize(1200, 800);
        auto* window = new BoardWindow;
        QMdiSubWindow* sub = area.addSubWindow(window, Qt::SubWindow | Qt::FramelessWindowHint);
        sub->setGeometry(0, 30, 600, 400);
        const WindowExtent extent = window->Extent();
        QCOMPARE(extent.OuterWidth, 600 * 15.0);
        QCOMPARE(extent.OuterHeight, 400 * 15.0);
        QCOMPARE(extent.Top, 30 * 15.0);
    }

    // A resize gives a fresh image of the new size, cleared to the background.
    void resizeStartsAFreshImage() {
        BoardWindow window;
        window.resize(402, 302);
        BoardFixture board(5, 4, 6000, 4500);
        DrawBoard(board.Painter(window.DrawingSurface()));
        const QColor face = QApplication::palette().color(QPalette::Button);
        QVERIFY(window.BackingImage().pixelColor(window.BackingImage().width() / 2, window.BackingImage().height() / 2) !=
                face);
        window.resize(302, 202);
        const qreal ratio = window.devicePixelRatioF();
        QCOMPARE(window.BackingImage().size(), QSize(qRound(300 * ratio), qRound(200 * ratio)));
        QVERIFY(ChangedPixels(Blank(window.BackingImage().width(), window.BackingImage().height(), face),
                              window.BackingImage().convertToFormat(QImage::Format_RGB32))
                    .empty());
        window.resize(2, 2);  // no drawing area at all: drawing does nothing
        QVERIFY(window.BackingImage().isNull());
        DrawBoard(board.Painter(window.DrawingSurface()));
    }

    // What is drawn shows inside the border, and painting only copies the image.
    void showsTheImageInsideTheBorder() {
        BoardWindow window;
        window.resize(802, 535);
        BoardFixture board;
        DrawBoard(board.Painter(window.DrawingSurface()));
        window.show();  // the resize Qt held back from the hidden window keeps the drawing
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage image = window.BackingImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = window.devicePixelRatioF();
        QCOMPARE(shown.size(), image.size() + QSize(qRound(2 * ratio), qRound(2 * ratio)));
        QCOMPARE(shown.copy(QRect(QPoint(qRound(ratio), qRound(ratio)), image.size())), image);
        // The ball in pocket A, at (2200, 960) twips, below the letter's bar.
        QCOMPARE(image.pixelColor(qRound(2200 / 15.0 * ratio), qRound(1335 / 15.0 * ratio)), QColor(Qt::red));
        // Shown again unchanged, with no drawing in between.
        QCOMPARE(window.grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
    }

    // A step repaints what it changed: not the board, and not the whole length
    // of the grid line it draws again over itself.
    void stepRepaintsOnlyWhatItDrew() {
        BoardWindow window;
        window.resize(802, 535);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        BoardFixture board;
        PaintingRunView view(board.Painter(window.DrawingSurface()));
        StartInvestigation(board.State, view, 5, 4);
        for (int i = 0; i < 8; ++i) StepBall(board.State, view);
        Flush();

        PaintSpy spy(&window);
        const QImage before = window.BackingImage().copy();
        StepBall(board.State, view);  // step 9: leaves the top-edge point (2, 0)
        Flush();
        QCOMPARE(spy.Regions.size(), 1);
        const QRegion painted = spy.Regions.front();
        const QRect area = window.DrawingArea();

        qInfo("step 9 repainted %d rectangles, %lld of %d logical pixels", int(painted.rectCount()), Area(painted),
              area.width() * area.height());
        // Everything that changed is repainted...
        const qreal ratio = window.devicePixelRatioF();
        for (const QPoint& p : ChangedPixels(before, window.BackingImage()))
            QVERIFY(painted.contains(area.topLeft() + QPoint(int(p.x() / ratio), int(p.y() / ratio))));
        // ...covering little of the window...
        QVERIFY2(Area(painted) < qint64{area.width()} * area.height() / 10, qPrintable(QString::number(Area(painted))));
        // ...not the column line through (2, 0) far below the ball, which the step
        // draws again whole but which only changes where the ball lay...
        QVERIFY(!painted.contains(area.topLeft() + QPoint(qRound(5240 / 15.0), qRound(5520 / 15.0))));
        // ...and not the middle of a cell the step has nothing to do with.
        QVERIFY(!painted.contains(area.topLeft() + QPoint(qRound(8280 / 15.0 + 50), qRound(5520 / 15.0 + 50))));
    }
};

QTEST_MAIN(BoardWindowTest)
#include "BoardWindowTest.moc"
