// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <array>

namespace pellwick {

namespace {

constexpr QColor FieldColour(132, 132, 255);

// The ball rests on an invisible floor; the trail is the path its centre took,
// so every hop starts and ends at the height of the centre.
constexpr double BallCentreX = 36.0;
constexpr double BallCentreY = 134.0;
constexpr double BallRadius = 24.0;

struct Hop {
    double endX;    // where the centre comes down again
    double height;  // how far above its resting height the centre rises
};
// Each hop shorter and lower than the one before, as a ball losing energy does.
constexpr std::array<Hop, 3> Hops{{{136.0, 104.0}, {206.0, 62.0}, {256.0, 32.0}}};

QPainterPath TrailPath() {
    QPainterPath path(QPointF(BallCentreX, BallCentreY));
    double startX = BallCentreX;
    for (const Hop& hop : Hops) {
        const double width = hop.endX - startX;
        // The upper half of an ellipse from this landing to the next.
        path.arcTo(QRectF(startX, BallCentreY - hop.height, width, 2.0 * hop.height), 180.0, -180.0);
        startX = hop.endX;
    }
    return path;
}

}  // namespace

QImage DrawAboutPicture() {
    QImage image(AboutPictureWidth, AboutPictureHeight, QImage::Format_RGB32);
    image.fill(FieldColour);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    QPen trail(Qt::black);
    trail.setWidthF(2.0);
    trail.setStyle(Qt::DashLine);
    trail.setCapStyle(Qt::FlatCap);
    painter.setPen(trail);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(TrailPath());

    // Drawn over the start of the trail, which leaves from behind it.
    const QPointF centre(BallCentreX, BallCentreY);
    QRadialGradient shading(centre, BallRadius);
    shading.setColorAt(0.0, QColor(255, 255, 0));
    shading.setColorAt(0.35, QColor(255, 220, 0));
    shading.setColorAt(1.0, QColor(255, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shading);
    painter.drawEllipse(centre, BallRadius, BallRadius);

    painter.end();
    return image;
}

}  // namespace pellwick
