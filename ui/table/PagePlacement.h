// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace pellwick {

// Where a picture goes on a sheet: as large as it fits on the printable area
// less a margin, keeping its proportions, centred there, and turned a quarter
// anticlockwise (its top along the sheet's left edge) when that makes it larger.
struct PagePlacement {
    bool turned = false;
    // From the picture's own coordinates to the sheet's, the sheet upright.
    QTransform transform;
    // The picture on the sheet.
    QRectF picture;
};

// The blank border kept inside the printable area.
inline constexpr double PageMarginPoints = 72.0 * 10.0 / 25.4;  // 10 mm

// `picture` in its own units; `sheet` upright and `unprintable` (the printer's
// margins, left, top, right, bottom of the upright sheet) in points. The
// placement is in points.
PagePlacement PlacePicture(const QSizeF& picture, const QSizeF& sheet, const QMarginsF& unprintable,
                           double margin = PageMarginPoints);

// The same on a printer's paper, whatever the units and orientation it reports.
PagePlacement PlaceOnPaper(const QSizeF& picture, QPageLayout paper);

}  // namespace pellwick
