#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

namespace pellwick {

// The text interface of an accessible object whose text the user reads but
// cannot edit or select: a screen reader's text commands (read all, read by
// word) work on it, and text-changed events can be sent from it.
class ReadOnlyAccessibleText : public QAccessibleTextInterface {
public:
    virtual QString FullText() const = 0;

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
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

}  // namespace pellwick
