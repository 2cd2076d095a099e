#pragma once

#include <memory>

#include <QString>

#include "PrintJobState.h"

namespace pellwick {

struct CupsLibrary;

// One destination of the CUPS scheduler, as printing needs it: whether it takes
// a job now, handing it a document, and what became of that job. Every exchange
// with the scheduler waits a few seconds at most.
class CupsQueue {
public:
    // `destination` as the print system names it: "queue" or "queue/instance".
    explicit CupsQueue(const QString& destination);
    // The same, through `cups` (null: as when libcups cannot be opened).
    CupsQueue(const QString& destination, const CupsLibrary* cups);
    ~CupsQueue();
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;

    // False when the scheduler cannot be reached, the destination does not
    // exist, refuses jobs or is stopped.
    bool AcceptsJobs();
    // Hands over a PDF file; gives the scheduler's id of the new job, or 0 when
    // the scheduler refused it. `media` names the paper it was laid out for.
    int Submit(const QString& pdfFile, const QString& title, const QString& media);
    // What became of a job this queue was handed.
    PrintJobState JobState(int job);

private:
    struct Connection;
    bool Connect();

    QByteArray queue_;
    QByteArray instance_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace pellwick
