// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QObject>
#include <QString>
#include <QWidget>

#include "ReadOnlyAccessibleText.h"

namespace pellwick {

namespace {

// Keeps a named child object on a host widget and exposes it to assistive technology as a
// notification. AttachSpokenNotice must run first, since it installs the factory and creates the
// child; SpeakNotice and RetireNotice do nothing on a host without one. They change the object's
// text and showing flag and then send events, while the accessible object reads both straight from
// it when asked. HostOfNoticeAccessible makes the notice reachable from the host by adding it
// after the widget children.
constexpr const char* NoticeName = "SpokenNotice";

class Notice final : public QObject {
public:
    explicit Notice(QWidget* host) : QObject(host) { setObjectName(QLatin1String(NoticeName)); }

    QString text;
    bool showing = false;
};

// Looks at direct children only, and the name alone decides the cast, so no other child of a host
// may bear NoticeName.
Notice* FindNotice(const QObject* host) {
    if (host == nullptr) return nullptr;
    for (QObject* child : host->children())
        if (child->objectName() == QLatin1String(NoticeName)) return static_cast<Notice*>(child);
    return nullptr;
}

class NoticeAccessible final : public QAccessibleObject, public ReadOnlyAccessibleText {
public:
    explicit NoticeAccessible(Notice* notice) : QAccessibleObject(notice) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override {
        const QAccessibleInterface* host = parent();
        return host != nullptr ? host->window() : nullptr;
    }
    QRect rect() const override {
        // With no widget of its own, the notice takes the host's rectangle, as it takes the host's
        // window above.
        const QAccessibleInterface* host = parent();
        return host != nullptr ? host->rect() : QRect();
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Of()->text;
        return {};
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !Of()->showing;
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleObject::interface_cast(t);
    }
    // TextWidget is left at its null default, so characterRect gives empty boxes for this text.
    QString FullText() const override { return Of()->text; }

private:
    Notice* Of() const { return static_cast<Notice*>(object()); }
};

QAccessibleInterface* NoticeFactory(const QString& className, QObject* object) {
    // Notice declares no Q_OBJECT, so it arrives as "QObject", and only its name and its place
    // under the parent tell it apart.
    if (object == nullptr || className != QLatin1String("QObject") ||
        object->objectName() != QLatin1String(NoticeName) || FindNotice(object->parent()) != object) {
        return nullptr;
    }
    return new NoticeAccessible(static_cast<Notice*>(object));
}

void Send(QObject* object, QAccessible::Event type) {
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void AttachSpokenNotice(QWidget& host) {
    static const bool installed = [] {
        QAccessible::installFactory(&NoticeFactory);
        return true;
    }();
    (void)installed;
    if (FindNotice(&host) == nullptr) new Notice(&host);
}

void RetireNotice(QWidget& host) {
    Notice* notice = FindNotice(&host);
    if (notice == nullptr || !notice->showing) return;
    // Cleared before the event, so that a reader asking for the state on ObjectHide finds it
    // invisible.
    notice->showing = false;
    Send(notice, QAccessible::ObjectHide);
}

void SpeakNotice(QWidget& host, const QString& sentence) {
    Notice* notice = FindNotice(&host);
    if (notice == nullptr) return;
    // Hiding first makes the ObjectShow below a real change even while the last sentence is still
    // up.
    RetireNotice(host);
    const QString before = notice->text;
    notice->text = sentence;
    notice->showing = true;
    Send(notice, QAccessible::NameChanged);
    // Reports the whole old text as replaced from offset 0; it was saved in before because
    // notice->text is already overwritten.
    QAccessibleTextUpdateEvent text(notice, 0, before, sentence);
    QAccessible::updateAccessibility(&text);
    Send(notice, QAccessible::ObjectShow);
}

QString ShowingNotice(const QWidget& host) {
    const Notice* notice = FindNotice(&host);
    return notice != nullptr && notice->showing ? notice->text : QString();
}

HostOfNoticeAccessible::HostOfNoticeAccessible(QWidget* host, QAccessible::Role role)
    : QAccessibleWidget(host, role) {}

QObject* HostOfNoticeAccessible::Notice() const { return FindNotice(object()); }

int HostOfNoticeAccessible::childCount() const {
    return QAccessibleWidget::childCount() + (Notice() != nullptr ? 1 : 0);
}

QAccessibleInterface* HostOfNoticeAccessible::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    // The notice's index is the widget count: three child widgets are 0 to 2 and the notice is 3.
    // indexOfChild must agree with this.
    if (index == widgets && Notice() != nullptr) return QAccessible::queryAccessibleInterface(Notice());
    return nullptr;
}

int HostOfNoticeAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child != nullptr && Notice() != nullptr && child->object() == Notice()) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

}  // namespace pellwick
