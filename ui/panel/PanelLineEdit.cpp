// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelLineEdit.h"

#include "CaretRest.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <limits>

namespace pellwick {

PanelLineEdit::PanelLineEdit(QWidget* parent) : QLineEdit(parent) {
    // A drop changes the text without a loss of focus, so no rule would ever
    // judge it: the box would show one thing while another is in force.
    setAcceptDrops(false);
    // The rules judge a text of any length; Qt would otherwise cut a paste at
    // 32,767 characters and the rule would judge a different number.
    setMaxLength(std::numeric_limits<int>::max());
    connect(qApp, &QApplication::focusChanged, this, &PanelLineEdit::FocusMoved);
    CaretRest::Install();
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!hasFocus()) return;
        if (CaretRest* rest = CaretRest::Instance()) rest->TextChanged();
    });
}

PanelLineEdit::~PanelLineEdit() {
    // QWidget's destructor takes the focus away from a box that has it, and the
    // application reports that after this class is gone.
    disconnect(qApp, nullptr, this, nullptr);
    if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool PanelLineEdit::IsLossOfFocus(Qt::FocusReason reason) {
    return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
           reason != Qt::ActiveWindowFocusReason;
}

QString PanelLineEdit::UpperCased(const QString& text) {
    // Code point by code point: QString::toUpper would turn "ß" into "SS".
    QList<uint> codePoints = text.toUcs4();
    for (uint& c : codePoints) c = QChar::toUpper(static_cast<char32_t>(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), codePoints.size());
}

void PanelLineEdit::SetUnjudged(bool unjudged) {
    if (unjudged == unjudged_) return;
    unjudged_ = unjudged;
    // Only while the text waits for its judgement: every press of the program
    // passes through here then.
    if (unjudged_) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

void PanelLineEdit::JudgeNow() {
    SetUnjudged(false);
    if (OnLostFocus) OnLostFocus();
}

bool PanelLineEdit::eventFilter(QObject* watched, QEvent* event) {
    // By the time a press reaches a widget's filters, the application has given
    // the focus to the widget clicked, in an inactive window without a focus
    // change; nothing has handled the press yet.
    if (unjudged_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget != nullptr && widget->window() == window() && window()->focusWidget() != this) JudgeNow();
    }
    return QLineEdit::eventFilter(watched, event);
}

void PanelLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!IsLossOfFocus(event->reason())) {
        SetUnjudged(true);
        return;
    }
    SetUnjudged(false);
    if (OnLostFocus) OnLostFocus();
}

void PanelLineEdit::focusInEvent(QFocusEvent* event) {
    SetUnjudged(false);
    QLineEdit::focusInEvent(event);
}

void PanelLineEdit::FocusMoved(QWidget* from, QWidget* to) {
    if (!unjudged_ || from == this || to == nullptr || to == this) return;
    if (qobject_cast<QMenu*>(to) != nullptr || qobject_cast<QMenuBar*>(to) != nullptr) return;
    if (to->window() != window()) return;
    JudgeNow();
}

void PanelLineEdit::keyPressEvent(QKeyEvent* event) {
    if (OnKeyPress && OnKeyPress(event)) {
        event->accept();
        return;
    }
    if (OnTyped && !event->text().isEmpty()) {
        QString upper = event->text();
        OnTyped(upper);
        if (upper != event->text()) {
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                           event->nativeVirtualKey(), event->nativeModifiers(), upper, event->isAutoRepeat(),
                           static_cast<quint16>(event->count()), event->device());
            QLineEdit::keyPressEvent(&copy);
            event->setAccepted(copy.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void PanelLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (OnTyped && !event->commitString().isEmpty()) {
        QString upper = event->commitString();
        OnTyped(upper);
        if (upper != event->commitString()) {
            QInputMethodEvent copy(event->preeditString(), event->attributes());
            copy.setCommitString(upper, event->replacementStart(), event->replacementLength());
            QLineEdit::inputMethodEvent(&copy);
            event->setAccepted(copy.isAccepted());
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

}  // namespace pellwick
