// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

#include <QDeadlineTimer>
#include <QTimer>

#include "PrintJob.h"
#include "PrintJobState.h"

namespace pellwick {

// How often a job is looked at, and when it is given up on.
struct PrintJobTiming {
    std::chrono::milliseconds interval;  // between two looks at the job
    std::chrono::milliseconds bound;     // from the hand-over to giving up
    // A print service that has not answered for this long is as good as none.
    std::chrono::milliseconds silence = std::chrono::seconds(5);
};

// Follows a job the print service has accepted, on a timer of the thread it
// lives in: Printed once the job completed, Failed once it was aborted,
// cancelled, stopped or held (nothing moves such a job on by itself), when the
// service has not answered for a while, or when the job has not completed
// within the time allowed.
class PrintJobWatcher : public PrintJob {
    Q_OBJECT

public:
    using StateReader = std::function<PrintJobState()>;

    using Timing = PrintJobTiming;
    // A page that a printer has not taken two minutes after the hand-over is
    // one the pupil must hear about: the printer is not ready.
    static constexpr Timing DefaultTiming{std::chrono::milliseconds(250), std::chrono::seconds(120)};

    PrintJobWatcher(StateReader read, Timing timing, QObject* parent);

private:
    void Look();
    void Finish(bool printed);

    StateReader read_;
    QTimer timer_;
    QDeadlineTimer deadline_;
    std::chrono::milliseconds silence_;
    QDeadlineTimer heard_;
    bool finished_ = false;
};

}  // namespace pellwick
