// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaretRest.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStyleHints>

namespace pellwick {

// Steadies the application's text caret by setting Qt's cursor flash time to zero, and later puts
// the saved value back. The filter installed on the application restarts the idle countdown at a
// key press, click or touch; when it runs out, Rest saves the flash time, and Wake restores it. A
// long text in the focused box calls for the same rest at once, with heldByLength_ marking it. The
// application object must exist before the constructor runs.
CaretRest::CaretRest(std::chrono::milliseconds idle, QObject* parent) : QObject(parent) {
    idle_.setSingleShot(true);
    idle_.setInterval(idle);
    // Coarse: the rest may come a little late, and the timer wakes nothing else.
    idle_.setTimerType(Qt::VeryCoarseTimer);
    connect(&idle_, &QTimer::timeout, this, &CaretRest::Rest);
    QCoreApplication::instance()->installEventFilter(this);
    idle_.start();
}

CaretRest::~CaretRest() { Wake(); }

namespace {
// Gone with the application, so a later application gets its own.
QPointer<CaretRest> installed;
}  // namespace

void CaretRest::Install() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || installed) return;
    installed = new CaretRest(DefaultIdle, app);
}

CaretRest* CaretRest::Instance() { return installed.data(); }

bool CaretRest::LongTextFocused() {
    const auto* box = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    return box != nullptr && box->text().size() >= LongText;
}

void CaretRest::TextChanged() {
    if (LongTextFocused()) {
        if (!Resting()) {
            Rest();
            // Set after the call, because Rest clears the mark.
            heldByLength_ = true;
        }
    } else if (heldByLength_) {
        Wake();
        idle_.start();
    }
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
            // Every widget and window the event passes through: only once.
            if (watched->isWidgetType() || watched->isWindowType()) {
                idle_.start();
                if (!LongTextFocused()) Wake();
            }
            break;
        case QEvent::FocusIn:
            // The focus widget's own event is the one that counts, not one sent to a window.
            if (watched == QApplication::focusWidget()) {
                if (LongTextFocused()) {
                    if (!Resting()) {
                        Rest();
                        heldByLength_ = true;
                    }
                } else if (heldByLength_) {
                    Wake();
                }
            }
            break;
        default:
            break;
    }
    // The filter only watches; false lets the event go on to its receiver.
    return false;
}

void CaretRest::Rest() {
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    if (flashTime == 0 || Resting()) return;  // already steady
    restingFlashTime_ = flashTime;
    // A rest from the countdown carries no mark, so TextChanged will not end it.
    heldByLength_ = false;
    hints->setCursorFlashTime(0);
}

void CaretRest::Wake() {
    if (!Resting()) return;
    const int flashTime = restingFlashTime_;
    // Cleared before the flash time is set, so code that reacts to the change already finds
    // Resting() false.
    restingFlashTime_ = 0;
    heldByLength_ = false;
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
}

}  // namespace pellwick
