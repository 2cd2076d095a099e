#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>
#include <map>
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
// pixels, clipped to the image) that the operation may have changed.
class QtSurface final : public Surface {
public:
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

    void SetPaintedHandler(std::function<void(const QRect&)> handler) { painted_ = std::move(handler); }
    // Called before each drawing operation, e.g. to bring the image to the size of
    // the window it belongs to.
    void SetPrepareHandler(std::function<void()> handler) { prepare_ = std::move(handler); }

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
    void Painted(const QRect& deviceRect) const;
    const DiscStamp* StampFor(int radius);
    void Stamp(const std::vector<DiscRun>& runs, const QPoint& centre, Colour colour);
    bool Prepare();  // false when there is nothing to paint on

    QImage& image_;
    double twipsPerPixel_;
    Colour fill_{};
    std::function<void(const QRect&)> painted_;
    std::function<void()> prepare_;
    std::map<int, DiscStamp> stamps_;
};

}  // namespace pellwick
