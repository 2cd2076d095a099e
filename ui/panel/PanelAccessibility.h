// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QString;
class QWidget;

namespace pellwick {

// What a screen reader says of the panel's controls. Each input is named after
// the label or caption beside it ("Width", "Increase width", "Guess of the
// terminal corner"), its tooltip is its description, and each output label is
// named after its name label and exposes its caption as its text ("empty" while
// it shows nothing) and, while it shows a count, as its value. A step button's
// press is followed by the stepped box's new value, spoken once ("Width 6",
// "Corner guess D"). Nothing visible changes, and the tab order stays.
void DescribePanelForAccessibility(QWidget& panel);

// What an output or a box is heard as: its caption, or "empty".
QString SpokenOutput(const QString& caption);

// Tells assistive technology that an output label's caption has changed from
// before to what it shows now.
void AnnounceOutputChange(QLabel& output, const QString& before);

}  // namespace pellwick
