// SPDX-License-Identifier: GPL-3.0-or-later
// The docked child windows under real pointer input on a real X server (run
// through with-display.sh, with openbox and without a window manager): no press,
// drag, double click or Alt+drag, inside them or on their edges and corners,
// gives either one another place or size, and the board keeps its picture.
// QMdiSubWindow resizes itself from the pointer even with no frame to show for
// it; the sequences below are the ones that did it. First, the frame restored
// from maximised fits the screen.
#include <QtTest>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QWindow>

#include <functional>

#include "BoardWindow.h"
#include "ControlPanel.h"
#include "MainFrame.h"
#include "MainScreen.h"
#include "XdotoolRun.h"

using namespace pellwick;

namespace {

using Commands = xdotooltest::Commands;

// No --sync: a move to where the pointer already is would wait for a move that
// never comes.
QStringList MoveTo(QPoint p) { return {"mousemove", QString::number(p.x()), QString::number(p.y())}; }

// The pointer goes in steps, as a hand moves it, so that every widget on the way
// sees it pass.
Commands Glide(QPoint from, QPoint to) {
    Commands commands;
    for (int step = 1; step <= 6; ++step) commands << MoveTo(from + (to - from) * step / 6);
    return commands;
}

Commands Drag(QPoint from, QPoint to) {
    return Commands{MoveTo(from), {"mousedown", "1"}} + Glide(from, to) + Commands{{"mouseup", "1"}};
}

// Press inside, release on the edge, then drag the edge: the sequence that
// resized the child windows.
Commands PressInsideReleaseOnEdgeThenDrag(QPoint inside, QPoint edge, QPoint by) {
    return Drag(inside, edge) + Drag(edge, edge + by);
}

Commands WithAlt(const Commands& commands) {
    return Commands{{"keydown", "alt"}} + commands + Commands{{"keyup", "alt"}};
}

Commands DoubleClick(QPoint at) { return {MoveTo(at), {"click", "--repeat", "2", "--delay", "80", "1"}}; }

bool Xdo(const Commands& commands, QString* error) { return xdotooltest::Run(commands, error); }

// Where the pointer last moved, as the program's windows heard it (the main
// frame's, or a popup's that has taken the pointer): a move to a point of the
// test's choosing shows that everything sent before it has been handled.
class PointerWatch : public QObject {
public:
    QPoint last{-1, -1};
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWindowType() && event->type() == QEvent::MouseMove) {
            last = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        }
        return false;
    }
};

// The places the sequences aim at, in screen coordinates.
struct Places {
    QRect board;  // the board's child window
    QRect panel;  // the panel's child window
    QPoint titleBar;  // the middle of the main frame's title bar
    QPoint BoardInside() const { return board.center(); }
    // Below Go, where the panel has no control.
    QPoint PanelEmpty() const { return {panel.center().x(), panel.bottom() - 30}; }
};

struct Sequence {
    const char* name;
    std::function<Commands(const Places&)> commands;
    bool underWindowManagerOnly = false;
};

const QList<Sequence>& Sequences() {
    static const QList<Sequence> sequences = {
        {"board: press inside, release on its right edge, drag the edge",
         [](const Places& p) {
             return PressInsideReleaseOnEdgeThenDrag(p.BoardInside(), {p.board.right(), p.board.center().y()},
                                                     {-200, 0});
         }},
        {"board: press inside, release on its bottom edge, drag the edge",
         [](const Places& p) {
             return PressInsideReleaseOnEdgeThenDrag(p.BoardInside(), {p.board.center().x(), p.board.bottom()},
                                                     {0, -150});
         }},
        {"board: press inside, release on its bottom-right corner, drag the corner",
         [](const Places& p) {
             return PressInsideReleaseOnEdgeThenDrag(p.BoardInside(), p.board.bottomRight(), {-200, -150});
         }},
        {"board: press inside, release on its left edge, drag the edge",
         [](const Places& p) {
             return PressInsideReleaseOnEdgeThenDrag(p.BoardInside(), {p.board.left(), p.board.center().y()},
                                                     {200, 0});
         }},
        {"board: press inside, release on its top edge, drag the edge",
         [](const Places& p) {
             return PressInsideReleaseOnEdgeThenDrag(p.BoardInside(), {p.board.center().x(), p.board.top()},
                                                     {0, 150});
         }},
        {"board: press inside, release on its top-left corner, drag the corner",
         [](const Places& p) { return PressInsideReleaseOnEdgeThenDrag(p.BoardInside(), p.board.topLeft(), {150, 150}); }},
        {"panel: press in its empty part, release on its left edge, drag the edge",
         [](const Places& p) {
             return PressInsideReleaseOnEdgeThenDrag(p.PanelEmpty(), {p.panel.left(), p.PanelEmpty().y()}, {-220, 0});
         }},
        {"panel: press in its empty part, release on its bottom-left corner, drag the corner",
         [](const Places& p) {
             return PressInsideReleaseOnEdgeThenDrag(p.PanelEmpty(), p.panel.bottomLeft(), {-200, -150});
         }},
        {"panel: press in its empty part, release on its bottom edge, drag the edge",
         [](const Places& p) {
             return PressInsideReleaseOnEdgeThenDrag(p.PanelEmpty(), {p.PanelEmpty().x(), p.panel.bottom()}, {0, -150});
         }},
        {"panel: press in its empty part, release on its right edge, drag the edge",
         [](const Places& p) {
             return PressInsideReleaseOnEdgeThenDrag(p.PanelEmpty(), {p.panel.right(), p.PanelEmpty().y()}, {-100, 0});
         }},
        {"board: drag its right edge",
         [](const Places& p) {
             const QPoint edge(p.board.right(), p.board.center().y());
             return Drag(edge, edge + QPoint(-200, 0));
         }},
        {"panel: drag its left edge",
         [](const Places& p) {
             const QPoint edge(p.panel.left(), p.PanelEmpty().y());
             return Drag(edge, edge + QPoint(-200, 0));
         }},
        {"double clicks inside and on the edges",
         [](const Places& p) {
             return DoubleClick(p.BoardInside()) + DoubleClick({p.board.right(), p.board.center().y()}) +
                    DoubleClick(p.board.bottomRight()) + DoubleClick(p.PanelEmpty()) +
                    DoubleClick({p.panel.left(), p.PanelEmpty().y()});
         }},
        {"double click on the board's edge, then drag the edge",
         [](const Places& p) {
             const QPoint edge(p.board.right(), p.board.center().y());
             return DoubleClick(edge) + Drag(edge, edge + QPoint(-200, 0));
         }},
        {"board: Alt+drag inside and from its edge",
         [](const Places& p) {
             const QPoint edge(p.board.right(), p.board.center().y());
             return WithAlt(Drag(p.BoardInside(), p.BoardInside() + QPoint(150, 100)) +
                            Drag(edge, edge + QPoint(-200, 0)));
         }},
        {"panel: Alt+drag in its empty part and from its left edge",
         [](const Places& p) {
             const QPoint edge(p.panel.left(), p.PanelEmpty().y());
             return WithAlt(Drag(p.PanelEmpty(), p.PanelEmpty() + QPoint(-150, -100)) +
                            Drag(edge, edge + QPoint(-200, 0)));
         }},
        // The window manager's own keyboard move and resize (its window menu,
        // Alt+Space): they act on the main frame, never on what is inside it.
        {"window manager: keyboard move of the frame",
         [](const Places& p) {
             // Restored first: a maximised frame is not moved.
             return DoubleClick(p.titleBar) + Commands{{"sleep", "0.5"}, MoveTo(p.BoardInside()), {"key", "alt+space"},
                                                       {"sleep", "0.5"}, {"key", "m"}, {"sleep", "0.3"},
                                                       {"key", "Right", "Right", "Down", "Return"}};
         },
         true},
        {"window manager: keyboard resize of the frame",
         [](const Places& p) {
             return Commands{MoveTo(p.BoardInside()), {"key", "alt+space"}, {"sleep", "0.5"}, {"key", "z"},
                             {"sleep", "0.3"}, {"key", "Left", "Left", "Up", "Return"}};
         },
         true},
    };
    return sequences;
}

bool WindowManagerRuns() { return QProcessEnvironment::systemEnvironment().value("PELLWICK_WINDOW_MANAGER") != "none"; }

}  // namespace

class ChildWindowsStayX11Test : public QObject {
    Q_OBJECT

    std::unique_ptr<MainScreen> screen_;
    QMdiSubWindow* boardChild_ = nullptr;
    QMdiSubWindow* panelChild_ = nullptr;
    QRect boardPlace_;
    QRect panelPlace_;
    QRect framePlace_;
    QImage boardPicture_;
    PointerWatch watch_;
    int rest_ = 0;

    QRect OnScreen(QWidget* widget) const { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }
    QImage BoardOnScreen() const {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32).copy(
            OnScreen(boardChild_));
    }
    QString Describe() const {
        auto text = [](QRect r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
        QWidget* popup = QApplication::activePopupWidget();
        return QStringLiteral("board %1 (window %2), panel %3 (window %4), frame %5, popup %6")
            .arg(text(boardChild_->geometry()), text(screen_->Board().geometry()), text(panelChild_->geometry()),
                 text(screen_->Panel().geometry()), text(screen_->Frame().windowHandle()->frameGeometry()),
                 popup != nullptr ? QString::fromLatin1(popup->metaObject()->className()) : QStringLiteral("none"));
    }

    void Shot(const QString& name) {
        const QString dir = QProcessEnvironment::systemEnvironment().value("PELLWICK_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QProcess::execute("import", {"-window", "root", dir + "/" + name + ".png"});
    }

private slots:
    void initTestCase() {
        QVERIFY2(!QProcessEnvironment::systemEnvironment().value("DISPLAY").isEmpty(),
                 "run through tests/e2e/with-display.sh");
        screen_ = std::make_unique<MainScreen>([] {});
        screen_->Main();
        MainFrame& frame = screen_->Frame();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame, 20000));
        boardChild_ = qobject_cast<QMdiSubWindow*>(screen_->Board().parentWidget());
        panelChild_ = qobject_cast<QMdiSubWindow*>(screen_->Panel().parentWidget());
        QVERIFY(boardChild_ != nullptr && panelChild_ != nullptr);
        qApp->installEventFilter(&watch_);
        boardPlace_ = boardChild_->geometry();
        panelPlace_ = panelChild_->geometry();
        framePlace_ = frame.windowHandle()->frameGeometry();
        // The board as start-up drew it, once it is on the screen.
        QTRY_VERIFY_WITH_TIMEOUT(!BoardOnScreen().isNull() && BoardOnScreen() == screen_->Board().grab().toImage().convertToFormat(QImage::Format_RGB32), 20000);
        boardPicture_ = BoardOnScreen();
    }
    void cleanupTestCase() {
        qApp->removeEventFilter(&watch_);
        screen_.reset();
    }
    // After a failure, the next sequence starts from start-up's layout again.
    void cleanup() {
        if (boardChild_->geometry() == boardPlace_ && panelChild_->geometry() == panelPlace_) return;
        boardChild_->setGeometry(boardPlace_);
        panelChild_->setGeometry(panelPlace_);
        screen_->LayoutAndDrawBoard();
        QTRY_VERIFY_WITH_TIMEOUT(BoardOnScreen() == boardPicture_, 10000);
    }

    // Restored from maximised, the frame stands at the screen's corner with the
    // screen's size, its border included (its client area once had the screen's
    // size, which put the bottom border off the screen), and the child windows
    // keep their places and sizes.
    void restoredFrameFitsTheScreen() {
        MainFrame& frame = screen_->Frame();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (WindowManagerRuns()) {
            // As a pupil does it: a double click on the title bar, which the
            // window manager answers from the size the frame had before it was
            // maximised.
            const QRect outer = frame.windowHandle()->frameGeometry();
            const QPoint titleBar(outer.center().x(), (outer.top() + frame.geometry().top()) / 2);
            QString error;
            QVERIFY2(Xdo(DoubleClick(titleBar), &error), qPrintable(error));
            QTRY_VERIFY_WITH_TIMEOUT(!frame.isMaximized(), 20000);
        }
        // Without a window manager nothing ever maximised it: it stands as
        // start-up placed it.
        QTRY_COMPARE_WITH_TIMEOUT(frame.windowHandle()->frameGeometry(), screen, 20000);
        QCOMPARE(boardChild_->geometry(), boardPlace_);
        QCOMPARE(panelChild_->geometry(), panelPlace_);
        Shot(QStringLiteral("child-windows-restored"));
        frame.showMaximized();
        QTRY_COMPARE_WITH_TIMEOUT(frame.windowHandle()->frameGeometry(), framePlace_, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(BoardOnScreen() == boardPicture_, 10000);
    }

    void sequenceLeavesChildWindowsAlone_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < Sequences().size(); ++i) {
            if (Sequences()[i].underWindowManagerOnly && !WindowManagerRuns()) continue;
            QTest::newRow(Sequences()[i].name) << i;
        }
    }
    void sequenceLeavesChildWindowsAlone() {
        QFETCH(int, index);
        const QRect outer = screen_->Frame().windowHandle()->frameGeometry();
        const ::Places places{OnScreen(boardChild_), OnScreen(panelChild_),
                              {outer.center().x(), (outer.top() + screen_->Frame().geometry().top()) / 2}};
        // Each sequence ends with the pointer resting at a point of its own inside
        // the board; once the frame has heard of it, the sequence has been handled.
        const QPoint rest = places.BoardInside() + QPoint(3 + rest_ % 2 * 4, 3);
        ++rest_;
        QString error;
        QVERIFY2(Xdo(Sequences()[index].commands(places) + Commands{{"sleep", "0.2"}, MoveTo(rest + QPoint(1, 1)), MoveTo(rest)}, &error),
                 qPrintable(error));
        QTRY_COMPARE_WITH_TIMEOUT(watch_.last, rest, 20000);

        const QString placesNow = Describe();
        qInfo("%s", qPrintable(placesNow));
        const QRect boardNow = boardChild_->geometry();
        const QRect panelNow = panelChild_->geometry();
        const QRect boardWindowNow = screen_->Board().geometry();
        const QRect panelWindowNow = screen_->Panel().geometry();
        // The window manager may have moved or resized the frame itself; put it
        // back where start-up left it, so that the board can be compared on the
        // screen.
        if (screen_->Frame().windowHandle()->frameGeometry() != framePlace_) {
            screen_->Frame().showNormal();
            screen_->Frame().showMaximized();
            QTRY_COMPARE_WITH_TIMEOUT(screen_->Frame().windowHandle()->frameGeometry(), framePlace_, 20000);
        }
        Shot(QStringLiteral("child-windows-%1").arg(index));
        QVERIFY2(boardNow == boardPlace_ && panelNow == panelPlace_, qPrintable(placesNow));
        QCOMPARE(boardWindowNow, QRect(QPoint(0, 0), boardPlace_.size()));
        QCOMPARE(panelWindowNow, QRect(QPoint(0, 0), panelPlace_.size()));
        QTRY_VERIFY2_WITH_TIMEOUT(BoardOnScreen() == boardPicture_, "the board's picture changed", 10000);
    }
};

QTEST_MAIN(ChildWindowsStayX11Test)
#include "ChildWindowsStayX11Test.moc"
