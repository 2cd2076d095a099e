// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTimer>
#include <QtTest>

#include <QAccessible>
#include <QDeadlineTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "AboutDialog.h"
#include "AboutPicture.h"
#include "MainMenu.h"
#include "Twips.h"

using namespace pellwick;

Q_DECLARE_METATYPE(std::function<void(pellwick::AboutDialog*)>)

namespace {

using CloseAction = std::function<void(AboutDialog*)>;

struct Frame {
    QMainWindow window;
    QTimer timer1;
    std::unique_ptr<MainMenu> menu;

    Frame() {
        timer1.setInterval(500);
        menu = std::make_unique<MainMenu>(*window.menuBar(), timer1, MenuCommands{});
        menu->SetSpeed(3);
        menu->ToggleSpeedCheck();
    }

    void ChooseAbout() const { window.menuBar()->findChild<QAction*>(QStringLiteral("About"))->trigger(); }
};

std::vector<AboutDialog*> VisibleAboutDialogs() {
    std::vector<AboutDialog*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmAbout") && w->isVisible()) found.push_back(qobject_cast<AboutDialog*>(w));
    }
    return found;
}

void FlushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

template <typename T>
T* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

bool IsBackground(QRgb c) { return qRed(c) == 132 && qGreen(c) == 132 && qBlue(c) == 255; }
bool IsDark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }
bool IsWarm(QRgb c) { return qRed(c) > 200 && qBlue(c) < 100; }  // anywhere from red to yellow

}  // namespace

class AboutDialogTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void aboutTwiceShowsOneModelessDialog();
    void aboutAgainUnminimisesTheDialog();
    void closing_data();
    void closing();
    void windowAndBackground();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void titlesEndAtOneRightEdgeAndFit();
    void okIsDefaultCancelAndFirstInTabOrder();
    void pictureBoxShowsThePictureClipped();

    void pictureFieldAndSize();
    void pictureBallShadedYellowToRed();
    void pictureTrailDashedInThreeFallingHops();

    void placedOnARealScreen();
    void comesBackPaintedOnARealScreen();
    void aboutAgainComesInFrontOnABareScreen();
};

void AboutDialogTest::cleanup() {
    for (AboutDialog* d : VisibleAboutDialogs()) d->close();
    FlushDeletions();
}

void AboutDialogTest::aboutTwiceShowsOneModelessDialog() {
    Frame frame;
    frame.window.show();
    frame.ChooseAbout();
    const auto first = VisibleAboutDialogs();
    QCOMPARE(first.size(), std::size_t{1});
    QVERIFY(first.front() == frame.menu->OpenAboutDialog());
    QTRY_VERIFY(first.front()->isActiveWindow());

    // Back in the main window, About again hands the keyboard to the open dialog.
    frame.window.activateWindow();
    QTRY_VERIFY(frame.window.isActiveWindow());
    frame.ChooseAbout();
    QTRY_VERIFY(first.front()->isActiveWindow());
    frame.menu->About_Click();
    const auto second = VisibleAboutDialogs();
    QCOMPARE(second.size(), std::size_t{1});
    QVERIFY(second.front() == first.front());

    AboutDialog* dialog = first.front();
    QVERIFY(dialog->isWindow());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowModality(), Qt::NonModal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The rest of the program goes on: the menus still answer.
    frame.window.menuBar()->findChild<QAction*>(QStringLiteral("Speed1"))->trigger();
    QCOMPARE(frame.timer1.interval(), 250);
    QVERIFY(dialog->isVisible());
}

// A minimised dialog is still open: About brings that one back, no longer
// minimised, rather than leaving it as an icon.
void AboutDialogTest::aboutAgainUnminimisesTheDialog() {
    Frame frame;
    frame.window.show();
    frame.ChooseAbout();
    AboutDialog* dialog = frame.menu->OpenAboutDialog();
    QVERIFY(dialog != nullptr);
    dialog->setWindowState(dialog->windowState() | Qt::WindowMinimized);
    QVERIFY(dialog->isMinimized());

    frame.ChooseAbout();
    QVERIFY(!dialog->isMinimized());
    QVERIFY(dialog->isVisible());
    QCOMPARE(VisibleAboutDialogs(), std::vector<AboutDialog*>{dialog});
}

void AboutDialogTest::closing_data() {
    QTest::addColumn<CloseAction>("closeIt");
    QTest::addColumn<bool>("pressesOk");
    QTest::newRow("Esc") << CloseAction([](AboutDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }) << true;
    QTest::newRow("Enter") << CloseAction([](AboutDialog* d) { QTest::keyClick(d, Qt::Key_Enter); }) << true;
    QTest::newRow("Return") << CloseAction([](AboutDialog* d) { QTest::keyClick(d, Qt::Key_Return); }) << true;
    QTest::newRow("Return on cmdOK")
        << CloseAction([](AboutDialog* d) { QTest::keyClick(Child<QPushButton>(d, "cmdOK"), Qt::Key_Return); }) << true;
    QTest::newRow("click on cmdOK")
        << CloseAction([](AboutDialog* d) { QTest::mouseClick(Child<QPushButton>(d, "cmdOK"), Qt::LeftButton); }) << true;
    QTest::newRow("cmdOK_Click") << CloseAction([](AboutDialog* d) { d->cmdOK_Click(); }) << false;
    QTest::newRow("close button") << CloseAction([](AboutDialog* d) { d->close(); }) << false;
}

void AboutDialogTest::closing() {
    QFETCH(CloseAction, closeIt);
    QFETCH(bool, pressesOk);
    Frame frame;
    frame.window.show();
    frame.ChooseAbout();
    QPointer<AboutDialog> first = frame.menu->OpenAboutDialog();
    QVERIFY(first);
    QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(QTest::qWaitForWindowExposed(first));
    first->activateWindow();
    QSignalSpy okPressed(Child<QPushButton>(first, "cmdOK"), &QPushButton::clicked);

    closeIt(first);

    QVERIFY(VisibleAboutDialogs().empty());
    QVERIFY(frame.menu->OpenAboutDialog() == nullptr);
    QCOMPARE(okPressed.count(), pressesOk ? 1 : 0);
    FlushDeletions();
    QVERIFY2(first.isNull(), "a closed About dialog is discarded");

    // The next About makes a fresh one.
    frame.ChooseAbout();
    QPointer<AboutDialog> second = frame.menu->OpenAboutDialog();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(VisibleAboutDialogs().size(), std::size_t{1});
}

void AboutDialogTest::windowAndBackground() {
    Frame frame;
    frame.ChooseAbout();
    AboutDialog* dialog = frame.menu->OpenAboutDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("About Pellwick for Windows"));
    QVERIFY(dialog->isWindow());
    QVERIFY(dialog->parentWidget() == &frame.window);  // its owner, not a child window inside it
    const Qt::WindowFlags flags = dialog->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    // Client area 4215 x 4560 twips at 2340, 1935 twips from the screen's corner, fixed.
    const QRect client = TwipsRect(2340, 1935, 4215, 4560);
    QCOMPARE(client, QRect(156, 129, 281, 304));
    QCOMPARE(dialog->geometry(), client);
    QCOMPARE(dialog->minimumSize(), client.size());
    QCOMPARE(dialog->maximumSize(), client.size());

    const QImage shot = dialog->grab().toImage();
    for (const QPoint p : {QPoint(2, 2), QPoint(278, 2), QPoint(2, 300), QPoint(100, 290), QPoint(278, 300)}) {
        QCOMPARE(QColor(shot.pixel(p)), QColor(128, 128, 255));
    }
    // Fixed size, so no size grip in the corner either.
    for (const QSizeGrip* grip : dialog->findChildren<QSizeGrip*>()) QVERIFY(!grip->isVisibleTo(dialog));
}

void AboutDialogTest::controlsAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("text");
    QTest::newRow("Picture1") << "Picture1" << QRect(120, 120, 3975, 2535) << 0.0 << QString();
    QTest::newRow("lblTitle") << "lblTitle" << QRect(1080, 2760, 2925, 480) << 13.5 << "Pellwick for Windows";
    QTest::newRow("LblTitle2") << "LblTitle2" << QRect(120, 3120, 3885, 480) << 12.0 << QString();
    QTest::newRow("LblTitle3") << "LblTitle3" << QRect(120, 3360, 3885, 480) << 12.0 << QString();
    QTest::newRow("LblTitle4") << "LblTitle4" << QRect(840, 3720, 3165, 480) << 9.75 << "v1.0";
    QTest::newRow("cmdOK") << "cmdOK" << QRect(2760, 4080, 1260, 345) << 8.25 << "Ok";
}

void AboutDialogTest::controlsAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(double, points);
    QFETCH(QString, text);
    AboutDialog dialog;
    QWidget* control = dialog.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    QVERIFY(control->isVisibleTo(&dialog));
    if (points > 0) {
        QCOMPARE(control->font().pointSizeF(), points);
        QCOMPARE(QFontInfo(control->font()).family(), QString::fromLatin1(ClassicFaceName));
    }
    if (!text.isEmpty()) {
        if (auto* label = qobject_cast<QLabel*>(control)) QCOMPARE(label->text(), text);
        if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), text);
    }
}

void AboutDialogTest::titlesEndAtOneRightEdgeAndFit() {
    AboutDialog dialog;
    const int rightEdge = TwipsToPixels(4005);
    QCOMPARE(rightEdge, 267);
    for (const char* name : {"lblTitle", "LblTitle2", "LblTitle3", "LblTitle4"}) {
        auto* label = Child<QLabel>(&dialog, name);
        QVERIFY2(label, name);
        QCOMPARE(label->geometry().x() + label->geometry().width(), rightEdge);
        QVERIFY2(label->alignment().testFlag(Qt::AlignRight), name);
        QVERIFY2(!label->autoFillBackground(), name);  // transparent over the dialog's colour
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY2(!label->text().isEmpty(), name);
        QVERIFY2(!label->wordWrap(), name);
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        QVERIFY2(metrics.height() <= label->height(), name);
    }
    auto* ok = Child<QPushButton>(&dialog, "cmdOK");
    QVERIFY(QFontMetrics(ok->font()).horizontalAdvance(ok->text()) < ok->width());

    // Black on the dialog's blue whatever the desktop's colours: a dark desktop
    // palette would otherwise paint them light.
    {
        const QPalette desktop = QApplication::palette();
        QPalette dark = desktop;
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Text, Qt::white);
        QApplication::setPalette(dark);
        AboutDialog onDark;
        for (const char* name : {"lblTitle", "LblTitle2", "LblTitle3", "LblTitle4"}) {
            QCOMPARE(Child<QLabel>(&onDark, name)->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        QApplication::setPalette(desktop);
    }

    // The credit lines name the project and the year, and nobody in person.
    const QString written = Child<QLabel>(&dialog, "LblTitle2")->text();
    const QString designed = Child<QLabel>(&dialog, "LblTitle3")->text();
    QVERIFY(written.contains(QStringLiteral("Pellwick project")));
    QVERIFY(written.contains(QStringLiteral("2026")));
    QVERIFY(designed.contains(QStringLiteral("Pellwick project")));

    // And the texts are drawn where they end: dark pixels reach close to the edge on
    // each title's row, none beyond it.
    dialog.show();
    const QImage shot = dialog.grab().toImage();
    for (const char* name : {"lblTitle", "LblTitle2", "LblTitle3", "LblTitle4"}) {
        const QRect r = Child<QLabel>(&dialog, name)->geometry();
        int rightmostInk = -1;
        for (int y = r.top(); y < r.top() + QFontMetrics(Child<QLabel>(&dialog, name)->font()).height(); ++y) {
            for (int x = r.left(); x < shot.width(); ++x) {
                if (IsDark(shot.pixel(x, y))) rightmostInk = std::max(rightmostInk, x);
            }
        }
        QVERIFY2(rightmostInk >= rightEdge - 4 && rightmostInk < rightEdge, name);
    }
}

void AboutDialogTest::okIsDefaultCancelAndFirstInTabOrder() {
    Frame frame;
    frame.window.show();
    frame.ChooseAbout();
    AboutDialog* dialog = frame.menu->OpenAboutDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* ok = Child<QPushButton>(dialog, "cmdOK");
    QVERIFY(ok->isDefault());
    QVERIFY(ok->focusPolicy() & Qt::TabFocus);
    // The only control that takes the focus, so the first in the tab order.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w != ok) QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));
    }
    QVERIFY(dialog->focusWidget() == ok);
}

void AboutDialogTest::pictureBoxShowsThePictureClipped() {
    AboutDialog dialog;
    auto* box = Child<QLabel>(&dialog, "Picture1");
    QVERIFY(box);
    // Words for whoever cannot see it.
    QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
             QString("Picture of a ball hopping along a floor"));
    dialog.show();
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = DrawAboutPicture();
    QCOMPARE(shown.size(), QSize(265, 169));  // smaller than the picture: its right and bottom edges are cut off
    for (int y = 0; y < shown.height(); y += 7) {
        for (int x = 0; x < shown.width(); x += 5) {
            QCOMPARE(shown.pixel(x, y), picture.pixel(x, y));
        }
    }
}

void AboutDialogTest::pictureFieldAndSize() {
    const QImage picture = DrawAboutPicture();
    QCOMPARE(picture.size(), QSize(278, 170));
    for (const QPoint p : {QPoint(0, 0), QPoint(277, 0), QPoint(0, 169), QPoint(277, 169)}) {
        QVERIFY2(IsBackground(picture.pixel(p)), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
    // Mostly field: the ball and the trail are small.
    qsizetype field = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) field += IsBackground(picture.pixel(x, y)) ? 1 : 0;
    QVERIFY(field > picture.width() * picture.height() * 3 / 4);
}

void AboutDialogTest::pictureBallShadedYellowToRed() {
    const QImage picture = DrawAboutPicture();
    // The ball is the warm area; find it wherever it is drawn.
    double sumX = 0, sumY = 0;
    int area = 0, maxX = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (IsWarm(picture.pixel(x, y))) {
                sumX += x;
                sumY += y;
                ++area;
                maxX = std::max(maxX, x);
            }
        }
    }
    QVERIFY(area > 300);
    const QPointF centre(sumX / area, sumY / area);
    const double radius = std::sqrt(area / M_PI);
    QVERIFY2(centre.x() < picture.width() / 4.0, "the ball stands at the left");
    QVERIFY(maxX < picture.width() / 3);

    const QColor middle(picture.pixel(centre.toPoint()));
    QVERIFY2(middle.red() > 240 && middle.green() > 240 && middle.blue() < 40, "pure yellow at the centre");
    // Still a golden yellow a third of the way out (255, 220, 0), before turning red.
    const QColor golden(picture.pixel((centre + QPointF(radius * 0.35, 0)).toPoint()));
    QVERIFY2(golden.red() > 240 && golden.green() > 200 && golden.green() < 235 && golden.blue() < 40,
             qPrintable(golden.name()));
    for (const QPointF dir : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
        const QColor rim(picture.pixel((centre + dir * radius * 0.88).toPoint()));
        QVERIFY2(rim.red() > 200 && rim.green() < 90 && rim.blue() < 80, "red at the rim");
    }
    // Shaded, not two flat colours: green falls steadily from centre to rim.
    int previousGreen = 256;
    for (double f = 0.0; f <= 0.9; f += 0.15) {
        const int green = QColor(picture.pixel((centre + QPointF(radius * f, 0)).toPoint())).green();
        QVERIFY(green <= previousGreen);
        previousGreen = green;
    }

    // No outline: nothing dark on the ball or left of it (the trail leaves from its
    // centre to the right).
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < static_cast<int>(centre.x()) - 3; ++x)
            QVERIFY2(!IsDark(picture.pixel(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));

    // Smooth edges: the lower rim, away from the trail, blends red into the field
    // rather than stepping from one to the other.
    int blended = 0;
    for (int y = static_cast<int>(centre.y()) + 3; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width() / 3; ++x) {
            const QRgb c = picture.pixel(x, y);
            if (!IsWarm(c) && !IsBackground(c) && !IsDark(c)) ++blended;
        }
    }
    QVERIFY2(blended >= 10, qPrintable(QStringLiteral("%1 blended rim pixels").arg(blended)));
}

void AboutDialogTest::pictureTrailDashedInThreeFallingHops() {
    const QImage picture = DrawAboutPicture();
    int ballRight = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (IsWarm(picture.pixel(x, y))) ballRight = std::max(ballRight, x);

    // Highest dark pixel of every column to the right of the ball (-1: none).
    std::vector<int> top(static_cast<std::size_t>(picture.width()), -1);
    int darkCount = 0;
    for (int x = ballRight + 1; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (IsDark(picture.pixel(x, y))) {
                ++darkCount;
                if (top[static_cast<std::size_t>(x)] < 0) top[static_cast<std::size_t>(x)] = y;
            }
        }
    }
    QVERIFY(darkCount > 100);

    // Dashed: the trail falls apart into many separate pieces.
    std::vector<bool> seenFlags(static_cast<std::size_t>(picture.width() * picture.height()), false);
    auto seen = [&](QPoint p) { return seenFlags[static_cast<std::size_t>(p.y() * picture.width() + p.x())]; };
    auto markSeen = [&](QPoint p) { seenFlags[static_cast<std::size_t>(p.y() * picture.width() + p.x())] = true; };
    int pieces = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = ballRight + 1; x < picture.width(); ++x) {
            if (!IsDark(picture.pixel(x, y)) || seen(QPoint(x, y))) continue;
            ++pieces;
            std::vector<QPoint> stack{QPoint(x, y)};
            markSeen(QPoint(x, y));
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        if (q.x() <= ballRight || !picture.rect().contains(q)) continue;
                        if (seen(q) || !IsDark(picture.pixel(q))) continue;
                        markSeen(q);
                        stack.push_back(q);
                    }
                }
            }
        }
    }
    QVERIFY2(pieces >= 12, qPrintable(QStringLiteral("%1 pieces").arg(pieces)));

    // The hops: the summits of the trail, each the highest point within its own
    // stretch of the trail. Each must be lower than the one before.
    int floor = 0;
    for (int t : top) floor = std::max(floor, t);
    constexpr int Reach = 15;
    struct Summit {
        int x, peak;
    };
    std::vector<Summit> hops;
    for (int x = ballRight + 1; x < picture.width(); ++x) {
        const int t = top[static_cast<std::size_t>(x)];
        if (t < 0 || t >= floor - 12) continue;
        bool highest = true;
        for (int n = std::max(0, x - Reach); n <= std::min(picture.width() - 1, x + Reach); ++n) {
            const int other = top[static_cast<std::size_t>(n)];
            if (other >= 0 && other < t) highest = false;
        }
        if (!highest) continue;
        if (!hops.empty() && x - hops.back().x <= Reach) continue;  // the same flat summit
        hops.push_back({x, t});
    }
    QCOMPARE(hops.size(), std::size_t{3});
    for (std::size_t i = 1; i < hops.size(); ++i) {
        QVERIFY2(hops[i].peak > hops[i - 1].peak + 5, "each hop lower than the one before");
        QVERIFY(hops[i].x > hops[i - 1].x + 2 * Reach);
    }
    QVERIFY2(hops.front().peak < picture.height() / 3, "the first hop rises well above the ball");

    // Around each summit the trail is one line two pixels thick: dark at its top
    // row and the row below in some column, and nothing dark further down (no
    // line along the floor beneath it).
    for (const Summit& hop : hops) {
        bool thick = false;
        for (int x = hop.x - Reach / 2; x <= hop.x + Reach / 2; ++x) {
            const int t = top[static_cast<std::size_t>(x)];
            if (t < 0) continue;
            if (IsDark(picture.pixel(x, t + 1))) thick = true;
            for (int y = t + 4; y < picture.height(); ++y)
                QVERIFY2(!IsDark(picture.pixel(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
        QVERIFY2(thick, qPrintable(QStringLiteral("hop at %1").arg(hop.x)));
        // Dashes of four pen widths (8 pixels) with flat ends, so where the trail
        // runs level no dash darkens more than 8 columns in a row.
        int run = 0, longest = 0;
        for (int x = hop.x - Reach; x <= hop.x + Reach; ++x) {
            const int t = top[static_cast<std::size_t>(x)];
            run = t >= 0 && t <= hop.peak + 3 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        QVERIFY2(longest >= 5 && longest <= 8, qPrintable(QStringLiteral("a dash %1 pixels long").arg(longest)));
    }
}

void AboutDialogTest::placedOnARealScreen() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs a real X server with a window manager");
    Frame frame;
    frame.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
    frame.ChooseAbout();
    AboutDialog* dialog = frame.menu->OpenAboutDialog();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // The window manager frames it, and the client area stays where it was put.
    QTRY_VERIFY(dialog->frameGeometry().height() > dialog->geometry().height());
    QCOMPARE(dialog->geometry(), QRect(156, 129, 281, 304));
    QCOMPARE(dialog->mapToGlobal(QPoint(0, 0)), QPoint(156, 129));

    // What the window manager is told: a fixed-size dialog owned by the main frame,
    // with a close button but no minimise or maximise function.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(dialog->winId()),
                                          QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("WM_TRANSIENT_FOR"),
                                          QStringLiteral("_MOTIF_WM_HINTS"), QStringLiteral("WM_NORMAL_HINTS")});
    QVERIFY(xprop.waitForFinished(10000));
    const QString props = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    QVERIFY2(props.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")), qPrintable(props));
    QVERIFY2(props.contains(QStringLiteral("WM_TRANSIENT_FOR(WINDOW): window id # 0x")), qPrintable(props));
    QVERIFY2(props.contains(QStringLiteral("minimum size: 281 by 304")), qPrintable(props));
    QVERIFY2(props.contains(QStringLiteral("maximum size: 281 by 304")), qPrintable(props));
    const QRegularExpression motif(
        QStringLiteral("_MOTIF_WM_HINTS\\([^)]*\\) = (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)"));
    const QRegularExpressionMatch m = motif.match(props);
    QVERIFY2(m.hasMatch(), qPrintable(props));
    // Both halves declared, so that a window manager draws the close button alone.
    QCOMPARE(m.captured(1).toUInt(nullptr, 16), 0x3u);
    const unsigned functions = m.captured(2).toUInt(nullptr, 16);
    constexpr unsigned MwmAll = 0x01, MwmMinimize = 0x08, MwmMaximize = 0x10, MwmClose = 0x20;
    QVERIFY(!(functions & MwmAll));
    QVERIFY(functions & MwmClose);
    QVERIFY(!(functions & MwmMinimize));
    QVERIFY(!(functions & MwmMaximize));
    const unsigned decorations = m.captured(3).toUInt(nullptr, 16);
    constexpr unsigned DecorAll = 0x01, DecorTitle = 0x08, DecorMinimize = 0x20, DecorMaximize = 0x40;
    QVERIFY(!(decorations & DecorAll));
    QVERIFY(decorations & DecorTitle);
    QVERIFY(!(decorations & (DecorMinimize | DecorMaximize)));
}

// Minimised before its first paint reached the screen, the dialog that About
// brings back shows its colour and picture on the screen, not a blank window.
void AboutDialogTest::comesBackPaintedOnARealScreen() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs a real X server with a window manager");
    Frame frame;
    frame.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
    frame.ChooseAbout();
    AboutDialog* dialog = frame.menu->OpenAboutDialog();
    QVERIFY(dialog != nullptr);
    dialog->setWindowState(dialog->windowState() | Qt::WindowMinimized);
    // Iconic once the window manager has unmapped it.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->windowHandle()->isExposed(), 20000);

    frame.ChooseAbout();
    QVERIFY(QTest::qWaitForWindowExposed(dialog, 20000));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isMinimized(), 20000);
    const QRect place(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
    auto grab = [&] {
        return dialog->screen()->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage();
    };
    // Looked at again until the first paint after un-minimising has reached the screen.
    QImage onScreen = grab();
    QDeadlineTimer painted(20000);
    while (QColor(onScreen.pixel(2, 2)) != QColor(128, 128, 255) && !painted.hasExpired()) {
        QTest::qWait(50);
        onScreen = grab();
    }
    QCOMPARE(onScreen.size(), place.size());
    for (const QPoint p : {QPoint(2, 2), QPoint(278, 2), QPoint(2, 300)})
        QCOMPARE(QColor(onScreen.pixel(p)), QColor(128, 128, 255));
    const QPoint box = Child<QLabel>(dialog, "Picture1")->geometry().topLeft();
    QVERIFY(IsBackground(onScreen.pixel(box + QPoint(200, 10))));
}

// About chosen again while another window covers the open dialog and has the
// keyboard: the dialog comes in front, seen in the screen's own pixels, and gets
// the keyboard. No window manager runs, so none of it is done for the program.
void AboutDialogTest::aboutAgainComesInFrontOnABareScreen() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || qgetenv("PELLWICK_WINDOW_MANAGER") != "none")
        QSKIP("needs a bare X server, without a window manager");
    Frame frame;
    frame.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
    frame.ChooseAbout();
    AboutDialog* dialog = frame.menu->OpenAboutDialog();
    QVERIFY(dialog != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(dialog->isActiveWindow());

    QWidget cover;
    cover.setAutoFillBackground(true);
    QPalette black = cover.palette();
    black.setColor(QPalette::Window, Qt::black);
    cover.setPalette(black);
    cover.setGeometry(QRect(dialog->mapToGlobal(QPoint(0, 0)) - QPoint(20, 20), dialog->size() + QSize(40, 40)));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    cover.activateWindow();
    QTRY_VERIFY(cover.isActiveWindow());
    const QRect place(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
    const auto shown = [&] {
        return dialog->screen()->grabWindow(0, place.x(), place.y(), place.width(), place.height()).toImage();
    };
    QTRY_COMPARE(QColor(shown().pixel(2, 2)), QColor(Qt::black));

    frame.ChooseAbout();
    QCOMPARE(VisibleAboutDialogs().size(), std::size_t{1});
    QTRY_VERIFY(dialog->isActiveWindow());
    QTRY_COMPARE(QColor(shown().pixel(2, 2)), QColor(128, 128, 255));
    QCOMPARE(QColor(shown().pixel(278, 300)), QColor(128, 128, 255));
}

QTEST_MAIN(AboutDialogTest)
#include "AboutDialogTest.moc"
