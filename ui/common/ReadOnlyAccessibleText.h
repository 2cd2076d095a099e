// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QWidget>

namespace pellwick {

// The text interface of an accessible object whose text the user reads but
// cannot edit or select: a screen reader's text commands (read all, read by
// word) work on it, and text-changed events can be sent from it.
//
// A screen reader's review reads a text only where its characters have a place
// on the screen (it falls back to the object's name otherwise), so a text shown
// by a widget gives each character its box, laid out as the widget aligns it.
class ReadOnlyAccessibleText : public QAccessibleTextInterface {
public:
    virtual QString FullText() const = 0;
    // The widget that shows the text and how it aligns it; none for a text
    // that is told, not shown.
    virtual const QWidget* TextWidget() const { return nullptr; }
    virtual Qt::Alignment TextAlignment() const { return Qt::AlignLeft | Qt::AlignVCenter; }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = FullText();
        if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
        if (startOffset < 0) startOffset = 0;
        if (startOffset >= endOffset) return {};
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(FullText().size()); }
    QRect characterRect(int offset) const override {
        const QWidget* widget = TextWidget();
        const QString all = FullText();
        if (widget == nullptr || offset < 0 || offset >= all.size()) return {};
        const QFontMetrics metrics(widget->font());
        const QRect inside = widget->contentsRect();
        const int width = metrics.horizontalAdvance(all);
        int left = inside.left();
        if (TextAlignment() & Qt::AlignHCenter) left += (inside.width() - width) / 2;
        if (TextAlignment() & Qt::AlignRight) left = inside.right() - width;
        const int top = inside.top() + (inside.height() - metrics.height()) / 2;
        // Kept inside the widget, where a tall face overhangs a small box.
        const QRect box = QRect(left + metrics.horizontalAdvance(all.left(offset)), top,
                                qMax(1, metrics.horizontalAdvance(all.at(offset))), metrics.height())
                              .intersected(inside);
        return QRect(widget->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point)) return offset;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

}  // namespace pellwick
