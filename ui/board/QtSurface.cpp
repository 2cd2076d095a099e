// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtSurface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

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
// Draws with the painter's pen colour. Rows and columns, which are most of the
// board's lines, are filled as one-pixel rectangles: the same pixels as the line
// (ends included), at a fraction of the cost of Qt's stroker.
void DrawSegment(QPainter* painter, const QPoint& a, const QPoint& b) {
    if (a.x() == b.x() || a.y() == b.y()) {
        const QRect pixels(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                           QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        painter->fillRect(pixels, painter->pen().color());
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

// How many changed rectangles, and how many whole lines, are remembered for lines
// drawn again: a step makes a handful of each, a full redraw a few hundred lines.
constexpr std::size_t RememberedChanges = 512;
constexpr std::size_t RememberedLines = 2048;
constexpr int ShortestRememberedLine = 64;

// Discs up to this radius are stamped from a cache; larger ones go to Qt each time.
constexpr int LargestStamp = 1024;

// Rasterised once by Qt exactly as Circle would draw it (about a pixel centre, so
// the pixels do not depend on where the centre is), then kept as runs.
QtSurface::DiscStamp RasteriseDisc(int radius) {
    const QRgb none = qRgb(0, 0, 0), rim = qRgb(255, 0, 0), inside = qRgb(0, 255, 0);
    const int side = 2 * radius + 1;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(none);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(CosmeticPen(Colour{255, 0, 0}));
        painter.setBrush(QColor(inside));
        painter.drawEllipse(Centre(QPoint(radius, radius)), radius, radius);
    }
    QtSurface::DiscStamp stamp;
    for (int y = 0; y < side; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < side;) {
            const QRgb colour = row[x];
            int end = x;
            while (end + 1 < side && row[end + 1] == colour) ++end;
            if (colour == rim) stamp.Rim.push_back({y - radius, x - radius, end - radius});
            if (colour == inside) stamp.Inside.push_back({y - radius, x - radius, end - radius});
            x = end + 1;
        }
    }
    return stamp;
}

constexpr double SixteenthsPerRadian = 180.0 * 16.0 / std::numbers::pi;

}  // namespace

// Paints on the backing image in device pixels whatever ratio it carries for
// display: the ratio is set aside while painting. Painting on the image itself,
// not on a view of its pixels, lets Qt reuse the paint engine it keeps with the
// image, which is most of the cost of a small figure.
class QtSurface::DevicePainter {
public:
    explicit DevicePainter(QImage& image) : image_(image), ratio_(image.devicePixelRatio()) {
        image_.setDevicePixelRatio(1.0);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    ~DevicePainter() {
        painter_.end();
        image_.setDevicePixelRatio(ratio_);
    }
    DevicePainter(const DevicePainter&) = delete;
    DevicePainter& operator=(const DevicePainter&) = delete;

    QPainter* operator->() { return &painter_; }
    QPainter* get() { return &painter_; }
    qreal Ratio() const { return ratio_; }

private:
    QImage& image_;
    qreal ratio_;
    QPainter painter_;
};

class QtSurface::OperationPainter {
public:
    explicit OperationPainter(QtSurface& surface) {
        if (surface.batchDepth_ > 0) {
            if (!surface.batchPainter_) surface.batchPainter_ = std::make_unique<DevicePainter>(surface.image_);
            painter_ = surface.batchPainter_->get();
        } else {
            own_.emplace(surface.image_);
            painter_ = own_->get();
        }
    }
    QPainter* operator->() { return painter_; }
    QPainter* get() { return painter_; }

private:
    std::optional<DevicePainter> own_;
    QPainter* painter_;
};

QtSurface::QtSurface(QImage& image, double twipsPerPixel)
    : image_(image), twipsPerPixel_(twipsPerPixel > 0 ? twipsPerPixel : TwipsPerPixel()) {}

QtSurface::~QtSurface() = default;

void QtSurface::EndPainting() { batchPainter_.reset(); }

void QtSurface::FinishBatch() {
    EndPainting();
    const QRegion changed = std::exchange(batchChanged_, QRegion());
    if (changed.isEmpty()) return;
    if (batchPainted_) {
        batchPainted_(changed);
    } else if (painted_) {
        for (const QRect& rect : changed) painted_(rect);
    }
}

qreal QtSurface::DisplayRatio() const { return batchPainter_ ? batchPainter_->Ratio() : image_.devicePixelRatio(); }

double QtSurface::DeviceScale() const { return DisplayRatio() / twipsPerPixel_; }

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

void QtSurface::Painted(const QRect& deviceRect) {
    const QRect changed = deviceRect.intersected(image_.rect());
    if (changed.isEmpty()) return;
    changes_.emplace_back(changed, ++changeCount_);
    if (changes_.size() > RememberedChanges) {
        // The older half goes; lines last whole before it are read in full again.
        const auto kept = changes_.begin() + static_cast<std::ptrdiff_t>(changes_.size() / 2);
        forgottenChanges_ = std::prev(kept)->second;
        changes_.erase(changes_.begin(), kept);
    }
    if (batchDepth_ > 0) {
        batchChanged_ += changed;
    } else if (painted_) {
        painted_(changed);
    }
}

bool QtSurface::Prepare(bool clearing) {
    if (prepare_) prepare_();
    if (!clearing) FillIfUnfilled();
    return !image_.isNull();
}

void QtSurface::FillIfUnfilled() {
    if (!unfilled_) return;
    unfilled_ = false;
    ForgetLines();
    if (!image_.isNull()) image_.fill(ToQColor(BackgroundColour()));
}

void QtSurface::Clear() {
    if (!Prepare(true)) return;
    unfilled_ = false;
    ForgetLines();
    image_.fill(ToQColor(BackgroundColour()));
    Painted(image_.rect());
}

void QtSurface::ForgetLines() {
    wholeLines_.clear();
    changes_.clear();
    forgottenChanges_ = changeCount_;
}

std::vector<std::pair<int, int>> QtSurface::StepsToCheck(const StraightLine& line, int steps, int sx, int sy) {
    // A new image, or the same one copied on write since (someone kept a copy
    // of it): nothing known holds for it.
    const qint64 serial = image_.cacheKey() >> 32;
    if (serial != linesImage_) {
        ForgetLines();
        linesImage_ = serial;
    }
    const auto known = wholeLines_.find(line);
    if (known == wholeLines_.end() || known->second < forgottenChanges_) return {{0, steps}};
    // The steps at which the line is inside [low, high] along one axis.
    const auto along = [](int start, int step, int low, int high, int last) -> std::pair<int, int> {
        if (step == 0) return start >= low && start <= high ? std::pair{0, last} : std::pair{1, 0};
        return step > 0 ? std::pair{low - start, high - start} : std::pair{start - high, start - low};
    };
    std::vector<std::pair<int, int>> ranges;
    for (auto change = changes_.rbegin(); change != changes_.rend() && change->second > known->second; ++change) {
        const QRect& r = change->first;
        const auto [x0, x1] = along(line.Ax, sx, r.left(), r.right(), steps);
        const auto [y0, y1] = along(line.Ay, sy, r.top(), r.bottom(), steps);
        const int from = std::max({x0, y0, 0});
        const int to = std::min({x1, y1, steps});
        if (from <= to) ranges.emplace_back(from, to);
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1) {
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

bool QtSurface::CanWritePixels() const {
    return image_.format() == QImage::Format_RGB32 || image_.format() == QImage::Format_ARGB32;
}

std::optional<QRect> QtSurface::WriteStraightLine(const QPoint& a, const QPoint& b, Colour colour) {
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    if (!CanWritePixels() || (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy))) return std::nullopt;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // Longer than any image: not worth walking pixel by pixel.
    if (steps > image_.width() + image_.height()) return std::nullopt;
    const int sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sy = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    const QRgb pixel = ToQColor(colour).rgb();
    const StraightLine line{a.x(), a.y(), b.x(), b.y(), pixel};
    // A short line costs less to read again than to remember.
    const bool remembered = steps >= ShortestRememberedLine;
    const std::vector<std::pair<int, int>> ranges =
        remembered ? StepsToCheck(line, steps, sx, sy) : std::vector<std::pair<int, int>>{{0, steps}};
    const int width = image_.width(), height = image_.height();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (const auto& [from, to] : ranges) {
        for (int i = from, x = a.x() + from * sx, y = a.y() + from * sy; i <= to; ++i, x += sx, y += sy) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            auto* p = reinterpret_cast<QRgb*>(bits + y * stride) + x;
            if (*p == pixel) continue;
            *p = pixel;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    const QRect changed = left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    // Whole from the change it reports on (or from now, when it changed nothing).
    if (!changed.isNull()) Painted(changed);
    if (remembered) {
        if (wholeLines_.size() >= RememberedLines) wholeLines_.clear();
        wholeLines_[line] = changeCount_;
    }
    return changed;
}

void QtSurface::Line(double x1, double y1, double x2, double y2, Colour colour) {
    if (!Prepare()) return;
    const QPoint a = ToDevice(x1, y1);
    const QPoint b = ToDevice(x2, y2);
    // Rows, columns and diagonals, which are all the board's lines, are written
    // straight into the image: the pixels Qt's aliased rasteriser paints for
    // them, without a painter, and only the pixels that change colour are
    // reported (a grid line drawn again over itself changes only where the ball
    // covered it).
    if (WriteStraightLine(a, b, colour)) return;  // reported as it was written
    {
        OperationPainter painter(*this);
        painter->setPen(CosmeticPen(colour));
        DrawSegment(painter.get(), a, b);
    }
    Painted(Spanning(a, b));
}

void QtSurface::Box(double x1, double y1, double x2, double y2, Colour colour) {
    if (!Prepare()) return;
    const QRect pixels = Spanning(ToDevice(x1, y1), ToDevice(x2, y2));
    {
        OperationPainter painter(*this);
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

const QtSurface::DiscStamp* QtSurface::StampFor(int radius) {
    // Only images whose pixels are plain 0xffRRGGBB words can be stamped.
    if (radius <= 0 || radius > LargestStamp ||
        (image_.format() != QImage::Format_RGB32 && image_.format() != QImage::Format_ARGB32)) {
        return nullptr;
    }
    auto found = stamps_.find(radius);
    if (found == stamps_.end()) {
        if (stamps_.size() >= 16) stamps_.clear();  // a few radii per layout
        found = stamps_.emplace(radius, RasteriseDisc(radius)).first;
    }
    return &found->second;
}

void QtSurface::Stamp(const std::vector<DiscRun>& runs, const QPoint& centre, Colour colour) {
    const QRgb pixel = ToQColor(colour).rgb();
    const int width = image_.width(), height = image_.height();
    for (const DiscRun& run : runs) {
        const int y = centre.y() + run.Dy;
        if (y < 0 || y >= height) continue;
        const int x0 = std::max(centre.x() + run.X0, 0);
        const int x1 = std::min(centre.x() + run.X1, width - 1);
        if (x0 > x1) continue;
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + x0, row + x1 + 1, pixel);
    }
}

void QtSurface::Circle(double cx, double cy, double radius, Colour colour) {
    if (!(radius >= 0) || !Prepare()) return;
    const QPoint centre = ToDevice(cx, cy);
    const int r = ToDeviceLength(radius);
    if (const DiscStamp* stamp = StampFor(r)) {
        Stamp(stamp->Inside, centre, fill_);
        Stamp(stamp->Rim, centre, colour);
    } else {
        OperationPainter painter(*this);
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
        OperationPainter painter(*this);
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
