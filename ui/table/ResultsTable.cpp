// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultsTable.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>

#include "BringToFront.h"
#include "EnterPresses.h"
#include "MotifHints.h"
#include "PagePrinter.h"
#include "PrintJob.h"
#include "TableAccessibility.h"
#include "Twips.h"

namespace pellwick {

namespace {

constexpr double CaptionPoints = 13.5;
// The client area as designed, in twips: what a page shows, whatever size the
// window has been given.
constexpr int ClientWidth = 8535;
constexpr int ClientHeight = 8070;
const QColor RowLabelColour(128, 128, 255);

struct FramePlace {
    const char* name;
    const char* caption;
    int top;
};
constexpr FramePlace Frames[3] = {
    {"Frame1", "Board dimensions", 0},
    {"Frame2", "Computer's answers", 2040},
    {"Frame3", "My guesses", 4680},
};
constexpr int FrameLeft = 120;
constexpr int FrameWidths[3][2] = {{8295, 1935}, {8295, 2535}, {8295, 2535}};

struct RowLabelPlace {
    int frame;
    const char* name;
    int top;
    const char* caption;
};
constexpr RowLabelPlace RowLabels[] = {
    {0, "Label3(3)", 840, " Width"},
    {0, "Label3(2)", 1320, " Height"},
    {1, "Label3(0)", 480, " Corner ball drops in"},
    {1, "Label4(0)", 960, " Number of bounces"},
    {1, "Label5(0)", 1440, " Length of path"},
    {1, "Label6(0)", 1920, " Number of intersections"},
    {2, "Label3(1)", 480, " Corner ball drops in"},
    {2, "Label4(1)", 960, " Number of bounces"},
    {2, "Label5(1)", 1440, " Length of path"},
    {2, "Label6(1)", 1920, " Number of intersections"},
};

struct ArrayPlace {
    const char* name;
    int frame;
    int top;
};
constexpr ArrayPlace Arrays[TableArrayCount] = {
    {"WidthBox", 0, 840},           {"HeightBox", 0, 1320},          {"CornerBox", 1, 480},
    {"BouncesBox", 1, 960},         {"PathLengthBox", 1, 1440},      {"IntersectionsBox", 1, 1920},
    {"GuessCornerBox", 2, 480},     {"GuessBouncesBox", 2, 960},     {"GuessPathLengthBox", 2, 1440},
    {"GuessIntersectionsBox", 2, 1920},
};

constexpr int CellLeft(int column) { return 3360 + 480 * column; }
constexpr int CellSide = 495;

QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& place,
                  const QColor& background, Qt::Alignment alignment) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(ClassicFont(CaptionPoints));
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    return label;
}

QString NumberText(std::int16_t value) { return QString::number(value); }

const QString ConfirmationText = QStringLiteral(
    "Pellwick will use your default printer settings.\r\r"
    "Click 'Ok' if you want to continue printing, or 'cancel' if you don't");

}  // namespace

ResultsTable::ResultsTable(const InvestigationLog& log, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      log_(log),
      pagePrinterFactory_(&MakeDefaultPagePrinter) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Recorder Investigations"));
    setFont(ClassicFont(CaptionPoints));
    resize(TwipsToPixels(8535), TwipsToPixels(8070));

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    for (int f = 0; f < 3; ++f) {
        auto* frame = new QGroupBox(QString::fromLatin1(Frames[f].caption), this);
        frame->setObjectName(QString::fromLatin1(Frames[f].name));
        frame->setFont(ClassicFont(CaptionPoints));
        frame->setGeometry(TwipsRect(FrameLeft, Frames[f].top, FrameWidths[f][0], FrameWidths[f][1]));
        frames_[f] = frame;
    }

    for (const RowLabelPlace& row : RowLabels) {
        MakeLabel(frames_[row.frame], QString::fromLatin1(row.name), QString::fromLatin1(row.caption),
                  TwipsRect(120, row.top, 3255, 495), RowLabelColour, Qt::AlignLeft | Qt::AlignVCenter);
    }

    for (int i = 0; i < TableColumns; ++i) {
        headers_[i] = MakeLabel(frames_[0], Indexed("InvLabel", i), QString::number(i + 1),
                                TwipsRect(CellLeft(i), 360, CellSide, CellSide), RowLabelColour, Qt::AlignCenter);
    }

    for (int a = 0; a < TableArrayCount; ++a) {
        for (int i = 0; i < TableColumns; ++i) {
            cells_[a][i] = MakeLabel(frames_[Arrays[a].frame], Indexed(Arrays[a].name, i), QStringLiteral("*"),
                                     TwipsRect(CellLeft(i), Arrays[a].top, CellSide, CellSide), Qt::white,
                                     Qt::AlignCenter);
        }
    }

    // Ok comes first in the tab order, so it has the focus when the window opens.
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setObjectName(QStringLiteral("Ok"));
    ok_->setGeometry(TwipsRect(6360, 7320, 2055, 615));
    printTable_ = new QPushButton(QStringLiteral("Print table ..."), this);
    printTable_->setObjectName(QStringLiteral("PrintTable"));
    printTable_->setGeometry(TwipsRect(120, 7320, 2055, 615));
    for (QPushButton* button : {ok_, printTable_}) {
        button->setFont(ClassicFont(CaptionPoints));
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(ok_, printTable_);
    ok_->setFocus(Qt::OtherFocusReason);

    connect(ok_, &QPushButton::clicked, this, &ResultsTable::Ok_Click);
    connect(printTable_, &QPushButton::clicked, this, &ResultsTable::PrintTable_Click);
    PressOnEnter(ok_);
    PressOnEnter(printTable_);
    DescribeTableForAccessibility(*this);
}

ResultsTable::~ResultsTable() = default;

QString ResultsTable::ArrayName(TableArray array) { return QString::fromLatin1(Arrays[array].name); }

QLabel* ResultsTable::Cell(TableArray array, int column) const { return cells_.at(array).at(column); }

QLabel* ResultsTable::Header(int column) const { return headers_.at(column); }

void ResultsTable::SetTableColumnVisible(int column, bool visible) {
    if (column < 0 || column >= TableColumns) return;
    for (int a = 0; a < TableArrayCount; ++a) cells_[a][column]->setVisible(visible);
}

void ResultsTable::FillTable() {
    for (int column = TableColumns - 1; column >= 0; --column) SetTableColumnVisible(column, false);

    const std::vector<InvestigationRecord> entries = log_.Entries();
    const int count = std::min<int>(static_cast<int>(entries.size()), TableColumns);
    for (int column = 0; column < count; ++column) {
        const InvestigationRecord& record = entries[column];
        const QString captions[TableArrayCount] = {
            NumberText(record.Width),
            NumberText(record.Height),
            QString::fromStdString(record.Corner.Text()),
            NumberText(record.Bounces),
            NumberText(record.PathLength),
            NumberText(record.Intersections),
            QString::fromStdString(record.GuessCorner.Text()),
            NumberText(record.GuessBounces),
            NumberText(record.GuessPathLength),
            NumberText(record.GuessIntersections),
        };
        for (int a = 0; a < TableArrayCount; ++a) cells_[a][column]->setText(captions[a]);
        SetTableColumnVisible(column, true);
    }
}

void ResultsTable::ShowResultsTable() {
    FillTable();
    TellTableContents(*this);
    if (isHidden() && framePlace_) {
        // Through the native window, so that the frame's place reaches the
        // window manager with the map; the widget's own geometry is unchanged
        // and setting it again would send nothing.
        if (QWindow* native = windowHandle()) native->setPosition(*framePlace_);
    }
    BringToFront(*this);
}

void ResultsTable::Ok_Click() {
    if (isVisible()) framePlace_ = geometry().topLeft();
    hide();
}

void ResultsTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A sizable window with a title and no button, no window menu: Ok is the way
    // to dismiss it. Declared before each map, as the window manager reads it then.
    if (!event->spontaneous()) {
        DeclareMotifHints(*this, {MotifHints::FunctionMove | MotifHints::FunctionResize,
                                  MotifHints::DecorBorder | MotifHints::DecorResizeHandle | MotifHints::DecorTitle});
    }
}

void ResultsTable::closeEvent(QCloseEvent* event) {
    if (event->spontaneous()) {
        // The window manager's close (Alt+F4) does what Ok does; accepting it
        // would let Qt destroy the native window.
        event->ignore();
        Ok_Click();
        return;
    }
    // A close from code is what quitting sends every window first; refusing it
    // would cancel the quit. Accepted, it hides the window and keeps the table.
    event->accept();
}

QMessageBox* ResultsTable::MakePrintConfirmationBox(QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::Question, QString::fromLatin1(ApplicationTitle), ConfirmationText,
                                QMessageBox::Ok | QMessageBox::Cancel, parent);
    box->setObjectName(QStringLiteral("PrintConfirmation"));
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

QMessageBox* ResultsTable::MakePrintFailureBox(QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString::fromLatin1(ApplicationTitle),
                                QStringLiteral("The form can't be printed."), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("PrintFailure"));
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

void ResultsTable::PrintTable_Click() {
    // A second click while the question is open (only possible from code, the
    // box being modal) brings the one question back to the front.
    if (auto* open = findChild<QMessageBox*>(QStringLiteral("PrintConfirmation"), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return;
    }
    // The box is shown without a nested event loop; its answer arrives as a
    // signal, so the step timer and everything else go on as usual meanwhile.
    QMessageBox* box = MakePrintConfirmationBox(this);
    connect(box, &QMessageBox::finished, this, [this, box](int) {
        const bool confirmed = box->clickedButton() == box->button(QMessageBox::Ok);
        // Deleted later by WA_DeleteOnClose; renamed now so a new click asks anew.
        box->setObjectName(QString());
        if (!confirmed) return;
        printTable_->setVisible(false);
        ok_->setVisible(false);
        // They come back once the print system holds the page, or once a
        // failure told before that has been answered.
        PrintResultsTable();
    });
    box->show();
}

void ResultsTable::PrintResultsTable() {
    if (!pagePrinter_) pagePrinter_ = pagePrinterFactory_();
    PrintJob* job =
        pagePrinter_ ? pagePrinter_->Print(*this, TwipsRect(0, 0, ClientWidth, ClientHeight), this) : nullptr;
    if (job == nullptr) {
        TellPrintFailure();
        return;
    }
    connect(job, &PrintJob::HandedOver, this, [this] {
        ShowPrintButtons();
        TellTableSentToPrinter(*this);
    });
    // The printer may still give up on the page.
    connect(job, &PrintJob::Failed, this, &ResultsTable::TellPrintFailure);
}

void ResultsTable::TellPrintFailure() {
    QMessageBox* box = MakePrintFailureBox(this);
    if (printTable_->isHidden() || ok_->isHidden()) {
        connect(box, &QMessageBox::finished, this, &ResultsTable::ShowPrintButtons);
    }
    box->show();
}

void ResultsTable::ShowPrintButtons() {
    printTable_->setVisible(true);
    ok_->setVisible(true);
}

void ResultsTable::SetPagePrinterFactory(PagePrinterFactory factory) {
    pagePrinterFactory_ = factory ? std::move(factory) : PagePrinterFactory(&MakeDefaultPagePrinter);
    pagePrinter_.reset();
}

}  // namespace pellwick
