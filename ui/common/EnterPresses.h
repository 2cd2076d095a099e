// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QWidget;

namespace pellwick {

// Enter and keypad Enter press a focused push or picture button as a click
// would, as they do on the desktop the program was first written for; Space
// keeps working as before. Held-down Enter presses once, like Space.
void PressOnEnter(QAbstractButton* button);
// The same for every button inside root, now and as it stands.
void PressButtonsOnEnter(QWidget* root);

}  // namespace pellwick
