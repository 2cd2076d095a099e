// SPDX-License-Identifier: GPL-3.0-or-later
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include "Rounding.h"

namespace pellwick {

// Converts between twips and logical pixels by the primary screen's horizontal logical DPI, read
// afresh at each call and used for both axes, with 96 when there is no screen or no positive
// value.
double TwipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int TwipsToPixels(double twips) { return RoundToInt32(twips / TwipsPerPixel()); }

double PixelsToTwips(double pixels) { return pixels * TwipsPerPixel(); }

QRect TwipsRect(double left, double top, double width, double height) {
    // Size is rounded apart from position: at 15 twips a pixel, left 20 and width 20 give 1 + 1 =
    // 2, though 40 twips alone gives 3.
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QFont ClassicFont(double points) {
    QFont font(QString::fromLatin1(ClassicFaceName));
    font.setPointSizeF(points);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

}  // namespace pellwick
