// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

namespace pellwick {

// Twips (1/1440 inch) to logical pixels at the primary screen's logical DPI (96
// on this platform, so 15 twips a pixel). Halves go to the even neighbour.
double TwipsPerPixel();
int TwipsToPixels(double twips);
double PixelsToTwips(double pixels);
// A rectangle given in twips (left, top, width, height), in logical pixels.
QRect TwipsRect(double left, double top, double width, double height);

// The face that stands in for "MS Sans Serif": Liberation Sans has Arial's
// metrics, so every caption fits the control it was measured for.
inline constexpr const char* ClassicFaceName = "Liberation Sans";
QFont ClassicFont(double points);

}  // namespace pellwick
