// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EraseAngles.h"
#include "PixelSupport.h"
#include "QtSurface.h"

using namespace pellwick;

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb GreenPixel = qRgb(0, 255, 0);
const QRgb BluePixel = qRgb(0, 0, 255);
const QRgb RedPixel = qRgb(255, 0, 0);

// 15 twips a logical pixel, as at 96 DPI.
struct Canvas {
    QImage Image;
    QtSurface Surface;
    QRegion Reported;
    explicit Canvas(int width = 400, int height = 300, qreal ratio = 1.0)
        : Image(Blank(qRound(width * ratio), qRound(height * ratio))), Surface(Image, 15.0) {
        Image.setDevicePixelRatio(ratio);
        Surface.SetPaintedHandler([this](const QRect& r) { Reported += r; });
    }
    QRgb At(int x, int y) const { return Image.pixel(x, y); }
};

// An RGB32 image whose pixels are followed by a row of memory that is not the
// image's, to catch writes past its last pixel.
struct GuardedImage {
    static constexpr QRgb Guard = qRgb(255, 0, 255);
    std::vector<QRgb> Memory;
    QImage Image;
    GuardedImage(int width, int height)
        : Memory(static_cast<std::size_t>(width) * (height + 1), Guard),
          Image(reinterpret_cast<uchar*>(Memory.data()), width, height, width * 4, QImage::Format_RGB32) {
        Image.fill(qRgb(255, 255, 255));
    }
    bool GuardIntact() const {
        return std::all_of(Memory.end() - Image.width(), Memory.end(), [](QRgb p) { return p == Guard; });
    }
};

// Pixels of one colour, counted.
int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

}  // namespace

class QtSurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void twipsToDevicePixels_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 1") << 1.0;
        QTest::newRow("ratio 2") << 2.0;
        QTest::newRow("ratio 1.5") << 1.5;
    }
    // A horizontal line from 1500 to 3000 twips at 150: pixels 100..200 of row 10
    // at 96 DPI, both ends included; twice as many device pixels at ratio 2.
    void twipsToDevicePixels() {
        QFETCH(qreal, ratio);
        Canvas canvas(400, 300, ratio);
        canvas.Surface.Line(1500, 150, 3000, 150, Blue);
        const int row = qRound(10 * ratio), first = qRound(100 * ratio), last = qRound(200 * ratio);
        for (int x = first; x <= last; ++x) QCOMPARE(canvas.At(x, row), BluePixel);
        QCOMPARE(canvas.At(first - 1, row), White);
        QCOMPARE(canvas.At(last + 1, row), White);
        QCOMPARE(Count(canvas.Image, BluePixel), last - first + 1);  // one device pixel wide
    }

    // In every direction a line paints both its end pixels, one pixel a step along
    // its longer axis, and nothing outside the box its ends span: a diagonal ending
    // on the board's edge must not poke a pixel beyond it.
    void linesEndOnTheirEndPixels() {
        for (int dx = -12; dx <= 12; ++dx) {
            for (int dy = -12; dy <= 12; ++dy) {
                if (dx == 0 && dy == 0) continue;
                Canvas canvas(40, 40);
                canvas.Surface.Line(300, 300, 300 + 15.0 * dx, 300 + 15.0 * dy, Blue);
                const QString where = QString("to %1,%2").arg(dx).arg(dy);
                QVERIFY2(canvas.At(20, 20) == BluePixel && canvas.At(20 + dx, 20 + dy) == BluePixel, qPrintable(where));
                QVERIFY2(Count(canvas.Image, BluePixel) == std::max(std::abs(dx), std::abs(dy)) + 1, qPrintable(where));
                const QRect span(QPoint(20 + std::min(dx, 0), 20 + std::min(dy, 0)),
                                 QPoint(20 + std::max(dx, 0), 20 + std::max(dy, 0)));
                for (const QPoint& p : ChangedPixels(Blank(40, 40), canvas.Image))
                    QVERIFY2(span.contains(p), qPrintable(where));
            }
        }
    }

    void zeroLengthLinePaintsItsPoint() {
        Canvas canvas;
        canvas.Surface.Line(1507, 1493, 1507, 1493, Red);
        QCOMPARE(canvas.At(100, 100), RedPixel);
        QCOMPARE(Count(canvas.Image, RedPixel), 1);
    }

    // A box covers exactly the pixels its corners span, both corners included:
    // its outermost ring in the outline colour, the rest filled. One or two
    // pixels thick it has no inside, and is all outline.
    void boxIsOutlinedAndFilled_data() {
        QTest::addColumn<QLineF>("corners");  // in twips
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("box") << QLineF(150, 300, 1500, 900) << QRect(QPoint(10, 20), QPoint(100, 60));
        QTest::newRow("one pixel wide") << QLineF(150, 300, 150, 900) << QRect(QPoint(10, 20), QPoint(10, 60));
        QTest::newRow("two pixels wide") << QLineF(150, 300, 165, 900) << QRect(QPoint(10, 20), QPoint(11, 60));
        QTest::newRow("one pixel tall") << QLineF(150, 300, 1500, 300) << QRect(QPoint(10, 20), QPoint(100, 20));
        QTest::newRow("two pixels tall") << QLineF(150, 300, 1500, 315) << QRect(QPoint(10, 20), QPoint(100, 21));
        QTest::newRow("one pixel") << QLineF(150, 300, 150, 300) << QRect(10, 20, 1, 1);
    }
    void boxIsOutlinedAndFilled() {
        QFETCH(QLineF, corners);
        QFETCH(QRect, pixels);
        Canvas canvas;
        canvas.Surface.SetFillColour(Red);
        canvas.Surface.Box(corners.x1(), corners.y1(), corners.x2(), corners.y2(), Blue);
        const QRect inside = pixels.width() > 2 && pixels.height() > 2 ? pixels.adjusted(1, 1, -1, -1) : QRect();
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                const QRgb expected = inside.contains(x, y) ? RedPixel : pixels.contains(x, y) ? BluePixel : White;
                QVERIFY2(canvas.At(x, y) == expected, qPrintable(QString("%1,%2: %3 not %4").arg(x).arg(y).arg(canvas.At(x, y), 0, 16).arg(expected, 0, 16)));
            }
        }
        QCOMPARE(Count(canvas.Image, RedPixel), inside.width() * inside.height());
        // Corners given the other way round make the same box.
        Canvas swapped;
        swapped.Surface.SetFillColour(Red);
        swapped.Surface.Box(corners.x2(), corners.y2(), corners.x1(), corners.y1(), Blue);
        QCOMPARE(swapped.Image, canvas.Image);
    }

    void circleIsOutlinedAndFilled() {
        Canvas canvas;
        canvas.Surface.SetFillColour(Red);
        canvas.Surface.Circle(3000, 2250, 600, Blue);  // centre (200, 150), radius 40
        QCOMPARE(canvas.At(200, 150), RedPixel);
        QCOMPARE(canvas.At(240, 150), BluePixel);
        QCOMPARE(canvas.At(160, 150), BluePixel);
        QCOMPARE(canvas.At(200, 110), BluePixel);
        QCOMPARE(canvas.At(200, 190), BluePixel);
        QCOMPARE(canvas.At(241, 150), White);
        QCOMPARE(canvas.At(230, 180), White);  // outside the rim at 45 degrees
        const double area = Count(canvas.Image, RedPixel) + Count(canvas.Image, BluePixel);
        QVERIFY(std::abs(area - M_PI * 40.5 * 40.5) < 0.03 * area);
    }

    // The eraser: the same circle in the board's colour, outline included, leaves
    // not one pixel of the ball, at any size and any position between pixels.
    void coveringDiscRemovesTheBall_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio 1") << 1.0;
        QTest::newRow("ratio 2") << 2.0;
    }
    void coveringDiscRemovesTheBall() {
        QFETCH(qreal, ratio);
        for (double radius : {0.0, 7.0, 15.0, 22.0, 100.0, 136.0, 484.0, 570.0, 1425.0}) {
            for (double cx : {3000.0, 3007.0, 3011.5}) {
                Canvas canvas(400, 300, ratio);
                canvas.Surface.SetFillColour(Green);
                canvas.Surface.Box(0, 0, 6000, 4500, Green);
                const QImage before = canvas.Image.copy();
                canvas.Surface.SetFillColour(Red);
                canvas.Surface.Circle(cx, 2253, radius, Blue);
                QVERIFY(canvas.Image != before);
                canvas.Surface.SetFillColour(Green);
                canvas.Surface.Circle(cx, 2253, radius, Green);
                QVERIFY2(canvas.Image == before, qPrintable(QString("radius %1 at %2").arg(radius).arg(cx)));
            }
        }
    }

    // Two negative angles close a pie, filled; with the erase angles each is the
    // half of the disc beyond an edge, pixel for pixel the circle's own half.
    void halfDiscs_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("dx");  // which side is erased: the direction from the centre
        QTest::addColumn<int>("dy");
        QTest::newRow("left edge") << 3 << 1 << -1 << 0;
        QTest::newRow("right edge") << 1 << 3 << 1 << 0;
        QTest::newRow("top edge") << 0 << 2 << 0 << -1;
        QTest::newRow("bottom edge") << 2 << 0 << 0 << 1;
    }
    void halfDiscs() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, dx);
        QFETCH(int, dy);
        const EraseAngleTable angles = MakeEraseAngles();
        for (double radius : {45.0, 136.0, 570.0, 571.0, 615.0}) {  // 3 pixels and up
            Canvas canvas;
            canvas.Surface.SetFillColour(Green);
            canvas.Surface.Circle(3000, 2250, radius, Green);
            const QImage disc = canvas.Image.copy();
            canvas.Surface.SetFillColour(Red);
            canvas.Surface.Arc(3000, 2250, radius, Red, angles[static_cast<std::size_t>(start)],
                               angles[static_cast<std::size_t>(end)]);
            int erased = 0;
            for (int y = 0; y < 300; ++y) {
                for (int x = 0; x < 400; ++x) {
                    const int side = (x - 200) * dx + (y - 150) * dy;  // > 0 beyond the edge
                    const QRgb was = disc.pixel(x, y), now = canvas.At(x, y);
                    if (side > 0) {
                        QVERIFY2(now == (was == GreenPixel ? RedPixel : White),
                                 qPrintable(QString("radius %1 at %2,%3").arg(radius).arg(x).arg(y)));
                        erased += now == RedPixel ? 1 : 0;
                    } else if (side < 0) {
                        QCOMPARE(now, was);  // the inside half stays as it was
                    } else if (x == 200 && y == 150) {
                        // On the edge line itself (which the border redraws) only the
                        // centre, where the radii meet, is certain.
                        QCOMPARE(now, RedPixel);
                    }
                }
            }
            const int r = qRound(radius / 15);
            QVERIFY(erased >= r * r);  // about half of pi r^2
        }
    }

    // One negative angle: the arc and that one radius, nothing filled.
    void arcWithOneRadius() {
        const double up = -M_PI / 2;
        Canvas canvas;
        canvas.Surface.SetFillColour(Red);
        canvas.Surface.Arc(3000, 2250, 600, Blue, 0.0, up);  // 0 to pi/2, radius to pi/2
        QCOMPARE(canvas.At(200, 130), BluePixel);   // on the radius, upwards
        QCOMPARE(canvas.At(220, 150), White);       // no radius at the start angle
        QCOMPARE(canvas.At(240, 150), BluePixel);   // the arc's ends
        QCOMPARE(canvas.At(200, 110), BluePixel);
        QVERIFY(canvas.Image.copy(226, 120, 5, 5) != Blank(5, 5));  // on the arc at 45 degrees
        QCOMPARE(canvas.At(172, 178), White);       // the opposite quarter is not drawn
        QCOMPARE(Count(canvas.Image, RedPixel), 0);  // not a pie: nothing filled

        Canvas plain;
        plain.Surface.Arc(3000, 2250, 600, Blue, M_PI, M_PI / 2);  // through 0: three quarters, no radius
        QCOMPARE(plain.At(200, 130), White);
        QCOMPARE(plain.At(160, 150), BluePixel);
        QCOMPARE(plain.At(240, 150), BluePixel);
        QCOMPARE(plain.At(172, 122), White);  // the quarter from pi/2 to pi is left out
        QVERIFY(plain.Image.copy(169, 175, 5, 5) != Blank(5, 5));
    }

    // An arc paints its circle's rim between its angles (counter-clockwise, through
    // 0 when end is the smaller) and, for each negative angle, the radius to the
    // rim at that angle: the pixels the line from the centre to that point has.
    // Nothing else: no radius for a positive angle, 0 included. An arc of radius
    // 0 is its centre pixel.
    void arcsFollowTheirCircleAndAngles_data() {
        QTest::addColumn<double>("radius");  // in twips
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::newRow("quarter") << 600.0 << 0.3 << 1.8;
        QTest::newRow("through 0") << 600.0 << 5.5 << 0.7;
        QTest::newRow("ending at 0, no radius") << 600.0 << M_PI / 2 << 0.0;
        QTest::newRow("ending short of 1, no radius") << 600.0 << M_PI << 0.5;
        QTest::newRow("short arc") << 600.0 << 0.2 << 0.6;
        QTest::newRow("radius at the start") << 600.0 << -M_PI / 2 << M_PI;
        QTest::newRow("radius at the end") << 600.0 << 0.3 << -2.0;
        QTest::newRow("radius at angle 0") << 600.0 << -1E-10 << 2.5;
        QTest::newRow("start at 2pi, angle 0") << 600.0 << 2 * M_PI << 1.0;
        QTest::newRow("end at -2pi, radius at angle 0") << 600.0 << 1.0 << -2 * M_PI;
        QTest::newRow("radius of one pixel") << 15.0 << 0.2 << 6.0;
        QTest::newRow("radius 0") << 0.0 << 0.3 << 1.0;
        QTest::newRow("radius 0, radius at the end") << 0.0 << 0.3 << -1.0;
    }
    void arcsFollowTheirCircleAndAngles() {
        QFETCH(double, radius);
        QFETCH(double, start);
        QFETCH(double, end);
        const QPoint c(200, 150);
        const int r = qRound(radius / 15);
        Canvas arc;
        arc.Surface.SetFillColour(Red);
        arc.Surface.Arc(3000, 2250, radius, Blue, start, end);
        const std::vector<QPoint> painted = ChangedPixels(Blank(400, 300), arc.Image);
        if (r == 0) {
            QCOMPARE(painted, std::vector<QPoint>{c});
            return;
        }
        Canvas circle;
        circle.Surface.SetFillColour(Red);
        circle.Surface.Circle(3000, 2250, radius, Blue);
        Canvas radii;
        for (double angle : {start, end}) {
            if (!(angle < 0)) continue;
            const QPoint rim = c + QPoint(qRound(r * std::cos(-angle)), qRound(-r * std::sin(-angle)));
            radii.Surface.Line(3000, 2250, rim.x() * 15.0, rim.y() * 15.0, Blue);
        }
        const double from = std::fmod(std::abs(start), 2 * M_PI);
        const double span = std::fmod(std::fmod(std::abs(end) - from, 2 * M_PI) + 2 * M_PI, 2 * M_PI);
        // Qt's arc keeps to its circle's rim but for a pixel here and there just
        // beside it; the centre it never touches.
        const auto nearRim = [&](int x, int y) {
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    if (circle.At(nx, ny) == BluePixel) return true;
            return false;
        };
        const auto paintedNear = [&](int x, int y) {
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    if (arc.At(nx, ny) == BluePixel) return true;
            return false;
        };
        const double margin = 2.5 / r;  // two and a half pixels along the rim at either end
        int onArc = 0;
        for (int y = 1; y < 299; ++y) {
            for (int x = 1; x < 399; ++x) {
                const QString where = QString("%1,%2").arg(x).arg(y);
                const bool isPainted = arc.At(x, y) == BluePixel, onRadius = radii.At(x, y) == BluePixel;
                QVERIFY2(arc.At(x, y) != RedPixel, qPrintable(where));  // never filled
                if (onRadius) {
                    QVERIFY2(isPainted, qPrintable(where));
                    continue;
                }
                if (isPainted) QVERIFY2(nearRim(x, y) && QPoint(x, y) != c, qPrintable(where));
                if (circle.At(x, y) != BluePixel) continue;
                const double angle = std::atan2(double(c.y() - y), double(x - c.x()));
                const double along = std::fmod(angle - from + 4 * M_PI, 2 * M_PI);
                if (along > margin && along < span - margin) {
                    QVERIFY2(paintedNear(x, y), qPrintable(where));
                    ++onArc;
                } else if (along > span + margin && along < 2 * M_PI - margin) {
                    QVERIFY2(!isPainted, qPrintable(where));
                }
            }
        }
        QVERIFY(onArc > 0);
    }

    // Every pixel an operation changes lies in a rectangle it reports, and the
    // rectangles are those of the figure, not the image.
    void reportedRectanglesCoverThePaint_data() {
        QTest::addColumn<int>("figure");
        QTest::addColumn<int>("largestArea");
        QTest::newRow("line") << 0 << 101;
        QTest::newRow("diagonal") << 1 << 61 * 41;
        QTest::newRow("point") << 2 << 1;
        QTest::newRow("box") << 3 << 91 * 41;
        QTest::newRow("circle") << 4 << 81 * 81;
        QTest::newRow("half disc") << 5 << 81 * 81;
        QTest::newRow("arc") << 6 << 81 * 81;
        QTest::newRow("beyond the image") << 7 << 41 * 41;
    }
    void reportedRectanglesCoverThePaint() {
        QFETCH(int, figure);
        QFETCH(int, largestArea);
        const EraseAngleTable angles = MakeEraseAngles();
        Canvas canvas;
        const QImage before = canvas.Image.copy();
        QtSurface& s = canvas.Surface;
        s.SetFillColour(Green);
        switch (figure) {
            case 0: s.Line(1500, 150, 3000, 150, Blue); break;
            case 1: s.Line(3900, 600, 3000, 1200, Blue); break;
            case 2: s.Line(100, 100, 100, 100, Blue); break;
            case 3: s.Box(150, 300, 1500, 900, Blue); break;
            case 4: s.Circle(3000, 2250, 600, Blue); break;
            case 5: s.Arc(3000, 2250, 600, Blue, angles[1], angles[3]); break;
            case 6: s.Arc(3000, 2250, 600, Blue, 1.0, -2.0); break;
            case 7: s.Circle(-15, 4500, 600, Blue); break;
        }
        const std::vector<QPoint> changed = ChangedPixels(before, canvas.Image);
        QVERIFY(!changed.empty());
        for (const QPoint& p : changed) QVERIFY2(canvas.Reported.contains(p), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
        QVERIFY(canvas.Image.rect().contains(canvas.Reported.boundingRect()));
        qint64 area = 0;
        for (const QRect& r : canvas.Reported) area += qint64{r.width()} * r.height();
        QVERIFY2(area <= largestArea, qPrintable(QString::number(area)));
    }

    void clearPaintsTheButtonFace() {
        const QPalette saved = QApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::Button, QColor(10, 20, 30));
        QApplication::setPalette(palette);
        Canvas canvas;
        QCOMPARE(canvas.Surface.BackgroundColour(), (Colour{10, 20, 30}));
        canvas.Surface.Clear();
        QCOMPARE(Count(canvas.Image, qRgb(10, 20, 30)), 400 * 300);
        QCOMPARE(canvas.Reported, QRegion(0, 0, 400, 300));
        QApplication::setPalette(saved);
        QCOMPARE(canvas.Surface.BackgroundColour(), QtSurface::FromQColor(saved.color(QPalette::Button)));
    }

    // Rows, columns and diagonals are written straight into an RGB32 image; an
    // RGB888 image gets every line from Qt's rasteriser. Both give the same
    // pixels in every direction, for a point, and for lines that leave the image.
    void straightLinesMatchQtsRasteriser_data() {
        QTest::addColumn<QLineF>("line");  // in twips
        QTest::addColumn<bool>("written");  // directly, not by Qt
        QTest::newRow("row, rightwards") << QLineF(1500, 150, 3000, 150) << true;
        QTest::newRow("row, leftwards") << QLineF(3000, 160, 1500, 160) << true;
        QTest::newRow("column, downwards") << QLineF(750, 150, 750, 3000) << true;
        QTest::newRow("column, upwards") << QLineF(760, 3000, 760, 150) << true;
        QTest::newRow("diagonal down-right") << QLineF(1500, 1500, 3000, 3000) << true;
        QTest::newRow("diagonal up-left") << QLineF(3000, 3000, 1500, 1500) << true;
        QTest::newRow("diagonal down-left") << QLineF(3000, 1500, 1500, 3000) << true;
        QTest::newRow("diagonal up-right") << QLineF(1500, 3000, 3000, 1500) << true;
        QTest::newRow("point") << QLineF(1500, 1500, 1500, 1500) << true;
        QTest::newRow("diagonal leaving the image") << QLineF(4500, 3000, 7500, 6000) << true;
        QTest::newRow("row beginning outside") << QLineF(-300, 450, 900, 450) << true;
        QTest::newRow("row leaving on the right") << QLineF(4500, 1500, 7500, 1500) << true;
        QTest::newRow("column leaving at the bottom") << QLineF(1500, 3000, 1500, 6000) << true;
        QTest::newRow("diagonal leaving through the top") << QLineF(3000, 1500, 750, -750) << true;
        QTest::newRow("diagonal leaving on the right") << QLineF(5250, 1500, 6750, 3000) << true;
        QTest::newRow("bottom row, leaving on the right") << QLineF(5250, 4485, 6750, 4485) << true;
        QTest::newRow("right column, leaving at the bottom") << QLineF(5985, 3750, 5985, 5250) << true;
        QTest::newRow("steep line, from Qt either way") << QLineF(1500, 150, 1800, 1500) << false;
    }
    void straightLinesMatchQtsRasteriser() {
        QFETCH(QLineF, line);
        QFETCH(bool, written);
        GuardedImage guarded(400, 300);
        QImage& direct = guarded.Image;
        QImage byQt = Blank(400, 300).convertToFormat(QImage::Format_RGB888);
        QtSurface directSurface(direct, 15.0), qtSurface(byQt, 15.0);
        QRegion reported;
        directSurface.SetPaintedHandler([&](const QRect& r) { reported += r; });
        directSurface.Line(line.x1(), line.y1(), line.x2(), line.y2(), Blue);
        qtSurface.Line(line.x1(), line.y1(), line.x2(), line.y2(), Blue);
        const QImage qtPixels = byQt.convertToFormat(QImage::Format_RGB32);
        QVERIFY(ChangedPixels(qtPixels, direct).empty());
        QVERIFY(Count(direct, BluePixel) > 0);
        for (const QPoint& p : ChangedPixels(Blank(400, 300), direct)) QVERIFY(reported.contains(p));
        QVERIFY(guarded.GuardIntact());

        // Drawn again over itself a written line changes nothing and reports nothing.
        if (!written) return;
        reported = QRegion();
        directSurface.Line(line.x1(), line.y1(), line.x2(), line.y2(), Blue);
        QVERIFY(reported.isEmpty());
    }

    // A written line drawn again is read only where something changed since it
    // was last whole: whatever covered part of it in between, it comes back
    // exactly as Qt draws it, and only what changed is reported.
    void lineDrawnAgainRepairsWhatCoveredIt_data() {
        QTest::addColumn<QLineF>("line");  // in twips
        QTest::addColumn<int>("cover");
        const QLineF row(300, 2250, 5700, 2250), column(3000, 300, 3000, 4200), diagonal(5235, 4485, 750, 0);
        const char* covers[] = {"ball erased", "box", "half disc", "crossing line", "clear",
                                "changes forgotten", "image replaced", "in a batch"};
        for (int cover = 0; cover < int(std::size(covers)); ++cover) {
            QTest::addRow("row, %s", covers[cover]) << row << cover;
            QTest::addRow("column, %s", covers[cover]) << column << cover;
            QTest::addRow("diagonal, %s", covers[cover]) << diagonal << cover;
        }
    }
    void lineDrawnAgainRepairsWhatCoveredIt() {
        QFETCH(QLineF, line);
        QFETCH(int, cover);
        const EraseAngleTable angles = MakeEraseAngles();
        Canvas direct;
        QImage byQt = Blank(400, 300).convertToFormat(QImage::Format_RGB888);
        QtSurface qtSurface(byQt, 15.0);
        const auto draw = [&](QtSurface& s, QImage& image) {
            s.SetFillColour(Blue);
            s.Line(line.x1(), line.y1(), line.x2(), line.y2(), Blue);
            s.Line(line.x1(), line.y1(), line.x2(), line.y2(), Blue);  // whole already
            // Something covers part of the line, near its middle.
            s.SetFillColour(Green);
            switch (cover) {
                case 0: s.Circle(3000, 2250, 450, Green); break;
                case 1: s.Box(2700, 1950, 3300, 2550, Red); break;
                case 2: s.Arc(3000, 2250, 450, Green, angles[1], angles[3]); break;
                case 3: s.Line(0, 2100, 6000, 2400, Red), s.Line(2400, 0, 3600, 4500, Red); break;
                case 4: s.Clear(); break;
                case 5:
                    s.Circle(3000, 2250, 450, Green);
                    // Points off the line, each a change of its own, until the disc's
                    // change is no longer remembered.
                    for (int i = 0; i < 1500; ++i) {
                        const double x = 15 * (i % 75), y = 15 * (280 + i / 75);
                        s.Line(x, y, x, y, Red);
                    }
                    break;
                case 6:
                    // Another picture of the same size, behind the surface's back.
                    image = Blank(400, 300, Qt::yellow).convertToFormat(image.format());
                    break;
                case 7: {
                    QtSurface::Batch batch(s);
                    s.Circle(3000, 2250, 450, Green);
                    s.Line(line.x1(), line.y1(), line.x2(), line.y2(), Blue);
                    s.Circle(3000, 2250, 300, Red);
                    break;
                }
            }
        };
        draw(direct.Surface, direct.Image);
        draw(qtSurface, byQt);
        const QImage before = direct.Image.copy();
        direct.Reported = QRegion();
        direct.Surface.Line(line.x1(), line.y1(), line.x2(), line.y2(), Blue);
        qtSurface.Line(line.x1(), line.y1(), line.x2(), line.y2(), Blue);

        QVERIFY(ChangedPixels(byQt.convertToFormat(QImage::Format_RGB32), direct.Image).empty());
        const std::vector<QPoint> changed = ChangedPixels(before, direct.Image);
        QVERIFY(!changed.empty());  // every cover lay over the line
        for (const QPoint& p : changed) QVERIFY(direct.Reported.contains(p));
        // Only what was covered changed back (after Clear or on another image,
        // the whole line).
        const QRect reported = direct.Reported.boundingRect();
        if (cover != 4 && cover != 6) QVERIFY2(reported.width() < 80 && reported.height() < 80, qPrintable(QString::number(reported.width())));
    }

    // Discs up to a size are stamped straight into an RGB32 image from Qt's own
    // raster of that radius; an RGB888 image gets every disc from Qt. Both give the
    // same pixels wherever the disc is: the ball at a pocket or an edge is partly
    // outside the image, and nothing of it may land elsewhere in the image or
    // beyond its memory. Beyond the largest stamp both are Qt's.
    void discsMatchQtsRasteriser_data() {
        QTest::addColumn<QPointF>("centre");  // in twips
        QTest::addColumn<double>("radius");
        QTest::newRow("inside") << QPointF(3000, 2250) << 600.0;
        QTest::newRow("one pixel") << QPointF(3000, 2250) << 15.0;
        QTest::newRow("radius 0") << QPointF(3000, 2250) << 0.0;
        QTest::newRow("beyond the left edge") << QPointF(75, 2250) << 300.0;
        QTest::newRow("beyond the right edge") << QPointF(5925, 2250) << 300.0;
        QTest::newRow("rim on the last column") << QPointF(5685, 2250) << 300.0;
        QTest::newRow("beyond the top") << QPointF(3000, 75) << 300.0;
        QTest::newRow("beyond the bottom") << QPointF(3000, 4425) << 300.0;
        QTest::newRow("top-left corner") << QPointF(0, 0) << 300.0;
        QTest::newRow("bottom-right corner") << QPointF(5985, 4485) << 300.0;
        QTest::newRow("centre outside the image") << QPointF(-150, -150) << 600.0;
        QTest::newRow("larger than any stamp, rim crossing") << QPointF(-13500, 2250) << 16500.0;
        QTest::newRow("larger than any stamp, covering") << QPointF(3000, 2250) << 16500.0;
    }
    void discsMatchQtsRasteriser() {
        QFETCH(QPointF, centre);
        QFETCH(double, radius);
        GuardedImage guarded(400, 300);
        QImage& direct = guarded.Image;
        QImage byQt = Blank(400, 300).convertToFormat(QImage::Format_RGB888);
        QtSurface directSurface(direct, 15.0), qtSurface(byQt, 15.0);
        QRegion reported;
        directSurface.SetPaintedHandler([&](const QRect& r) { reported += r; });
        for (QtSurface* s : {&directSurface, &qtSurface}) {
            s->SetFillColour(Red);
            s->Circle(centre.x(), centre.y(), radius, Blue);
        }
        const QImage qtPixels = byQt.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(ChangedPixels(qtPixels, direct).size(), std::size_t{0});
        QVERIFY(!ChangedPixels(Blank(400, 300), direct).empty());
        for (const QPoint& p : ChangedPixels(Blank(400, 300), direct)) QVERIFY(reported.contains(p));
        QVERIFY(guarded.GuardIntact());
    }

    // A step's operations drawn as one batch give the pixels they give one by
    // one, report nothing until the batch ends and then the union of what they
    // changed, at any ratio; a copy of the image taken meanwhile keeps what was
    // drawn until then and takes nothing drawn after it.
    void batchPaintsAsSingleOperations_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("copyMidway");
        QTest::addColumn<bool>("nested");
        QTest::newRow("ratio 1") << 1.0 << false << true;
        QTest::newRow("ratio 2") << 2.0 << false << true;
        QTest::newRow("ratio 1, image copied midway") << 1.0 << true << true;
        QTest::newRow("ratio 1, a batch on its own") << 1.0 << false << false;
    }
    void batchPaintsAsSingleOperations() {
        QFETCH(qreal, ratio);
        QFETCH(bool, copyMidway);
        QFETCH(bool, nested);
        const EraseAngleTable angles = MakeEraseAngles();
        QImage midway;
        // copyOf: the image to share a copy of between two operations, if any.
        const auto draw = [&](QtSurface& s, const QImage* copyOf) {
            s.SetFillColour(Green);
            s.Circle(3000, 2250, 600, Green);
            s.SetFillColour(Blue);
            s.Arc(3000, 1650, 600, Red, angles[0], angles[2]);
            s.Line(300, 2250, 5700, 2250, Blue);
            s.Line(3000, 300, 3000, 4200, Blue);
            if (copyOf != nullptr) midway = *copyOf;
            s.Box(450, 450, 1500, 1200, Red);
            s.SetFillColour(Red);
            s.Circle(4500, 3000, 450, Blue);
            s.Line(300, 300, 5700, 4200, Blue);
        };
        Canvas single(400, 300, ratio);
        draw(single.Surface, nullptr);

        Canvas batched(400, 300, ratio);
        {
            QtSurface::Batch batch(batched.Surface);
            if (nested) {
                QtSurface::Batch inner(batched.Surface);  // still one batch
                draw(batched.Surface, copyMidway ? &batched.Image : nullptr);
            } else {
                draw(batched.Surface, copyMidway ? &batched.Image : nullptr);
            }
            QVERIFY(batched.Reported.isEmpty());
        }
        QCOMPARE(batched.Image.devicePixelRatio(), ratio);
        QVERIFY(ChangedPixels(single.Image, batched.Image).empty());
        QCOMPARE(batched.Reported, single.Reported);
        if (copyMidway) QVERIFY(!ChangedPixels(midway, batched.Image).empty());
    }

    // Every operation asks for its image first: one that has none until the
    // prepare handler makes it (as the board window does, at its size) gets the
    // figure drawn on it.
    void everyOperationPreparesItsImage_data() {
        QTest::addColumn<int>("figure");
        QTest::newRow("clear") << 0;
        QTest::newRow("line") << 1;
        QTest::newRow("box") << 2;
        QTest::newRow("circle") << 3;
        QTest::newRow("arc") << 4;
        QTest::newRow("pie") << 5;
    }
    void everyOperationPreparesItsImage() {
        QFETCH(int, figure);
        QImage image;
        QtSurface s(image, 15.0);
        int prepared = 0;
        s.SetPrepareHandler([&] {
            ++prepared;
            if (image.isNull()) image = Blank(400, 300);
        });
        s.SetFillColour(Red);
        switch (figure) {
            case 0: s.Clear(); break;
            case 1: s.Line(1500, 150, 3000, 150, Blue); break;
            case 2: s.Box(150, 300, 1500, 900, Blue); break;
            case 3: s.Circle(3000, 2250, 600, Blue); break;
            case 4: s.Arc(3000, 2250, 600, Blue, 0.5, 2.0); break;
            case 5: s.Arc(3000, 2250, 600, Blue, -0.5, -2.0); break;
        }
        QCOMPARE(prepared, 1);
        QVERIFY(!image.isNull());
        QVERIFY(!ChangedPixels(Blank(400, 300), image).empty());
    }

    // Nothing to paint on, or figures of no size: nothing happens, nothing fails.
    void degenerateInput() {
        QImage none;
        QtSurface surface(none, 15.0);
        surface.Clear();
        surface.Line(0, 0, 10, 10, Blue);
        surface.Circle(0, 0, 10, Blue);
        QVERIFY(none.isNull());

        Canvas canvas;
        const QImage before = canvas.Image.copy();
        // Each of these paints nothing, not even the centre pixel a radius that
        // rounds to 0 would get.
        const auto nothing = [&] { return ChangedPixels(before, canvas.Image).empty(); };
        canvas.Surface.Circle(3000, 2250, -5, Blue);
        QVERIFY2(nothing(), "circle of negative radius");
        canvas.Surface.Circle(3000, 2250, std::nan(""), Blue);
        QVERIFY2(nothing(), "circle of no radius");
        canvas.Surface.Arc(3000, 2250, -5, Blue, 0.5, 1);
        QVERIFY2(nothing(), "arc of negative radius");
        canvas.Surface.Arc(3000, 2250, 600, Blue, std::nan(""), 1);
        QVERIFY2(nothing(), "arc with no start");
        canvas.Surface.Arc(3000, 2250, 600, Blue, 0.5, INFINITY);
        QVERIFY2(nothing(), "arc with no end");
        canvas.Surface.Line(1e300, -1e300, std::nan(""), 5, Blue);  // may paint, must not crash
        canvas.Surface.Circle(3000, 2250, 1e300, Blue);
        QCOMPARE(ChangedPixels(before, canvas.Image).empty(), false);
    }
};

QTEST_MAIN(QtSurfaceTest)
#include "QtSurfaceTest.moc"
