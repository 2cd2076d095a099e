// SPDX-License-Identifier: GPL-3.0-or-later
#include "PagePlacement.h"

#include <algorithm>

namespace pellwick {

// Compares the largest scale that fits upright with the largest that fits turned, then derives the
// rectangle and the matching transform from the winner. PlaceOnPaper brings a printer's layout to
// upright points and leaves the arithmetic to PlacePicture. Neither keeps state between calls.
PagePlacement PlacePicture(const QSizeF& picture, const QSizeF& sheet, const QMarginsF& unprintable, double margin) {
    PagePlacement placement;
    // An empty size would make the divisions below meaningless; the caller gets an empty rectangle
    // and an identity transform.
    if (picture.isEmpty() || sheet.isEmpty()) return placement;

    QRectF area = QRectF(QPointF(0, 0), sheet).marginsRemoved(unprintable);
    // On a sheet too small for the margin the picture uses what can be printed.
    if (const QRectF inside = area.marginsRemoved(QMarginsF(margin, margin, margin, margin)); !inside.isEmpty()) {
        area = inside;
    }
    if (area.isEmpty()) area = QRectF(QPointF(0, 0), sheet);

    const double upright = std::min(area.width() / picture.width(), area.height() / picture.height());
    const double turned = std::min(area.height() / picture.width(), area.width() / picture.height());
    // A 400 x 200 picture on a 500 x 700 area scales by 1.25 upright and 1.75 turned, so it is
    // turned and covers 350 x 700. A tie stays upright.
    placement.turned = turned > upright;
    const double scale = placement.turned ? turned : upright;

    const QSizeF size = placement.turned ? QSizeF(picture.height() * scale, picture.width() * scale)
                                         : QSizeF(picture.width() * scale, picture.height() * scale);
    placement.picture = QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
    if (placement.turned) {
        // (x, y) of the picture lands at (left + y, bottom - x) on the sheet.
        placement.transform =
            QTransform(0, -scale, scale, 0, placement.picture.left(), placement.picture.bottom());
    } else {
        placement.transform = QTransform(scale, 0, 0, scale, placement.picture.left(), placement.picture.top());
    }
    return placement;
}

PagePlacement PlaceOnPaper(const QSizeF& picture, QPageLayout paper) {
    // fullRect() swaps width and height for landscape; `paper` is a copy, so the caller's layout
    // keeps its orientation.
    paper.setOrientation(QPageLayout::Portrait);
    paper.setUnits(QPageLayout::Point);
    return PlacePicture(picture, paper.fullRect().size(), paper.minimumMargins());
}

}  // namespace pellwick
