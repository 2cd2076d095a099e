#pragma once

#include <memory>

#include <QRect>

class QObject;
class QWidget;

namespace pellwick {

class PrintJob;

// Prints part of a window as one page on the system's default printer, with that
// printer's default settings.
class PagePrinter {
public:
    virtual ~PagePrinter() = default;

    // Draws `area` of `window` (in the window's own coordinates: its background
    // and every child shown on it) as one page and hands it to the printer.
    // Gives nullptr when the page could not be handed over; otherwise the job,
    // a child of `owner`, which reports later whether it was printed.
    virtual PrintJob* Print(const QWidget& window, const QRect& area, QObject* owner) = 0;
};

// The system's default printer, through the print service.
std::unique_ptr<PagePrinter> MakeDefaultPagePrinter();

}  // namespace pellwick
