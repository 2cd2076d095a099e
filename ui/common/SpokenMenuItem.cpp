// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenMenuItem.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace pellwick {

namespace {

// The menu or menu bar the item is shown in: Qt's own items are told theirs
// by the menu that asks for them, while a factory is told only the action.
QWidget* OwnerOf(const QAction* action) {
    if (action == nullptr) return nullptr;
    for (QObject* associated : action->associatedObjects()) {
        // An action can also be attached to other widgets, such as tool buttons, which are not its
        // menu.
        if (qobject_cast<QMenu*>(associated) == nullptr && qobject_cast<QMenuBar*>(associated) == nullptr) continue;
        auto* owner = static_cast<QWidget*>(associated);
        // The first menu or bar that lists the action wins, so an item added to two would report
        // the parent and place of one only.
        if (owner->actions().contains(action)) return owner;
    }
    return nullptr;
}

// The access key a caption marks with "&", as Qt reports it for its own items
// ("Alt+" and the character as written); "&&" is a plain ampersand.
QString AccessKeyOf(const QString& caption) {
    // Stops one short of the end, so a lone trailing "&" marks nothing. In "R&&D &List" the pair
    // at 1 and 2 is skipped whole and the "&" at 5 gives L, hence "Alt+L".
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&')) continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption.at(i + 1);
    }
    return {};
}

// Qt's own menu item (which Qt does not export) with the name taken from the
// icon text.
class SpokenMenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit SpokenMenuItemAccessible(SpokenMenuItem* item) : item_(item) {}

    // An item taken out of its menu becomes invalid, as does a destroyed one, which the QPointer
    // reports as null.
    bool isValid() const override { return item_ != nullptr && Owner() != nullptr; }
    QObject* object() const override { return item_; }

    QWindow* window() const override {
        QWidget* owner = Owner();
        if (owner == nullptr) return nullptr;
        // An open popup menu has a window of its own; a menu bar is usually drawn inside that of a
        // native ancestor.
        if (QWindow* own = owner->windowHandle()) return own;
        const QWidget* native = owner->nativeParentWidget();
        return native != nullptr ? native->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Owner()); }

    // A submenu hangs below its item, as under Qt's own.
    int childCount() const override { return Submenu() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        QMenu* submenu = Submenu();
        return index == 0 && submenu != nullptr ? QAccessible::queryAccessibleInterface(submenu) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        QMenu* submenu = Submenu();
        // Matched by object and role, not by interface pointer, so any interface of the submenu is
        // recognised.
        if (child != nullptr && submenu != nullptr && child->role() == QAccessible::PopupMenu &&
            child->object() == submenu) {
            return 0;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Hit-tests the submenu's rectangle, not the item's own.
        QAccessibleInterface* only = child(0);
        return only != nullptr && only->rect().contains(x, y) ? only : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (item_ == nullptr) return {};
        switch (t) {
        case QAccessible::Name:
            return item_->iconText();
        case QAccessible::Accelerator: {
            const QKeySequence key = item_->shortcut();
            // A real shortcut wins over the access key: "&Open" without a shortcut gives "Alt+O",
            // and with Ctrl+O set it gives "Ctrl+O".
            return key.isEmpty() ? AccessKeyOf(item_->text()) : key.toString();
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        QWidget* owner = Owner();
        QRect place;
        // actionGeometry is relative to the menu or bar, so the result is moved by the owner's
        // screen position at the end.
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            place = menu->actionGeometry(item_);
        } else if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
            place = bar->actionGeometry(item_);
        } else {
            return {};
        }
        return place.translated(owner->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override {
        return item_ != nullptr && item_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    // The same flags as Qt's own item, which leaves "focusable" unset: the
    // menu, not the item, takes the keyboard.
    QAccessible::State state() const override {
        QAccessible::State state;
        QWidget* owner = Owner();
        if (item_ == nullptr) return state;
        // With no owner the item is not marked invisible; isValid is what tells that case.
        if (owner != nullptr && (!owner->testAttribute(Qt::WA_WState_Visible) || !item_->isVisible()))
            state.invisible = true;
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            state.focused = menu->activeAction() == item_;
        } else if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
            state.focused = bar->activeAction() == item_;
        }
        if (owner != nullptr && owner->style()->styleHint(QStyle::SH_Menu_MouseTracking)) state.hotTracked = true;
        // A separator counts as disabled, whatever its own enabled flag says.
        if (item_->isSeparator() || !item_->isEnabled()) state.disabled = true;
        if (item_->isChecked()) state.checked = true;
        if (item_->isCheckable()) state.checkable = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast picks the address of the second base; a plain this turned into void* would
        // point at the first.
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        if (item_ == nullptr || item_->isSeparator()) return {};
        // One action per item: opening for an item with a submenu, pressing for the rest. doAction
        // compares against these same names.
        return {Submenu() != nullptr ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& actionName) override {
        if (item_ == nullptr || !item_->isEnabled()) return;
        if (actionName == pressAction()) {
            item_->trigger();
            return;
        }
        if (actionName != showMenuAction()) return;
        QMenu* submenu = Submenu();
        // Showing works as a toggle: an open submenu is hidden, otherwise the item is made the
        // active one in its menu or bar.
        if (submenu != nullptr && submenu->isVisible()) {
            submenu->hide();
        } else if (auto* menu = qobject_cast<QMenu*>(Owner())) {
            menu->setActiveAction(item_);
        } else if (auto* bar = qobject_cast<QMenuBar*>(Owner())) {
            bar->setActiveAction(item_);
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Looked up at each call, so the answer follows an item moved to another menu.
    QWidget* Owner() const { return OwnerOf(item_); }
    QMenu* Submenu() const { return item_ != nullptr ? item_->menu<QMenu*>() : nullptr; }

    QPointer<SpokenMenuItem> item_;
};

// Returning null lets Qt go on to its own interface. SpokenMenuItem declares no Q_OBJECT, so its
// items come in under the class name "QAction", and dynamic_cast, not the meta-object, tells them
// from plain actions.
QAccessibleInterface* SpokenMenuItemFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QAction")) return nullptr;
    // Only these items; every other action keeps Qt's own interface.
    auto* item = dynamic_cast<SpokenMenuItem*>(object);
    return item != nullptr ? new SpokenMenuItemAccessible(item) : nullptr;
}

}  // namespace

SpokenMenuItem::SpokenMenuItem(const QString& caption, QObject* parent) : QAction(caption, parent) {
    // Runs once, when the first item is made: a static local is initialised a single time, so
    // later items do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&SpokenMenuItemFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace pellwick
