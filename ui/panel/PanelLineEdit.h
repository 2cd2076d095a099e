// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QLineEdit>

namespace pellwick {

// A single-line box whose loss of focus and key presses the panel handles.
// Its text changes only by typing, pasting and the panel's own writes: it takes
// no drops, and it has no length limit of its own.
//
// The loss-of-focus rule runs from focusOutEvent, and only when the focus
// really leaves the box: a menu or popup opening, the menu bar taking the
// keyboard, or another window of the program becoming active is not a loss of
// focus. The rule runs to its end inside the event, so a click that moved the
// focus is handled after it. When the focus left for one of those and then
// moves on, within the panel's window, to something that is neither a menu nor
// the menu bar, the box has been left for real even though it never hears of
// it (the menu bar kept in keyboard mode after Escape passes the focus on
// directly): the rule runs then, still before the click that moved it. A click
// in the panel's window while another window has the keyboard moves the focus
// without telling anyone (nothing may make the window active again: a bare X
// server, or a window manager that sent the keyboard nowhere): the rule runs as
// the press that moved it arrives, before anything handles it.
class PanelLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PanelLineEdit(QWidget* parent = nullptr);
    ~PanelLineEdit() override;

    // Runs when the box loses the focus for real.
    std::function<void()> OnLostFocus;
    // Sees every key press first; returns true when it has dealt with the key,
    // which then goes no further (not to the box, not to a parent or a default
    // button).
    std::function<bool(QKeyEvent*)> OnKeyPress;
    // May change the text of a typed key or of composed input before the box
    // takes it; pasted text does not pass through here.
    std::function<void(QString&)> OnTyped;

    static bool IsLossOfFocus(Qt::FocusReason reason);
    // Each character turned to its single upper-case counterpart, so that the
    // length never changes ("ß" stays "ß").
    static QString UpperCased(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void FocusMoved(QWidget* from, QWidget* to);
    void SetUnjudged(bool unjudged);
    void JudgeNow();

    // The focus went to a menu, the menu bar or another window and has not come
    // back: the text has not been judged since.
    bool unjudged_ = false;
};

}  // namespace pellwick
