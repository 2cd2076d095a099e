// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

namespace pellwick {

// One of the panel's four output labels: a framed, centred, plain-text caption
// that a run sets at every step. It is a QLabel in every respect (class name,
// accessibility, text, frame, pixels) except for three costs a step does not
// need to pay: a new caption repaints only the inside of the frame, so the
// frame is drawn again only when a paint reaches it; the label's size is fixed,
// so a new caption asks its parent for no layout; and a count's next captions
// are laid out ahead, several together, so that a step draws a caption already
// shaped instead of running the text shaper from cold for a single one.
//
// Not a Q_OBJECT: its meta-object stays QLabel's, so that everything which
// recognises a label by class (assistive technology included) sees one.
class OutputCaptionLabel final : public QLabel {
public:
    explicit OutputCaptionLabel(QWidget* parent = nullptr);
    ~OutputCaptionLabel() override;

    // Where the label goes; its size is then held there.
    void Place(const QRect& rect);

    // How many captions of a count are laid out together, ahead of their step.
    static constexpr int CaptionsAhead = 16;
    // Whether a caption is drawn from a layout made ahead (for a test).
    bool HoldsLayoutOf(const QString& caption) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Prepared {
        QString Caption;
        std::unique_ptr<QTextLayout> Layout;
    };

    // Draws the caption as QPainter::drawText does for a centred line, from
    // its layout made ahead; false when there is none.
    bool DrawPrepared(QPainter& painter, const QRect& inside);
    // After a count's caption N is shown: N + 1 onwards laid out, unless N + 1
    // already is; older captions dropped.
    void PrepareAhead(const QFont& font);

    std::vector<Prepared> prepared_;
    // The painter's font and the ratio the layouts were made for.
    QFont preparedFont_;
    qreal preparedRatio_ = 0;
};

}  // namespace pellwick
