/*
 * Answers three questions about one print destination by talking to the CUPS scheduler over HTTP,
 * with each libcups function reached through a CupsLibrary pointer that may be null. AcceptsJobs,
 * Submit and JobState each go through Connect first, which opens a single connection on first need
 * and keeps it until the object is destroyed. Without a library or a connection they answer false,
 * 0 and Unknown. The calls block their caller, so the time limits below bound the wait.
 */
#include "CupsQueue.h"

#include "CupsLibrary.h"

#include <cstdlib>
#include <cstring>

namespace pellwick {

namespace {

// Connecting to the scheduler and each request: long enough for a busy print
// server, short enough that a hung one does not freeze the window for long.
constexpr int ConnectMilliseconds = 3000;
constexpr double RequestSeconds = 3.0;

// Any number the scheduler sends outside the seven listed states becomes Unknown, so a caller
// keeps asking instead of taking it for an end.
PrintJobState FromIpp(int state) {
    switch (state) {
        case IPP_JSTATE_PENDING: return PrintJobState::Pending;
        case IPP_JSTATE_HELD: return PrintJobState::Held;
        case IPP_JSTATE_PROCESSING: return PrintJobState::Processing;
        case IPP_JSTATE_STOPPED: return PrintJobState::Stopped;
        case IPP_JSTATE_CANCELED: return PrintJobState::Cancelled;
        case IPP_JSTATE_ABORTED: return PrintJobState::Aborted;
        case IPP_JSTATE_COMPLETED: return PrintJobState::Completed;
        default: return PrintJobState::Unknown;
    }
}

}  // namespace

struct CupsQueue::Connection {
    explicit Connection(const CupsLibrary* library) : cups(library) {}
    const CupsLibrary* cups;
    http_t* http = nullptr;
    // Connect sets http only after finding cups non-null, so a non-null http implies a usable cups
    // here.
    ~Connection() {
        if (http != nullptr) cups->httpClose(http);
    }
};

CupsQueue::CupsQueue(const QString& destination) : CupsQueue(destination, LoadCupsLibrary()) {}

CupsQueue::CupsQueue(const QString& destination, const CupsLibrary* cups)
    : connection_(std::make_unique<Connection>(cups)) {
    // Without a slash indexOf gives -1, and left(-1) returns the whole string. "lab/draft" splits
    // into queue "lab" and instance "draft".
    const qsizetype slash = destination.indexOf(QLatin1Char('/'));
    queue_ = destination.left(slash).toLocal8Bit();
    if (slash >= 0) instance_ = destination.mid(slash + 1).toLocal8Bit();
}

CupsQueue::~CupsQueue() = default;

bool CupsQueue::Connect() {
    if (connection_->http != nullptr) return true;
    const CupsLibrary* cups = connection_->cups;
    if (cups == nullptr) return false;
    connection_->http = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC,
                                           cups->cupsEncryption(), 1, ConnectMilliseconds, nullptr);
    if (connection_->http == nullptr) return false;
    // With no timeout callback, a request that runs out of time fails instead of being continued.
    cups->httpSetTimeout(connection_->http, RequestSeconds, nullptr, nullptr);
    return true;
}

bool CupsQueue::AcceptsJobs() {
    // An empty destination, or one that starts with a slash, leaves queue_ empty and is turned
    // down before any connection is made.
    if (queue_.isEmpty() || !Connect()) return false;
    const CupsLibrary* cups = connection_->cups;
    cups_dest_t* dest =
        cups->cupsGetNamedDest(connection_->http, queue_.constData(), instance_.isEmpty() ? nullptr : instance_.constData());
    if (dest == nullptr) return false;
    const char* accepting = cups->cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // Both option values point into dest, so they must be evaluated before cupsFreeDests releases
    // it. The state arrives as decimal text, which is why it goes through atoi.
    const char* state = cups->cupsGetOption("printer-state", dest->num_options, dest->options);
    // A stopped queue still takes jobs but prints none of them until someone
    // starts it again: for the pupil that is a printer that is not ready.
    const bool ready = accepting != nullptr && std::strcmp(accepting, "true") == 0 && state != nullptr &&
                       std::atoi(state) != IPP_PSTATE_STOPPED;
    cups->cupsFreeDests(1, dest);
    return ready;
}

int CupsQueue::Submit(const QString& pdfFile, const QString& title, const QString& media) {
    if (queue_.isEmpty() || !Connect()) return 0;
    const CupsLibrary* cups = connection_->cups;
    cups_option_t* options = nullptr;
    int count = 0;
    // cupsAddOption copies the strings, so the temporary byte array may die here, and it returns
    // the new count. With no media the list stays null with count 0.
    if (!media.isEmpty()) count = cups->cupsAddOption("media", media.toLocal8Bit().constData(), count, &options);
    const int job = cups->cupsPrintFile2(connection_->http, queue_.constData(), pdfFile.toLocal8Bit().constData(),
                                   title.toLocal8Bit().constData(), count, options);
    cups->cupsFreeOptions(count, options);
    return job;
}

PrintJobState CupsQueue::JobState(int job) {
    if (job <= 0 || !Connect()) return PrintJobState::Unknown;
    const CupsLibrary* cups = connection_->cups;
    char uri[HTTP_MAX_URI];
    cups->httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups->ippPort(), "/jobs/%d", job);
    ipp_t* request = cups->ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    // The URI only names the job, ending in "/jobs/42" for job 42; the request itself travels over
    // the connection already open.
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups->cupsUser());
    cups->ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    // cupsDoRequest frees the request, so only the response is left to delete.
    ipp_t* response = cups->cupsDoRequest(connection_->http, request, "/");
    PrintJobState state = PrintJobState::Unknown;
    if (response != nullptr && cups->cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        // Jobs leave the scheduler only once they are over, and only where it
        // keeps no history of finished jobs.
        state = PrintJobState::Gone;
    } else if (response != nullptr) {
        if (ipp_attribute_t* attribute = cups->ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
            state = FromIpp(cups->ippGetInteger(attribute, 0));
        }
    }
    // ippDelete accepts null, which covers the case where no answer came and the state stayed
    // Unknown.
    cups->ippDelete(response);
    return state;
}

}  // namespace pellwick
