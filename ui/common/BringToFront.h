// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace pellwick {

// Shows a top-level window, un-minimised, in front of the others and with the
// keyboard: what choosing the command of a window that is already open does.
// show() alone leaves a minimised window iconic.
void BringToFront(QWidget& window);

}  // namespace pellwick
