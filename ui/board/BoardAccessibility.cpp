/*
 * Gives a screen reader a spoken result on a board that otherwise is only a picture. An invisible
 * child object of the board holds the sentence and whether it is showing; BoardFactory wraps board
 * and child in accessible interfaces that read those fields on each query.
 * DescribeBoardForAccessibility must run first for a board, since it installs the factory and
 * creates the child. AnnounceOnBoard then changes the fields and sends the events that make
 * clients look again.
 */
#include "BoardAccessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QObject>
#include <QString>
#include <QWidget>

#include "ReadOnlyAccessibleText.h"

namespace pellwick {

namespace {

constexpr const char* AnnouncementName = "DropAnnouncement";

// The result of the last run, as a screen reader hears it. It has no widget: it
// is shown to assistive technology only, from the moment of its first result.
class DropAnnouncement final : public QObject {
public:
    explicit DropAnnouncement(QWidget* board) : QObject(board) { setObjectName(QLatin1String(AnnouncementName)); }

    QString text;
    // False until the first AnnounceOnBoard; until then the child is in the tree but reports
    // itself invisible.
    bool showing = false;
};

// Matches direct children by object name alone, and the cast relies on that: no other child of the
// board may carry this name. A null board is allowed because BoardFactory passes on the parent of
// whatever object it is given.
DropAnnouncement* FindAnnouncement(const QObject* board) {
    if (board == nullptr) return nullptr;
    for (QObject* child : board->children())
        if (child->objectName() == QLatin1String(AnnouncementName)) return static_cast<DropAnnouncement*>(child);
    return nullptr;
}

class DropAnnouncementAccessible final : public QAccessibleObject, public ReadOnlyAccessibleText {
public:
    explicit DropAnnouncementAccessible(DropAnnouncement* announcement) : QAccessibleObject(announcement) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override {
        const QAccessibleInterface* board = parent();
        return board != nullptr ? board->window() : nullptr;
    }
    // With no widget there is no geometry of its own, so the board's rectangle stands in.
    QRect rect() const override {
        const QAccessibleInterface* board = parent();
        return board != nullptr ? board->rect() : QRect();
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Announcement()->text;
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !Announcement()->showing;
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast picks the text interface's own base subobject; a bare this would lose that
        // adjustment once turned into void*.
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleObject::interface_cast(t);
    }
    QString FullText() const override { return Announcement()->text; }

private:
    DropAnnouncement* Announcement() const { return static_cast<DropAnnouncement*>(object()); }
};

// The board: a picture with the announcement as its one child.
class BoardAccessible final : public QAccessibleWidget {
public:
    explicit BoardAccessible(QWidget* board) : QAccessibleWidget(board, QAccessible::Canvas) {}

    int childCount() const override { return Announcement() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index != 0 || Announcement() == nullptr) return nullptr;
        return QAccessible::queryAccessibleInterface(Announcement());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The last test matters when both sides are null: an interface without an object would
        // otherwise match a missing announcement and give 0.
        return child != nullptr && child->object() == Announcement() && Announcement() != nullptr ? 0 : -1;
    }

private:
    DropAnnouncement* Announcement() const { return FindAnnouncement(object()); }
};

QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
    if (object == nullptr) return nullptr;
    // DropAnnouncement has no Q_OBJECT, so its class name is plain QObject; the name and the
    // lookup through its parent tell it from other objects.
    if (className == QLatin1String("QObject") && object->objectName() == QLatin1String(AnnouncementName) &&
        FindAnnouncement(object->parent()) == object) {
        return new DropAnnouncementAccessible(static_cast<DropAnnouncement*>(object));
    }
    if (className == QLatin1String("pellwick::BoardWindow")) {
        return new BoardAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

void Send(QObject* object, QAccessible::Event type) {
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void DescribeBoardForAccessibility(QWidget& board) {
    // A static initialiser runs once per process, however many boards are described.
    static const bool installed = [] {
        QAccessible::installFactory(&BoardFactory);
        return true;
    }();
    (void)installed;
    if (FindAnnouncement(&board) == nullptr) new DropAnnouncement(&board);
    board.setAccessibleName(QStringLiteral("Board"));
}

void SetBoardDescription(QWidget& board, const QString& description) {
    // Setting an equal text again would send clients a needless change event.
    if (board.accessibleDescription() != description) board.setAccessibleDescription(description);
}

void AnnounceOnBoard(QWidget& board, const QString& sentence) {
    DropAnnouncement* announcement = FindAnnouncement(&board);
    if (announcement == nullptr) return;
    // Shown afresh for every result: a notification is spoken when it appears.
    if (announcement->showing) {
        announcement->showing = false;
        Send(announcement, QAccessible::ObjectHide);
    }
    const QString before = announcement->text;
    // Both fields change before any event goes out, as a client may query the interface while
    // handling one. A second result thus gives hide, name change, text update, show; the first
    // gives the same without the hide.
    announcement->text = sentence;
    announcement->showing = true;
    Send(announcement, QAccessible::NameChanged);
    QAccessibleTextUpdateEvent text(announcement, 0, before, sentence);
    QAccessible::updateAccessibility(&text);
    Send(announcement, QAccessible::ObjectShow);
}

}  // namespace pellwick
