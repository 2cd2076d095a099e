// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>

#include <algorithm>

#include "WindowIcon.h"

namespace {

// The sides of the PNGs in the source tree's hicolor folders, smallest first.
QList<int> PngSides() {
    QList<int> sides;
    const QDir theme(QStringLiteral(PELLWICK_ICON_THEME_DIR));
    const QRegularExpression square(QStringLiteral("^(\\d+)x\\1$"));
    for (const QString& folder : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = square.match(folder);
        if (match.hasMatch() && theme.exists(folder + QStringLiteral("/apps/" PELLWICK_APP_ID ".png"))) {
            sides << match.captured(1).toInt();
        }
    }
    std::sort(sides.begin(), sides.end());
    return sides;
}

QString PngOfSide(int side) {
    return QStringLiteral(PELLWICK_ICON_THEME_DIR "/%1x%1/apps/" PELLWICK_APP_ID ".png").arg(side);
}

// What an icon reading those PNGs gives for a size: the smallest PNG at least as
// large as asked for (else the largest), read as PNG, scaled smoothly into the
// size when it is not already that size.
QImage FromThePng(const QSize& size) {
    const QList<int> sides = PngSides();
    if (sides.isEmpty()) return {};
    const int wanted = qMax(size.width(), size.height());
    const auto larger = std::find_if(sides.begin(), sides.end(), [wanted](int side) { return side >= wanted; });
    const int side = larger == sides.end() ? sides.back() : *larger;
    QImageReader reader(PngOfSide(side), "png");
    const QPixmap pixmap = QPixmap::fromImage(reader.read());
    if (pixmap.isNull() || pixmap.size() == size) return pixmap.toImage();
    return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
}

}  // namespace

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void offersTheSizesOfThePngs() {
        QList<QSize> pngSizes;
        for (const int side : PngSides()) pngSizes << QSize(side, side);
        QVERIFY2(!pngSizes.isEmpty(), "no PNG found under " PELLWICK_ICON_THEME_DIR);
        QCOMPARE(pellwick::WindowIcon().availableSizes(), pngSizes);
    }

    void givesThePngsPixels_data() {
        QTest::addColumn<QSize>("size");
        for (const int side : PngSides()) QTest::addRow("%d", side) << QSize(side, side);
        // Between and beyond the PNGs' sizes: scaled down from the next larger,
        // or from the largest; and shapes that are not square.
        for (const int side : {1, 8, 20, 40, 100, 300}) QTest::addRow("%d scaled", side) << QSize(side, side);
        QTest::newRow("40x20") << QSize(40, 20);
        QTest::newRow("24x64") << QSize(24, 64);
        QTest::newRow("256x128") << QSize(256, 128);
    }

    void givesThePngsPixels() {
        QFETCH(QSize, size);
        const QImage expected = FromThePng(size);
        QVERIFY2(!expected.isNull(), qPrintable("no PNG to compare with under " PELLWICK_ICON_THEME_DIR));
        // Asked twice: the second answer comes from the size the icon keeps.
        const QIcon icon = pellwick::WindowIcon();
        for (int round = 0; round < 2; ++round) {
            const QImage shown = icon.pixmap(size).toImage();
            QCOMPARE(shown.size(), expected.size());
            QCOMPARE(shown.format(), expected.format());
            for (int y = 0; y < shown.height(); ++y) {
                const auto* got = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
                const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
                for (int x = 0; x < shown.width(); ++x) {
                    if (got[x] == want[x]) continue;
                    QFAIL(qPrintable(QStringLiteral("round %1, pixel (%2, %3): #%4, the PNG gives #%5")
                                         .arg(round)
                                         .arg(x)
                                         .arg(y)
                                         .arg(got[x], 8, 16, QLatin1Char('0'))
                                         .arg(want[x], 8, 16, QLatin1Char('0'))));
                }
            }
        }
    }
};

QTEST_MAIN(WindowIconTest)
#include "WindowIconTest.moc"
