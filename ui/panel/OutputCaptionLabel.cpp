// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputCaptionLabel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace pellwick {

namespace {

// A count's caption: digits only, as QString::number writes a non-negative one.
bool CountOf(const QString& caption, qlonglong& count) {
    if (caption.isEmpty() || caption.size() > 9) return false;
    for (const QChar c : caption) {
        if (c < u'0' || c > u'9') return false;
    }
    count = caption.toLongLong();
    return true;
}

// The one line QPainter::drawText lays out for a caption that neither wraps nor
// breaks: left to right, aligned left within an unbounded line (the centring is
// done when it is drawn), kept shaped for drawing.
std::unique_ptr<QTextLayout> LaidOut(const QString& caption, const QFont& font) {
    auto layout = std::make_unique<QTextLayout>(caption, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

}  // namespace

OutputCaptionLabel::OutputCaptionLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

OutputCaptionLabel::~OutputCaptionLabel() = default;

void OutputCaptionLabel::Place(const QRect& rect) {
    setFixedSize(rect.size());
    move(rect.topLeft());
}

bool OutputCaptionLabel::HoldsLayoutOf(const QString& caption) const {
    return std::any_of(prepared_.begin(), prepared_.end(),
                       [&caption](const Prepared& p) { return p.Caption == caption; });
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
    QPainter painter(this);
    // Layouts made for another font or pixel ratio are no longer the caption's.
    if (painter.font() != preparedFont_ || devicePixelRatioF() != preparedRatio_) {
        prepared_.clear();
        preparedFont_ = painter.font();
        preparedRatio_ = devicePixelRatioF();
    }
    if (!DrawPrepared(painter, inside)) {
        // What QLabel draws for a plain-text caption without its frame: the
        // same style call, rectangle, flags, palette and role.
        const int flags = QStyle::visualAlignment(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight,
                                                  alignment()) |
                          (text().isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        style()->drawItemText(&painter, inside, flags, palette(), isEnabled(), text(), foregroundRole());
    }
    PrepareAhead(painter.font());
}

bool OutputCaptionLabel::DrawPrepared(QPainter& painter, const QRect& inside) {
    // A disabled caption is drawn by the style in its own way (etched).
    if (!isEnabled() || text().isEmpty()) return false;
    const auto found = std::find_if(prepared_.begin(), prepared_.end(),
                                    [this](const Prepared& p) { return p.Caption == text(); });
    if (found == prepared_.end()) return false;
    QTextLayout& layout = *found->Layout;
    if (layout.lineCount() != 1) return false;
    const QTextLine line = layout.lineAt(0);
    // As QStyle::drawItemText sets the pen, and QPainter::drawText clips to its
    // rectangle, centres the line on it and draws it.
    painter.save();
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const QRectF rect(inside);
    painter.setClipRect(rect, Qt::IntersectClip);
    const qreal height = line.ascent() + line.descent();
    const qreal yOffset = (rect.height() - height) / 2;
    const qreal xOffset = (rect.width() - line.horizontalAdvance()) / 2;
    line.draw(&painter, QPointF(rect.x() + xOffset, rect.y() + yOffset));
    painter.restore();
    return true;
}

void OutputCaptionLabel::PrepareAhead(const QFont& font) {
    qlonglong shown = 0;
    if (!CountOf(text(), shown)) return;
    prepared_.erase(std::remove_if(prepared_.begin(), prepared_.end(),
                                   [shown](const Prepared& p) {
                                       qlonglong count = 0;
                                       return !CountOf(p.Caption, count) || count < shown;
                                   }),
                    prepared_.end());
    if (HoldsLayoutOf(QString::number(shown + 1))) return;
    for (int k = 1; k <= CaptionsAhead; ++k) {
        const QString caption = QString::number(shown + k);
        if (HoldsLayoutOf(caption)) continue;
        prepared_.push_back(Prepared{caption, LaidOut(caption, font)});
    }
}

}  // namespace pellwick
