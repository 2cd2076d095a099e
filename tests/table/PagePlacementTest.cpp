// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window's picture goes on the sheet.

#include <QTest>

#include "PagePlacement.h"

using pellwick::PagePlacement;
using pellwick::PlaceOnPaper;
using pellwick::PlacePicture;

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so a millimetre is about 2.835 points. Sizes here
// stay in points; multiplying by Mm lets an expectation be written in millimetres.
constexpr double Mm = 72.0 / 25.4;  // points in a millimetre
// Not rounded: about 595.28 x 841.89 points. QPageSize::sizePoints gives whole points, 595 x 842,
// so results from the two are not interchangeable at fine tolerances.
const QSizeF A4(210 * Mm, 297 * Mm);
const QSizeF Letter(612, 792);
// The results table's client area, in pixels.
const QSizeF Table(569, 538);

// The default tolerance absorbs floating-point error only. Comparisons that involve converted
// units pass a wider one.
bool Close(double a, double b, double tolerance = 1e-6) { return std::abs(a - b) <= tolerance; }

}  // namespace

// PlacePicture is checked first against sizes worked out by hand. PlaceOnPaper is then checked
// against PlacePicture, so a fault in the fitting itself shows in fitsLargestAndCentred, and one
// in reading the paper's units or orientation in paperInAnyUnitsAndOrientation.
class PagePlacementTest : public QObject {
    Q_OBJECT

private slots:
    void fitsLargestAndCentred_data();
    void fitsLargestAndCentred();
    void paperInAnyUnitsAndOrientation_data();
    void paperInAnyUnitsAndOrientation();
    void aSheetTooSmallForTheMarginUsesItAll();
    void nothingToPlace();
};

// QFETCH looks columns up by name and needs the exact type, so a column renamed or retyped here
// must change in the test as well. The expected size is measured on the sheet: for a turned
// picture its width comes from the picture's height.
void PagePlacementTest::fitsLargestAndCentred_data() {
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<QMarginsF>("unprintable");
    QTest::addColumn<bool>("turned");
    // Width and height of the picture on the sheet, the sheet upright.
    QTest::addColumn<QSizeF>("size");

    // Upright, the table's 569 pixels would have to fit these 538.6 points, a scale of 0.947.
    // Turned, its 538 pixels do, a scale of 1.001, and the length of 569.6 points is well within
    // the 785.2 available. Turning therefore gives the larger picture.
    const double side = 190 * Mm;  // A4's width less two 10 mm margins
    QTest::newRow("table on A4: turned, across the width")
        << Table << A4 << QMarginsF() << true << QSizeF(side, side * 569 / 538);
    QTest::newRow("table on Letter") << Table << Letter << QMarginsF() << true
                                     << QSizeF(612 - 2 * 10 * Mm, (612 - 2 * 10 * Mm) * 569 / 538);
    // Margins are in the order left, top, right, bottom, so 25 points go from the width, leaving
    // 513.6 after the two 10 mm margins. The uneven borders also move the centre to about x 305.1,
    // where the bare sheet's is 297.6.
    QTest::newRow("unprintable borders of different widths")
        << Table << A4 << QMarginsF(20, 10, 5, 40) << true
        << QSizeF(A4.width() - 25 - 2 * 10 * Mm, (A4.width() - 25 - 2 * 10 * Mm) * 569 / 538);
    // Here the height is the limit: 297 mm less 20 is 277 mm, and a third of that, 92.3 mm, is the
    // width.
    QTest::newRow("tall picture stays upright, as high as the sheet")
        << QSizeF(200, 600) << A4 << QMarginsF() << false << QSizeF(277 * Mm / 3, 277 * Mm);
    // Now the width is the limit: 190 mm across gives 237.5 mm of height, below the 277 mm
    // available.
    QTest::newRow("tall picture, narrow sheet: across the width")
        << QSizeF(200, 250) << A4 << QMarginsF() << false << QSizeF(side, side * 1.25);
    QTest::newRow("wide picture is turned, as long as the sheet")
        << QSizeF(900, 300) << A4 << QMarginsF() << true << QSizeF(277 * Mm / 3, 277 * Mm);
    // Both ways give the same size, so this row fixes the tie: no turn without a gain.
    QTest::newRow("square: upright") << QSizeF(400, 400) << A4 << QMarginsF() << false << QSizeF(side, side);
    // The area is 277 x 190 mm, so the height limits the table and its width comes to about 201
    // mm.
    QTest::newRow("landscape sheet: the table upright")
        << Table << A4.transposed() << QMarginsF() << false << QSizeF(side * 569 / 538, side);
}

void PagePlacementTest::fitsLargestAndCentred() {
    QFETCH(QSizeF, picture);
    QFETCH(QSizeF, sheet);
    QFETCH(QMarginsF, unprintable);
    QFETCH(bool, turned);
    QFETCH(QSizeF, size);

    const PagePlacement placement = PlacePicture(picture, sheet, unprintable);
    QCOMPARE(placement.turned, turned);
    const QRectF& on = placement.picture;
    QVERIFY2(Close(on.width(), size.width(), 1e-3) && Close(on.height(), size.height(), 1e-3),
             qPrintable(QStringLiteral("%1 x %2 pt").arg(on.width()).arg(on.height())));

    // Inside the printable area less the margin, and centred on it.
    const QRectF area = QRectF(QPointF(0, 0), sheet).marginsRemoved(unprintable).marginsRemoved(
        QMarginsF(10 * Mm, 10 * Mm, 10 * Mm, 10 * Mm));
    // The limiting side touches the edge of the area, so rounding alone could put it a hair
    // outside.
    QVERIFY(on.left() >= area.left() - 1e-6 && on.top() >= area.top() - 1e-6);
    QVERIFY(on.right() <= area.right() + 1e-6 && on.bottom() <= area.bottom() + 1e-6);
    QVERIFY(Close(on.center().x(), area.center().x()) && Close(on.center().y(), area.center().y()));

    // The transform takes the picture onto that rectangle, keeping its
    // proportions; turned, the picture's top runs along the sheet's left edge.
    const QRectF mapped = placement.transform.mapRect(QRectF(QPointF(0, 0), picture));
    // mapRect gives only the bounding box, which would be the same for a mirrored picture or one
    // turned the other way. The three corners below tell these apart.
    QVERIFY(Close(mapped.left(), on.left()) && Close(mapped.top(), on.top()));
    QVERIFY(Close(mapped.width(), on.width()) && Close(mapped.height(), on.height()));
    const QPointF topLeft = placement.transform.map(QPointF(0, 0));
    const QPointF topRight = placement.transform.map(QPointF(picture.width(), 0));
    const QPointF bottomLeft = placement.transform.map(QPointF(0, picture.height()));
    if (turned) {
        QVERIFY(Close(topLeft.x(), on.left()) && Close(topLeft.y(), on.bottom()));
        QVERIFY(Close(topRight.x(), on.left()) && Close(topRight.y(), on.top()));
        QVERIFY(Close(bottomLeft.x(), on.right()) && Close(bottomLeft.y(), on.bottom()));
    } else {
        QVERIFY(Close(topLeft.x(), on.left()) && Close(topLeft.y(), on.top()));
        QVERIFY(Close(topRight.x(), on.right()) && Close(topRight.y(), on.top()));
        QVERIFY(Close(bottomLeft.x(), on.left()) && Close(bottomLeft.y(), on.bottom()));
    }
}

void PagePlacementTest::paperInAnyUnitsAndOrientation_data() {
    QTest::addColumn<QPageLayout::Unit>("units");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<QPageSize::PageSizeId>("size");
    QTest::newRow("points, portrait") << QPageLayout::Point << QPageLayout::Portrait << QPageSize::A4;
    QTest::newRow("millimetres, portrait") << QPageLayout::Millimeter << QPageLayout::Portrait << QPageSize::A4;
    QTest::newRow("inches, portrait") << QPageLayout::Inch << QPageLayout::Portrait << QPageSize::A4;
    QTest::newRow("millimetres, landscape") << QPageLayout::Millimeter << QPageLayout::Landscape << QPageSize::A4;
    QTest::newRow("points, landscape") << QPageLayout::Point << QPageLayout::Landscape << QPageSize::A4;
    // As CUPS tells a queue's default paper: in hundredths of a millimetre.
    QTest::newRow("Letter in millimetres") << QPageLayout::Millimeter << QPageLayout::Portrait << QPageSize::Letter;
    QTest::newRow("Letter in points") << QPageLayout::Point << QPageLayout::Portrait << QPageSize::Letter;
}

void PagePlacementTest::paperInAnyUnitsAndOrientation() {
    QFETCH(QPageLayout::Unit, units);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(QPageSize::PageSizeId, size);
    // A printer may report its paper in its own units and turned: the page is
    // still laid out on the upright sheet, in points.
    const QMarginsF unprintable(20, 10, 5, 40);
    // The borders are given while the layout is in points, so the units must change after this
    // line; built in millimetres, the 20 would mean 20 mm.
    QPageLayout paper(QPageSize(size), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point, unprintable);
    paper.setUnits(units);
    paper.setOrientation(orientation);

    // The same four borders serve the landscape rows too: they belong to the upright sheet and do
    // not turn with the orientation.
    const PagePlacement expected =
        PlacePicture(Table, QSizeF(QPageSize(size).sizePoints()), unprintable);
    const PagePlacement placement = PlaceOnPaper(Table, paper);
    QCOMPARE(placement.turned, expected.turned);
    const QRectF& on = placement.picture;
    const QRectF& want = expected.picture;
    // Wider than the default because converting units may round: a hundredth of a millimetre is
    // about 0.028 points.
    QVERIFY2(Close(on.left(), want.left(), 0.05) && Close(on.top(), want.top(), 0.05) &&
                 Close(on.width(), want.width(), 0.05) && Close(on.height(), want.height(), 0.05),
             qPrintable(QStringLiteral("%1, %2, %3 x %4 pt").arg(on.left()).arg(on.top()).arg(on.width()).arg(on.height())));
}

void PagePlacementTest::aSheetTooSmallForTheMarginUsesItAll() {
    // A 15 mm label: no room for two 10 mm margins.
    const QSizeF label(15 * Mm, 15 * Mm);
    // Borders of 1 mm leave 13 mm, less than the 20 mm both margins take, so the margin is dropped
    // but the borders are still kept.
    const PagePlacement placement = PlacePicture(QSizeF(100, 100), label, QMarginsF(Mm, Mm, Mm, Mm));
    QCOMPARE(placement.turned, false);
    QVERIFY(Close(placement.picture.left(), Mm) && Close(placement.picture.width(), 13 * Mm));

    // A printer that says nothing of the sheet can be printed on: the whole sheet,
    // rather than no page at all.
    const PagePlacement whole = PlacePicture(QSizeF(100, 100), label, QMarginsF(8 * Mm, 8 * Mm, 8 * Mm, 8 * Mm));
    // Two borders of 8 mm exceed the 15 mm sheet and leave no printable area, so the borders are
    // ignored as well.
    QCOMPARE(whole.turned, false);
    QVERIFY2(Close(whole.picture.left(), 0) && Close(whole.picture.top(), 0) && Close(whole.picture.width(), 15 * Mm) &&
                 Close(whole.picture.height(), 15 * Mm),
             qPrintable(QStringLiteral("%1, %2, %3 x %4 pt")
                            .arg(whole.picture.left())
                            .arg(whole.picture.top())
                            .arg(whole.picture.width())
                            .arg(whole.picture.height())));
}

void PagePlacementTest::nothingToPlace() {
    // One zero side is enough to make the result empty, even with a usable height. A default
    // QSizeF, as in the next check, is -1 x -1, so negative sheet sizes are covered too.
    QVERIFY(PlacePicture(QSizeF(0, 538), A4, QMarginsF()).picture.isEmpty());
    QVERIFY(PlacePicture(Table, QSizeF(), QMarginsF()).picture.isEmpty());
    QVERIFY(PlacePicture(QSizeF(0, 0), A4, QMarginsF()).picture.isEmpty());
}

// No application object is created, which is enough for plain geometry; a test that needs fonts,
// pixmaps or an event loop would need another main.
QTEST_APPLESS_MAIN(PagePlacementTest)
#include "PagePlacementTest.moc"
