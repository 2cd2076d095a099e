// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintJobWatcher.h"

namespace pellwick {

PrintJobWatcher::PrintJobWatcher(StateReader read, Timing timing, QObject* parent)
    : PrintJob(parent), read_(std::move(read)), deadline_(timing.bound), silence_(timing.silence), heard_(silence_) {
    timer_.setInterval(timing.interval);
    connect(&timer_, &QTimer::timeout, this, &PrintJobWatcher::Look);
    // The first look comes from the event loop, so the job never reports before
    // whoever handed the page over has connected to it.
    timer_.start();
}

void PrintJobWatcher::Look() {
    if (finished_) return;
    const PrintJobState state = read_();
    if (state != PrintJobState::Unknown) heard_.setRemainingTime(silence_);
    switch (state) {
        case PrintJobState::Completed:
        case PrintJobState::Gone:
            Finish(true);
            return;
        case PrintJobState::Held:
        case PrintJobState::Stopped:
        case PrintJobState::Cancelled:
        case PrintJobState::Aborted:
            Finish(false);
            return;
        case PrintJobState::Pending:
        case PrintJobState::Processing:
        case PrintJobState::Unknown:
            break;
    }
    if (deadline_.hasExpired() || heard_.hasExpired()) Finish(false);
}

void PrintJobWatcher::Finish(bool printed) {
    finished_ = true;
    timer_.stop();
    if (printed) {
        emit Printed();
    } else {
        emit Failed();
    }
    deleteLater();
}

}  // namespace pellwick
