// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a real X server with a window manager: the first screen
// it shows, probed on a screenshot, and closing its main frame.
#include <QtTest>

#include <QDeadlineTimer>
#include <QProcess>

#include "BoardGeometry.h"
#include "BoardState.h"
#include "ProgramUnderTest.h"
#include "Twips.h"

using namespace pellwick;

namespace {

bool IsDark(QRgb pixel) { return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 200; }

// Probes the first screen on the screenshot; returns how many probes failed
// and describes what was seen in report.
int ProbeFirstScreen(const ProgramUnderTest& program, const QImage& shot, QString& report) {
    const QRect client = program.MainClientRect();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (client.width() < screen.width() - 4) {
        report = QStringLiteral("the main frame is not maximised");
        return 1;
    }

    // The board window's top border is the first dark row below the menu bar.
    int boardTop = -1;
    for (int y = client.top(); y < client.bottom(); ++y) {
        if (IsDark(shot.pixel(client.left() + 1, y)) && IsDark(shot.pixel(client.left() + 40, y))) {
            boardTop = y;
            break;
        }
    }
    if (boardTop <= client.top()) {
        report = QStringLiteral("no board window below the menu bar");
        return 1;
    }
    const int innerHeight = client.bottom() + 1 - boardTop;
    const int panelOuterWidth = TwipsToPixels(3000) + 2;
    const int drawAreaWidthPx = client.width() - panelOuterWidth;

    BoardState state;
    SetEngineDefaults(state);
    BoardGeometry g;
    g.MarginX = 200;
    g.MarginY = 200;
    g.DrawAreaWidth = static_cast<std::int32_t>(PixelsToTwips(drawAreaWidthPx));
    g.DrawAreaHeight = static_cast<std::int32_t>(PixelsToTwips(innerHeight));
    ComputeLayout(g, state, WindowExtent{double(g.DrawAreaWidth), double(g.DrawAreaHeight), 0});
    // Twips of the board's drawing area start inside its one-pixel border.
    const QPoint area(client.left() + 1, boardTop + 1);
    auto at = [&](double x, double y) {
        return QColor(shot.pixel(area.x() + TwipsToPixels(x), area.y() + TwipsToPixels(y)));
    };
    QStringList misses;
    int probes = 0;
    int failures = 0;
    auto probe = [&](const char* what, double x, double y, QColor expected) {
        ++probes;
        const QColor seen = at(x, y);
        if (seen != expected) {
            ++failures;
            misses << QString::asprintf("%s at (%.0f, %.0f) twips: %s, expected %s", what, x, y,
                                        qPrintable(seen.name()), qPrintable(expected.name()));
        }
    };
    const double quarter = g.CellSize / 4.0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            if (x + y > 0) probe("green cell", g.LatticeX(x) + 2 * quarter, g.LatticeY(y) + 2 * quarter, Qt::green);
    for (int i = 1; i <= 3; ++i) probe("horizontal grid line", g.LatticeX(2) + quarter, g.LatticeY(i), Qt::blue);
    for (int j = 1; j <= 4; ++j) probe("vertical grid line", g.LatticeX(j), g.LatticeY(2) + quarter, Qt::blue);
    probe("ball in pocket A", g.LatticeX(0) + g.BallRadius / 2.0, g.LatticeY(0) + g.BallRadius / 1.5, Qt::red);
    probe("pocket C", g.LatticeX(5) + g.HalfCell / 2.0, g.LatticeY(4) + g.HalfCell / 2.0, Qt::green);

    // The panel's white output labels, 60 twips inside their top-left corners.
    const QPoint panel(client.left() + drawAreaWidthPx + 1, boardTop + 1);
    for (int row = 0; row < 4; ++row) {
        ++probes;
        const QColor seen(
            shot.pixel(panel.x() + TwipsToPixels(2280 + 60), panel.y() + TwipsToPixels(2760 + 600 * row + 60)));
        if (seen != QColor(Qt::white)) {
            ++failures;
            misses << QString::asprintf("output label %d: %s", row, qPrintable(seen.name()));
        }
    }
    report = QString::asprintf(
        "screen %dx%d, client %d,%d %dx%d, board top %d, cell %d twips, origin (%d, %d): %d probes, %d failed",
        screen.width(), screen.height(), client.x(), client.y(), client.width(), client.height(), boardTop, g.CellSize,
        g.OriginX, g.OriginY, probes, failures);
    if (!misses.isEmpty()) report += QLatin1Char('\n') + misses.join(QLatin1Char('\n'));
    return failures;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void firstScreenAndClosing() {
        ProgramUnderTest program;
        QVERIFY2(program.Start(), "the Pellwick window did not appear");
        // The first paint may still be on its way: the probes are taken again
        // on fresh screenshots until they all hold or the bound passes, and the
        // last look's findings are the ones reported.
        QImage shot;
        QString report;
        int failures = -1;
        QDeadlineTimer deadline(20000);
        do {
            if (failures > 0) QTest::qWait(100);
            shot = ProgramUnderTest::Screenshot();
            failures = ProbeFirstScreen(program, shot, report);
        } while (failures != 0 && !deadline.hasExpired());
        const QString savePath = qEnvironmentVariable("PELLWICK_SCREENSHOT");
        if (!savePath.isEmpty()) shot.save(savePath);
        qInfo("%s", qPrintable(report));
        QCOMPARE(failures, 0);

        // The frame carries the program's own icon for the window manager's title
        // bar and task switcher, not Qt's stand-in: the first of its sizes is
        // square, and a fifth of the way in from its top-left corner it shows the
        // icon's blue-violet tile (#8484ff, opaque).
        auto iconFields = [&](const QString& fields) {
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"), {"-id", program.MainWindowId(), "-notype", "-f", "_NET_WM_ICON",
                                                  "32c", "=" + fields, "_NET_WM_ICON"});
            if (!xprop.waitForFinished(10000)) return QStringList{};
            const QString said = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
            if (!said.startsWith(QLatin1String("_NET_WM_ICON="))) return QStringList{said};
            return said.mid(int(qstrlen("_NET_WM_ICON="))).split(',');
        };
        const QStringList size = iconFields(QStringLiteral("$0,$1"));
        QVERIFY2(size.size() == 2, qPrintable("no window icon: " + size.join(',').left(200)));
        const int iconWidth = size[0].toInt();
        QCOMPARE(size[1].toInt(), iconWidth);
        QVERIFY2(iconWidth >= 16, qPrintable("an icon of " + size[0] + " pixels"));
        const int pixelField = 2 + (iconWidth / 5) * iconWidth + iconWidth / 5;
        const QStringList pixel = iconFields("$" + QString::number(pixelField));
        QCOMPARE(pixel.value(0).toUInt(), 0xff8484ffu);

        // Un-maximised, the frame comes back with its title bar at the screen's
        // top-left, on the screen: the window manager is told that the position
        // asked for includes its frame (north-west gravity), not that it is the
        // client's, which would put the title bar above the screen.
        QProcess hints;
        hints.start(QStringLiteral("xprop"), {"-id", program.MainWindowId(), "WM_NORMAL_HINTS"});
        QVERIFY(hints.waitForFinished(10000));
        const QString told = QString::fromLocal8Bit(hints.readAllStandardOutput());
        QVERIFY2(told.contains(QLatin1String("specified location: 0, 0")), qPrintable(told));
        QVERIFY2(told.contains(QLatin1String("window gravity: NorthWest")), qPrintable(told));

        // Closing the main frame through the window manager ends the program.
        QVERIFY2(ProgramUnderTest::CloseWithAltF4(program.MainWindowId(), [&] { return !program.IsRunning(); }),
                 "the program did not end when its main frame was closed");
        QCOMPARE(program.ExitCode(), 0);
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
