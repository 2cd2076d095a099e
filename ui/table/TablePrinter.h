#pragma once

#include "PagePrinter.h"
#include "PrintJobWatcher.h"

namespace pellwick {

// Prints on the system's default printer through CUPS. The page is laid out on
// the printer's default paper, drawn at the printer's resolution into a PDF
// document, and handed to CUPS directly, so that the job's id comes back and
// the job can be followed until the printer has taken it.
class TablePrinter : public PagePrinter {
public:
    explicit TablePrinter(PrintJobWatcher::Timing timing = PrintJobWatcher::DefaultTiming);

    PrintJob* Print(const QWidget& window, const QRect& area, QObject* owner) override;

private:
    PrintJobWatcher::Timing timing_;
};

}  // namespace pellwick
