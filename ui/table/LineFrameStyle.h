// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace pellwick {

// A widget style that draws group box frames as lines, where and in the colours
// its base style draws them, and everything else as the base style does. Some
// styles draw those frames from a small bitmap with transparency: scaled up for a
// page it blurs, and a print service that goes through PostScript turns the
// whole page into an image because of it.
class LineFrameStyle : public QProxyStyle {
    Q_OBJECT

public:
    // A fresh instance of the style named `baseKey` is the base.
    explicit LineFrameStyle(const QString& baseKey);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace pellwick
