// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include "PrintJobState.h"

namespace pellwick {

struct CupsLibrary;

// One destination of the CUPS scheduler, as printing needs it: what it is set
// up with, whether it takes a job now, handing it a document, following and
// cancelling that job. Every exchange with the scheduler waits a few seconds at
// most, and less once `cancelled` is set; every call blocks until then, so the
// window's thread makes none.
class CupsQueue {
public:
    // The destination's own defaults, as the scheduler tells them.
    struct Settings {
        bool accepting = false;
        // A stopped queue still takes jobs but prints none of them until someone
        // starts it again: for the pupil that is a printer that is not ready.
        bool stopped = true;
        bool TakesJobs() const { return accepting && !stopped; }
        QSizeF paperMillimetres;   // the default paper, upright
        QMarginsF unprintableMillimetres;  // left, top, right, bottom
        int dotsPerInch = 0;       // 0 when it tells none
    };

    // `destination` as the print system names it: "queue" or "queue/instance";
    // empty for the user's default, found by FindDefault.
    explicit CupsQueue(const QString& destination, const std::atomic<bool>* cancelled = nullptr);
    // The same, through `cups` (null: as when libcups cannot be opened).
    CupsQueue(const QString& destination, const CupsLibrary* cups, const std::atomic<bool>* cancelled = nullptr);
    ~CupsQueue();
    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;

    // Makes the user's default destination this queue's: false when there is
    // none or the scheduler does not answer.
    bool FindDefault();
    QString Destination() const;

    // Nothing when the scheduler cannot be reached or the destination does not exist.
    std::optional<Settings> Describe();
    // False when the scheduler cannot be reached, the destination does not
    // exist, refuses jobs or is stopped.
    bool AcceptsJobs();
    // Hands over a PDF document; gives the scheduler's id of the new job, or 0
    // when the scheduler refused it. `media` names the paper it was laid out for.
    int Submit(const QByteArray& pdf, const QString& title, const QString& media);
    // What became of a job this queue was handed. A job that waits where
    // nothing will move it on (held, or on a stopped queue) counts as Held or
    // Stopped.
    PrintJobState JobState(int job);
    // True once the scheduler has cancelled the job (or it was already over).
    bool Cancel(int job);

private:
    struct Connection;
    bool Connect();
    bool Exchanging() const;

    QByteArray queue_;
    QByteArray instance_;
    std::unique_ptr<Connection> connection_;
};

}  // namespace pellwick
