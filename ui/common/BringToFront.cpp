// SPDX-License-Identifier: GPL-3.0-or-later
#include "BringToFront.h"

#include <QWidget>

namespace pellwick {

void BringToFront(QWidget& window) {
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        // Not needed on X, where mapping the window again brings a whole-window
        // expose that paints what was left undrawn while it was minimised; kept
        // so the window never depends on that expose to be drawn.
        window.update();
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace pellwick
