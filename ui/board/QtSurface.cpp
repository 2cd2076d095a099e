#include "QtSurface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Rounding.h"
#include "Twips.h"

namespace pellwick {

namespace {

// Far beyond any image, yet small enough for Qt's fixed-point rasteriser; only
// nonsense coordinates come near it.
constexpr double DeviceLimit = 1 << 22;

int ToPixel(double device) {
    if (!std::isfinite(device)) return 0;
    return RoundToInt32(std::clamp(device, -DeviceLimit, DeviceLimit));
}

// Where each primitive is placed so that Qt's aliased rasteriser paints exactly
// the pixels meant (each checked on this Qt): discs, pies and boxes through pixel
// centres, where a pie's arc falls on its circle's rim pixel for pixel; lines and
// points on the whole pixel, where a line in any direction paints both its end
// pixels and nothing beyond them (through centres, lines rising to the left end
// one pixel low).
QPointF Centre(const QPoint& p) { return QPointF(p.x() + 0.5, p.y() + 0.5); }

void DrawPixel(QPainter* painter, const QPoint& p) { painter->drawPoint(p); }
void DrawSegment(QPainter* painter, const QPoint& a, const QPoint& b) {
    if (a == b) {
        DrawPixel(painter, a);  // drawLine paints nothing for no length
    } else {
        painter->drawLine(a, b);
    }
}

// Both corners included, whichever way round they come (QRect::normalized() would
// drop a row and a column of a rectangle given backwards).
QRect Spanning(const QPoint& a, const QPoint& b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QPen CosmeticPen(Colour colour) {
    QPen pen(QtSurface::ToQColor(colour));
    pen.setWidth(0);
    pen.setCosmetic(true);
    return pen;
}

// A non-owning view of the backing image at a device pixel ratio of 1, so that
// painting is in device pixels whatever ratio the image carries for display.
class DevicePainter {
public:
    explicit DevicePainter(QImage& image)
        : view_(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format()), painter_(&view_) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    QPainter* operator->() { return &painter_; }
    QPainter* get() { return &painter_; }

private:
    QImage view_;
    QPainter painter_;
};

constexpr double SixteenthsPerRadian = 180.0 * 16.0 / std::numbers::pi;

}  // namespace

QtSurface::QtSurface(QImage& image, double twipsPerPixel)
    : image_(image), twipsPerPixel_(twipsPerPixel > 0 ? twipsPerPixel : TwipsPerPixel()) {}

double QtSurface::DeviceScale() const { return image_.devicePixelRatio() / twipsPerPixel_; }

QPoint QtSurface::ToDevice(double x, double y) const {
    const double scale = DeviceScale();
    return QPoint(ToPixel(x * scale), ToPixel(y * scale));
}

int QtSurface::ToDeviceLength(double twips) const { return ToPixel(twips * DeviceScale()); }

Colour QtSurface::FromQColor(const QColor& colour) {
    return Colour{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                  static_cast<std::uint8_t>(colour.blue())};
}

Colour QtSurface::BackgroundColour() const { return FromQColor(QGuiApplication::palette().color(QPalette::Button)); }

void QtSurface::SetFillColour(Colour colour) { fill_ = colour; }

void QtSurface::Painted(const QRect& deviceRect) const {
    const QRect changed = deviceRect.intersected(image_.rect());
    if (painted_ && !changed.isEmpty()) painted_(changed);
}

bool QtSurface::Prepare() {
    if (prepare_) prepare_();
    return !image_.isNull();
}

void QtSurface::Clear() {
    if (!Prepare()) return;
    image_.fill(ToQColor(BackgroundColour()));
    Painted(image_.rect());
}

void QtSurface::Line(double x1, double y1, double x2, double y2, Colour colour) {
    if (!Prepare()) return;
    const QPoint a = ToDevice(x1, y1);
    const QPoint b = ToDevice(x2, y2);
    {
        DevicePainter painter(image_);
        painter->setPen(CosmeticPen(colour));
        DrawSegment(painter.get(), a, b);
    }
    Painted(Spanning(a, b));
}

void QtSurface::Box(double x1, double y1, double x2, double y2, Colour colour) {
    if (!Prepare()) return;
    const QRect pixels = Spanning(ToDevice(x1, y1), ToDevice(x2, y2));
    {
        DevicePainter painter(image_);
        painter->setPen(CosmeticPen(colour));
        if (pixels.width() == 1 || pixels.height() == 1) {
            // No inside to fill: the outline is all there is.
            DrawSegment(painter.get(), pixels.topLeft(), pixels.bottomRight());
        } else {
            painter->setBrush(ToQColor(fill_));
            painter->drawRect(QRectF(Centre(pixels.topLeft()), Centre(pixels.bottomRight())));
        }
    }
    Painted(pixels);
}

void QtSurface::Circle(double cx, double cy, double radius, Colour colour) {
    if (!(radius >= 0) || !Prepare()) return;
    const QPoint centre = ToDevice(cx, cy);
    const int r = ToDeviceLength(radius);
    {
        DevicePainter painter(image_);
        painter->setPen(CosmeticPen(colour));
        if (r == 0) {
            DrawPixel(painter.get(), centre);
        } else {
            painter->setBrush(ToQColor(fill_));
            painter->drawEllipse(Centre(centre), r, r);
        }
    }
    Painted(QRect(centre.x() - r, centre.y() - r, 2 * r + 1, 2 * r + 1));
}

void QtSurface::Arc(double cx, double cy, double radius, Colour colour, double start, double end) {
    if (!(radius >= 0) || !std::isfinite(start) || !std::isfinite(end) || !Prepare()) return;
    const QPoint centre = ToDevice(cx, cy);
    const int r = ToDeviceLength(radius);
    const bool startRadius = start < 0;
    const bool endRadius = end < 0;
    const double from = std::abs(start);
    const double to = std::abs(end);
    // Counter-clockwise from start to end, through 0 when end is the smaller.
    double span = std::fmod(to - from, 2 * std::numbers::pi);
    if (span < 0) span += 2 * std::numbers::pi;
    const int from16 = RoundToInt32(std::fmod(from, 2 * std::numbers::pi) * SixteenthsPerRadian);
    const int span16 = RoundToInt32(span * SixteenthsPerRadian);
    const QRectF bounds(Centre(centre) - QPointF(r, r), QSizeF(2 * r, 2 * r));
    // Screen y grows downwards, angles counter-clockwise as seen.
    const auto radiusTo = [&](double angle) {
        return centre + QPoint(RoundToInt32(r * std::cos(angle)), RoundToInt32(-r * std::sin(angle)));
    };
    {
        DevicePainter painter(image_);
        painter->setPen(CosmeticPen(colour));
        if (r == 0) {
            DrawPixel(painter.get(), centre);
        } else if (startRadius && endRadius) {
            painter->setBrush(ToQColor(fill_));
            painter->drawPie(bounds, from16, span16);
        } else {
            painter->drawArc(bounds, from16, span16);
            if (startRadius) DrawSegment(painter.get(), centre, radiusTo(from));
            if (endRadius) DrawSegment(painter.get(), centre, radiusTo(to));
        }
    }
    Painted(QRect(centre.x() - r, centre.y() - r, 2 * r + 1, 2 * r + 1));
}

}  // namespace pellwick
