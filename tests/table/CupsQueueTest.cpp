// The exchanges with the CUPS scheduler, against a scheduler played by this
// test through the library's functions: each way it can fail, and that every
// exchange goes over one connection with its bounds, closed at the end.
//
// The stand-in answers as cupsd does where that matters: a destination is
// found by its queue name whatever the instance, a job is found from the
// "/jobs/N" path of its URI, it answers with the attributes asked for (all
// without requested-attributes), and an unauthenticated client is whoever its
// requesting-user-name says ("anonymous" without one).

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QHash>
#include <QTest>

#include "CupsLibrary.h"
#include "CupsQueue.h"

using pellwick::CupsLibrary;
using pellwick::CupsQueue;
using pellwick::PrintJobState;

// Lets QTest::addColumn and QFETCH carry a PrintJobState as a column of the job table.
Q_DECLARE_METATYPE(PrintJobState)

namespace {

// What an http_t pointer really points to here. FakeConnect allocates it and FakeClose deletes it;
// in between, only the fakes may look inside, by casting the pointer back.
struct Connection {
    double requestSeconds = 0;  // 0 until a timeout is set
};

// The real object behind an ipp_t request: string attributes by name, the last value winning when
// a name is added twice. FakeDoRequest deletes it.
struct Request {
    QHash<QByteArray, QByteArray> strings;
};

// The real object behind an ipp_t answer. The state may be read only when hasState is set;
// FakeFindAttribute sees to that.
struct Response {
    bool hasState = false;
    int state = 0;
};

// Negative, so it cannot be mistaken for an IPP job state, all of which are positive.
constexpr int NotFound = -1;  // job state of a job the scheduler no longer has

// The whole world one test row sees. The test fills in the first half before it makes a queue; the
// fakes fill in the second half as they are called, and the test reads it afterwards.
struct Scheduler {
    // How it is set up.
    bool reachable = true;
    QByteArray queue = "Office";  // its one destination
    QByteArray accepting = "true";  // null: the attribute is missing
    QByteArray state = QByteArray::number(IPP_PSTATE_IDLE);
    // Never advanced by a submission: every job handed over in one row gets this same number.
    int nextJob = 17;  // 0: it refuses the job
    int jobState = IPP_JSTATE_COMPLETED;
    bool ownerOnly = false;  // tells a job's state to its owner only

    // What it saw.
    int connections = 0;
    int connectMilliseconds = 0;
    // Connections made and not yet closed. The fakes look a pointer up here before they follow it.
    QList<Connection*> open;
    QStringList exchanges;
    QStringList unbounded;  // exchanges not on an open connection with a request timeout
    QHash<QByteArray, QByteArray> jobOptions;
    QByteArray jobQueue;
    QByteArray jobOwner;
    // The one job the scheduler knows, 0 before any was taken.
    int submitted = 0;
    ipp_status_t lastError = IPP_STATUS_OK;
};

// libcups's functions are plain C functions with no argument for a test's own data, so the fakes
// reach the current row's state through this. It is set only between init() and cleanup(); most
// fakes follow it without a check.
Scheduler* scheduler = nullptr;

const char* const User = "pupil";

// Called first by each fake that talks to the scheduler, so that failed exchanges are recorded
// too. The order of the conditions matters: the pointer is followed only once it is known to be an
// open connection. A timeout of 5 seconds passes; 0, which means none was set, or 5.5 is noted in
// unbounded, and cleanup() then fails the row.
void Exchange(http_t* http, const char* what) {
    scheduler->exchanges << QString::fromLatin1(what);
    auto* connection = reinterpret_cast<Connection*>(http);
    // A null connection is libcups's default one: neither ours nor bounded.
    if (connection == nullptr || !scheduler->open.contains(connection) || connection->requestSeconds <= 0 ||
        connection->requestSeconds > 5) {
        scheduler->unbounded << QString::fromLatin1(what);
    }
}

const char* FakeServer() { return "localhost"; }
int FakePort() { return 631; }
http_encryption_t FakeEncryption() { return HTTP_ENCRYPTION_IF_REQUESTED; }
const char* FakeUser() { return User; }

// Gives null when the scheduler is unreachable, as httpConnect2 does. The time limit is noted even
// then, but only connections that came about are counted.
http_t* FakeConnect(const char*, int, http_addrlist_t*, int, http_encryption_t, int, int msec, int*) {
    scheduler->connectMilliseconds = msec;
    if (!scheduler->reachable) return nullptr;
    ++scheduler->connections;
    auto* connection = new Connection;
    scheduler->open << connection;
    return reinterpret_cast<http_t*>(connection);
}

// Deletes only what it could take off the open list, so null or a connection closed before is
// ignored instead of being freed twice.
void FakeClose(http_t* http) {
    auto* connection = reinterpret_cast<Connection*>(http);
    if (scheduler->open.removeOne(connection)) delete connection;
}

// A timeout for anything but an open connection is dropped, so the exchanges on it still count as
// unbounded.
void FakeSetTimeout(http_t* http, double timeout, http_timeout_cb_t, void*) {
    auto* connection = reinterpret_cast<Connection*>(http);
    if (scheduler->open.contains(connection)) connection->requestSeconds = timeout;
}

// Grows the array by one and returns the new count, which the caller must keep together with the
// moved pointer. The first call starts from a null array and count 0, where realloc allocates
// afresh; with count 1 it makes room for two, fills index 1 and returns 2. Both strings are
// copied, so the caller keeps its own.
int FakeAddOption(const char* name, const char* value, int count, cups_option_t** options) {
    *options = static_cast<cups_option_t*>(std::realloc(*options, sizeof(cups_option_t) * (count + 1)));
    (*options)[count] = cups_option_t{strdup(name), strdup(value)};
    return count + 1;
}

// Undoes FakeAddOption: the strings come from strdup and the array from realloc, hence free and
// not delete. Null with a count of 0 is fine.
void FakeFreeOptions(int count, cups_option_t* options) {
    for (int i = 0; i < count; ++i) {
        std::free(options[i].name);
        std::free(options[i].value);
    }
    std::free(options);
}

// Gives a pointer into the option itself, good only until the options are freed.
const char* FakeGetOption(const char* name, int count, cups_option_t* options) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(options[i].name, name) == 0) return options[i].value;
    }
    return nullptr;
}

// The name must come without its instance: for "Office/draft" the caller has to pass "Office" and
// "draft" apart, since "Office/draft" as a name matches no queue and gives null. Any instance of
// the known queue is found. The result belongs to the caller, who hands it to FakeFreeDests.
cups_dest_t* FakeGetNamedDest(http_t* http, const char* name, const char* instance) {
    Exchange(http, "cupsGetNamedDest");
    if (name == nullptr || scheduler->queue != name) return nullptr;
    // The zeroed memory gives the null options and count of 0 that FakeAddOption needs to start
    // from.
    auto* dest = static_cast<cups_dest_t*>(std::calloc(1, sizeof(cups_dest_t)));
    dest->name = strdup(name);
    dest->instance = instance == nullptr ? nullptr : strdup(instance);
    // Null and empty differ here: a null value leaves the attribute out, an empty one would be
    // added with an empty text.
    if (!scheduler->accepting.isNull()) {
        dest->num_options = FakeAddOption("printer-is-accepting-jobs", scheduler->accepting.constData(),
                                          dest->num_options, &dest->options);
    }
    if (!scheduler->state.isNull()) {
        dest->num_options =
            FakeAddOption("printer-state", scheduler->state.constData(), dest->num_options, &dest->options);
    }
    return dest;
}

// Frees the strings and options of each destination first, then the array that holds them. A
// destination from FakeGetNamedDest is an array of one.
void FakeFreeDests(int count, cups_dest_t* dests) {
    for (int i = 0; i < count; ++i) {
        std::free(dests[i].name);
        std::free(dests[i].instance);
        FakeFreeOptions(dests[i].num_options, dests[i].options);
    }
    std::free(dests);
}

// Takes the job only for the bare queue name, and returns 0 with an error set when it refuses.
// What it notes here is what later requests are measured against: the job number and its owner.
// The file is never opened, so its path need not exist.
int FakePrintFile2(http_t* http, const char* name, const char*, const char*, int count, cups_option_t* options) {
    Exchange(http, "cupsPrintFile2");
    if (scheduler->queue != name || scheduler->nextJob <= 0) {
        scheduler->lastError = IPP_STATUS_ERROR_NOT_POSSIBLE;
        return 0;
    }
    scheduler->jobQueue = name;
    scheduler->jobOwner = User;
    // Copied into byte arrays, because the caller may free its options as soon as this returns.
    for (int i = 0; i < count; ++i) scheduler->jobOptions.insert(options[i].name, options[i].value);
    scheduler->submitted = scheduler->nextJob;
    scheduler->lastError = IPP_STATUS_OK;
    return scheduler->submitted;
}

http_uri_status_t FakeAssembleURIf(http_uri_coding_t, char* uri, int length, const char* scheme, const char*,
                                   const char* host, int port, const char* format, ...) {
    const int prefix = std::snprintf(uri, length, "%s://%s:%d", scheme, host, port);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(uri + prefix, length - prefix, format, arguments);
    va_end(arguments);
    return HTTP_URI_STATUS_OK;
}

ipp_t* FakeNewRequest(ipp_op_t) { return reinterpret_cast<ipp_t*>(new Request); }

// Only name and value are kept; group, type and language are ignored. It returns null instead of
// an attribute, so the result is of no use to the caller.
ipp_attribute_t* FakeAddString(ipp_t* ipp, ipp_tag_t, ipp_tag_t, const char* name, const char*, const char* value) {
    reinterpret_cast<Request*>(ipp)->strings.insert(name, value);
    return nullptr;
}

// Answers a question about a job. The branches go from a URI without a job, through a job that is
// unknown or gone, to one the asker may not see, and only the last gives a state. The outcome is
// left in lastError, as each refusal still returns a response.
ipp_t* FakeDoRequest(http_t* http, ipp_t* ipp, const char*) {
    Exchange(http, "cupsDoRequest");
    auto* request = reinterpret_cast<Request*>(ipp);
    const QByteArray uri = request->strings.value("job-uri");
    const QByteArray user = request->strings.value("requesting-user-name", "anonymous");
    const QByteArray asked = request->strings.value("requested-attributes", "all");
    // Sending a request uses it up, as with cupsDoRequest, so the caller must not delete it. The
    // values above are copies and outlive it.
    delete request;
    auto* response = new Response;
    const qsizetype jobs = uri.indexOf("/jobs/");
    const int job = jobs < 0 ? 0 : uri.mid(jobs + 6).toInt();
    // Has to come first: submitted is also 0 until a job is taken, so a URI without a job would
    // otherwise match it.
    if (job == 0) {
        scheduler->lastError = IPP_STATUS_ERROR_BAD_REQUEST;
    } else if (job != scheduler->submitted || scheduler->jobState == NotFound) {
        scheduler->lastError = IPP_STATUS_ERROR_NOT_FOUND;
    } else if (scheduler->ownerOnly && user != scheduler->jobOwner) {
        scheduler->lastError = IPP_STATUS_ERROR_FORBIDDEN;
    } else {
        scheduler->lastError = IPP_STATUS_OK;
        // Only what was asked for, everything when nothing was.
        response->hasState = asked == "all" || asked == "job-state";
        response->state = scheduler->jobState;
    }
    // Never null, even after an error; the caller has to pass it to FakeDelete each time.
    return reinterpret_cast<ipp_t*>(response);
}

ipp_status_t FakeLastError() { return scheduler->lastError; }

// Null unless the state was asked for, granted and looked up as an enum. The pointer leads into
// the response, so it must not be used after FakeDelete.
ipp_attribute_t* FakeFindAttribute(ipp_t* ipp, const char* name, ipp_tag_t type) {
    auto* response = reinterpret_cast<Response*>(ipp);
    if (!response->hasState || std::strcmp(name, "job-state") != 0 || type != IPP_TAG_ENUM) return nullptr;
    return reinterpret_cast<ipp_attribute_t*>(&response->state);
}

// The attribute has one value; libcups gives 0 for any other.
int FakeGetInteger(ipp_attribute_t* attribute, int element) {
    return element == 0 ? *reinterpret_cast<int*>(attribute) : 0;
}

void FakeDelete(ipp_t* ipp) { delete reinterpret_cast<Response*>(ipp); }

// The function table CupsQueue works through in place of a loaded library. The queue is given its
// address, so the table has to outlive the queue.
CupsLibrary FakeLibrary() {
    CupsLibrary cups;
    cups.cupsAddOption = FakeAddOption;
    cups.cupsDoRequest = FakeDoRequest;
    cups.cupsEncryption = FakeEncryption;
    cups.cupsFreeDests = FakeFreeDests;
    cups.cupsFreeOptions = FakeFreeOptions;
    cups.cupsGetNamedDest = FakeGetNamedDest;
    cups.cupsGetOption = FakeGetOption;
    cups.cupsLastError = FakeLastError;
    cups.cupsPrintFile2 = FakePrintFile2;
    cups.cupsServer = FakeServer;
    cups.cupsUser = FakeUser;
    cups.httpAssembleURIf = FakeAssembleURIf;
    cups.httpClose = FakeClose;
    cups.httpConnect2 = FakeConnect;
    cups.httpSetTimeout = FakeSetTimeout;
    cups.ippAddString = FakeAddString;
    cups.ippDelete = FakeDelete;
    cups.ippFindAttribute = FakeFindAttribute;
    cups.ippGetInteger = FakeGetInteger;
    cups.ippNewRequest = FakeNewRequest;
    cups.ippPort = FakePort;
    return cups;
}

}  // namespace

class CupsQueueTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row, so no settings or records carry over from the row before.
    void init() {
        state_ = Scheduler{};
        scheduler = &state_;
    }
    // Runs after the test function has returned, when the queue made in its inner block is already
    // destroyed; a connection still open here was not closed by it.
    void cleanup() {
        // Whatever the outcome, the queue has closed what it opened.
        QVERIFY(state_.open.isEmpty());
        QVERIFY2(state_.unbounded.isEmpty(), qPrintable(state_.unbounded.join(QLatin1Char(' '))));
        qDeleteAll(state_.open);
        scheduler = nullptr;
    }

    void tellsWhetherTheDestinationTakesJobs_data();
    void tellsWhetherTheDestinationTakesJobs();
    void handsOverAndFollowsTheJob_data();
    void handsOverAndFollowsTheJob();
    void withoutASchedulerEveryExchangeFails_data();
    void withoutASchedulerEveryExchangeFails();
    void opensOnlyACompleteLibrary_data();
    void opensOnlyACompleteLibrary();

private:
    Scheduler state_;
};

// In each refusing row one thing differs from the idle one, so the row shows that this alone is
// enough for a no.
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
    // The null state makes the fake leave out printer-state altogether.
    QTest::newRow("no state told") << "Office" << QByteArray("true") << QByteArray() << false;
    QTest::newRow("vanished") << "Hall" << QByteArray("true") << idle << false;
    QTest::newRow("an instance of a vanished queue") << "Hall/draft" << QByteArray("true") << idle << false;
}

// Both calls must give the same answer, and each must ask the scheduler anew, since a queue can
// stop between two looks, while sharing one connection.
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
        QCOMPARE(queue.AcceptsJobs(), takes);
        QCOMPARE(state_.exchanges, QStringList({"cupsGetNamedDest", "cupsGetNamedDest"}));
        // A busy scheduler may take its time, but not so long that the window
        // seems frozen.
        QVERIFY(state_.connectMilliseconds > 0 && state_.connectMilliseconds <= 5000);
        QCOMPARE(state_.connections, 1);
    }
}

// job is what Submit() must return, followed what JobState() must then tell.
void CupsQueueTest::handsOverAndFollowsTheJob_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("nextJob");
    QTest::addColumn<int>("jobState");
    QTest::addColumn<bool>("ownerOnly");
    QTest::addColumn<int>("job");
    QTest::addColumn<PrintJobState>("followed");
    using S = PrintJobState;
    QTest::newRow("printed") << "A4" << 17 << int(IPP_JSTATE_COMPLETED) << false << 17 << S::Completed;
    // The lowest number a job can have, next to the 0 that means refused.
    QTest::newRow("the scheduler's first job") << "A4" << 1 << int(IPP_JSTATE_COMPLETED) << false << 1 << S::Completed;
    QTest::newRow("on Letter, still printing")
        << "Letter" << 5 << int(IPP_JSTATE_PROCESSING) << false << 5 << S::Processing;
    QTest::newRow("aborted") << "A4" << 17 << int(IPP_JSTATE_ABORTED) << false << 17 << S::Aborted;
    // The job is taken as 17 and then answered with not found, which must read as Gone and not as
    // Unknown.
    QTest::newRow("gone from a scheduler without history") << "A4" << 17 << NotFound << false << 17 << S::Gone;
    // Some print servers tell a job's state to the one who sent it only.
    QTest::newRow("a scheduler telling its owner only")
        << "A4" << 17 << int(IPP_JSTATE_COMPLETED) << true << 17 << S::Completed;
    // The test ends after Submit() here, so the last column is not compared.
    QTest::newRow("refused") << "A4" << 0 << int(IPP_JSTATE_COMPLETED) << false << 0 << S::Unknown;
}

void CupsQueueTest::handsOverAndFollowsTheJob() {
    QFETCH(QString, paper);
    QFETCH(int, nextJob);
    QFETCH(int, jobState);
    QFETCH(bool, ownerOnly);
    QFETCH(int, job);
    QFETCH(PrintJobState, followed);
    state_.nextJob = nextJob;
    state_.jobState = jobState;
    state_.ownerOnly = ownerOnly;
    const CupsLibrary cups = FakeLibrary();
    {
        // As the table prints: the check, the hand-over, then looks at the job.
        CupsQueue queue(QStringLiteral("Office/draft"), &cups);
        QVERIFY(queue.AcceptsJobs());
        QCOMPARE(queue.Submit(QStringLiteral("/tmp/pellwick-test.pdf"), QStringLiteral("Results"), paper), job);
        // Leaving early still destroys the queue, so cleanup() checks its connection in this row
        // as well.
        if (job <= 0) return;
        // The instance is no part of the queue's name: "Office/draft" prints on "Office".
        QCOMPARE(state_.jobQueue, QByteArray("Office"));
        // The paper the page was laid out for, whatever the queue's own default.
        QCOMPARE(state_.jobOptions.value("media"), paper.toLocal8Bit());
        QCOMPARE(queue.JobState(job), followed);
        // A second look, which must work on the same connection and not use up the answer.
        QCOMPARE(queue.JobState(job), followed);
        QCOMPARE(state_.connections, 1);
    }
}

void CupsQueueTest::withoutASchedulerEveryExchangeFails_data() {
    QTest::addColumn<bool>("library");
    QTest::newRow("no libcups") << false;
    QTest::newRow("scheduler unreachable") << true;
}

// Without a library there is no function to call; with one, connecting fails. Either way the three
// calls must give their failure values and send nothing, even for a job number that looks valid.
void CupsQueueTest::withoutASchedulerEveryExchangeFails() {
    QFETCH(bool, library);
    state_.reachable = false;
    const CupsLibrary cups = FakeLibrary();
    {
        CupsQueue queue(QStringLiteral("Office"), library ? &cups : nullptr);
        QVERIFY(!queue.AcceptsJobs());
        QCOMPARE(queue.Submit(QStringLiteral("/tmp/pellwick-test.pdf"), QStringLiteral("Results"), "A4"), 0);
        QCOMPARE(queue.JobState(17), PrintJobState::Unknown);
    }
    // Nothing may go to libcups's own connection, which waits far longer.
    QCOMPARE(state_.exchanges, QStringList());
}

void CupsQueueTest::opensOnlyACompleteLibrary_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("complete");
    // Needs the real library on the machine that runs the test.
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
// Expands to one check for each name in the library's own list, so a function added to that list
// is checked here without a change.
#define PELLWICK_CUPS_FOUND(name) QVERIFY(cups.name != nullptr);
        PELLWICK_CUPS_FUNCTIONS(PELLWICK_CUPS_FOUND)
#undef PELLWICK_CUPS_FOUND
    }
}

// Needs no display: only a core application is made.
QTEST_GUILESS_MAIN(CupsQueueTest)
#include "CupsQueueTest.moc"
