#pragma once

class QLabel;
class QString;
class QWidget;

namespace pellwick {

// What a screen reader says of the panel's controls. Each input is named after
// the label or caption beside it ("Width", "Increase width", "Guess of the
// terminal corner"), its tooltip is its description, and each output label is
// named after its name label and exposes its caption as its text (and, when it
// is a count, as its value). Nothing visible changes, and the tab order stays.
void DescribePanelForAccessibility(QWidget& panel);

// Tells assistive technology that an output label's caption has changed from
// before to what it shows now.
void AnnounceOutputChange(QLabel& output, const QString& before);

}  // namespace pellwick
