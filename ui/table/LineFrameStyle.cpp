// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineFrameStyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>

namespace pellwick {

namespace {

// A premultiplied pixel laid over an opaque colour.
QColor Over(QRgb pixel, const QColor& below) {
    // The pixel's channels are already scaled by its alpha, so only the colour below is weighted.
    // Black at alpha 51 over white gives 204 in each channel.
    const int clear = 255 - qAlpha(pixel);
    return QColor(qRed(pixel) + clear * below.red() / 255, qGreen(pixel) + clear * below.green() / 255,
                  qBlue(pixel) + clear * below.blue() / 255);
}

}  // namespace

LineFrameStyle::LineFrameStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

void LineFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (element != PE_FrameGroupBox || option == nullptr || option->rect.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Let the base style draw the frame on a clear image at screen size, and
    // read off where its outline runs and which colours it has.
    QImage image(option->rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image's pixels are read.
        QPainter imagePainter(&image);
        QStyleOptionFrame frame;
        if (const auto* given = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            frame = *given;
        } else {
            // A plain option fills only the shared base part; the frame's own fields keep their
            // defaults.
            frame.QStyleOption::operator=(*option);
        }
        // The image starts at 0,0 wherever the widget's frame lies, so the rectangle is moved
        // there and the offset added back when drawing.
        frame.rect = image.rect();
        baseStyle()->drawPrimitive(element, &frame, &imagePainter, widget);
    }
    // Grows to the bounding box of every pixel that is not fully clear.
    QRect outline;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) outline |= QRect(x, y, 1, 1);
        }
    }
    if (outline.isEmpty()) return;

    const QColor below = option->palette.color(QPalette::Window);
    // Sampled halfway down the left side, away from the corners, where rounding may leave pixels
    // clear or blended.
    const QColor edge = Over(image.pixel(outline.left(), outline.center().y()), below);
    const QRgb middle = image.pixel(outline.center());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(edge, 1.0));
    painter->setBrush(qAlpha(middle) == 0 ? QBrush(Qt::NoBrush) : QBrush(Over(middle, below)));
    // Half a pixel inwards centres the pen on whole pixels: an outline 100 wide at x 10 runs from
    // 10.5 to 109.5 and covers pixels 10 to 109.
    painter->drawRoundedRect(QRectF(outline.translated(option->rect.topLeft())).adjusted(0.5, 0.5, -0.5, -0.5), 2.0,
                             2.0);
    painter->restore();
}

}  // namespace pellwick
