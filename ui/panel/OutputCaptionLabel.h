// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace pellwick {

// One of the panel's four output labels: a framed, centred, plain-text caption
// that a run sets at every step. It is a QLabel in every respect (class name,
// accessibility, text, frame) except for two costs a step does not need to pay:
// a new caption repaints only the inside of the frame, so the frame is drawn
// again only when a paint reaches it; and the label's size is fixed, so a new
// caption asks its parent for no layout.
//
// Not a Q_OBJECT: its meta-object stays QLabel's, so that everything which
// recognises a label by class (assistive technology included) sees one.
class OutputCaptionLabel final : public QLabel {
public:
    explicit OutputCaptionLabel(QWidget* parent = nullptr);

    // Where the label goes; its size is then held there.
    void Place(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pellwick
