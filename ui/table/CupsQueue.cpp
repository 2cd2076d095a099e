// SPDX-License-Identifier: GPL-3.0-or-later
#include "CupsQueue.h"

#include "CupsLibrary.h"

#include <chrono>

namespace pellwick {

namespace {

using Clock = std::chrono::steady_clock;

// Connecting to the scheduler and each exchange: long enough for a busy print
// server, short enough that the pupil soon hears of one that does not answer.
constexpr int ConnectMilliseconds = 3000;
// Bounds one exchange, not one public call: Submit renews it for each of its steps and so can take
// several times as long.
constexpr auto ExchangeBound = std::chrono::seconds(3);
// How often a waiting exchange asks whether it should go on waiting.
constexpr double WaitSliceSeconds = 0.25;

// cupsLastError tells of the latest request on this thread, so this must run before another
// request is made.
bool Answered(const CupsLibrary& cups, ipp_t* response) {
    return response != nullptr && cups.cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// A null collection or an attribute of another type counts as missing and gives `otherwise`, so
// callers can pass on a collection they did not find.
int IntegerIn(const CupsLibrary& cups, ipp_t* collection, const char* name, int otherwise) {
    ipp_attribute_t* attribute = collection == nullptr ? nullptr : cups.ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return attribute == nullptr ? otherwise : cups.ippGetInteger(attribute, 0);
}

}  // namespace

// libcups keeps this object's address as callback data, so it must not move while the connection
// is open. CupsQueue holds it on the heap for its whole life.
struct CupsQueue::Connection {
    Connection(const CupsLibrary* library, const std::atomic<bool>* stop) : cups(library), cancelled(stop) {}
    ~Connection() {
        // Connect opens http only after it has found cups non-null, so the library pointer is
        // valid here.
        if (http != nullptr) cups->httpClose(http);
    }
    // Asked by libcups each time a slice of waiting has passed.
    static int GoOnWaiting(http_t*, void* data) {
        const auto* connection = static_cast<const Connection*>(data);
        // 1 tells libcups to wait another slice, 0 to give up. A cancellation during a wait is
        // therefore noticed at the end of the current slice, not at the deadline.
        return connection->Open() && Clock::now() < connection->deadline ? 1 : 0;
    }
    // A null flag means that the owner gave no way to cancel. The flag must outlive this object,
    // which only points to it.
    bool Open() const { return cancelled == nullptr || !cancelled->load(); }

    const CupsLibrary* cups;
    const std::atomic<bool>* cancelled;
    http_t* http = nullptr;
    // Has to be renewed before each exchange: one left from an earlier exchange may have passed,
    // and the first slice of waiting would then end the new one.
    Clock::time_point deadline;
};

CupsQueue::CupsQueue(const QString& destination, const std::atomic<bool>* cancelled)
    : CupsQueue(destination, LoadCupsLibrary(), cancelled) {}

CupsQueue::CupsQueue(const QString& destination, const CupsLibrary* cups, const std::atomic<bool>* cancelled)
    : connection_(std::make_unique<Connection>(cups, cancelled)) {
    // "office/draft" gives the queue "office" and the instance "draft". Without a slash the index
    // is -1, for which left() returns the whole string, and the instance stays empty.
    const qsizetype slash = destination.indexOf(QLatin1Char('/'));
    queue_ = destination.left(slash).toLocal8Bit();
    if (slash >= 0) instance_ = destination.mid(slash + 1).toLocal8Bit();
}

CupsQueue::~CupsQueue() = default;

QString CupsQueue::Destination() const {
    return instance_.isEmpty() ? QString::fromLocal8Bit(queue_)
                               : QString::fromLocal8Bit(queue_ + '/' + instance_);
}

bool CupsQueue::Connect() {
    // Cancellation is checked first, so that a cancelled queue neither opens a connection nor goes
    // on with one already open.
    if (!connection_->Open()) return false;
    const CupsLibrary* cups = connection_->cups;
    if (cups == nullptr) return false;
    // The connection is opened once and then shared by all later calls. A failed attempt leaves it
    // null, so the next call tries again.
    if (connection_->http == nullptr) {
        // The last argument, libcups' own cancel pointer, is null: an attempt to connect does not
        // look at the flag and ends by ConnectMilliseconds at the latest.
        connection_->http = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC,
                                               cups->cupsEncryption(), 1, ConnectMilliseconds, nullptr);
        if (connection_->http == nullptr) return false;
        cups->httpSetTimeout(connection_->http, WaitSliceSeconds, &Connection::GoOnWaiting, connection_.get());
    }
    return true;
}

// Call this directly before each exchange, after Connect. It is const although it sets the
// deadline, because that lies behind the pointer.
bool CupsQueue::Exchanging() const {
    connection_->deadline = Clock::now() + ExchangeBound;
    return connection_->Open();
}

bool CupsQueue::FindDefault() {
    if (!Connect() || !Exchanging()) return false;
    // The user's own choice (PRINTER, lpoptions) first, then the scheduler's.
    const char* name = connection_->cups->cupsGetDefault2(connection_->http);
    if (name == nullptr || *name == '\0') return false;
    // Copies the name, since the string belongs to libcups and may be overwritten by a later call.
    const QByteArray destination(name);
    const qsizetype slash = destination.indexOf('/');
    queue_ = slash >= 0 ? destination.left(slash) : destination;
    instance_ = slash >= 0 ? destination.mid(slash + 1) : QByteArray();
    // A name that starts with a slash leaves no queue and counts as no default.
    return !queue_.isEmpty();
}

std::optional<CupsQueue::Settings> CupsQueue::Describe() {
    if (queue_.isEmpty() || !Connect() || !Exchanging()) return std::nullopt;
    const CupsLibrary& cups = *connection_->cups;
    char uri[HTTP_MAX_URI];
    // The URI only names the queue; the request travels over the open connection, to whichever
    // server cupsServer gave. The coding flag escapes characters in the queue name that a URI
    // cannot hold.
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(),
                          "/printers/%s", queue_.constData());
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state", "media-col-default",
                                         "printer-resolution-default"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                       static_cast<int>(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest frees the request whatever the outcome, so only the response is left to
    // delete.
    ipp_t* response = cups.cupsDoRequest(connection_->http, request, "/");
    if (!Answered(cups, response)) {
        cups.ippDelete(response);
        return std::nullopt;
    }
    Settings settings;
    ipp_attribute_t* accepting = cups.ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    ipp_attribute_t* state = cups.ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
    // A missing attribute counts as refusing jobs, the cautious reading, as with the state below.
    settings.accepting = accepting != nullptr && cups.ippGetBoolean(accepting, 0) != 0;
    // A queue that tells no state is one nothing can be known of.
    settings.stopped = state == nullptr || cups.ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* media = cups.ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION)) {
        // Nested collections belong to the response: they are not deleted on their own and must be
        // read before it is.
        ipp_t* collection = cups.ippGetCollection(media, 0);
        ipp_attribute_t* size = cups.ippFindAttribute(collection, "media-size", IPP_TAG_BEGIN_COLLECTION);
        ipp_t* dimensions = size == nullptr ? nullptr : cups.ippGetCollection(size, 0);
        // IPP gives lengths in hundredths of a millimetre.
        const auto mm = [](int hundredths) { return hundredths / 100.0; };
        // A4 arrives as 21000 by 29700 and becomes 210 by 297 mm. A dimension that is not told
        // becomes 0.
        settings.paperMillimetres =
            QSizeF(mm(IntegerIn(cups, dimensions, "x-dimension", 0)), mm(IntegerIn(cups, dimensions, "y-dimension", 0)));
        settings.unprintableMillimetres = QMarginsF(
            mm(IntegerIn(cups, collection, "media-left-margin", 0)), mm(IntegerIn(cups, collection, "media-top-margin", 0)),
            mm(IntegerIn(cups, collection, "media-right-margin", 0)),
            mm(IntegerIn(cups, collection, "media-bottom-margin", 0)));
    }
    if (ipp_attribute_t* resolution = cups.ippFindAttribute(response, "printer-resolution-default", IPP_TAG_RESOLUTION)) {
        int vertical = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int horizontal = cups.ippGetResolution(resolution, 0, &vertical, &units);
        // Only the horizontal figure is kept. 236 dots per centimetre become 599 per inch (599.44
        // rounded).
        settings.dotsPerInch = units == IPP_RES_PER_CM ? qRound(horizontal * 2.54) : horizontal;
    }
    cups.ippDelete(response);
    return settings;
}

bool CupsQueue::AcceptsJobs() {
    // Asks the scheduler anew each time, so the answer holds only for the moment. No answer counts
    // as no.
    const std::optional<Settings> settings = Describe();
    return settings && settings->TakesJobs();
}

// The job is created first, then its one document is started, written and finished, in the order
// CUPS requires. Each step renews the deadline, and a failed step skips the sending that follows.
int CupsQueue::Submit(const QByteArray& pdf, const QString& title, const QString& media) {
    if (queue_.isEmpty() || !Connect() || !Exchanging()) return 0;
    const CupsLibrary& cups = *connection_->cups;
    cups_option_t* options = nullptr;
    int count = 0;
    // With no media named, the list stays empty and the job asks for no particular paper.
    if (!media.isEmpty()) count = cups.cupsAddOption("media", media.toLocal8Bit().constData(), count, &options);
    const QByteArray name = title.toLocal8Bit();
    const int job = cups.cupsCreateJob(connection_->http, queue_.constData(), name.constData(), count, options);
    // Freed before the job number is checked, so that a refused job does not leak the options.
    cups.cupsFreeOptions(count, options);
    if (job <= 0) return 0;
    // The final 1 marks this as the job's last document, so the scheduler need not wait for more.
    bool sent = Exchanging() && cups.cupsStartDocument(connection_->http, queue_.constData(), job, name.constData(),
                                                       CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    sent = sent && Exchanging() &&
           cups.cupsWriteRequestData(connection_->http, pdf.constData(), static_cast<size_t>(pdf.size())) ==
               HTTP_STATUS_CONTINUE;
    // Finishing reads the scheduler's answer, also after a failed write.
    const bool finished = Exchanging() && cups.cupsFinishDocument(connection_->http, queue_.constData()) <=
                                              IPP_STATUS_OK_EVENTS_COMPLETE;
    if (sent && finished) return job;
    // Half a document must not print once the scheduler answers again.
    Cancel(job);
    return 0;
}

// Asks about the job first and, only if it is still waiting or printing, about its queue, which
// makes up to two exchanges.
PrintJobState CupsQueue::JobState(int job) {
    if (job <= 0 || !Connect() || !Exchanging()) return PrintJobState::Unknown;
    const CupsLibrary& cups = *connection_->cups;
    char uri[HTTP_MAX_URI];
    cups.httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(), "/jobs/%d", job);
    ipp_t* request = cups.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    static const char* const wanted[] = {"job-state", "job-state-reasons"};
    cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                       static_cast<int>(std::size(wanted)), nullptr, wanted);
    ipp_t* response = cups.cupsDoRequest(connection_->http, request, "/");
    PrintJobState state = PrintJobState::Unknown;
    // Checked ahead of Answered, which would treat this status as a failure and leave the state
    // Unknown.
    if (response != nullptr && cups.cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        // Jobs leave the scheduler only once they are over, and only where it
        // keeps no history of finished jobs.
        state = PrintJobState::Gone;
    } else if (Answered(cups, response)) {
        // Without a job-state attribute, or with a value not listed below, the state stays
        // Unknown.
        if (ipp_attribute_t* attribute = cups.ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
            ipp_attribute_t* reasons = cups.ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD);
            switch (cups.ippGetInteger(attribute, 0)) {
                case IPP_JSTATE_PENDING: state = PrintJobState::Pending; break;
                case IPP_JSTATE_HELD:
                    // Held while its document is still coming in: that is the
                    // scheduler's own business and over in a moment.
                    state = reasons != nullptr && cups.ippContainsString(reasons, "job-incoming")
                                ? PrintJobState::Pending
                                : PrintJobState::Held;
                    break;
                case IPP_JSTATE_PROCESSING: state = PrintJobState::Processing; break;
                case IPP_JSTATE_STOPPED: state = PrintJobState::Stopped; break;
                case IPP_JSTATE_CANCELED: state = PrintJobState::Cancelled; break;
                case IPP_JSTATE_ABORTED: state = PrintJobState::Aborted; break;
                case IPP_JSTATE_COMPLETED: state = PrintJobState::Completed; break;
                default: break;
            }
        }
    }
    cups.ippDelete(response);
    if (state == PrintJobState::Pending || state == PrintJobState::Processing) {
        // A queue that stopped (its backend failed, or someone stopped it)
        // keeps the job until someone starts it again, whenever that may be.
        // Refusing new jobs is no reason to drop this one.
        const std::optional<Settings> queue = Describe();
        // Without the queue's state, Pending could hide a job that nothing will move on, so the
        // answer is Unknown.
        if (!queue) return PrintJobState::Unknown;
        // A pending job on a stopped queue is thus reported as Stopped, even though the scheduler
        // itself calls it pending.
        if (queue->stopped) return PrintJobState::Stopped;
    }
    return state;
}

bool CupsQueue::Cancel(int job) {
    if (job <= 0 || queue_.isEmpty() || !Connect() || !Exchanging()) return false;
    const CupsLibrary& cups = *connection_->cups;
    // The 0 asks for a plain cancel, without purging the job's record and files.
    const ipp_status_t status = cups.cupsCancelJob2(connection_->http, queue_.constData(), job, 0);
    // Not possible: the job is over already, printed or not.
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_POSSIBLE ||
           status == IPP_STATUS_ERROR_NOT_FOUND;
}

}  // namespace pellwick
