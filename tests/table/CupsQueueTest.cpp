// SPDX-License-Identifier: GPL-3.0-or-later
// The exchanges with the CUPS scheduler, against a scheduler played by this
// test through the library's functions: each way it can fail, and that every
// exchange goes over one connection with its bounds, closed at the end.
//
// The stand-in answers as cupsd does where that matters: a destination is
// found from the "/printers/NAME" path of its URI whatever the instance, a job
// from the "/jobs/N" path of its URI, it answers with the attributes asked for
// (all without requested-attributes), and an unauthenticated client is whoever
// its requesting-user-name says ("anonymous" without one).

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QHash>
#include <QTest>

#include "CupsLibrary.h"
#include "CupsQueue.h"

using pellwick::CupsLibrary;
using pellwick::CupsQueue;
using pellwick::PrintJobState;

Q_DECLARE_METATYPE(PrintJobState)

namespace {

// What an http_t* points to here. FakeConnect creates it, FakeSetTimeout fills it in and FakeClose
// deletes it.
struct Connection {
    double requestSeconds = 0;  // 0 until a timeout is set
    // Asked after each timeout whether to keep waiting: 0 means give up, and null counts as giving
    // up too.
    http_timeout_cb_t goOn = nullptr;
    void* goOnData = nullptr;
};

// What an ipp_t* points to from FakeNewRequest until FakeDoRequest, which consumes it. After that,
// an ipp_t* is a Response.
struct Request {
    ipp_op_t operation;
    QHash<QByteArray, QByteArray> strings;
    QList<QByteArray> asked;  // requested-attributes
};

// Declared ahead because the two types refer to each other: an attribute may hold a collection,
// and a collection is itself a set of attributes.
struct Response;

// One attribute of an answer. The tag tells which of the other fields carry its value; the rest
// keep their defaults, which the getters return as 0 or null.
struct Attribute {
    ipp_tag_t tag = IPP_TAG_ZERO;
    QList<int> integers;
    QList<QByteArray> keywords;
    // Shared so that an Attribute can be copied into a hash while Response is still incomplete,
    // and so that the collection is freed with the last attribute holding it.
    std::shared_ptr<Response> collection;
    int xres = 0;
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
};

// What an ipp_t* points to once FakeDoRequest has answered, and also what a collection inside an
// answer is.
struct Response {
    QHash<QByteArray, Attribute> attributes;
};

// Serves integers, enums and booleans alike, since all three are kept as numbers and differ only
// in their tag.
Attribute Integer(ipp_tag_t tag, int value) {
    Attribute attribute;
    attribute.tag = tag;
    attribute.integers = {value};
    return attribute;
}

// Negative, so it cannot be mistaken for one of the IPP job states, which are positive.
constexpr int NotFound = -1;  // job state of a job the scheduler no longer has

// The defaults describe a scheduler where all goes well, so a test changes only what its case is
// about. The second half is a record written by the fake functions and read by the checks.
struct Scheduler {
    // How it is set up.
    bool reachable = true;
    bool answers = true;  // false: it takes the connection but the answer never comes
    // Without an instance: requests name the queue alone, so "Office/draft" would not match it.
    QByteArray queue = "Office";  // its one destination
    QByteArray defaultQueue = "Office/draft";  // what cupsGetDefault2 gives; null: none
    QByteArray accepting = "true";  // null: the attribute is missing
    // A number as text rather than an int, so that a null value can stand for an attribute left
    // out of the answer.
    QByteArray state = QByteArray::number(IPP_PSTATE_IDLE);
    bool hasPaper = true;
    // 21590 is 215.9 mm and 27940 is 279.4 mm, the size of Letter paper.
    int paperWidth = 21590;  // hundredths of a millimetre
    int paperHeight = 27940;
    // The order has to match the names array in MediaCollection, which pairs them by index. 423 is
    // 4.23 mm.
    QList<int> margins{423, 300, 423, 500};  // left, top, right, bottom
    int resolution = 600;
    ipp_res_t resolutionUnits = IPP_RES_PER_INCH;
    // It is not advanced after a job, so a second job in the same test would get the same number.
    int nextJob = 17;  // 0: it refuses the job
    // Shows only when the document is finished, by which time the job already exists.
    bool documentFails = false;
    int jobState = IPP_JSTATE_COMPLETED;
    QList<QByteArray> jobReasons{"none"};
    bool ownerOnly = false;  // tells a job's state to its owner only

    // What it saw.
    int connections = 0;
    int connectMilliseconds = 0;
    // Owns the connections. Being in this list is what makes a connection pointer valid for
    // Exchange, FakeSetTimeout and FakeClose.
    QList<Connection*> open;
    QStringList exchanges;
    QStringList unbounded;  // exchanges not on an open connection with a request timeout
    QHash<QByteArray, QByteArray> jobOptions;
    QByteArray jobQueue;
    QByteArray jobOwner;
    QByteArray document;
    QByteArray documentFormat;
    // The number of the latest job, 0 before there is one. Documents, cancellations and job
    // queries must name it.
    int submitted = 0;
    QList<int> cancelled;
    ipp_status_t lastError = IPP_STATUS_OK;
};

// Global because the library's functions are plain C function pointers with no room for a context
// argument. It points to the state of the running test and is null between tests.
Scheduler* scheduler = nullptr;

// Both what cupsUser answers and the owner recorded for a job, so an owner-only scheduler answers
// the queue only if it sends this name along.
const char* const User = "pupil";

// False when the scheduler does not answer: libcups waits as long as the
// connection's timeout callback lets it, then gives up.
bool Exchange(http_t* http, const char* what) {
    // Logged before the outcome is known, so failed exchanges show in the list as well.
    scheduler->exchanges << QString::fromLatin1(what);
    auto* connection = reinterpret_cast<Connection*>(http);
    // A null connection is libcups's default one: neither ours nor bounded.
    if (connection == nullptr || !scheduler->open.contains(connection) || connection->requestSeconds <= 0 ||
        connection->requestSeconds > 5) {
        // Only noted, so the exchange still runs its course; cleanup fails the test on any entry.
        // A limit above 5 seconds counts as no limit.
        scheduler->unbounded << QString::fromLatin1(what);
    }
    if (scheduler->answers) return true;
    // Without a callback libcups gives up after one timeout; each call is one.
    for (int slices = 0; slices < 100; ++slices) {
        // The order matters: the callback is reached only on a real connection that has one. It
        // gets its own data pointer back, as libcups would do.
        if (connection == nullptr || connection->goOn == nullptr || connection->goOn(http, connection->goOnData) == 0) {
            scheduler->lastError = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
            return false;
        }
        // Really waits, so a silent scheduler costs the test the time the queue grants it. With a
        // timeout of 0.5 seconds each slice sleeps 500 ms.
        QTest::qSleep(static_cast<int>(connection->requestSeconds * 1000));
    }
    // Reached after the callback has asked to go on 100 times in a row. Ending here makes an
    // endless wait a failed test instead of a hanging one.
    scheduler->unbounded << QString::fromLatin1(what) + QStringLiteral(" (waited for ever)");
    scheduler->lastError = IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    return false;
}

const char* FakeServer() { return "localhost"; }
// The registered port for IPP. It only ends up in URIs, where the answering functions skip over
// it.
int FakePort() { return 631; }
http_encryption_t FakeEncryption() { return HTTP_ENCRYPTION_IF_REQUESTED; }
const char* FakeUser() { return User; }

// Notes the connect timeout even when the connection then fails. An unreachable scheduler gives
// null and is not counted, so connections holds successful ones only.
http_t* FakeConnect(const char*, int, http_addrlist_t*, int, http_encryption_t, int, int msec, int*) {
    scheduler->connectMilliseconds = msec;
    if (!scheduler->reachable) return nullptr;
    ++scheduler->connections;
    auto* connection = new Connection;
    scheduler->open << connection;
    return reinterpret_cast<http_t*>(connection);
}

// Deletes only a pointer that is still listed, so a null or already closed connection is ignored
// rather than freed twice.
void FakeClose(http_t* http) {
    auto* connection = reinterpret_cast<Connection*>(http);
    if (scheduler->open.removeOne(connection)) delete connection;
}

// Does nothing for a connection that is not open. One that is opened but never given a timeout
// keeps 0 seconds, which Exchange reports as unbounded.
void FakeSetTimeout(http_t* http, double timeout, http_timeout_cb_t goOn, void* data) {
    auto* connection = reinterpret_cast<Connection*>(http);
    if (!scheduler->open.contains(connection)) return;
    connection->requestSeconds = timeout;
    connection->goOn = goOn;
    connection->goOnData = data;
}

// Grows the array by one and copies both strings, starting from a null array with count 0. The
// returned count has to be passed to the next call. A repeated name becomes a second entry, and
// FakeCreateJob then keeps the later value.
int FakeAddOption(const char* name, const char* value, int count, cups_option_t** options) {
    *options = static_cast<cups_option_t*>(std::realloc(*options, sizeof(cups_option_t) * (count + 1)));
    (*options)[count] = cups_option_t{strdup(name), strdup(value)};
    return count + 1;
}

// Frees with free what strdup and realloc allocated. The count must be the one FakeAddOption last
// returned, or strings are leaked or read past the end.
void FakeFreeOptions(int count, cups_option_t* options) {
    for (int i = 0; i < count; ++i) {
        std::free(options[i].name);
        std::free(options[i].value);
    }
    std::free(options);
}

// The string belongs to the Scheduler and the caller must not free it. Null means either no
// default or no answer.
const char* FakeGetDefault2(http_t* http) {
    if (!Exchange(http, "cupsGetDefault2")) return nullptr;
    return scheduler->defaultQueue.isNull() ? nullptr : scheduler->defaultQueue.constData();
}

// Returns the job number, or 0 when there is no answer, the queue is unknown or the job is
// refused. The name must be the bare queue name.
int FakeCreateJob(http_t* http, const char* name, const char*, int count, cups_option_t* options) {
    if (!Exchange(http, "cupsCreateJob")) return 0;
    if (scheduler->queue != name || scheduler->nextJob <= 0) {
        scheduler->lastError = IPP_STATUS_ERROR_NOT_POSSIBLE;
        return 0;
    }
    scheduler->jobQueue = name;
    // A later job query is compared with this name when ownerOnly is set.
    scheduler->jobOwner = User;
    for (int i = 0; i < count; ++i) scheduler->jobOptions.insert(options[i].name, options[i].value);
    scheduler->submitted = scheduler->nextJob;
    scheduler->lastError = IPP_STATUS_OK;
    return scheduler->submitted;
}

// Takes a document only for the job just created, and only when it is announced as that job's last
// one. HTTP_STATUS_CONTINUE tells the caller to send the data.
http_status_t FakeStartDocument(http_t* http, const char* name, int job, const char*, const char* format, int last) {
    if (!Exchange(http, "cupsStartDocument")) return HTTP_STATUS_ERROR;
    if (scheduler->queue != name || job != scheduler->submitted || last != 1) return HTTP_STATUS_ERROR;
    scheduler->documentFormat = format;
    return HTTP_STATUS_CONTINUE;
}

http_status_t FakeWriteRequestData(http_t* http, const char* buffer, size_t length) {
    if (!Exchange(http, "cupsWriteRequestData")) return HTTP_STATUS_ERROR;
    // Appends, so a document sent in several pieces is whole again when a test compares it.
    scheduler->document.append(buffer, static_cast<qsizetype>(length));
    return HTTP_STATUS_CONTINUE;
}

// The point where documentFails takes effect: the job has been created and its data received, so
// refusing the document leaves a job behind that the queue has to cancel.
ipp_status_t FakeFinishDocument(http_t* http, const char* name) {
    if (!Exchange(http, "cupsFinishDocument")) return scheduler->lastError;
    scheduler->lastError = scheduler->queue != name || scheduler->documentFails ? IPP_STATUS_ERROR_DOCUMENT_FORMAT_ERROR
                                                                                : IPP_STATUS_OK;
    return scheduler->lastError;
}

// Accepts a cancellation for the latest job only, and only without purging. It does not look at
// the job's state, so a finished job can be cancelled too.
ipp_status_t FakeCancelJob2(http_t* http, const char* name, int job, int purge) {
    if (!Exchange(http, "cupsCancelJob2")) return scheduler->lastError;
    if (scheduler->queue != name || purge != 0) return IPP_STATUS_ERROR_BAD_REQUEST;
    if (job != scheduler->submitted) return IPP_STATUS_ERROR_NOT_FOUND;
    scheduler->cancelled << job;
    // Later job queries see the cancellation.
    scheduler->jobState = IPP_JSTATE_CANCELED;
    return IPP_STATUS_OK;
}

// Writes scheme, host and port, then the formatted resource right behind them, for example
// "://localhost:631" followed by "/printers/Office". Nothing is percent-encoded, and the user name
// is left out.
http_uri_status_t FakeAssembleURIf(http_uri_coding_t, char* uri, int length, const char* scheme, const char*,
                                   const char* host, int port, const char* format, ...) {
    const int prefix = std::snprintf(uri, length, "%s://%s:%d", scheme, host, port);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(uri + prefix, length - prefix, format, arguments);
    va_end(arguments);
    return HTTP_URI_STATUS_OK;
}

// The caller owns the request until it hands it to FakeDoRequest, which frees it.
ipp_t* FakeNewRequest(ipp_op_t operation) { return reinterpret_cast<ipp_t*>(new Request{operation, {}, {}}); }

// Keeps the value by name alone, without group or type, so a second value under the same name
// replaces the first. The null result stands for no attribute to work on further.
ipp_attribute_t* FakeAddString(ipp_t* ipp, ipp_tag_t, ipp_tag_t, const char* name, const char*, const char* value) {
    reinterpret_cast<Request*>(ipp)->strings.insert(name, value);
    return nullptr;
}

ipp_attribute_t* FakeAddStrings(ipp_t* ipp, ipp_tag_t, ipp_tag_t, const char* name, int count, const char*,
                                const char* const* values) {
    auto* request = reinterpret_cast<Request*>(ipp);
    // Other lists are dropped: this is the only one that changes an answer.
    if (std::strcmp(name, "requested-attributes") == 0) {
        for (int i = 0; i < count; ++i) request->asked << values[i];
    }
    return nullptr;
}

// Builds the nesting IPP uses for paper: the margins sit directly in the collection, while width
// and height are one level deeper, in media-size.
std::shared_ptr<Response> MediaCollection() {
    auto size = std::make_shared<Response>();
    size->attributes.insert("x-dimension", Integer(IPP_TAG_INTEGER, scheduler->paperWidth));
    size->attributes.insert("y-dimension", Integer(IPP_TAG_INTEGER, scheduler->paperHeight));
    auto media = std::make_shared<Response>();
    Attribute sizeAttribute;
    sizeAttribute.tag = IPP_TAG_BEGIN_COLLECTION;
    sizeAttribute.collection = size;
    media->attributes.insert("media-size", sizeAttribute);
    const char* const names[] = {"media-left-margin", "media-top-margin", "media-right-margin", "media-bottom-margin"};
    for (int side = 0; side < 4; ++side) {
        media->attributes.insert(names[side], Integer(IPP_TAG_INTEGER, scheduler->margins.at(side)));
    }
    return media;
}

// Fills in the answer for the printer named in the request's URI, or sets not-found and leaves it
// empty.
void AnswerPrinter(const Request& request, Response& response) {
    const QByteArray uri = request.strings.value("printer-uri");
    const qsizetype printers = uri.indexOf("/printers/");
    // 10 is the length of "/printers/". All that follows must equal the queue name:
    // "/printers/Office" is found, "/printers/Office/draft" and "/printers/Hall" are not.
    if (printers < 0 || uri.mid(printers + 10) != scheduler->queue) {
        scheduler->lastError = IPP_STATUS_ERROR_NOT_FOUND;
        return;
    }
    scheduler->lastError = IPP_STATUS_OK;
    // Three cases: "true" sends 1, any other text sends 0, and null leaves the attribute out, as a
    // scheduler that does not tell would.
    if (!scheduler->accepting.isNull()) {
        response.attributes.insert("printer-is-accepting-jobs",
                                   Integer(IPP_TAG_BOOLEAN, scheduler->accepting == "true" ? 1 : 0));
    }
    if (!scheduler->state.isNull()) {
        response.attributes.insert("printer-state", Integer(IPP_TAG_ENUM, scheduler->state.toInt()));
    }
    if (scheduler->hasPaper) {
        Attribute media;
        media.tag = IPP_TAG_BEGIN_COLLECTION;
        media.collection = MediaCollection();
        response.attributes.insert("media-col-default", media);
    }
    Attribute resolution;
    resolution.tag = IPP_TAG_RESOLUTION;
    resolution.xres = resolution.yres = scheduler->resolution;
    resolution.units = scheduler->resolutionUnits;
    response.attributes.insert("printer-resolution-default", resolution);
}

// The checks go from the request to the job to the user: an unusable URI is a bad request, an
// unknown job is not found, and a stranger asking about an existing job is forbidden. Only when
// all pass are there attributes.
void AnswerJob(const Request& request, Response& response) {
    const QByteArray uri = request.strings.value("job-uri");
    const QByteArray user = request.strings.value("requesting-user-name", "anonymous");
    const qsizetype jobs = uri.indexOf("/jobs/");
    // 6 is the length of "/jobs/", so "/jobs/17" gives 17. Text that is not a number gives 0,
    // which then counts as a bad request.
    const int job = jobs < 0 ? 0 : uri.mid(jobs + 6).toInt();
    if (job == 0) {
        scheduler->lastError = IPP_STATUS_ERROR_BAD_REQUEST;
    } else if (job != scheduler->submitted || scheduler->jobState == NotFound) {
        scheduler->lastError = IPP_STATUS_ERROR_NOT_FOUND;
    } else if (scheduler->ownerOnly && user != scheduler->jobOwner) {
        scheduler->lastError = IPP_STATUS_ERROR_FORBIDDEN;
    } else {
        scheduler->lastError = IPP_STATUS_OK;
        response.attributes.insert("job-state", Integer(IPP_TAG_ENUM, scheduler->jobState));
        Attribute reasons;
        reasons.tag = IPP_TAG_KEYWORD;
        reasons.keywords = scheduler->jobReasons;
        response.attributes.insert("job-state-reasons", reasons);
    }
}

// Takes over the request and frees it whatever happens, as cupsDoRequest does. An answer belongs
// to the caller, who frees it through ippDelete.
ipp_t* FakeDoRequest(http_t* http, ipp_t* ipp, const char*) {
    std::unique_ptr<Request> request(reinterpret_cast<Request*>(ipp));
    // Any other operation is treated as a job query.
    const bool printer = request->operation == IPP_OP_GET_PRINTER_ATTRIBUTES;
    if (!Exchange(http, printer ? "Get-Printer-Attributes" : "Get-Job-Attributes")) return nullptr;
    // A refused request still gets an answer, only an empty one; the reason is in lastError. Null
    // is kept for a scheduler that did not answer.
    auto* response = new Response;
    if (printer) {
        AnswerPrinter(*request, *response);
    } else {
        AnswerJob(*request, *response);
    }
    // Only what was asked for, everything when nothing was.
    if (!request->asked.isEmpty()) {
        // keys() returns a separate list, so removing entries inside the loop does not disturb it.
        for (const QByteArray& name : response->attributes.keys()) {
            if (!request->asked.contains(name)) response->attributes.remove(name);
        }
    }
    return reinterpret_cast<ipp_t*>(response);
}

ipp_status_t FakeLastError() { return scheduler->lastError; }

// IPP_TAG_ZERO accepts any type; otherwise the tag must match exactly, and a mismatch looks like a
// missing attribute. The result points into the answer and is valid only while the answer exists.
ipp_attribute_t* FakeFindAttribute(ipp_t* ipp, const char* name, ipp_tag_t type) {
    auto* response = reinterpret_cast<Response*>(ipp);
    auto found = response->attributes.find(name);
    if (found == response->attributes.end() || (type != IPP_TAG_ZERO && found->tag != type)) return nullptr;
    return reinterpret_cast<ipp_attribute_t*>(&*found);
}

const Attribute& Of(ipp_attribute_t* attribute) { return *reinterpret_cast<Attribute*>(attribute); }

// libcups gives 0 or null for an element an attribute does not have.
int FakeGetInteger(ipp_attribute_t* attribute, int element) {
    return element < Of(attribute).integers.size() ? Of(attribute).integers.at(element) : 0;
}
// Booleans are stored as the integers 0 and 1, so the same lookup serves.
int FakeGetBoolean(ipp_attribute_t* attribute, int element) { return FakeGetInteger(attribute, element); }
// The collection still belongs to the answer: it goes when the answer is deleted and must not be
// deleted by itself.
ipp_t* FakeGetCollection(ipp_attribute_t* attribute, int element) {
    return element == 0 ? reinterpret_cast<ipp_t*>(Of(attribute).collection.get()) : nullptr;
}
int FakeGetResolution(ipp_attribute_t* attribute, int element, int* yres, ipp_res_t* units) {
    // The output arguments stay untouched here, so the caller can rely on them only for element 0.
    if (element != 0) return 0;
    *yres = Of(attribute).yres;
    *units = Of(attribute).units;
    return Of(attribute).xres;
}
// Compares whole keywords, so "job-hold" would not match "job-hold-until-specified".
int FakeContainsString(ipp_attribute_t* attribute, const char* value) {
    return Of(attribute).keywords.contains(QByteArray(value)) ? 1 : 0;
}

// For answers only; requests are freed by FakeDoRequest. Deleting an answer also lets go of the
// collections inside it.
void FakeDelete(ipp_t* ipp) { delete reinterpret_cast<Response*>(ipp); }

// Returned by value. The tests keep the table in a local declared before the queue, since the
// queue is given a pointer to it.
CupsLibrary FakeLibrary() {
    CupsLibrary cups;
    cups.cupsAddOption = FakeAddOption;
    cups.cupsCancelJob2 = FakeCancelJob2;
    cups.cupsCreateJob = FakeCreateJob;
    cups.cupsDoRequest = FakeDoRequest;
    cups.cupsEncryption = FakeEncryption;
    cups.cupsFinishDocument = FakeFinishDocument;
    cups.cupsFreeOptions = FakeFreeOptions;
    cups.cupsGetDefault2 = FakeGetDefault2;
    cups.cupsLastError = FakeLastError;
    cups.cupsServer = FakeServer;
    cups.cupsStartDocument = FakeStartDocument;
    cups.cupsUser = FakeUser;
    cups.cupsWriteRequestData = FakeWriteRequestData;
    cups.httpAssembleURIf = FakeAssembleURIf;
    cups.httpClose = FakeClose;
    cups.httpConnect2 = FakeConnect;
    cups.httpSetTimeout = FakeSetTimeout;
    cups.ippAddString = FakeAddString;
    cups.ippAddStrings = FakeAddStrings;
    cups.ippContainsString = FakeContainsString;
    cups.ippDelete = FakeDelete;
    cups.ippFindAttribute = FakeFindAttribute;
    cups.ippGetBoolean = FakeGetBoolean;
    cups.ippGetCollection = FakeGetCollection;
    cups.ippGetInteger = FakeGetInteger;
    cups.ippGetResolution = FakeGetResolution;
    cups.ippNewRequest = FakeNewRequest;
    cups.ippPort = FakePort;
    return cups;
}

// Only its bytes matter: they are compared with what the scheduler received, and nothing parses
// them as a PDF.
const QByteArray Pdf("%PDF-1.4 the page");

}  // namespace

// The tests build their queue in an inner block, so it is destroyed, and its connection closed,
// before cleanup looks for open ones.
class CupsQueueTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so settings and records of one row do not reach the next.
    void init() {
        state_ = Scheduler{};
        scheduler = &state_;
    }
    void cleanup() {
        // Whatever the outcome, the queue has closed what it opened.
        QVERIFY(state_.open.isEmpty());
        // Lists the offending exchanges in the failure message, so it is clear which call went out
        // without a limit.
        QVERIFY2(state_.unbounded.isEmpty(), qPrintable(state_.unbounded.join(QLatin1Char(' '))));
        qDeleteAll(state_.open);
        scheduler = nullptr;
    }

    void findsTheDefaultAndItsSettings_data();
    void findsTheDefaultAndItsSettings();
    void tellsWhetherTheDestinationTakesJobs_data();
    void tellsWhetherTheDestinationTakesJobs();
    void handsOverAndFollowsTheJob_data();
    void handsOverAndFollowsTheJob();
    void aDocumentNotTakenWholeIsCancelled();
    void withoutASchedulerEveryExchangeFails_data();
    void withoutASchedulerEveryExchangeFails();
    void aSilentSchedulerIsGivenUpOn_data();
    void aSilentSchedulerIsGivenUpOn();
    void opensOnlyACompleteLibrary_data();
    void opensOnlyACompleteLibrary();

private:
    // A member rather than a local, so that it outlives the queue and cleanup can still inspect
    // it.
    Scheduler state_;
};

void CupsQueueTest::findsTheDefaultAndItsSettings_data() {
    QTest::addColumn<QByteArray>("defaultQueue");
    QTest::addColumn<bool>("hasPaper");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("dotsPerInch");
    QTest::newRow("an instance, Letter, 600 dpi") << QByteArray("Office/draft") << true << 600 << int(IPP_RES_PER_INCH)
                                                  << true << "Office/draft" << 600;
    // 118 dots per centimetre times 2.54 is 299.72, expected as 300 after rounding.
    QTest::newRow("a queue, resolution per centimetre")
        << QByteArray("Office") << true << 118 << int(IPP_RES_PER_CM) << true << "Office" << 300;
    QTest::newRow("no paper told") << QByteArray("Office") << false << 300 << int(IPP_RES_PER_INCH) << true << "Office"
                                   << 300;
    // A null default is different from an empty one: cupsGetDefault2 then returns null, and the
    // destination stays empty.
    QTest::newRow("no default") << QByteArray() << true << 300 << int(IPP_RES_PER_INCH) << false << "" << 0;
    // The default is still named, so finding it works; only asking for its settings shows that the
    // queue no longer exists.
    QTest::newRow("a default that is gone") << QByteArray("Hall") << true << 300 << int(IPP_RES_PER_INCH) << false
                                            << "Hall" << 0;
}

void CupsQueueTest::findsTheDefaultAndItsSettings() {
    QFETCH(QByteArray, defaultQueue);
    QFETCH(bool, hasPaper);
    QFETCH(int, resolution);
    QFETCH(int, units);
    QFETCH(bool, found);
    QFETCH(QString, destination);
    QFETCH(int, dotsPerInch);
    state_.defaultQueue = defaultQueue;
    state_.hasPaper = hasPaper;
    state_.resolution = resolution;
    state_.resolutionUnits = static_cast<ipp_res_t>(units);
    const CupsLibrary cups = FakeLibrary();
    {
        CupsQueue queue(QString(), &cups);
        // Depends on there being a default, not on whether its queue exists, so it is true for
        // "Hall" as well.
        QCOMPARE(queue.FindDefault(), !defaultQueue.isNull());
        QCOMPARE(queue.Destination(), destination);
        const std::optional<CupsQueue::Settings> settings = queue.Describe();
        QCOMPARE(settings.has_value(), found);
        // The remaining checks need settings to look at. Returning from here still destroys the
        // queue before cleanup.
        if (!found) return;
        QVERIFY(settings->TakesJobs());
        QCOMPARE(settings->dotsPerInch, dotsPerInch);
        if (hasPaper) {
            // The scheduler's hundredths of a millimetre divided by 100: 21590 becomes 215.9 and
            // 27940 becomes 279.4.
            QCOMPARE(settings->paperMillimetres, QSizeF(215.9, 279.4));
            QCOMPARE(settings->unprintableMillimetres, QMarginsF(4.23, 3.0, 4.23, 5.0));
        } else {
            QVERIFY(settings->paperMillimetres.isEmpty());
        }
        // One request must bring state, paper and resolution together; a further one would
        // lengthen this list.
        QCOMPARE(state_.exchanges, QStringList({"cupsGetDefault2", "Get-Printer-Attributes"}));
        QCOMPARE(state_.connections, 1);
    }
}

void CupsQueueTest::tellsWhetherTheDestinationTakesJobs_data() {
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QByteArray>("accepting");
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<bool>("takes");
    const QByteArray idle = QByteArray::number(IPP_PSTATE_IDLE);
    const QByteArray processing = QByteArray::number(IPP_PSTATE_PROCESSING);
    const QByteArray stopped = QByteArray::number(IPP_PSTATE_STOPPED);
    QTest::newRow("idle") << "Office" << QByteArray("true") << idle << true;
    QTest::newRow("printing another job") << "Office" << QByteArray("true") << processing << true;
    QTest::newRow("an instance of an idle queue") << "Office/draft" << QByteArray("true") << idle << true;
    QTest::newRow("stopped") << "Office" << QByteArray("true") << stopped << false;
    QTest::newRow("refusing jobs") << "Office" << QByteArray("false") << idle << false;
    // A missing state or accepting attribute counts as not taking jobs, so doubt never lets a job
    // through.
    QTest::newRow("no state told") << "Office" << QByteArray("true") << QByteArray() << false;
    QTest::newRow("not telling whether it accepts") << "Office" << QByteArray() << idle << false;
    QTest::newRow("vanished") << "Hall" << QByteArray("true") << idle << false;
    QTest::newRow("an instance of a vanished queue") << "Hall/draft" << QByteArray("true") << idle << false;
}

void CupsQueueTest::tellsWhetherTheDestinationTakesJobs() {
    QFETCH(QString, destination);
    QFETCH(QByteArray, accepting);
    QFETCH(QByteArray, state);
    QFETCH(bool, takes);
    state_.accepting = accepting;
    state_.state = state;
    const CupsLibrary cups = FakeLibrary();
    {
        CupsQueue queue(destination, &cups);
        QCOMPARE(queue.AcceptsJobs(), takes);
        // Asked again on purpose: the two exchanges expected below show that the answer is fetched
        // anew each time and not remembered.
        QCOMPARE(queue.AcceptsJobs(), takes);
        QCOMPARE(state_.exchanges, QStringList({"Get-Printer-Attributes", "Get-Printer-Attributes"}));
        // A busy scheduler may take its time, but not so long that the pupil
        // waits long to hear of it.
        QVERIFY(state_.connectMilliseconds > 0 && state_.connectMilliseconds <= 5000);
        // Both questions went over the same connection.
        QCOMPARE(state_.connections, 1);
    }
}

void CupsQueueTest::handsOverAndFollowsTheJob_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("nextJob");
    QTest::addColumn<int>("jobState");
    QTest::addColumn<QList<QByteArray>>("reasons");
    QTest::addColumn<QByteArray>("queueState");
    QTest::addColumn<bool>("ownerOnly");
    QTest::addColumn<int>("job");
    QTest::addColumn<PrintJobState>("followed");
    using S = PrintJobState;
    const QList<QByteArray> none{"none"};
    const QByteArray idle = QByteArray::number(IPP_PSTATE_IDLE);
    const QByteArray stopped = QByteArray::number(IPP_PSTATE_STOPPED);
    QTest::newRow("printed") << "A4" << 17 << int(IPP_JSTATE_COMPLETED) << none << idle << false << 17 << S::Completed;
    // 1 is the smallest valid job number; only 0 means failure.
    QTest::newRow("the scheduler's first job")
        << "A4" << 1 << int(IPP_JSTATE_COMPLETED) << none << idle << false << 1 << S::Completed;
    QTest::newRow("on Letter, still printing")
        << "Letter" << 5 << int(IPP_JSTATE_PROCESSING) << none << idle << false << 5 << S::Processing;
    QTest::newRow("waiting its turn") << "A4" << 17 << int(IPP_JSTATE_PENDING) << none << idle << false << 17
                                      << S::Pending;
    // The queue stopped (its backend failed): the job waits for someone to start it.
    QTest::newRow("waiting on a stopped queue")
        << "A4" << 17 << int(IPP_JSTATE_PENDING) << QList<QByteArray>{"none"} << stopped << false << 17 << S::Stopped;
    QTest::newRow("printing on a queue that stopped")
        << "A4" << 17 << int(IPP_JSTATE_PROCESSING) << none << stopped << false << 17 << S::Stopped;
    // Held for a reason other than its document still arriving, so it is reported as held.
    QTest::newRow("held") << "A4" << 17 << int(IPP_JSTATE_HELD) << QList<QByteArray>{"job-hold-until-specified"}
                          << idle << false << 17 << S::Held;
    // The same job state as the row above, told apart by its reason alone: the scheduler holds a
    // job while its document arrives and then lets it go by itself, so this is ordinary waiting.
    QTest::newRow("held while its document comes in")
        << "A4" << 17 << int(IPP_JSTATE_HELD) << QList<QByteArray>{"job-incoming"} << idle << false << 17 << S::Pending;
    QTest::newRow("aborted") << "A4" << 17 << int(IPP_JSTATE_ABORTED) << none << idle << false << 17 << S::Aborted;
    // The scheduler answers not-found for a job it accepted earlier, which must be told apart from
    // not answering at all.
    QTest::newRow("gone from a scheduler without history")
        << "A4" << 17 << NotFound << none << idle << false << 17 << S::Gone;
    // Some print servers tell a job's state to the one who sent it only.
    QTest::newRow("a scheduler telling its owner only")
        << "A4" << 17 << int(IPP_JSTATE_COMPLETED) << none << idle << true << 17 << S::Completed;
    // With job number 0 the test ends after Submit, so the expected state in this row is not
    // compared.
    QTest::newRow("refused") << "A4" << 0 << int(IPP_JSTATE_COMPLETED) << none << idle << false << 0 << S::Unknown;
}

void CupsQueueTest::handsOverAndFollowsTheJob() {
    QFETCH(QString, paper);
    QFETCH(int, nextJob);
    QFETCH(int, jobState);
    QFETCH(QList<QByteArray>, reasons);
    QFETCH(QByteArray, queueState);
    QFETCH(bool, ownerOnly);
    QFETCH(int, job);
    QFETCH(PrintJobState, followed);
    state_.nextJob = nextJob;
    state_.jobState = jobState;
    state_.jobReasons = reasons;
    state_.ownerOnly = ownerOnly;
    const CupsLibrary cups = FakeLibrary();
    {
        // As the table prints: the check, the hand-over, then looks at the job.
        CupsQueue queue(QStringLiteral("Office/draft"), &cups);
        // The queue is still idle at this point, whatever the row says, so the rows with a stopped
        // queue get past this check.
        QVERIFY(queue.AcceptsJobs());
        QCOMPARE(queue.Submit(Pdf, QStringLiteral("Results"), paper), job);
        if (job <= 0) return;
        // The destination was "Office/draft"; the job must go to the queue without its instance.
        QCOMPARE(state_.jobQueue, QByteArray("Office"));
        QCOMPARE(state_.document, Pdf);
        QCOMPARE(state_.documentFormat, QByteArray(CUPS_FORMAT_PDF));
        // The paper the page was laid out for, whatever the queue's own default.
        QCOMPARE(state_.jobOptions.value("media"), paper.toLocal8Bit());
        // Set only after the job was handed over, as a queue that stops while the job is waiting
        // would do.
        state_.state = queueState;
        QCOMPARE(queue.JobState(job), followed);
        // A second look must give the same result, as following a job means asking repeatedly.
        QCOMPARE(queue.JobState(job), followed);
        // Looking at the job must not cancel it; only the explicit call below may.
        QVERIFY(state_.cancelled.isEmpty());
        QVERIFY(queue.Cancel(job));
        // Check, hand-over, looks and cancellation all shared one connection.
        QCOMPARE(state_.connections, 1);
    }
}

void CupsQueueTest::aDocumentNotTakenWholeIsCancelled() {
    state_.documentFails = true;
    const CupsLibrary cups = FakeLibrary();
    {
        CupsQueue queue(QStringLiteral("Office"), &cups);
        // 0 although the scheduler did create job 17: the caller learns only that nothing will
        // print.
        QCOMPARE(queue.Submit(Pdf, QStringLiteral("Results"), QStringLiteral("A4")), 0);
        // The job was made before its document failed: it must not print later.
        QCOMPARE(state_.cancelled, QList<int>{17});
    }
}

void CupsQueueTest::withoutASchedulerEveryExchangeFails_data() {
    QTest::addColumn<bool>("library");
    QTest::newRow("no libcups") << false;
    QTest::newRow("scheduler unreachable") << true;
}

void CupsQueueTest::withoutASchedulerEveryExchangeFails() {
    QFETCH(bool, library);
    state_.reachable = false;
    const CupsLibrary cups = FakeLibrary();
    {
        // With a null library no fake function can be reached, so that row tests the queue's own
        // guard; the other row gets as far as a failed connect.
        CupsQueue queue(QStringLiteral("Office"), library ? &cups : nullptr);
        QVERIFY(!queue.FindDefault());
        QVERIFY(!queue.Describe());
        QVERIFY(!queue.AcceptsJobs());
        QCOMPARE(queue.Submit(Pdf, QStringLiteral("Results"), "A4"), 0);
        // Unknown, not Gone: without an answer nothing can be said about the job.
        QCOMPARE(queue.JobState(17), PrintJobState::Unknown);
        QVERIFY(!queue.Cancel(17));
    }
    // Nothing may go to libcups's own connection, which waits far longer.
    QCOMPARE(state_.exchanges, QStringList());
}

void CupsQueueTest::aSilentSchedulerIsGivenUpOn_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("within a few seconds") << false;
    QTest::newRow("at once when told to stop") << true;
}

void CupsQueueTest::aSilentSchedulerIsGivenUpOn() {
    QFETCH(bool, cancelled);
    // The connection itself still succeeds; only the exchanges on it get no answer.
    state_.answers = false;
    const CupsLibrary cups = FakeLibrary();
    // Declared before the queue, which is given its address and so must not outlive it.
    std::atomic<bool> stop{cancelled};
    {
        CupsQueue queue(QString(), &cups, &stop);
        // The exchange waits in slices that ask whether to go on; one that
        // waited for ever would show in the unbounded ones.
        QVERIFY(!queue.FindDefault());
        // When already told to stop, the queue must not even begin the exchange. Otherwise it
        // makes one attempt and does not retry.
        QCOMPARE(state_.exchanges, cancelled ? QStringList() : QStringList{"cupsGetDefault2"});
    }
}

void CupsQueueTest::opensOnlyACompleteLibrary_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("complete");
    // Opens the real library, so this row needs libcups installed on the machine running the test.
    QTest::newRow("libcups") << QByteArray("libcups.so.2") << true;
    QTest::newRow("no such file") << QByteArray("libpellwick-no-such-library.so") << false;
    QTest::newRow("a libcups without httpConnect2") << QByteArray(CUPS_LACKING_ONE) << false;
}

void CupsQueueTest::opensOnlyACompleteLibrary() {
    QFETCH(QByteArray, file);
    QFETCH(bool, complete);
    CupsLibrary cups;
    QCOMPARE(pellwick::OpenCupsLibrary(file.constData(), cups), complete);
    if (complete) {
// Applied to each name in the PELLWICK_CUPS_FUNCTIONS list, so a function added there is checked
// here without a change to this test.
#define PELLWICK_CUPS_FOUND(name) QVERIFY(cups.name != nullptr);
        PELLWICK_CUPS_FUNCTIONS(PELLWICK_CUPS_FOUND)
#undef PELLWICK_CUPS_FOUND
    }
}

// Runs with a core application only, so no display or platform plugin is needed.
QTEST_GUILESS_MAIN(CupsQueueTest)
#include "CupsQueueTest.moc"
