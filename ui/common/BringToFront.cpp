#include "BringToFront.h"

#include <QWidget>

namespace pellwick {

void BringToFront(QWidget& window) {
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        // A window minimised before its first paint reached the screen comes
        // back mapped but blank unless it is asked to paint again.
        window.update();
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace pellwick
