// SPDX-License-Identifier: GPL-3.0-or-later
#include "PinnedChildWindow.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QObject>
#include <QRect>
#include <QVariant>

namespace pellwick {

namespace {

class PointerBlock final : public QObject {
public:
    explicit PointerBlock(QMdiSubWindow& child) : QObject(&child), child_(child) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &child_) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::HoverEnter:
            case QEvent::HoverMove:
            case QEvent::HoverLeave:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::NonClientAreaMouseMove:
                // Taken here so that neither the child window (its resize and move
                // operations, its resize cursor) nor the workspace behind it acts.
                event->accept();
                return true;
            default:
                return false;
        }
    }

private:
    QMdiSubWindow& child_;
};

}  // namespace

void PinChildWindow(QMdiSubWindow& child, const QRect& geometry) {
    // Marked rather than looked up: without a meta-object of its own the block
    // cannot be told from the window's other children.
    static const char* const pinned = "pellwickPinned";
    if (!child.property(pinned).toBool()) {
        child.installEventFilter(new PointerBlock(child));
        child.setProperty(pinned, true);
    }
    child.setGeometry(geometry);
    // Minimum and maximum alike, so that no path of the child window's own
    // resizing, nor the workspace's, can give it another size.
    child.setFixedSize(geometry.size());
}

}  // namespace pellwick
