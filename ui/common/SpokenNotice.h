// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QObject;
class QString;
class QWidget;

namespace pellwick {

// A sentence a screen reader speaks once, the way it speaks a desktop
// notification: an object with no widget, shown to assistive technology only,
// as a child of the window part it is about. Qt sends no announcement event to
// AT-SPI, and a changed name or description reaches it without its text; a
// notification that becomes showing is what a screen reader does speak.
//
// AttachSpokenNotice gives host its notice; the host's accessible object lists
// it as its last child (HostOfNoticeAccessible does that).
void AttachSpokenNotice(QWidget& host);
// Shows sentence afresh, so it is spoken even when it is the one said last.
void SpeakNotice(QWidget& host, const QString& sentence);
// Hides the notice: what it said no longer holds.
void RetireNotice(QWidget& host);
// The text the notice shows now, empty when it is hidden.
QString ShowingNotice(const QWidget& host);

// A widget's accessible object whose children are its widgets' followed by
// its notice.
class HostOfNoticeAccessible : public QAccessibleWidget {
public:
    HostOfNoticeAccessible(QWidget* host, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QObject* Notice() const;
};

}  // namespace pellwick
