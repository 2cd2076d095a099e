// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QPainter;
class QWidget;

namespace pellwick {

// Draws what `window` shows within `area` (in its own coordinates) onto
// `painter`, one unit a logical pixel, as drawing operations rather than a
// bitmap, so that a page keeps its text as text: the window's background, then
// every child shown on it and not a window of its own, each whole, whatever size
// the window has now.
void DrawWindowArea(QPainter& painter, const QWidget& window, const QRect& area);

}  // namespace pellwick
