// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QPoint>
#include <QString>
#include <QWidget>

#include "InvestigationLog.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QShowEvent;

namespace pellwick {

class PagePrinter;

// The value cells of one column, in the order they are shown and hidden.
enum TableArray : int {
    WidthArray,
    HeightArray,
    CornerArray,
    BouncesArray,
    PathLengthArray,
    IntersectionsArray,
    GuessCornerArray,
    GuessBouncesArray,
    GuessPathLengthArray,
    GuessIntersectionsArray,
    TableArrayCount
};

inline constexpr int TableColumns = 10;

// The title every message box of the program carries.
inline constexpr const char* ApplicationTitle = "Pellwick";

// The window "Recorder Investigations": the log laid out in ten columns, oldest
// on the left, that hides itself with Ok and prints an image of itself.
class ResultsTable : public QWidget {
    Q_OBJECT

public:
    // Gives what prints the page, asked once, on the first print. The default
    // prints on the system's default printer with its default settings.
    using PagePrinterFactory = std::function<std::unique_ptr<PagePrinter>()>;

    explicit ResultsTable(const InvestigationLog& log, QWidget* parent = nullptr);
    ~ResultsTable() override;

    // Fills the table from the log and shows it modeless; if it is already
    // shown it is refilled in place and brought to the front.
    void ShowResultsTable();
    // Shows or hides the ten value cells of one column; the header stays.
    void SetTableColumnVisible(int column, bool visible);

    void Ok_Click();
    // Asks for confirmation; on OK prints without the two buttons.
    void PrintTable_Click();
    // Prints the client area as one page; reports a failure in a message box,
    // as soon as it is known: before the page is drawn (no printer, or one
    // not ready), or when the printer gives up on the page.
    void PrintResultsTable();

    void SetPagePrinterFactory(PagePrinterFactory factory);

    // The message boxes as the user sees them, for PrintTable_Click and
    // PrintResultsTable; each is modal to the application and deletes itself
    // when answered.
    static QMessageBox* MakePrintConfirmationBox(QWidget* parent);
    static QMessageBox* MakePrintFailureBox(QWidget* parent);

    static QString ArrayName(TableArray array);
    QLabel* Cell(TableArray array, int column) const;
    QLabel* Header(int column) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillTable();
    // The failure box; buttons hidden for the print come back once it is answered.
    void TellPrintFailure();
    void ShowPrintButtons();

    const InvestigationLog& log_;
    PagePrinterFactory pagePrinterFactory_;
    std::unique_ptr<PagePrinter> pagePrinter_;
    std::array<QGroupBox*, 3> frames_{};
    std::array<QLabel*, TableColumns> headers_{};
    std::array<std::array<QLabel*, TableColumns>, TableArrayCount> cells_{};
    QPushButton* printTable_ = nullptr;
    QPushButton* ok_ = nullptr;
    // Where the client area stood when the window was last hidden, the user's
    // moves included; a window manager would otherwise place it anew.
    std::optional<QPoint> framePlace_;
};

}  // namespace pellwick
