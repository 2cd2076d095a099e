#pragma once

#include <chrono>
#include <functional>

#include <QDeadlineTimer>
#include <QTimer>

#include "PrintJob.h"
#include "PrintJobState.h"

namespace pellwick {

// Follows a job the print service has accepted, on a timer, without ever
// waiting for it: Printed once the job completed, Failed once it was aborted,
// cancelled or stopped, or when it has not completed within the time allowed.
class PrintJobWatcher : public PrintJob {
    Q_OBJECT

public:
    using StateReader = std::function<PrintJobState()>;

    struct Timing {
        std::chrono::milliseconds interval;  // between two looks at the job
        std::chrono::milliseconds bound;     // from the hand-over to giving up
    };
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
    bool finished_ = false;
};

}  // namespace pellwick
