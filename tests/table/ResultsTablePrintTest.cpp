// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the table on a real CUPS scheduler and reads the printed page back.
//
// The scheduler is a private one that private-cups.sh starts with its own
// configuration, spool and socket under a temporary directory; CUPS_SERVER
// points this process at it, so the machine's own printers are never used. Its
// default queue "TablePdf" writes each page as a PDF file; other queues are
// added to try the ways printing fails. Where that scheduler cannot run (not
// root, say) the test is skipped, except under CI=true, where it must run.

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "BoardState.h"
#include "PrintJob.h"
#include "ResultsTable.h"
#include "TablePrinter.h"
#include "TableTestSupport.h"
#include "Twips.h"

using pellwick::ResultsTable;
using pellwick::TableArray;
using namespace std::chrono_literals;

namespace {

const QString Script = QStringLiteral(PRIVATE_CUPS_SCRIPT);

bool UnderCi() { return qgetenv("CI") == "true"; }

// Runs a program to its end; gives its standard output, or a null string when
// it failed (its exit code in *code).
QString Run(const QString& program, const QStringList& arguments, int* code = nullptr, QString* errors = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000)) {
        if (code != nullptr) *code = -1;
        if (errors != nullptr) *errors = process.errorString();
        process.kill();
        process.waitForFinished();
        return QString();
    }
    if (code != nullptr) *code = process.exitCode();
    if (errors != nullptr) *errors = QString::fromLocal8Bit(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool Near(QRgb pixel, const QColor& colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

bool IsPaper(QRgb pixel) { return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250; }
bool IsInk(QRgb pixel) { return qGray(pixel) < 120; }

// Share of the pixels in `rect` of `page` for which `test` holds.
template <typename Test>
double Share(const QImage& page, const QRect& rect, Test test) {
    int hits = 0;
    int all = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++all;
            if (page.valid(x, y) && test(page.pixel(x, y))) ++hits;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(hits) / all;
}

// The page images are made at this resolution.
constexpr double PageDpi = 96.0;
double Millimetres(double pixels) { return pixels * 25.4 / PageDpi; }

QStringList PdfFiles(const QDir& out) { return out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }

int FailureBoxes(const ResultsTable& table) {
    int count = 0;
    for (const QMessageBox* box : table.findChildren<QMessageBox*>(QStringLiteral("PrintFailure"))) {
        if (box->isVisible()) ++count;
    }
    return count;
}

// Clicks "Print table ...", answers OK, and waits until the job the table
// follows, if any, has ended and a little longer, so that a second report
// would have come. Gives the failure boxes open as the answer returned.
int PrintLikeThePupil(ResultsTable& table) {
    table.PrintTable_Click();
    QMessageBox* question = tabletest::OpenBox(&table, "PrintConfirmation");
    if (question == nullptr) {
        qWarning("no confirmation box");
        return -1;
    }
    QElapsedTimer clock;
    clock.start();
    question->button(QMessageBox::Ok)->click();
    // Known at once, a failure is told while the two buttons are still hidden;
    // otherwise they come back once the page is drawn.
    const auto* ok = table.findChild<QPushButton*>(QStringLiteral("Ok"));
    QDeadlineTimer told(std::chrono::seconds(60));
    while (FailureBoxes(table) == 0 && !ok->isVisible() && !told.hasExpired()) QTest::qWait(5);
    const int atOnce = ok->isVisible() ? 0 : FailureBoxes(table);
    const qint64 handedOver = clock.elapsed();
    QDeadlineTimer deadline(std::chrono::seconds(150));
    while (table.findChild<pellwick::PrintJob*>() != nullptr && !deadline.hasExpired()) QTest::qWait(50);
    qInfo("the page was drawn or the failure told after %lld ms, the print ended after %lld ms; %d failure box(es) at once, %d now",
          static_cast<long long>(handedOver), static_cast<long long>(clock.elapsed()), atOnce, FailureBoxes(table));
    QTest::qWait(1500);
    return atOnce;
}

// Posts a key press to the window every 20 ms and notes when each is answered:
// a window that stops handling events leaves a gap between two answers.
class KeyProbe : public QObject {
public:
    explicit KeyProbe(QWidget& window) : window_(window) {
        window_.installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QCoreApplication::postEvent(&window_, new QKeyEvent(QEvent::KeyPress, Qt::Key_F24, Qt::NoModifier));
        });
        clock_.start();
        last_ = 0;
        timer_.start(20);
    }
    ~KeyProbe() override { window_.removeEventFilter(this); }
    int Answered() const { return answered_; }
    // The longest the window went without answering, up to now.
    qint64 LargestGap() const { return std::max(largest_, clock_.elapsed() - last_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F24) {
            return false;
        }
        const qint64 now = clock_.elapsed();
        largest_ = std::max(largest_, now - last_);
        last_ = now;
        ++answered_;
        return true;
    }

private:
    QWidget& window_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 largest_ = 0;
    int answered_ = 0;
};

QString Shell(const QString& command, int* code = nullptr, QString* errors = nullptr) {
    return Run(QStringLiteral("sh"), {QStringLiteral("-c"), command}, code, errors);
}

}  // namespace

class ResultsTablePrintTest : public QObject {
    Q_OBJECT

public:
    ~ResultsTablePrintTest() override { StopScheduler(); }

private slots:
    void initTestCase();
    void cleanupTestCase() { StopScheduler(); }
    void init();
    void cleanup();

    void everyFailureIsToldOnce_data();
    void everyFailureIsToldOnce();
    void printsOneCentredPageOfText();
    void neverHoldsUpTheWindowNorPrintsAfterTheBox_data();
    void neverHoldsUpTheWindowNorPrintsAfterTheBox();
    void closingWhileTheSchedulerIsFrozen();
    void theSamePageWhateverTheWindowSize();

private:
    void StopScheduler() {
        if (!started_) return;
        started_ = false;
        Run(QStringLiteral("bash"), {Script, QStringLiteral("stop"), root_.path()});
    }
    void Cups(const QStringList& arguments) {
        int code = -1;
        QString errors;
        Run(QStringLiteral("bash"), QStringList{Script} + arguments, &code, &errors);
        QVERIFY2(code == 0, qPrintable(arguments.join(QLatin1Char(' ')) + ": " + errors));
    }
    QDir Out() const { return QDir(root_.filePath(QStringLiteral("out"))); }
    // Prints `table` on the good queue and gives the printed file.
    QString PrintOnTheGoodQueue(ResultsTable& table);
    // The printed file as an image of the page.
    QImage PageImage(const QString& pdf, const QString& name);

    QTemporaryDir root_;
    bool started_ = false;
    QString unavailable_;
};

void ResultsTablePrintTest::initTestCase() {
    QVERIFY(root_.isValid());
    int code = 0;
    QString errors;
    const QString socket = Run(QStringLiteral("bash"), {Script, QStringLiteral("start"), root_.path()}, &code, &errors)
                               .trimmed();
    if (code == 77) {
        unavailable_ = errors.trimmed();
        return;
    }
    started_ = true;
    QVERIFY2(!socket.isEmpty(), qPrintable(QStringLiteral("private CUPS did not start (%1): %2").arg(code).arg(errors)));
    // Before anything in this process asks for a printer.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void ResultsTablePrintTest::init() {
    if (!unavailable_.isEmpty()) {
        if (UnderCi()) QFAIL(qPrintable("CI must print on a private CUPS queue: " + unavailable_));
        QSKIP(qPrintable(unavailable_));
    }
}

void ResultsTablePrintTest::cleanup() {
    if (!started_) return;
    // A scheduler a failed test left frozen would answer nothing more.
    Cups({QStringLiteral("thaw"), root_.path()});
    Cups({QStringLiteral("reset"), root_.path()});
}

QString ResultsTablePrintTest::PrintOnTheGoodQueue(ResultsTable& table) {
    const QStringList before = PdfFiles(Out());
    if (PrintLikeThePupil(table) != 0 || FailureBoxes(table) != 0) {
        qWarning("the print was reported as failed");
        return QString();
    }
    QDeadlineTimer deadline(std::chrono::seconds(120));
    while (!deadline.hasExpired()) {
        QStringList added = PdfFiles(Out());
        for (const QString& old : before) added.removeAll(old);
        const QString jobs = Run(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        if (added.size() == 1 && jobs.trimmed().isEmpty()) return Out().filePath(added.first());
        QThread::msleep(200);
    }
    qWarning("no printed file from cups-pdf; its log is under %s", qPrintable(root_.path()));
    return QString();
}

QImage ResultsTablePrintTest::PageImage(const QString& pdf, const QString& name) {
    const QString base = root_.filePath(name);
    int code = -1;
    QString errors;
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(PageDpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
         base},
        &code, &errors);
    if (code != 0) qWarning("pdftoppm: %s", qPrintable(errors));
    QImage page(base + QStringLiteral(".png"));
    if (const QByteArray keep = qgetenv("TABLE_PRINT_KEEP_DIR"); !keep.isEmpty() && !page.isNull()) {
        const QDir kept(QString::fromLocal8Bit(keep));
        page.save(kept.filePath(name + QStringLiteral(".png")));
        QFile::remove(kept.filePath(name + QStringLiteral(".pdf")));
        QFile::copy(pdf, kept.filePath(name + QStringLiteral(".pdf")));
    }
    return page;
}

void ResultsTablePrintTest::everyFailureIsToldOnce_data() {
    QTest::addColumn<QList<QStringList>>("setup");  // private-cups.sh commands, after DIR
    QTest::addColumn<QStringList>("commands");      // CUPS commands to run after them
    QTest::addColumn<bool>("atOnce");  // known before the page is handed over
    QTest::addColumn<int>("boxes");
    QTest::newRow("good queue: no box") << QList<QStringList>{} << QStringList{} << false << 0;
    QTest::newRow("no printer") << QList<QStringList>{} << QStringList{QStringLiteral("lpadmin -x TablePdf")} << true << 1;
    QTest::newRow("no default")
        << QList<QStringList>{{QStringLiteral("Other"), QStringLiteral("cups-pdf:/")}}
        // Removing the default queue leaves the scheduler with none.
        << QStringList{QStringLiteral("lpadmin -x TablePdf")} << true << 1;
    QTest::newRow("stopped queue") << QList<QStringList>{} << QStringList{QStringLiteral("cupsdisable TablePdf")} << true << 1;
    QTest::newRow("queue rejects jobs") << QList<QStringList>{}
                                        << QStringList{QStringLiteral("cupsreject TablePdf")} << true << 1;
    QTest::newRow("scheduler refuses the job")
        << QList<QStringList>{{QStringLiteral("Refusing"), QStringLiteral("cups-pdf:/"), QStringLiteral("-o"),
                               QStringLiteral("printer-op-policy=refuse-jobs")}}
        << QStringList{QStringLiteral("lpadmin -d Refusing")} << true << 1;
    QTest::newRow("backend fails, job aborted")
        << QList<QStringList>{{QStringLiteral("Broken"), QStringLiteral("serial:/dev/pellwick-no-such-port"),
                               QStringLiteral("-o"), QStringLiteral("printer-error-policy=abort-job")}}
        << QStringList{QStringLiteral("lpadmin -d Broken")} << false << 1;
    QTest::newRow("device in a missing folder, job stopped")
        << QList<QStringList>{{QStringLiteral("Missing"), QStringLiteral("file:/nonexistent-pellwick/table.prn")}}
        << QStringList{QStringLiteral("lpadmin -d Missing")} << false << 1;
}

void ResultsTablePrintTest::everyFailureIsToldOnce() {
    QFETCH(QList<QStringList>, setup);
    QFETCH(QStringList, commands);
    QFETCH(bool, atOnce);
    QFETCH(int, boxes);
    for (const QStringList& queue : setup) {
        Cups(QStringList{QStringLiteral("queue"), root_.path()} + queue);
        if (QTest::currentTestFailed()) return;
    }
    for (const QString& command : commands) {
        int code = -1;
        QString errors;
        Run(QStringLiteral("sh"), {QStringLiteral("-c"), command}, &code, &errors);
        QVERIFY2(code == 0, qPrintable(command + ": " + errors));
    }
    const int printedBefore = static_cast<int>(PdfFiles(Out()).size());

    pellwick::BoardState state;
    tabletest::FillWithThreeRuns(state);
    ResultsTable table(state.Log);
    // Followed for as long as it takes: only the job's own end may tell a
    // failure here, never the time allowed for it.
    table.SetPagePrinterFactory([] {
        return std::make_unique<pellwick::TablePrinter>(pellwick::PrintJobWatcher::Timing{250ms, 24h});
    });
    table.ShowResultsTable();
    const QRect placed = table.geometry();
    QCOMPARE(PrintLikeThePupil(table), atOnce ? boxes : 0);
    QVERIFY2(table.findChild<pellwick::PrintJob*>() == nullptr, "the job never ended");

    QCOMPARE(FailureBoxes(table), boxes);
    QCOMPARE(tabletest::OpenBoxCount(), boxes);
    if (boxes > 0) {
        QMessageBox* failure = tabletest::OpenBox(&table, "PrintFailure");
        QCOMPARE(failure->text(), QStringLiteral("The form can't be printed."));
        // Nothing came out of the good queue either.
        QCOMPARE(static_cast<int>(PdfFiles(Out()).size()), printedBefore);
        failure->button(QMessageBox::Ok)->click();
        QCOMPARE(tabletest::OpenBoxCount(), 0);
    }
    QVERIFY(table.isVisible());
    QCOMPARE(table.geometry(), placed);
    QVERIFY(table.findChild<QPushButton*>(QStringLiteral("Ok"))->isVisible());
    QVERIFY(table.findChild<QPushButton*>(QStringLiteral("PrintTable"))->isVisible());
}

void ResultsTablePrintTest::neverHoldsUpTheWindowNorPrintsAfterTheBox_data() {
    QTest::addColumn<QList<QStringList>>("setup");  // private-cups.sh commands, after DIR
    QTest::addColumn<QStringList>("commands");      // CUPS commands to run after them
    // The scheduler stopped: 0 never, 1 once the window is open, 2 once it holds the page.
    QTest::addColumn<int>("freeze");
    QTest::addColumn<int>("boundSeconds");          // how long the table follows the job
    QTest::addColumn<int>("boxes");
    // What would let a job the program kept print after all, then the queue a
    // marker job goes to, to show that nothing else comes out before it.
    QTest::addColumn<QStringList>("afterwards");
    QTest::addColumn<QString>("markerQueue");
    QTest::addColumn<QSizeF>("paper");  // of the page cups-pdf printed, in points; empty: none
    QTest::addColumn<bool>("slowly");   // the slow printer printed it

    const QString sh = QStringLiteral("bash ") + Script + QLatin1Char(' ');
    const QString dir = root_.path();
    QTest::newRow("frozen scheduler: the box within seconds")
        << QList<QStringList>{} << QStringList{} << 1 << 120 << 1 << QStringList{} << QStringLiteral("TablePdf")
        << QSizeF() << false;
    // Its cancel cannot reach the scheduler before the box: it is tried again
    // until the scheduler answers.
    QTest::newRow("scheduler frozen in the middle of a job")
        << QList<QStringList>{{QStringLiteral("Dead"), QStringLiteral("ipp://127.0.0.1:1/")}}
        << QStringList{QStringLiteral("lpadmin -d Dead")} << 2 << 120 << 1
        << QStringList{QStringLiteral("lpadmin -p Dead -v cups-pdf:/ && cupsenable Dead")} << QStringLiteral("Dead")
        << QSizeF() << false;
    QTest::newRow("held job: cancelled at once")
        << QList<QStringList>{{QStringLiteral("Held"), QStringLiteral("cups-pdf:/"), QStringLiteral("-o"),
                               QStringLiteral("job-hold-until-default=indefinite")}}
        << QStringList{QStringLiteral("lpadmin -d Held")} << 0 << 120 << 1
        << QStringList{QStringLiteral("for job in $(lpstat -o | cut -d' ' -f1); do lp -i \"$job\" -H resume; done")}
        << QStringLiteral("Held") << QSizeF() << false;
    // The ipp backend retries such a device for days; only the bound ends it.
    QTest::newRow("unreachable device: cancelled at the bound")
        << QList<QStringList>{{QStringLiteral("Dead"), QStringLiteral("ipp://127.0.0.1:1/")}}
        << QStringList{QStringLiteral("lpadmin -d Dead")} << 0 << 6 << 1
        << QStringList{QStringLiteral("lpadmin -p Dead -v cups-pdf:/ && cupsenable Dead")} << QStringLiteral("Dead")
        << QSizeF() << false;
    QTest::newRow("Letter by default: a Letter page")
        << QList<QStringList>{{QStringLiteral("Letter"), QStringLiteral("cups-pdf:/"), QStringLiteral("-o"),
                               QStringLiteral("PageSize=Letter")}}
        << QStringList{QStringLiteral("lpadmin -d Letter")} << 0 << 120 << 0 << QStringList{} << QString()
        << QSizeF(612, 792) << false;
    QTest::newRow("slow printer: printed, no box")
        << QList<QStringList>{{QStringLiteral("Slow"), QStringLiteral("pellwick-slow:") + Out().path()}}
        << QStringList{QStringLiteral("lpadmin -d Slow")} << 0 << 120 << 0 << QStringList{} << QString()
        << QSizeF() << true;
}

void ResultsTablePrintTest::neverHoldsUpTheWindowNorPrintsAfterTheBox() {
    QFETCH(QList<QStringList>, setup);
    QFETCH(QStringList, commands);
    QFETCH(int, freeze);
    QFETCH(int, boundSeconds);
    QFETCH(int, boxes);
    QFETCH(QStringList, afterwards);
    QFETCH(QString, markerQueue);
    QFETCH(QSizeF, paper);
    QFETCH(bool, slowly);
    for (const QStringList& queue : setup) {
        Cups(QStringList{QStringLiteral("queue"), root_.path()} + queue);
        if (QTest::currentTestFailed()) return;
    }
    for (const QString& command : commands) {
        int code = -1;
        QString errors;
        Shell(command, &code, &errors);
        QVERIFY2(code == 0, qPrintable(command + ": " + errors));
    }
    const QStringList printedBefore = PdfFiles(Out());
    const auto slowFiles = [this] { return Out().entryList({QStringLiteral("slow-*.prn")}, QDir::Files).size(); };
    const qsizetype slowBefore = slowFiles();

    pellwick::BoardState state;
    tabletest::FillWithThreeRuns(state);
    ResultsTable table(state.Log);
    table.SetPagePrinterFactory([boundSeconds] {
        return std::make_unique<pellwick::TablePrinter>(
            pellwick::PrintJobWatcher::Timing{250ms, std::chrono::seconds(boundSeconds)});
    });
    table.ShowResultsTable();
    if (freeze == 1) Cups({QStringLiteral("freeze"), root_.path()});

    KeyProbe probe(table);
    table.PrintTable_Click();
    QMessageBox* question = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(question != nullptr);
    QElapsedTimer clock;
    clock.start();
    question->button(QMessageBox::Ok)->click();
    qint64 toldAfter = -1;
    int answeredBeforeTheBox = -1;
    if (freeze == 2) {
        // The buttons are back once the scheduler holds the page.
        const auto* ok = table.findChild<QPushButton*>(QStringLiteral("Ok"));
        QTRY_VERIFY_WITH_TIMEOUT(ok->isVisible(), 30000);
        Cups({QStringLiteral("freeze"), root_.path()});
    }
    // Bounded well past the two minutes a job may be followed.
    QDeadlineTimer deadline(std::chrono::seconds(boundSeconds + 60));
    for (;;) {
        if (toldAfter < 0 && FailureBoxes(table) > 0) {
            toldAfter = clock.elapsed();
            answeredBeforeTheBox = probe.Answered();
        }
        const bool over = table.findChild<pellwick::PrintJob*>() == nullptr && (boxes == 0 || toldAfter >= 0);
        if (over || deadline.hasExpired()) break;
        QTest::qWait(10);
    }
    const qint64 ended = clock.elapsed();
    QVERIFY2(table.findChild<pellwick::PrintJob*>() == nullptr, "the job never ended");
    // A second report would have come by now.
    QTest::qWait(1500);
    const qint64 largestGap = probe.LargestGap();
    const int answered = probe.Answered();
    QCOMPARE(FailureBoxes(table), boxes);
    QCOMPARE(tabletest::OpenBoxCount(), boxes);

    // Every job of the program's leaves the queue, printed or cancelled.
    if (freeze != 0) Cups({QStringLiteral("thaw"), root_.path()});
    QString queued;
    for (QDeadlineTimer gone(std::chrono::seconds(30)); !gone.hasExpired(); QTest::qWait(200)) {
        queued = Run(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        if (queued.trimmed().isEmpty()) break;
    }
    const QString history = Run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-l"), QStringLiteral("-o")});
    qInfo("box after %lld ms, print over after %lld ms; key probe: %d answered (%d before the box), largest gap %lld ms; "
          "queue afterwards: [%s]; jobs: [%s]",
          static_cast<long long>(toldAfter), static_cast<long long>(ended), answered, answeredBeforeTheBox,
          static_cast<long long>(largestGap), qPrintable(queued.trimmed()), qPrintable(history.simplified()));
    QVERIFY2(queued.trimmed().isEmpty(), qPrintable(queued));
    if (freeze != 0) {
        // The window went on answering while it waited for the scheduler.
        QVERIFY2(answeredBeforeTheBox >= 10, qPrintable(QString::number(answeredBeforeTheBox)));
    }

    if (boxes > 0) {
        QMessageBox* failure = tabletest::OpenBox(&table, "PrintFailure");
        QCOMPARE(failure->text(), QStringLiteral("The form can't be printed."));
        failure->button(QMessageBox::Ok)->click();
        QVERIFY(table.findChild<QPushButton*>(QStringLiteral("Ok"))->isVisible());
        QVERIFY(table.findChild<QPushButton*>(QStringLiteral("PrintTable"))->isVisible());
        // Whatever would let a kept job go on, then a marker job after it: the
        // marker is all that comes out.
        for (const QString& command : afterwards) {
            int code = -1;
            QString errors;
            Shell(command, &code, &errors);
            QVERIFY2(code == 0, qPrintable(command + ": " + errors));
        }
        const QString marker = root_.filePath(QStringLiteral("marker.txt"));
        {
            QFile file(marker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("marker\n");
        }
        Run(QStringLiteral("lp"), {QStringLiteral("-d"), markerQueue, QStringLiteral("-H"), QStringLiteral("immediate"),
                                   QStringLiteral("-t"), QStringLiteral("pellwick-marker"), marker});
        QDeadlineTimer markerDeadline(std::chrono::seconds(120));
        QStringList added;
        while (!markerDeadline.hasExpired()) {
            added = PdfFiles(Out());
            for (const QString& old : printedBefore) added.removeAll(old);
            if (!added.isEmpty() && Run(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty()) break;
            QThread::msleep(200);
        }
        QCOMPARE(added.size(), 1);
        // cups-pdf names the file after the job's title.
        QVERIFY2(added.first().contains(QStringLiteral("marker")), qPrintable(added.first()));
        return;
    }

    QStringList added = PdfFiles(Out());
    for (const QString& old : printedBefore) added.removeAll(old);
    if (slowly) {
        QCOMPARE(slowFiles(), slowBefore + 1);
        QCOMPARE(added.size(), 0);
    }
    if (paper.isEmpty()) return;
    // cups-pdf writes the file once the job is over.
    QDeadlineTimer written(std::chrono::seconds(60));
    while (added.isEmpty() && !written.hasExpired()) {
        QThread::msleep(200);
        added = PdfFiles(Out());
        for (const QString& old : printedBefore) added.removeAll(old);
    }
    QCOMPARE(added.size(), 1);
    const QString pdf = Out().filePath(added.first());
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+%1(\\.\\d+)? x %2(\\.\\d+)? pts")
                                                  .arg(paper.width())
                                                  .arg(paper.height()))),
             qPrintable(info));
    const QImage page = PageImage(pdf, QStringLiteral("letter"));
    QVERIFY(!page.isNull());
    QRect image;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!IsPaper(page.pixel(x, y))) image |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(image.isValid(), "the printed page is blank");
    const double leftGap = Millimetres(image.left());
    const double rightGap = Millimetres(page.width() - 1 - image.right());
    const double topGap = Millimetres(image.top());
    const double bottomGap = Millimetres(page.height() - 1 - image.bottom());
    const QString gaps = QStringLiteral("left %1, right %2, top %3, bottom %4 mm")
                             .arg(leftGap, 0, 'f', 1)
                             .arg(rightGap, 0, 'f', 1)
                             .arg(topGap, 0, 'f', 1)
                             .arg(bottomGap, 0, 'f', 1);
    qInfo("%s", qPrintable(gaps));
    // Centred, and as large as the paper allows: across its width between the margins.
    QVERIFY2(std::abs(leftGap - rightGap) <= 1.0 && std::abs(topGap - bottomGap) <= 1.0, qPrintable(gaps));
    QVERIFY2(std::abs(leftGap - 10.0) <= 1.0, qPrintable(gaps));
}

void ResultsTablePrintTest::closingWhileTheSchedulerIsFrozen() {
    const QStringList printedBefore = PdfFiles(Out());
    pellwick::BoardState state;
    tabletest::FillWithThreeRuns(state);
    auto table = std::make_unique<ResultsTable>(state.Log);
    table->ShowResultsTable();
    Cups({QStringLiteral("freeze"), root_.path()});
    int answered = 0;
    {
        KeyProbe probe(*table);
        table->PrintTable_Click();
        QMessageBox* question = tabletest::OpenBox(table.get(), "PrintConfirmation");
        QVERIFY(question != nullptr);
        question->button(QMessageBox::Ok)->click();
        // The print system's thread is inside its first exchange by now, and the
        // window answers.
        QTRY_VERIFY(probe.Answered() >= 10);
        answered = probe.Answered();
        QCOMPARE(FailureBoxes(*table), 0);
    }
    // As when the program ends: the table and its printer go.
    QElapsedTimer clock;
    clock.start();
    table.reset();
    const qint64 closing = clock.elapsed();
    qInfo("%d key probes answered while frozen; the table and its printer went in %lld ms", answered,
          static_cast<long long>(closing));
    Cups({QStringLiteral("thaw"), root_.path()});
    // What was abandoned leaves nothing behind.
    QVERIFY(Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("running")));
    QVERIFY2(Run(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty(), "a job was left");
    QCOMPARE(PdfFiles(Out()), printedBefore);
}

void ResultsTablePrintTest::printsOneCentredPageOfText() {
    pellwick::BoardState state;
    tabletest::FillWithThreeRuns(state);
    ResultsTable table(state.Log);
    table.ShowResultsTable();
    auto* ok = table.findChild<QPushButton*>(QStringLiteral("Ok"));
    auto* print = table.findChild<QPushButton*>(QStringLiteral("PrintTable"));

    const QString pdf = PrintOnTheGoodQueue(table);
    QVERIFY(!pdf.isEmpty());
    QVERIFY(ok->isVisible() && print->isVisible());

    // One A4 sheet, upright as it comes out of the printer.
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts"))),
             qPrintable(info));

    // The captions and the values are text, not a picture of text.
    const QString text = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* caption : {"Board dimensions", "Computer's answers", "My guesses", "Width", "Height",
                                "Corner ball drops in", "Number of bounces", "Length of path",
                                "Number of intersections"}) {
        QVERIFY2(text.contains(QString::fromLatin1(caption)), qPrintable(QString::fromLatin1(caption) + " in\n" + text));
    }
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const int column : {0, 1, 2}) {
        for (int a = 0; a < pellwick::TableArrayCount; ++a) {
            const QString value = table.Cell(static_cast<TableArray>(a), column)->text();
            QVERIFY2(words.contains(value), qPrintable(value + " in\n" + text));
        }
    }
    QVERIFY2(!text.contains(QStringLiteral("Print table")) && !words.contains(QStringLiteral("Ok")), qPrintable(text));

    const QImage page = PageImage(pdf, QStringLiteral("printed-table"));
    QVERIFY(!page.isNull());
    // The window's picture is the one area of the page that is not paper.
    QRect image;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!IsPaper(page.pixel(x, y))) image |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(image.isValid(), "the printed page is blank");
    // Centred on the sheet (whose printable area is all of it) within 1.5 mm.
    const double leftGap = Millimetres(image.left());
    const double rightGap = Millimetres(page.width() - 1 - image.right());
    const double topGap = Millimetres(image.top());
    const double bottomGap = Millimetres(page.height() - 1 - image.bottom());
    const QString gaps = QStringLiteral("left %1, right %2, top %3, bottom %4 mm")
                             .arg(leftGap, 0, 'f', 1)
                             .arg(rightGap, 0, 'f', 1)
                             .arg(topGap, 0, 'f', 1)
                             .arg(bottomGap, 0, 'f', 1);
    qInfo("picture %d x %d px at %g dpi; %s", image.width(), image.height(), PageDpi, qPrintable(gaps));
    QVERIFY2(std::abs(leftGap - rightGap) <= 1.5 && std::abs(topGap - bottomGap) <= 1.5, qPrintable(gaps));
    // Turned a quarter, the table is larger: it fills the sheet's width between
    // 10 mm margins and keeps its proportions.
    const QRect designed = pellwick::TwipsRect(0, 0, 8535, 8070);
    QVERIFY2(std::abs(leftGap - 10.0) <= 1.0, qPrintable(gaps));
    const double scale = image.width() / static_cast<double>(designed.height());
    QVERIFY2(std::abs(image.height() - designed.width() * scale) <= 3.0,
             qPrintable(QStringLiteral("%1 x %2").arg(image.width()).arg(image.height())));

    // Where a control of the table lands: its top along the sheet's left edge.
    const auto onPage = [&](const QWidget* control) {
        const QRect r(control->mapTo(&table, QPoint(0, 0)), control->size());
        return QRect(QPoint(image.left() + qRound(r.top() * scale), image.bottom() - qRound(r.right() * scale)),
                     QPoint(image.left() + qRound(r.bottom() * scale), image.bottom() - qRound(r.left() * scale)))
            .adjusted(2, 2, -2, -2);  // clear of the neighbours' edges
    };
    const QColor background = table.palette().color(QPalette::Window);
    const QColor rowColour(128, 128, 255);

    // Frames: each group box shows its outline, darker than the background, along
    // its left side (the bottom of the sheet), and its caption and labels in ink.
    for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
        const QWidget* frame = table.findChild<QWidget*>(QString::fromLatin1(name));
        const QRect r = onPage(frame);
        int outlined = 0;
        const int span = r.width() / 3;
        for (int x = r.left() + span; x < r.left() + 2 * span; ++x) {
            for (int y = r.bottom(); y <= r.bottom() + 3; ++y) {
                if (qGray(page.pixel(x, y)) < qGray(background.rgb()) - 12) {
                    ++outlined;
                    break;
                }
            }
        }
        QVERIFY2(outlined > span * 9 / 10, name);
        QVERIFY2(Share(page, r, IsInk) > 0.005, name);
    }
    // Row labels and headers in their blue.
    for (const char* name : {"Label3(3)", "Label6(0)", "Label6(1)", "InvLabel(0)", "InvLabel(9)"}) {
        const QRect r = onPage(table.findChild<QWidget*>(QString::fromLatin1(name)));
        QVERIFY2(Share(page, r, [&](QRgb p) { return Near(p, rowColour, 30); }) > 0.5, name);
    }
    // The three filled columns: white cells with their numbers in ink.
    for (int column = 0; column < 3; ++column) {
        for (int a = 0; a < pellwick::TableArrayCount; ++a) {
            const QLabel* cell = table.Cell(static_cast<TableArray>(a), column);
            const QRect r = onPage(cell);
            QVERIFY2(Share(page, r, IsPaper) > 0.5, qPrintable(cell->objectName()));
            QVERIFY2(Share(page, r, IsInk) > 0.02, qPrintable(cell->objectName()));
        }
    }
    // The hidden columns show the frame's background, no cell.
    for (int column = 3; column < 10; ++column) {
        const QLabel* cell = table.Cell(pellwick::CornerArray, column);
        QVERIFY2(Share(page, onPage(cell), IsPaper) < 0.05, qPrintable(cell->objectName()));
    }
    // No buttons: where they stand on the screen the page holds background only.
    for (const QPushButton* button : {ok, print}) {
        QVERIFY2(Share(page, onPage(button), [&](QRgb p) { return Near(p, background, 12); }) > 0.99,
                 qPrintable(button->objectName()));
    }
}

void ResultsTablePrintTest::theSamePageWhateverTheWindowSize() {
    pellwick::BoardState state;
    tabletest::FillWithThreeRuns(state);
    ResultsTable table(state.Log);
    table.ShowResultsTable();
    const QSize designed = table.size();

    const QString asDesigned = PrintOnTheGoodQueue(table);
    QVERIFY(!asDesigned.isEmpty());
    const QImage reference = PageImage(asDesigned, QStringLiteral("as-designed"));
    QVERIFY(!reference.isNull());

    for (const double factor : {1.6, 0.6}) {
        table.resize((QSizeF(designed) * factor).toSize());
        QTRY_COMPARE(table.size(), (QSizeF(designed) * factor).toSize());
        const QString pdf = PrintOnTheGoodQueue(table);
        QVERIFY(!pdf.isEmpty());
        const QImage page = PageImage(pdf, QStringLiteral("window-%1").arg(factor));
        QCOMPARE(page.size(), reference.size());
        int differing = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (!Near(page.pixel(x, y), QColor(reference.pixel(x, y)), 8)) ++differing;
            }
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("window at %1 of its size: %2 pixels differ")
                                                .arg(factor)
                                                .arg(differing)));
    }
}

QTEST_MAIN(ResultsTablePrintTest)
#include "ResultsTablePrintTest.moc"
