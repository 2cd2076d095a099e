// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelPictures.h"

#include <array>

namespace pellwick {

namespace {

// K black, G grey, L light grey, R red; top row first.
constexpr std::array<const char*, 8> DecreaseRows = {
    "KKKKKKKKKKKK",
    "KRRRRRRRRRRK",
    "KGRRRRRRRRGK",
    "LKGRRRRRRGKL",
    "LLKGRRRRGKLL",
    "LLLKGRRGKLLL",
    "LLLLKGGKLLLL",
    "LLLLLKKLLLLL",
};

QRgb PixelColour(char code) {
    switch (code) {
        case 'K': return qRgb(0, 0, 0);
        case 'G': return qRgb(132, 132, 132);
        case 'L': return qRgb(198, 198, 198);
        default: return qRgb(255, 0, 0);
    }
}

}  // namespace

QImage DecreasePicture() {
    QImage image(12, static_cast<int>(DecreaseRows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, PixelColour(DecreaseRows[y][x]));
    }
    return image;
}

QImage IncreasePicture() {
    // Upside down: the increase picture's top row is the decrease picture's bottom row.
    return DecreasePicture().mirrored(false, true);
}

}  // namespace pellwick
