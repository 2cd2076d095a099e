// SPDX-License-Identifier: GPL-3.0-or-later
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
    // and every child shown on it) as one page and hands it to the printer,
    // without waiting for the print system. Gives nullptr when it is known at
    // once that no page can be handed over; otherwise the job, a child of
    // `owner`, which reports later when the page is handed over and whether it
    // was printed. The window must stay as it is until the hand-over or the
    // failure.
    virtual PrintJob* Print(const QWidget& window, const QRect& area, QObject* owner) = 0;
};

// The system's default printer, through the print service.
std::unique_ptr<PagePrinter> MakeDefaultPagePrinter();

}  // namespace pellwick
