#include "TablePrinter.h"

#include <memory>

#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QWidget>

#include "CupsQueue.h"
#include "PagePlacement.h"
#include "WindowPicture.h"

namespace pellwick {

namespace {

// Draws the page into `file`; false when no page could be made.
bool WritePage(QIODevice& file, const QWidget& window, const QRect& area, const QPrinter& printer) {
    const QPageLayout paper = printer.pageLayout();
    const PagePlacement placement = PlaceOnPaper(QSizeF(area.size()), paper);
    if (placement.picture.isEmpty()) return false;

    QPdfWriter writer(&file);
    writer.setTitle(window.windowTitle());
    writer.setCreator(QStringLiteral("Pellwick"));
    // The whole sheet, upright, is the page; the placement keeps the margins.
    if (!writer.setPageLayout(QPageLayout(paper.pageSize(), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point,
                                          QMarginsF()))) {
        return false;
    }
    writer.setResolution(printer.resolution());

    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double pointsToDots = writer.resolution() / 72.0;
    painter.setTransform(placement.transform * QTransform::fromScale(pointsToDots, pointsToDots));
    DrawWindowArea(painter, window, area);
    return painter.end();
}

}  // namespace

TablePrinter::TablePrinter(PrintJobWatcher::Timing timing) : timing_(timing) {}

PrintJob* TablePrinter::Print(const QWidget& window, const QRect& area, QObject* owner) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull() || info.printerName().isEmpty()) return nullptr;
    auto queue = std::make_shared<CupsQueue>(info.printerName());
    // A queue that refuses jobs would take none; a stopped one would keep it.
    if (!queue->AcceptsJobs()) return nullptr;

    // The printer's defaults: its paper, its margins and its resolution.
    const QPrinter printer(info, QPrinter::HighResolution);
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("pellwick-XXXXXX.pdf")));
    if (!file.open() || !WritePage(file, window, area, printer) || !file.flush()) return nullptr;

    // CUPS has its own copy of the document once this returns.
    const int job = queue->Submit(file.fileName(), window.windowTitle(), printer.pageLayout().pageSize().key());
    if (job <= 0) return nullptr;
    return new PrintJobWatcher([queue, job] { return queue->JobState(job); }, timing_, owner);
}

std::unique_ptr<PagePrinter> MakeDefaultPagePrinter() { return std::make_unique<TablePrinter>(); }

}  // namespace pellwick
