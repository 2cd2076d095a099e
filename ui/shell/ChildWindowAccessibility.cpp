// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildWindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMdiSubWindow>
#include <QString>

namespace pellwick {

namespace {

// Qt names a child window after its caption only; this one takes the name given.
// The child window holds the focus only for a moment, as it passes the focus
// on to its widget (the window activated, Tab at the end of the tab order): a
// screen reader told of that moment says the window's name instead of the
// control's, so the child window never reports the focus.
class NamedChildWindowAccessible final : public QAccessibleWidget {
public:
    explicit NamedChildWindowAccessible(QWidget* child) : QAccessibleWidget(child, QAccessible::Window) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* ChildWindowFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QMdiSubWindow")) return nullptr;
    auto* child = qobject_cast<QMdiSubWindow*>(object);
    if (child == nullptr || child->accessibleName().isEmpty()) return nullptr;
    return new NamedChildWindowAccessible(child);
}

}  // namespace

void NameChildWindow(QMdiSubWindow& child, const QString& name) {
    static const bool installed = [] {
        QAccessible::installFactory(&ChildWindowFactory);
        return true;
    }();
    (void)installed;
    child.setAccessibleName(name);
    // A description made before the name was given keeps Qt's empty caption.
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&child);
    if (described != nullptr && dynamic_cast<NamedChildWindowAccessible*>(described) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
    }
}

}  // namespace pellwick
