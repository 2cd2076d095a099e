// SPDX-License-Identifier: GPL-3.0-or-later
#include "EnterPresses.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QObject>

namespace pellwick {

namespace {

// Turns an unmodified Enter or keypad Enter on a button into click(). PressOnEnter installs a
// filter owned by the button, and PressButtonsOnEnter hands it the buttons below a widget. Both
// the press and the release are swallowed, but only a first press, not a repeat, on an enabled,
// visible and focused button clicks.
class EnterPressFilter final : public QObject {
public:
    explicit EnterPressFilter(QAbstractButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the keypad's, which carries KeypadModifier;
        // hence the mask below.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Ctrl+Enter and the like are left to whoever else wants them.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && button_->isEnabled() &&
            button_->isVisible() && button_->hasFocus()) {
            button_->click();
        }
        // Consumed either way: a parent must not see the same Enter again.
        event->accept();
        return true;
    }

private:
    QAbstractButton* button_;
};

}  // namespace

void PressOnEnter(QAbstractButton* button) {
    if (button == nullptr || button->findChild<EnterPressFilter*>(QString(), Qt::FindDirectChildrenOnly)) return;
    button->installEventFilter(new EnterPressFilter(button));
}

void PressButtonsOnEnter(QWidget* root) {
    if (root == nullptr) return;
    // The search goes through all depths but leaves out root itself, even when root is a button.
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) PressOnEnter(button);
}

}  // namespace pellwick
