// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputCaptionLabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace pellwick {

OutputCaptionLabel::OutputCaptionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void OutputCaptionLabel::Place(const QRect& rect) {
    setFixedSize(rect.size());
    move(rect.topLeft());
}

void OutputCaptionLabel::paintEvent(QPaintEvent* event) {
    const QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The label's own paint when the frame needs drawing, or when QLabel would
    // lay the text out in any other way than a plain centred line.
    if (!inside.contains(event->rect()) || textFormat() != Qt::PlainText || alignment() != Qt::AlignCenter ||
        wordWrap() || buddy() != nullptr) {
        QLabel::paintEvent(event);
        return;
    }
    // What QLabel draws for a plain-text caption without its frame: the same
    // style call, rectangle, flags, palette and role.
    QPainter painter(this);
    const int flags = QStyle::visualAlignment(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight,
                                              alignment()) |
                      (text().isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&painter, inside, flags, palette(), isEnabled(), text(), foregroundRole());
}

}  // namespace pellwick
