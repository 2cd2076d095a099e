// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QAccessible>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

#include "AccessibleEventSink.h"
#include "BoardAccessibility.h"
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

// What the window shows, kept as the screen keeps it: each paint event puts
// the widget's own output over the rectangles it repaints and leaves the rest
// as it was. (The offscreen platform's own copy of the screen is cut to the
// window's logical size at a ratio other than 1.)
class ShownPicture : public QObject {
public:
    explicit ShownPicture(BoardWindow& window) : window_(window) {
        shown_ = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown_.setDevicePixelRatio(1.0);
        window.installEventFilter(this);
    }
    // The drawing area as the paint events since the last call left it.
    QImage DrawingArea() {
        const qreal ratio = window_.devicePixelRatioF();
        const QList<QRegion> painted = std::exchange(painted_, {});
        QPainter painter(&shown_);
        for (const QRegion& region : painted) {
            for (const QRect& rect : region) {
                grabbing_ = true;
                QImage part = window_.grab(rect).toImage();
                grabbing_ = false;
                part.setDevicePixelRatio(1.0);
                painter.drawImage(QPoint(qRound(rect.x() * ratio), qRound(rect.y() * ratio)), part);
            }
        }
        painter.end();
        const QRect area = window_.DrawingArea();
        return shown_.copy(QRect(QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)),
                                 window_.BackingImage().size()));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Not the paint events of the grabs above, which show nothing on screen.
        if (event->type() == QEvent::Paint && !grabbing_) painted_ << static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    BoardWindow& window_;
    QImage shown_;
    QList<QRegion> painted_;
    bool grabbing_ = false;
};

// Lets the window handle its pending repaints.
void Flush() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The accessibility events sent about one object while the spy lives, in order,
// each as a screen reader would take it in at that moment: a show or a hide with
// the state the object then has, a name change with the new name, a text update
// with where it changed and what went and came.
class AccessibleEventSpy {
public:
    explicit AccessibleEventSpy(const QObject* watched) {
        watched_ = watched;
        current_ = this;
        SetAccessibleEventSink(&AccessibleEventSpy::Record);
    }
    ~AccessibleEventSpy() {
        SetAccessibleEventSink(nullptr);
        current_ = nullptr;
        watched_ = nullptr;
    }
    AccessibleEventSpy(const AccessibleEventSpy&) = delete;
    AccessibleEventSpy& operator=(const AccessibleEventSpy&) = delete;

    QStringList Seen;

    static void Record(QAccessibleEvent* event) {
        if (current_ == nullptr || event->object() != watched_) return;
        QAccessibleInterface* iface = event->accessibleInterface();
        const auto visibility = [iface] {
            return iface->state().invisible ? QStringLiteral(" hidden") : QStringLiteral(" shown");
        };
        QStringList& seen = current_->Seen;
        switch (event->type()) {
        case QAccessible::ObjectHide: seen << QStringLiteral("ObjectHide") + visibility(); break;
        case QAccessible::ObjectShow:
            seen << QStringLiteral("ObjectShow") + visibility() + QStringLiteral(": ") + iface->text(QAccessible::Name);
            break;
        case QAccessible::NameChanged: seen << QStringLiteral("NameChanged: ") + iface->text(QAccessible::Name); break;
        case QAccessible::DescriptionChanged:
            seen << QStringLiteral("DescriptionChanged: ") + iface->text(QAccessible::Description);
            break;
        case QAccessible::TextUpdated: {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            seen << QStringLiteral("TextUpdated at %1: [%2] -> [%3]")
                        .arg(update->changePosition())
                        .arg(update->textRemoved(), update->textInserted());
            break;
        }
        default: seen << QStringLiteral("event 0x%1").arg(int(event->type()), 0, 16); break;
        }
    }

private:
    static inline const QObject* watched_ = nullptr;
    static inline AccessibleEventSpy* current_ = nullptr;
};

const QString FirstDrop = QStringLiteral("The ball dropped into pocket B after 9 bounces, path length 20, 6 intersections");
const QString SecondDrop = QStringLiteral("The ball dropped into pocket C after 2 bounces, path length 1, 0 intersections");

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
    // The window's face is the button face, as the drawing area's background is,
    // and the border is drawn in the text colour made to stand out against it.
    void showsTheImageInsideTheBorder_data() {
        QTest::addColumn<bool>("textColoursApart");
        QTest::newRow("the application's palette") << false;
        QTest::newRow("button text unlike window text") << true;
    }
    void showsTheImageInsideTheBorder() {
        QFETCH(bool, textColoursApart);
        const QPalette saved = QApplication::palette();
        if (textColoursApart) {
            QPalette palette = saved;
            palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
            palette.setColor(QPalette::ButtonText, QColor(128, 0, 128));
            QApplication::setPalette(palette);
        }
        const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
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
        // The border, all round.
        const QColor text = QApplication::palette().color(QPalette::ButtonText);
        const QRect outer = shown.rect();
        for (int x = 0; x < outer.width(); x += 7) {
            QCOMPARE(shown.pixelColor(x, 0), text);
            QCOMPARE(shown.pixelColor(x, outer.height() - 1), text);
        }
        for (int y = 0; y < outer.height(); y += 7) {
            QCOMPARE(shown.pixelColor(0, y), text);
            QCOMPARE(shown.pixelColor(outer.width() - 1, y), text);
        }
    }

    // After every step of a run, drawn operation by operation or a step to a
    // batch as the program draws it, the window shows just what its image holds:
    // each step repaints all it changed, in the right place, at once.
    void showsEveryStepAsDrawn_data() {
        QTest::addColumn<bool>("batched");
        QTest::newRow("each operation") << false;
        QTest::newRow("a batch to a step") << true;
    }
    void showsEveryStepAsDrawn() {
        QFETCH(bool, batched);
        BoardWindow window;
        window.resize(802, 535);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        BoardFixture board;
        PaintingRunView view(board.Painter(window.DrawingSurface()));
        const auto draw = [&](const auto& operations) {
            if (batched) {
                const auto batch = window.BatchDrawing();
                operations();
            } else {
                operations();
            }
        };
        Flush();
        ShownPicture shown(window);  // the empty board window
        QStringList wrong;
        draw([&] { StartInvestigation(board.State, view, 5, 4); });  // a fresh board, the ball in pocket A
        for (int step = 0; step <= 200 && view.Drops == 0; ++step) {
            if (step > 0) draw([&] { StepBall(board.State, view); });
            Flush();
            const QImage image = window.BackingImage().convertToFormat(QImage::Format_RGB32);
            const auto differing = ChangedPixels(image, shown.DrawingArea()).size();
            if (differing != 0) wrong << QString("step %1: %2 pixels").arg(step).arg(differing);
        }
        QVERIFY(view.Drops > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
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

    // The board as a screen reader finds it: a picture named "Board", described,
    // with one child, the notification that will speak each result, hidden and
    // silent until the first. Walking down, up and across gives the same tree.
    void accessibleBoard() {
        BoardWindow window;
        window.resize(402, 302);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&window);
        QVERIFY(board != nullptr);
        QCOMPARE(board->role(), QAccessible::Canvas);
        QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Board"));
        QCOMPARE(board->object(), &window);
        QCOMPARE(board->childCount(), 1);

        QAccessibleInterface* announcement = board->child(0);
        QVERIFY(announcement != nullptr);
        QCOMPARE(announcement->role(), QAccessible::Notification);
        QCOMPARE(announcement->text(QAccessible::Name), QString());
        QVERIFY(announcement->state().invisible);
        QVERIFY(announcement->state().readOnly);
        QCOMPARE(announcement->childCount(), 0);
        QCOMPARE(announcement->child(0), nullptr);
        QAccessibleTextInterface* text = announcement->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), 0);
        QCOMPARE(text->text(0, -1), QString());

        // Nothing else is a child of either, and the board has no second child.
        QCOMPARE(announcement->parent(), board);
        QCOMPARE(board->indexOfChild(announcement), 0);
        QCOMPARE(board->indexOfChild(board), -1);
        QCOMPARE(board->indexOfChild(nullptr), -1);
        QCOMPARE(announcement->indexOfChild(board), -1);
        QCOMPARE(announcement->indexOfChild(announcement), -1);
        QCOMPARE(board->child(1), nullptr);
        QCOMPARE(board->child(-1), nullptr);
        // The notification has no place of its own: it lies where the board lies.
        QVERIFY(board->window() != nullptr);
        QCOMPARE(announcement->window(), board->window());
        QCOMPARE(board->rect().size(), window.size());
        QCOMPARE(announcement->rect(), board->rect());

        // The board claims only its own objects: the application is still the
        // root a screen reader starts from.
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        QVERIFY(application != nullptr);
        QCOMPARE(application->role(), QAccessible::Application);
    }

    // The description says what the board shows; setting the same again tells
    // the screen reader nothing, so it does not read it out twice.
    void accessibleDescription() {
        BoardWindow window;
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&window);
        QCOMPARE(board->text(QAccessible::Description), QString());
        const QString size = QStringLiteral("A board 5 cells wide and 4 cells high.");
        AccessibleEventSpy spy(&window);
        SetBoardDescription(window, size);
        QCOMPARE(board->text(QAccessible::Description), size);
        SetBoardDescription(window, size);
        const QString after = size + QLatin1Char(' ') + FirstDrop + QLatin1Char('.');
        SetBoardDescription(window, after);
        QCOMPARE(board->text(QAccessible::Description), after);
        QCOMPARE(spy.Seen, QStringList({QStringLiteral("DescriptionChanged: ") + size,
                                        QStringLiteral("DescriptionChanged: ") + after}));
        QCOMPARE(board->text(QAccessible::Name), QStringLiteral("Board"));
    }

    // Each result is shown afresh, even the same sentence again: a notification
    // is spoken when it appears, so one already showing is hidden first.
    void announcement_data() {
        QTest::addColumn<QStringList>("earlier");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("first result")
            << QStringList() << FirstDrop
            << QStringList({QStringLiteral("NameChanged: ") + FirstDrop,
                            QStringLiteral("TextUpdated at 0: [] -> [%1]").arg(FirstDrop),
                            QStringLiteral("ObjectShow shown: ") + FirstDrop});
        QTest::newRow("second result")
            << QStringList({FirstDrop}) << SecondDrop
            << QStringList({QStringLiteral("ObjectHide hidden"), QStringLiteral("NameChanged: ") + SecondDrop,
                            QStringLiteral("TextUpdated at 0: [%1] -> [%2]").arg(FirstDrop, SecondDrop),
                            QStringLiteral("ObjectShow shown: ") + SecondDrop});
        QTest::newRow("same result again")
            << QStringList({SecondDrop, FirstDrop}) << FirstDrop
            << QStringList({QStringLiteral("ObjectHide hidden"), QStringLiteral("NameChanged: ") + FirstDrop,
                            QStringLiteral("TextUpdated at 0: [%1] -> [%1]").arg(FirstDrop),
                            QStringLiteral("ObjectShow shown: ") + FirstDrop});
    }

    void announcement() {
        QFETCH(QStringList, earlier);
        QFETCH(QString, sentence);
        QFETCH(QStringList, events);
        BoardWindow window;
        for (const QString& before : earlier) AnnounceOnBoard(window, before);
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&window);
        QAccessibleInterface* announcement = board->child(0);
        QVERIFY(announcement != nullptr);
        {
            AccessibleEventSpy spy(announcement->object());
            AnnounceOnBoard(window, sentence);
            QCOMPARE(spy.Seen, events);
        }
        // Still the one notification, now showing and reading the sentence.
        QCOMPARE(board->childCount(), 1);
        QCOMPARE(board->child(0), announcement);
        QCOMPARE(announcement->text(QAccessible::Name), sentence);
        QCOMPARE(announcement->text(QAccessible::Description), QString());
        QVERIFY(!announcement->state().invisible);
        QVERIFY(announcement->state().readOnly);
        QAccessibleTextInterface* text = announcement->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(0, -1), sentence);
        QCOMPARE(text->characterCount(), int(sentence.size()));
        QCOMPARE(text->text(4, 8), sentence.mid(4, 4));  // "ball"
        // The board's own description is left to whoever knows the result.
        QCOMPARE(board->text(QAccessible::Description), QString());
    }
};

QTEST_MAIN(BoardWindowTest)
#include "BoardWindowTest.moc"
