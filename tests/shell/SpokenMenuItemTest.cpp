// SPDX-License-Identifier: GPL-3.0-or-later
// A menu item named for a screen reader without the dots of its caption: the
// program's "Table of data..." as assistive technology finds it, and the item
// beside a twin that Qt describes itself, so that only the name differs.
#include <QAccessible>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <memory>
#include <typeinfo>

#include "MainMenu.h"
#include "SpokenMenuItem.h"

using namespace pellwick;

namespace {

// The state's flags as one number, so that two states compare whole.
quint64 Flags(const QAccessible::State& state) {
    // Zeroed first, so that if the state is smaller than the number, the bytes the copy leaves
    // alone are the same for both states compared.
    quint64 flags = 0;
    // Stops the build if the state ever outgrows the number, when the copy below would write past
    // its end.
    static_assert(sizeof(state) <= sizeof(flags));
    std::memcpy(&flags, &state, sizeof(state));
    return flags;
}

// Qt's own menu item is a class Qt does not export; its run-time type still
// names it.
bool IsQtsOwnMenuItem(QAccessibleInterface* iface) {
    // In the names GCC and Clang give, a class name follows its own length, and
    // QAccessibleMenuItem has 19 letters. Matching the end with that length rules out a class
    // whose longer name merely ends the same way. Null counts as not Qt's.
    return iface != nullptr && QByteArray(typeid(*iface).name()).endsWith("19QAccessibleMenuItem");
}

// Finds the child that describes the action by comparing object pointers, so equal captions cannot
// mislead it. It returns null when no child matches; the parent itself must not be null, which
// callers check or rely on.
QAccessibleInterface* ChildFor(QAccessibleInterface* parent, const QAction* action) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->object() == action) return parent->child(i);
    }
    return nullptr;
}

// The main frame's menu bar with its commands counted.
struct Frame {
    // The window and the timer are declared before the menu because members are destroyed in
    // reverse: the MainMenu goes first, while the menu bar and the timer it was given still exist.
    QMainWindow window;
    QTimer timer1;
    int tableShown = 0;
    std::unique_ptr<MainMenu> menu;

    Frame() {
        MenuCommands commands;
        // Counting the calls lets a test see that the command ran, and how often, without a real
        // table. The lambda holds this, so the frame has to outlive its menu commands.
        commands.TableOfData = [this] { ++tableShown; };
        commands.Exit = [] {};
        menu = std::make_unique<MainMenu>(*window.menuBar(), timer1, commands);
    }

    template <typename T = QAction>
    T* Find(const char* name) const {
        // Searches by object name through the menus nested below the bar. A name borne by two
        // objects gives null just as a missing one does, so a test never works on whichever of
        // them came first.
        const auto found = window.menuBar()->findChildren<T*>(QString::fromLatin1(name));
        return found.size() == 1 ? found.front() : nullptr;
    }
};

}  // namespace

// The first three tests look at the program's whole menu through Frame. The others build a small
// QMenu of their own, two of them with a plain action as a twin, so that Qt's description of the
// twin serves as the expected value for ours.
class SpokenMenuItemTest : public QObject {
    Q_OBJECT

private slots:
    void tableOfDataIsSpokenWithoutItsDots();
    void everyOtherItemKeepsQtsOwn();
    void underTheKeyboardInAnOpenMenu();
    void sameAsQtsOwnItemButTheName_data();
    void sameAsQtsOwnItemButTheName();
    void pressingDoesWhatQtsOwnDoes();
    void anItemHoldingASubmenu();
};

// Reaches the item through the Options menu, as a screen reader would, and reads its properties
// there while the menu is closed.
void SpokenMenuItemTest::tableOfDataIsSpokenWithoutItsDots() {
    Frame frame;
    QAction* table = frame.Find("TableOfData");
    QVERIFY(table != nullptr);
    QCOMPARE(table->text(), QString("Table of data..."));  // the caption as shown

    QAccessibleInterface* options = QAccessible::queryAccessibleInterface(frame.Find<QMenu>("Option"));
    QCOMPARE(options->role(), QAccessible::PopupMenu);
    QAccessibleInterface* item = ChildFor(options, table);
    QVERIFY(item != nullptr);
    // Qt keeps one interface for each object, so the way through the menu and the direct question
    // must end at the same pointer.
    QVERIFY(item == QAccessible::queryAccessibleInterface(table));
    QVERIFY(!IsQtsOwnMenuItem(item));
    QVERIFY(item->isValid());
    QCOMPARE(item->text(QAccessible::Name), QString("Table of data"));
    QCOMPARE(item->text(QAccessible::Accelerator), QString());
    QCOMPARE(item->role(), QAccessible::MenuItem);
    QCOMPARE(item->childCount(), 0);
    QVERIFY(item->parent() == options);
    // Between Speed and Pause.
    QCOMPARE(options->indexOfChild(item), 1);
    QVERIFY(options->child(1) == item);
    const QAccessible::State state = item->state();
    QVERIFY(!state.disabled);
    QVERIFY(!state.checkable);
    QVERIFY(!state.checked);
    QVERIFY(!state.focused);
    QVERIFY(state.invisible);  // the menu is closed

    QAccessibleActionInterface* actions = item->actionInterface();
    QVERIFY(actions != nullptr);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The count is compared straight after the press with no event loop between, so the press has
    // to run the command before it returns, even with the menu closed.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(frame.tableShown, 1);
}

// Guards against the special description spreading to other items. The raw caption serves as the
// expected name, which works as long as none of these captions has an access key, since Qt leaves
// its ampersand out of the name.
void SpokenMenuItemTest::everyOtherItemKeepsQtsOwn() {
    Frame frame;
    int checked = 0;
    for (QAction* action : frame.window.menuBar()->findChildren<QAction*>()) {
        // Actions without an object name are passed over, so they do not enter the count below.
        if (action->objectName().isEmpty() || action->objectName() == QLatin1String("TableOfData")) continue;
        // Each is reached the way a screen reader reaches it, through its menu.
        QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(action->associatedObjects().value(0));
        // An action that belongs to no menu gives a null object here, and the failure then prints
        // the action's name.
        QVERIFY2(owner != nullptr, qPrintable(action->objectName()));
        QAccessibleInterface* item = ChildFor(owner, action);
        QVERIFY2(IsQtsOwnMenuItem(item), qPrintable(action->objectName()));
        QCOMPARE(item->text(QAccessible::Name), action->text());
        ++checked;
    }
    // Exit, File, Options, Speed, five speeds, Pause and About.
    QCOMPARE(checked, 11);
}

// Offscreen, no screen reader can switch accessibility on (QAccessible::isActive
// stays false), so the menu sends no focus event here; the state a screen
// reader reads on the focus event is what is checked, and the event itself is
// heard over AT-SPI by the end-to-end tests.
void SpokenMenuItemTest::underTheKeyboardInAnOpenMenu() {
    Frame frame;
    frame.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
    auto* options = frame.Find<QMenu>("Option");
    QAction* table = frame.Find("TableOfData");
    // popup returns at once, where exec would block, so the test can go on to send keys to the
    // open menu.
    options->popup(frame.window.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(options));
    // The menu opens with no current item, so the first Down lands on the first entry and the
    // second on the table's item.
    QTest::keyClick(options, Qt::Key_Down);  // Speed
    QTest::keyClick(options, Qt::Key_Down);  // Table of data...
    QVERIFY(options->activeAction() == table);

    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(table);
    QCOMPARE(item->text(QAccessible::Name), QString("Table of data"));
    QVERIFY(item->state().focused);
    QVERIFY(!item->state().invisible);
    QVERIFY(!ChildFor(QAccessible::queryAccessibleInterface(options), frame.Find("Pause"))->state().focused);
    // actionGeometry counts from the menu's corner and the item's rect from the screen's, so the
    // menu's position on the screen is added.
    QCOMPARE(item->rect(), options->actionGeometry(table).translated(options->mapToGlobal(QPoint(0, 0))));
    QVERIFY(item->rect().intersects(options->geometry()));
    QVERIFY(item->window() == options->windowHandle());

    // Enter on it opens the table, once, and closes the menu.
    QTest::keyClick(options, Qt::Key_Return);
    QTRY_COMPARE(frame.tableShown, 1);
    QVERIFY(!options->isVisible());
    QVERIFY(item->state().invisible);
}

// Most rows differ from "open menu" in one setting, so a failing row points to the setting at
// fault. The last three vary the caption instead, with the name to be spoken beside it.
void SpokenMenuItemTest::sameAsQtsOwnItemButTheName_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("menuShown");
    QTest::addColumn<bool>("active");

    const QString table = QStringLiteral("Table of data...");
    const QString name = QStringLiteral("Table of data");
    QTest::newRow("closed menu") << table << name << true << false << false << true << QString() << false << false;
    QTest::newRow("open menu") << table << name << true << false << false << true << QString() << true << false;
    QTest::newRow("under the keyboard") << table << name << true << false << false << true << QString() << true << true;
    QTest::newRow("withdrawn") << table << name << false << false << false << true << QString() << true << false;
    QTest::newRow("checkable") << table << name << true << true << false << true << QString() << true << false;
    QTest::newRow("checked") << table << name << true << true << true << true << QString() << true << false;
    QTest::newRow("hidden item") << table << name << true << false << false << false << QString() << true << false;
    QTest::newRow("shortcut") << table << name << true << false << false << true << QString("Ctrl+T") << true << false;
    // The ampersand marks D as the access key. The name loses both the mark and the dots, while
    // the accelerator is compared with the one Qt reports for the twin.
    QTest::newRow("access key") << QString("Table of &data...") << name << true << false << false << true << QString()
                                << true << false;
    // A doubled ampersand stands for one that is shown, so it must survive in the name as a single
    // one: "Print && save..." is spoken as "Print & save".
    QTest::newRow("ampersand") << QString("Print && save...") << QString("Print & save") << true << false << false
                               << true << QString() << true << false;
    QTest::newRow("no dots") << QString("Pause") << QString("Pause") << true << false << false << true << QString()
                             << true << false;
}

// Puts a plain action and a SpokenMenuItem with the same caption into one menu, gives both the
// same settings and compares the two descriptions property by property. The name, the focus and
// the place in the menu are checked on their own, because there the two may differ.
void SpokenMenuItemTest::sameAsQtsOwnItemButTheName() {
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QFETCH(bool, enabled);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, visible);
    QFETCH(QString, shortcut);
    QFETCH(bool, menuShown);
    QFETCH(bool, active);

    QMenu menu;
    // Added first, the twin is child 0 and our item child 1; the lookups below depend on this
    // order.
    QAction* twin = menu.addAction(caption);
    auto* item = new SpokenMenuItem(caption, &menu);
    menu.addAction(item);
    for (QAction* action : {twin, static_cast<QAction*>(item)}) {
        action->setEnabled(enabled);
        action->setCheckable(checkable);
        action->setChecked(checked);
        // Both get the same key, which would be ambiguous if pressed, but here it is only read
        // back.
        action->setShortcut(QKeySequence(shortcut));
    }
    if (menuShown) {
        menu.popup(QPoint(40, 30));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
    }
    // Set after the popup, so the "hidden item" row opens a menu holding both items and then hides
    // them.
    for (QAction* action : {twin, static_cast<QAction*>(item)}) action->setVisible(visible);
    if (active) menu.setActiveAction(item);

    QAccessibleInterface* menuFace = QAccessible::queryAccessibleInterface(&menu);
    QAccessibleInterface* ours = menuFace->child(1);
    QAccessibleInterface* qts = menuFace->child(0);
    QVERIFY(ours->object() == item);
    QVERIFY(IsQtsOwnMenuItem(qts));
    QVERIFY(!IsQtsOwnMenuItem(ours));

    QCOMPARE(ours->text(QAccessible::Name), spoken);
    QCOMPARE(item->text(), caption);
    QCOMPARE(ours->text(QAccessible::Accelerator), qts->text(QAccessible::Accelerator));
    QCOMPARE(ours->text(QAccessible::Description), qts->text(QAccessible::Description));
    QCOMPARE(ours->role(), qts->role());
    QCOMPARE(ours->childCount(), qts->childCount());
    QVERIFY(ours->parent() == menuFace);
    QCOMPARE(menuFace->indexOfChild(ours), 1);
    QCOMPARE(ours->isValid(), qts->isValid());
    QVERIFY(ours->window() == qts->window());
    // Only the item under the keyboard has the focus.
    QCOMPARE(bool(ours->state().focused), active);
    // When our item is the current one, the twin cannot be, so the focus bits rightly differ. With
    // our bit copied into Qt's state, all the other flags can be compared as one number.
    QAccessible::State qtsState = qts->state();
    qtsState.focused = ours->state().focused;
    QCOMPARE(Flags(ours->state()), Flags(qtsState));
    QCOMPARE(ours->rect(), menu.actionGeometry(item).translated(menu.mapToGlobal(QPoint(0, 0))));
    // The twin lies in another place in the menu, so only the sizes can agree; our position was
    // checked against the menu's own geometry above.
    QCOMPARE(ours->rect().size(), qts->rect().size());
    QCOMPARE(ours->actionInterface()->actionNames(), qts->actionInterface()->actionNames());
    QCOMPARE(ours->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             qts->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()));
}

// Follows one item through being disabled, enabled and deleted, with the signal spy counting what
// each action sets off.
void SpokenMenuItemTest::pressingDoesWhatQtsOwnDoes() {
    QMenu menu;
    auto* item = new SpokenMenuItem(QStringLiteral("Table of data..."), &menu);
    menu.addAction(item);
    QSignalSpy triggered(item, &QAction::triggered);
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(&menu)->child(0)->actionInterface();

    // A press on a disabled item must trigger nothing, just as a mouse click would not.
    item->setEnabled(false);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(triggered.size(), 0);

    item->setEnabled(true);
    actions->doAction(QAccessibleActionInterface::showMenuAction());  // not one of its actions
    QCOMPARE(triggered.size(), 0);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(triggered.size(), 1);

    // Once the item is gone, its description says so and does nothing.
    QAccessibleInterface* gone = QAccessible::queryAccessibleInterface(item);
    // The id is taken while the item lives. Its interface goes with it, so the old pointer must
    // not be used after the delete, but the id may still be looked up.
    const QAccessible::Id id = QAccessible::uniqueId(gone);
    // The menu is the item's parent and would delete it in the end. Deleting it early also takes
    // it out of the menu, hence no children below.
    delete item;
    QVERIFY(QAccessible::accessibleInterface(id) == nullptr);
    QCOMPARE(QAccessible::queryAccessibleInterface(&menu)->childCount(), 0);
}

// An item with a submenu has that menu as its one accessible child and offers Qt's actions for
// such an item.
void SpokenMenuItemTest::anItemHoldingASubmenu() {
    QMenu menu;
    // Each item has a submenu of its own with the same title, so the child can be told by its
    // pointer. setMenu takes no ownership; all three menus are locals.
    QMenu speeds(QStringLiteral("Speed"));
    QMenu twinSpeeds(QStringLiteral("Speed"));
    QAction* twin = menu.addAction(QStringLiteral("Speed..."));
    twin->setMenu(&twinSpeeds);
    auto* item = new SpokenMenuItem(QStringLiteral("Speed..."), &menu);
    item->setMenu(&speeds);
    menu.addAction(item);
    menu.popup(QPoint(40, 30));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    QAccessibleInterface* menuFace = QAccessible::queryAccessibleInterface(&menu);
    QAccessibleInterface* qts = menuFace->child(0);
    QAccessibleInterface* ours = menuFace->child(1);
    QCOMPARE(ours->text(QAccessible::Name), QString("Speed"));
    QCOMPARE(ours->childCount(), 1);
    QAccessibleInterface* submenu = ours->child(0);
    QVERIFY(submenu == QAccessible::queryAccessibleInterface(&speeds));
    QCOMPARE(ours->indexOfChild(submenu), 0);
    // The neighbouring item is no child of ours, and the answer for a stranger is -1.
    QCOMPARE(ours->indexOfChild(qts), -1);
    QCOMPARE(ours->actionInterface()->actionNames(), qts->actionInterface()->actionNames());
    // No item is current yet, so the flags compare whole, with no allowance for the focus.
    QCOMPARE(Flags(ours->state()), Flags(qts->state()));

    // Show menu makes it the menu's current item, as Qt's own does.
    ours->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(menu.activeAction() == item);
    qts->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    // Qt's item takes the place over from ours, which shows that both act on the menu in the same
    // way.
    QVERIFY(menu.activeAction() == twin);
}

QTEST_MAIN(SpokenMenuItemTest)
#include "SpokenMenuItemTest.moc"
