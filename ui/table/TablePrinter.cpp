// SPDX-License-Identifier: GPL-3.0-or-later
#include "TablePrinter.h"

#include <atomic>
#include <mutex>
#include <optional>

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "CupsQueue.h"
#include "PagePlacement.h"
#include "WindowPicture.h"

namespace pellwick {

namespace {

// Where a printer tells no paper or resolution of its own.
constexpr int UntoldDotsPerInch = 300;
// Between two tries at cancelling a job the scheduler did not answer for.
constexpr int CancelRetryMilliseconds = 2000;
// How long the end of the program waits for the print system's thread; every
// exchange gives up within a quarter of a second once told to.
constexpr unsigned long ClosingMilliseconds = 5000;

// The printer's default paper, with what it cannot print on, in the units the
// printer gives them.
QPageLayout PaperOf(const CupsQueue::Settings& printer) {
    if (printer.paperMillimetres.isEmpty()) return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // A size within a few points of a standard one is that size, with its name.
    const QPageSize size(printer.paperMillimetres, QPageSize::Millimeter);
    return QPageLayout(size, QPageLayout::Portrait, printer.unprintableMillimetres, QPageLayout::Millimeter,
                       printer.unprintableMillimetres);
}

// Draws the page as a PDF document; empty when no page could be made.
QByteArray DrawPage(const QWidget& window, const QRect& area, const QPageLayout& paper, int dotsPerInch) {
    const PagePlacement placement = PlaceOnPaper(QSizeF(area.size()), paper);
    if (placement.picture.isEmpty()) return QByteArray();

    QByteArray document;
    QBuffer file(&document);
    if (!file.open(QIODevice::WriteOnly)) return QByteArray();
    QPdfWriter writer(&file);
    writer.setTitle(window.windowTitle());
    writer.setCreator(QStringLiteral("Pellwick"));
    // The whole sheet, upright, is the page; the placement keeps the margins.
    if (!writer.setPageLayout(QPageLayout(paper.pageSize(), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point,
                                          QMarginsF()))) {
        return QByteArray();
    }
    writer.setResolution(dotsPerInch);

    QPainter painter;
    if (!painter.begin(&writer)) return QByteArray();
    const double pointsToDots = writer.resolution() / 72.0;
    painter.setTransform(placement.transform * QTransform::fromScale(pointsToDots, pointsToDots));
    DrawWindowArea(painter, window, area);
    if (!painter.end()) return QByteArray();
    file.close();
    return document;
}

class HandedJob;

// What the print system's thread says to a job on the window's thread, for as
// long as that job exists.
class JobLine {
public:
    explicit JobLine(HandedJob* job) : job_(job) {}
    // Runs `call` with the job on the window's thread, unless the job has gone.
    template <typename Call>
    void Tell(Call call);
    void Hang() {
        const std::lock_guard lock(mutex_);
        job_ = nullptr;
    }

private:
    std::mutex mutex_;
    HandedJob* job_;
};

// The job as the window sees it.
class HandedJob : public PrintJob {
public:
    explicit HandedJob(QObject* owner) : PrintJob(owner), line_(std::make_shared<JobLine>(this)) {}
    ~HandedJob() override { line_->Hang(); }
    HandedJob(const HandedJob&) = delete;
    HandedJob& operator=(const HandedJob&) = delete;

    const std::shared_ptr<JobLine>& Line() const { return line_; }
    void HandOver() { emit HandedOver(); }
    void Finish(bool printed) {
        if (finished_) return;
        finished_ = true;
        if (printed) {
            emit Printed();
        } else {
            emit Failed();
        }
        deleteLater();
    }

private:
    std::shared_ptr<JobLine> line_;
    bool finished_ = false;
};

template <typename Call>
void JobLine::Tell(Call call) {
    const std::lock_guard lock(mutex_);
    if (job_ == nullptr) return;
    HandedJob* job = job_;
    // Queued to the job: dropped with it if it goes before its turn.
    QMetaObject::invokeMethod(job, [job, call] { call(*job); }, Qt::QueuedConnection);
}

// One print's exchanges, on the print system's thread.
struct Exchange {
    explicit Exchange(std::shared_ptr<const std::atomic<bool>> stop)
        : closing(std::move(stop)), queue(QString(), closing.get()) {}
    std::shared_ptr<const std::atomic<bool>> closing;
    CupsQueue queue;
};

// Cancels `job`, trying again while the scheduler does not answer: a job that
// stays would print once it does, after the pupil heard it would not.
void CancelFor(const std::shared_ptr<Exchange>& exchange, int job, QObject* context) {
    if (exchange->queue.Cancel(job) || exchange->closing->load()) return;
    QTimer::singleShot(CancelRetryMilliseconds, context, [exchange, job, context] { CancelFor(exchange, job, context); });
}

}  // namespace

struct TablePrinter::Worker {
    Worker() : closing(std::make_shared<std::atomic<bool>>(false)), thread(new QThread), context(new QObject) {
        thread->setObjectName(QStringLiteral("Print system"));
        context->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, context, &QObject::deleteLater);
        thread->start();
    }
    ~Worker() {
        closing->store(true);
        thread->quit();
        // A thread still inside libcups cannot be destroyed: it is left to the
        // end of the process rather than holding the program up.
        if (thread->wait(ClosingMilliseconds)) delete thread;
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    std::shared_ptr<std::atomic<bool>> closing;
    QThread* thread;
    QObject* context;  // lives in `thread`
};

TablePrinter::TablePrinter(PrintJobWatcher::Timing timing) : timing_(timing) {}

TablePrinter::~TablePrinter() = default;

PrintJob* TablePrinter::Print(const QWidget& window, const QRect& area, QObject* owner) {
    if (!worker_) worker_ = std::make_shared<Worker>();
    auto* handed = new HandedJob(owner);
    const std::shared_ptr<JobLine> line = handed->Line();
    const auto exchange = std::make_shared<Exchange>(worker_->closing);
    const std::weak_ptr<Worker> worker = worker_;
    QObject* context = worker_->context;
    const QPointer<const QWidget> shown(&window);
    const PrintJobWatcher::Timing timing = timing_;

    // Hands the drawn page over and follows it, on the print system's thread.
    auto submit = [exchange, line, context, timing](const QByteArray& pdf, const QString& title, const QString& media) {
        const int job = exchange->queue.Submit(pdf, title, media);
        if (job <= 0) {
            line->Tell([](HandedJob& j) { j.Finish(false); });
            return;
        }
        line->Tell([](HandedJob& j) { j.HandOver(); });
        auto* watcher = new PrintJobWatcher([exchange, job] { return exchange->queue.JobState(job); }, timing, context);
        QObject::connect(watcher, &PrintJob::Printed, watcher, [line] { line->Tell([](HandedJob& j) { j.Finish(true); }); });
        QObject::connect(watcher, &PrintJob::Failed, watcher, [exchange, job, line, context] {
            CancelFor(exchange, job, context);
            line->Tell([](HandedJob& j) { j.Finish(false); });
        });
    };

    // Draws the page on the printer's paper, on the window's thread.
    auto draw = [shown, area, worker, submit](HandedJob& job, const CupsQueue::Settings& printer) {
        const QPageLayout paper = PaperOf(printer);
        const QByteArray pdf =
            shown.isNull() ? QByteArray()
                           : DrawPage(*shown, area, paper, printer.dotsPerInch > 0 ? printer.dotsPerInch : UntoldDotsPerInch);
        const std::shared_ptr<Worker> thread = worker.lock();
        if (pdf.isEmpty() || !thread) {
            job.Finish(false);
            return;
        }
        const QString title = shown->windowTitle();
        const QString media = paper.pageSize().id() == QPageSize::Custom ? QString() : paper.pageSize().key();
        QMetaObject::invokeMethod(thread->context, [submit, pdf, title, media] { submit(pdf, title, media); },
                                  Qt::QueuedConnection);
    };

    // Finds the default printer and its defaults, on the print system's thread.
    QMetaObject::invokeMethod(
        context,
        [exchange, line, draw] {
            std::optional<CupsQueue::Settings> printer;
            if (exchange->queue.FindDefault()) printer = exchange->queue.Describe();
            // A queue that refuses jobs would take none; a stopped one would keep it.
            if (!printer || !printer->TakesJobs()) {
                line->Tell([](HandedJob& j) { j.Finish(false); });
                return;
            }
            line->Tell([draw, settings = *printer](HandedJob& j) { draw(j, settings); });
        },
        Qt::QueuedConnection);
    return handed;
}

std::unique_ptr<PagePrinter> MakeDefaultPagePrinter() { return std::make_unique<TablePrinter>(); }

}  // namespace pellwick
