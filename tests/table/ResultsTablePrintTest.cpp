// Prints the table on a real CUPS queue and reads the printed page back.
//
// The queue belongs to a private scheduler that private-cups.sh starts with its
// own configuration, spool and socket under a temporary directory; CUPS_SERVER
// points this process at it, so the machine's own printers are never used.
// Where that scheduler cannot run (not root, say) the test is skipped, except
// under CI=true, where it must run.

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "BoardState.h"
#include "ResultsTable.h"
#include "TableTestSupport.h"

using pellwick::ResultsTable;
using pellwick::TableArray;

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

}  // namespace

class ResultsTablePrintTest : public QObject {
    Q_OBJECT

public:
    ~ResultsTablePrintTest() override { StopScheduler(); }

private slots:
    void initTestCase();
    void cleanupTestCase() { StopScheduler(); }
    void printsTheTableWithoutItsButtons();
    void aStoppedPrinterIsAFailure();

private:
    void StopScheduler() {
        if (!started_) return;
        started_ = false;
        Run(QStringLiteral("bash"), {Script, QStringLiteral("stop"), root_.path()});
    }
    // Waits until the scheduler holds no job and cups-pdf has written its file.
    QString WaitForPrintedFile();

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

QString ResultsTablePrintTest::WaitForPrintedFile() {
    const QDir out(root_.filePath(QStringLiteral("out")));
    QDeadlineTimer deadline(std::chrono::seconds(120));
    while (!deadline.hasExpired()) {
        const QStringList pdfs = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        const QString jobs = Run(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        if (!pdfs.isEmpty() && jobs.trimmed().isEmpty()) return out.filePath(pdfs.first());
        QThread::msleep(200);
    }
    return QString();
}

void ResultsTablePrintTest::printsTheTableWithoutItsButtons() {
    if (!unavailable_.isEmpty()) {
        if (UnderCi()) QFAIL(qPrintable("CI must print on a private CUPS queue: " + unavailable_));
        QSKIP(qPrintable(unavailable_));
    }
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    QCOMPARE(printer.printerName(), QStringLiteral("TablePdf"));

    pellwick::BoardState state;
    tabletest::FillWithThreeRuns(state);

    ResultsTable table(state.Log);
    table.ShowResultsTable();
    auto* ok = table.findChild<QPushButton*>(QStringLiteral("Ok"));
    auto* print = table.findChild<QPushButton*>(QStringLiteral("PrintTable"));

    print->click();
    QMessageBox* question = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(question != nullptr);
    question->button(QMessageBox::Ok)->click();
    QVERIFY2(tabletest::OpenBox(&table, "PrintFailure") == nullptr, "the print was reported as failed");
    QVERIFY(ok->isVisible() && print->isVisible());

    const QString pdf = WaitForPrintedFile();
    QVERIFY2(!pdf.isEmpty(), qPrintable("no printed file from cups-pdf; its log is under " + root_.path()));
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));

    const QString pngBase = root_.filePath(QStringLiteral("page"));
    int code = -1;
    QString errors;
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, pngBase},
        &code, &errors);
    QVERIFY2(code == 0, qPrintable(errors));
    const QImage page(pngBase + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    if (const QByteArray keep = qgetenv("TABLE_PRINT_KEEP_DIR"); !keep.isEmpty()) {
        page.save(QDir(QString::fromLocal8Bit(keep)).filePath(QStringLiteral("printed-table.png")));
    }

    // The window's image is the one area of the page that is not paper.
    QRect image;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!IsPaper(page.pixel(x, y))) image |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(image.isValid(), "the printed page is blank");
    const double scale = image.width() / static_cast<double>(table.width());
    // Printed at its size on the screen: at 96 dots an inch, one pixel a pixel.
    QVERIFY2(std::abs(scale - 1.0) < 0.02, qPrintable(QString::number(scale)));
    QVERIFY(std::abs(image.height() - table.height() * scale) <= 3);
    const auto onPage = [&](const QWidget* control) {
        const QRect r(control->mapTo(&table, QPoint(0, 0)), control->size());
        return QRect(image.left() + qRound(r.left() * scale), image.top() + qRound(r.top() * scale),
                     qRound(r.width() * scale), qRound(r.height() * scale))
            .adjusted(2, 2, -2, -2);  // clear of the neighbours' edges
    };
    const QColor background = table.palette().color(QPalette::Window);
    const QColor rowColour(128, 128, 255);

    // Frames: each group box shows its outline, darker than the background.
    for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
        const QWidget* frame = table.findChild<QWidget*>(QString::fromLatin1(name));
        const QRect r = onPage(frame);
        // Along the middle third of its left edge each row has a darker pixel.
        int outlined = 0;
        const int rows = r.height() / 3;
        for (int y = r.top() + rows; y < r.top() + 2 * rows; ++y) {
            for (int x = r.left() - 3; x <= r.left(); ++x) {
                if (qGray(page.pixel(x, y)) < qGray(background.rgb()) - 12) {
                    ++outlined;
                    break;
                }
            }
        }
        QVERIFY2(outlined > rows * 9 / 10, name);
        QVERIFY2(Share(page, r, [&](QRgb p) { return IsInk(p); }) > 0.005, name);  // its caption and labels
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
        const QRect r = onPage(cell).adjusted(0, 0, 0, 0);
        QVERIFY2(Share(page, r, IsPaper) < 0.05, qPrintable(cell->objectName()));
    }
    // No buttons: where they stand on the screen the page holds background only.
    for (const QPushButton* button : {ok, print}) {
        const QRect r = onPage(button);
        QVERIFY2(Share(page, r, [&](QRgb p) { return Near(p, background, 12); }) > 0.99,
                 qPrintable(button->objectName()));
    }
}

void ResultsTablePrintTest::aStoppedPrinterIsAFailure() {
    if (!unavailable_.isEmpty()) {
        if (UnderCi()) QFAIL(qPrintable("CI must print on a private CUPS queue: " + unavailable_));
        QSKIP(qPrintable(unavailable_));
    }
    const QDir out(root_.filePath(QStringLiteral("out")));
    const int printedBefore = static_cast<int>(out.entryList({QStringLiteral("*.pdf")}, QDir::Files).size());
    int code = -1;
    QString errors;
    Run(QStringLiteral("cupsdisable"), {QStringLiteral("TablePdf")}, &code, &errors);
    QVERIFY2(code == 0, qPrintable(errors));

    pellwick::InvestigationLog log;
    ResultsTable table(log);
    table.ShowResultsTable();
    table.PrintTable_Click();
    QMessageBox* question = tabletest::OpenBox(&table, "PrintConfirmation");
    QVERIFY(question != nullptr);
    question->button(QMessageBox::Ok)->click();
    QMessageBox* failure = tabletest::OpenBox(&table, "PrintFailure");
    Run(QStringLiteral("cupsenable"), {QStringLiteral("TablePdf")});
    QVERIFY2(failure != nullptr, "a print on a stopped queue was reported as done");
    QCOMPARE(failure->text(), QStringLiteral("The form can't be printed."));
    QCOMPARE(Run(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed(), QString());
    QCOMPARE(static_cast<int>(out.entryList({QStringLiteral("*.pdf")}, QDir::Files).size()), printedBefore);
    QVERIFY(table.findChild<QPushButton*>(QStringLiteral("Ok"))->isVisible());
    QVERIFY(table.findChild<QPushButton*>(QStringLiteral("PrintTable"))->isVisible());
}

QTEST_MAIN(ResultsTablePrintTest)
#include "ResultsTablePrintTest.moc"
