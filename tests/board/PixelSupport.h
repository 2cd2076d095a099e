// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <vector>

// Pixels that differ between two images of the same size.
inline std::vector<QPoint> ChangedPixels(const QImage& before, const QImage& after) {
    std::vector<QPoint> changed;
    for (int y = 0; y < before.height(); ++y) {
        // Rows are read as 32-bit pixels, so both images need such a format; an RGB888 one must be
        // converted first.
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x) {
            if (a[x] != b[x]) changed.emplace_back(x, y);
        }
    }
    return changed;
}

// Makes RGB32, which ChangedPixels can read; the size is in device pixels, whatever ratio is set
// later.
inline QImage Blank(int width, int height, QColor colour = Qt::white) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels until it is filled.
    image.fill(colour);
    return image;
}
