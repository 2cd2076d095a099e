// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "PagePrinter.h"
#include "PrintJobWatcher.h"

namespace pellwick {

// Prints on the system's default printer through CUPS. Every exchange with the
// print system happens on a thread of its own, so the window never waits for
// it: finding the default printer and its defaults, handing the page over and
// following the job. The page is laid out on the printer's default paper and
// drawn on the window's thread, at the printer's resolution, into a PDF
// document in memory; a job given up on is cancelled before the failure is
// told, so that it cannot print later.
class TablePrinter : public PagePrinter {
public:
    explicit TablePrinter(PrintJobWatcher::Timing timing = PrintJobWatcher::DefaultTiming);
    // Waits a moment at most for an exchange in progress: each gives up at
    // once when told to.
    ~TablePrinter() override;

    PrintJob* Print(const QWidget& window, const QRect& area, QObject* owner) override;

    struct Worker;

private:
    PrintJobWatcher::Timing timing_;
    std::shared_ptr<Worker> worker_;
};

}  // namespace pellwick
