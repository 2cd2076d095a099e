// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <QRegion>

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Surface.h"

namespace pellwick {

// The board's Surface on a retained QImage.
//
// Twips become device pixels at the screen's logical DPI (1440 twips an inch) times
// the image's device pixel ratio, each coordinate and radius rounded to a whole pixel
// and drawn at that pixel's centre. Drawing is aliased with cosmetic one-pixel pens,
// so the same figure always covers the same pixels whatever its colour: a disc drawn
// again in the board's colour, pen included, leaves nothing of the ball it covers,
// and a half-disc covers exactly that half of the disc.
//
// After each operation the handler, if set, gets the device rectangle (in image
// pixels, clipped to the image) that the operation may have changed. Inside a
// Batch the operations share one painter, and the handler gets the union of
// what they changed once, when the batch ends.
//
// The image's pixels are written only through the surface (or the image is
// replaced as a whole): what the surface knows of the lines already on it
// depends on that.
class QtSurface final : public Surface {
public:
    // Groups the operations of one handler (a step, a full redraw). Batches nest;
    // the outermost one ends the painting.
    class Batch {
    public:
        explicit Batch(QtSurface& surface) : surface_(surface) { ++surface_.batchDepth_; }
        ~Batch() {
            if (--surface_.batchDepth_ == 0) surface_.FinishBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        QtSurface& surface_;
    };

    // twipsPerPixel: twips per logical pixel; by default the primary screen's.
    explicit QtSurface(QImage& image, double twipsPerPixel = 0);

    void Clear() override;
    void Line(double x1, double y1, double x2, double y2, Colour colour) override;
    void Box(double x1, double y1, double x2, double y2, Colour colour) override;
    void Circle(double cx, double cy, double radius, Colour colour) override;
    void Arc(double cx, double cy, double radius, Colour colour, double start, double end) override;
    void SetFillColour(Colour colour) override;
    // The system's button-face colour, read afresh each time.
    Colour BackgroundColour() const override;

    ~QtSurface() override;

    void SetPaintedHandler(std::function<void(const QRect&)> handler) { painted_ = std::move(handler); }
    // At the end of a batch, instead of the painted handler once for each of its
    // rectangles: the whole region the batch changed, once.
    void SetBatchPaintedHandler(std::function<void(const QRegion&)> handler) { batchPainted_ = std::move(handler); }
    // Ends the painter a batch keeps open on the image, as anything must before
    // it replaces the image or reads its pixels.
    void EndPainting();
    // Called before each drawing operation, e.g. to bring the image to the size of
    // the window it belongs to.
    void SetPrepareHandler(std::function<void()> handler) { prepare_ = std::move(handler); }
    // The image is new and holds no pixels yet: it is painted in the background
    // colour when first used, unless that use is Clear. A new image of the board's
    // size is most of a start-up's memory traffic; written once, it is written
    // where the drawing starts anyway.
    void MarkUnfilled() { unfilled_ = true; }
    // Anything that reads the image's pixels calls this first.
    void FillIfUnfilled();

    // The image's device pixel ratio for display (a batch's painter sets it aside
    // while it paints).
    qreal DisplayRatio() const;
    // Device pixels per twip, for the image as it is now.
    double DeviceScale() const;
    // The device pixel a point in twips falls on.
    QPoint ToDevice(double x, double y) const;
    int ToDeviceLength(double twips) const;

    static QColor ToQColor(Colour colour) { return QColor(colour.Red, colour.Green, colour.Blue); }
    static Colour FromQColor(const QColor& colour);

    // Pixels of Qt's aliased disc of one radius about a pixel centre, row by row,
    // relative to the centre pixel: its rim, drawn in the pen colour, and inside it
    // the fill.
    struct DiscRun {
        int Dy, X0, X1;  // inclusive
    };
    struct DiscStamp {
        std::vector<DiscRun> Rim, Inside;
    };

private:
    class DevicePainter;
    // The painter for one operation: the batch's, begun on first use, or the
    // operation's own, which ends with the operation.
    class OperationPainter;

    void Painted(const QRect& deviceRect);
    void FinishBatch();

    // Only images whose pixels are plain 0xffRRGGBB words are written directly.
    bool CanWritePixels() const;
    // A row, column or 45-degree line written pixel by pixel, what changed
    // reported; gives the pixels that changed (null if none), or nothing for a
    // line it does not write.
    std::optional<QRect> WriteStraightLine(const QPoint& a, const QPoint& b, Colour colour);
    // What is known of the lines written straight: each line that, as of a
    // change's number, held its colour in every pixel, and the rectangles
    // changed since, numbered. A line drawn again need only be checked where
    // something changed after it was last whole; a grid line redrawn through
    // the ball's cell is read over the cell, not over the board.
    struct StraightLine {
        int Ax, Ay, Bx, By;
        QRgb Pixel;
        auto operator<=>(const StraightLine&) const = default;
    };
    void ForgetLines();
    // The ranges of steps along a line (i from a towards b) that may not hold its
    // colour, merged; the whole line when nothing is known of it.
    std::vector<std::pair<int, int>> StepsToCheck(const StraightLine& line, int steps, int sx, int sy);
    const DiscStamp* StampFor(int radius);
    void Stamp(const std::vector<DiscRun>& runs, const QPoint& centre, Colour colour);
    // false when there is nothing to paint on; clearing: the operation paints
    // every pixel itself.
    bool Prepare(bool clearing = false);

    QImage& image_;
    double twipsPerPixel_;
    Colour fill_{};
    std::function<void(const QRect&)> painted_;
    std::function<void(const QRegion&)> batchPainted_;
    std::function<void()> prepare_;
    std::map<int, DiscStamp> stamps_;
    int batchDepth_ = 0;
    bool unfilled_ = false;
    std::unique_ptr<DevicePainter> batchPainter_;
    QRegion batchChanged_;

    std::map<StraightLine, std::uint64_t> wholeLines_;
    std::vector<std::pair<QRect, std::uint64_t>> changes_;
    std::uint64_t changeCount_ = 0;
    // Changes numbered up to this one are no longer in changes_.
    std::uint64_t forgottenChanges_ = 0;
    // The image whose pixels that knowledge is about (its data's serial number).
    qint64 linesImage_ = -1;
};

}  // namespace pellwick
