// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildWindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>

#include "SpokenNotice.h"

namespace pellwick {

namespace {

// Qt names a child window after its caption only; this one takes the name given.
// The child window holds the focus only for a moment, as it passes the focus
// on to its widget (the window activated, Tab at the end of the tab order): a
// screen reader told of that moment says the window's name instead of the
// control's, so the child window never reports the focus.
// Its children are its widget's, then its notice when it has one (the board's
// window tells that a run started).
class NamedChildWindowAccessible final : public HostOfNoticeAccessible {
public:
    explicit NamedChildWindowAccessible(QWidget* child) : HostOfNoticeAccessible(child, QAccessible::Window) {}

    QAccessible::State state() const override {
        QAccessible::State state = HostOfNoticeAccessible::state();
        state.focused = false;
        state.focusable = false;
        return state;
    }
    QAccessibleInterface* parent() const override {
        auto* area = static_cast<QMdiSubWindow*>(widget())->mdiArea();
        return area != nullptr ? QAccessible::queryAccessibleInterface(area) : HostOfNoticeAccessible::parent();
    }
};

// The area that holds the docked windows is only their place on the screen:
// told to a screen reader as a plain container, whose kind it does not say
// (as a layered pane it was said on every return to the main window), with
// the child windows as its children, as Qt has them.
class WorkspaceAccessible final : public QAccessibleWidget {
public:
    explicit WorkspaceAccessible(QMdiArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(Area().subWindowList().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QMdiSubWindow*> children = Area().subWindowList();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        return static_cast<int>(Area().subWindowList().indexOf(qobject_cast<QMdiSubWindow*>(child->object())));
    }

private:
    QMdiArea& Area() const { return *static_cast<QMdiArea*>(widget()); }
};

// Set on the child windows named here, the nameless one too.
constexpr const char* Docked = "pellwickDockedChildWindow";

QAccessibleInterface* ChildWindowFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QMdiArea")) return new WorkspaceAccessible(static_cast<QMdiArea*>(object));
    if (className != QLatin1String("QMdiSubWindow")) return nullptr;
    auto* child = qobject_cast<QMdiSubWindow*>(object);
    if (child == nullptr || !child->property(Docked).toBool()) return nullptr;
    return new NamedChildWindowAccessible(child);
}

}  // namespace

void NameChildWindow(QMdiSubWindow& child, const QString& name) {
    static const bool installed = [] {
        QAccessible::installFactory(&ChildWindowFactory);
        return true;
    }();
    (void)installed;
    child.setProperty(Docked, true);
    child.setAccessibleName(name);
    // A description made before the name was given keeps Qt's empty caption.
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(&child);
    if (described != nullptr && dynamic_cast<NamedChildWindowAccessible*>(described) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
    }
    // The same for the area, described as Qt's own before the first child was named.
    if (QMdiArea* area = child.mdiArea()) {
        QAccessibleInterface* place = QAccessible::queryAccessibleInterface(area);
        if (place != nullptr && dynamic_cast<WorkspaceAccessible*>(place) == nullptr)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(place));
    }
}

}  // namespace pellwick
