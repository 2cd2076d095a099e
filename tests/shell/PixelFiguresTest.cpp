// SPDX-License-Identifier: GPL-3.0-or-later
// The pixels the windows stand on, worked out by hand from their twip figures at
// 96, 120 and 144 DPI (15, 12 and 10 twips a pixel), halves to the even
// neighbour, and written out here as plain numbers. The layout tests beside this
// one compare the windows with the program's own conversion, which cannot show
// a fault of that conversion itself; these figures can.
#include <QtTest>

#include <QScreen>

#include "AboutDialog.h"
#include "BoardState.h"
#include "ControlPanel.h"
#include "FakePanelHost.h"
#include "InvestigationLog.h"
#include "ResultsTable.h"

using namespace pellwick;

namespace {

int ScreenDpi() { return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()); }

// One row per window part: its rectangle in pixels at 96, 120 and 144 DPI.
struct Figure {
    const char* window;
    const char* part;  // the control's object name, or "" for the window itself
    QRect at96;
    QRect at120;
    QRect at144;
};

// Worked out from the twip tables; the comment after each row gives its twips.
// Where a half arises it is named: an away-from-zero rounding would give one
// more pixel there.
const Figure Figures[] = {
    // The results table's client area, 8535 x 8070: at 120 DPI 711.25 x 672.5,
    // so 711 x 672; at 144 DPI 853.5 x 807, so 854 x 807.
    {"table", "", QRect(0, 0, 569, 538), QRect(0, 0, 711, 672), QRect(0, 0, 854, 807)},
    // Frame2 at 120, 2040, 8295 x 2535 (829.5 and 253.5 at 144 DPI).
    {"table", "Frame2", QRect(8, 136, 553, 169), QRect(10, 170, 691, 211), QRect(12, 204, 830, 254)},
    // Ok at 6360, 7320, 2055 x 615 (205.5 and 61.5 at 144 DPI).
    {"table", "Ok", QRect(424, 488, 137, 41), QRect(530, 610, 171, 51), QRect(636, 732, 206, 62)},
    // The control panel, 3000 x 6045 inside a 15-twip border: the border is 1,
    // 1.25 and 1.5 pixels, so 1, 1 and 2; the height 403, 503.75 and 604.5, so
    // 403, 504 and 604 (the half at 144 DPI).
    {"panel", "", QRect(0, 0, 202, 405), QRect(0, 0, 252, 506), QRect(0, 0, 304, 608)},
    // Go at 120, 5280, 2775 x 615, inside the border.
    {"panel", "GoButton", QRect(9, 353, 185, 41), QRect(11, 441, 231, 51), QRect(14, 530, 278, 62)},
    // WidthIncrease at 2280, 495, 255 x 307 in its frame (49.5 and 25.5 at 144 DPI).
    {"panel", "WidthIncrease", QRect(152, 33, 17, 20), QRect(190, 41, 21, 26), QRect(228, 50, 26, 31)},
    // The About dialog's client area at 2340, 1935, 4215 x 4560 from the screen's
    // corner (193.5 and 421.5 at 144 DPI).
    {"about", "", QRect(156, 129, 281, 304), QRect(195, 161, 351, 380), QRect(234, 194, 422, 456)},
    // lblTitle at 1080, 2760, 2925 x 480: 292.5 wide at 144 DPI, so 292.
    {"about", "lblTitle", QRect(72, 184, 195, 32), QRect(90, 230, 244, 40), QRect(108, 276, 292, 48)},
    // LblTitle2 at 120, 3120, 3885 x 480: 388.5 wide at 144 DPI, so 388.
    {"about", "LblTitle2", QRect(8, 208, 259, 32), QRect(10, 260, 324, 40), QRect(12, 312, 388, 48)},
    // LblTitle4 at 840, 3720, 3165 x 480: 316.5 wide at 144 DPI, so 316.
    {"about", "LblTitle4", QRect(56, 248, 211, 32), QRect(70, 310, 264, 40), QRect(84, 372, 316, 48)},
    // cmdOK at 2760, 4080, 1260 x 345: 34.5 high at 144 DPI, so 34.
    {"about", "cmdOK", QRect(184, 272, 84, 23), QRect(230, 340, 105, 29), QRect(276, 408, 126, 34)},
};

QRect Seen(const QWidget& window, const char* part) {
    if (*part == '\0') return window.geometry();
    const QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(part));
    return control != nullptr ? control->geometry() : QRect();
}

}  // namespace

class PixelFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void windowsStandOnTheirPixels_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QRect>("expected");
        const int dpi = ScreenDpi();
        for (const Figure& figure : Figures) {
            const QRect expected = dpi == 96 ? figure.at96 : dpi == 120 ? figure.at120 : figure.at144;
            QTest::addRow("%s %s at %d DPI", figure.window, *figure.part ? figure.part : "window", dpi)
                << QString::fromLatin1(figure.window) << QString::fromLatin1(figure.part) << expected;
        }
    }

    void windowsStandOnTheirPixels() {
        QFETCH(QString, window);
        QFETCH(QString, part);
        QFETCH(QRect, expected);
        const int dpi = ScreenDpi();
        QVERIFY2(dpi == 96 || dpi == 120 || dpi == 144, qPrintable(QString::asprintf("no figures for %d DPI", dpi)));
        const QByteArray name = part.toLatin1();
        if (window == QLatin1String("table")) {
            InvestigationLog log;
            ResultsTable table(log);
            QCOMPARE(Seen(table, name.constData()), expected);
        } else if (window == QLatin1String("panel")) {
            BoardState state;
            SetEngineDefaults(state);
            FakePanelHost host(state);
            ControlPanel panel(state, host);
            if (name.isEmpty()) {
                // The shell sets the panel's height; what the panel asks for is its size hint.
                QCOMPARE(panel.width(), expected.width());
                QCOMPARE(panel.sizeHint(), expected.size());
            } else {
                QCOMPARE(Seen(panel, name.constData()), expected);
            }
        } else {
            AboutDialog dialog;
            QCOMPARE(Seen(dialog, name.constData()), expected);
            if (name.isEmpty()) QCOMPARE(dialog.minimumSize(), expected.size());
        }
    }
};

QTEST_MAIN(PixelFiguresTest)
#include "PixelFiguresTest.moc"
