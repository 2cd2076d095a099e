// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <vector>

#include "ResultsTable.h"
#include "SpokenNotice.h"
#include "Twips.h"

namespace pellwick {

namespace {

// The row label of each array, and the words that tell the pupil's guesses from
// the computer's answers.
struct RowOfArray {
    const char* rowLabel;
    const char* group;
};
// Indexed by TableArray value, so the order must follow that enum. The row labels are object names
// for findChild, and a group carries its own trailing comma and space because the name pattern
// puts nothing after it.
constexpr RowOfArray Rows[TableArrayCount] = {
    {"Label3(3)", ""}, {"Label3(2)", ""}, {"Label3(0)", ""}, {"Label4(0)", ""}, {"Label5(0)", ""},
    {"Label6(0)", ""}, {"Label3(1)", "My guesses, "}, {"Label4(1)", "My guesses, "},
    {"Label5(1)", "My guesses, "}, {"Label6(1)", "My guesses, "},
};

constexpr const char* GridName = "ResultsGrid";

// Starts at the parent and climbs, so a label nested inside other widgets still finds its table;
// null when there is none.
ResultsTable* TableOf(const QObject* object) {
    for (QObject* up = object != nullptr ? object->parent() : nullptr; up != nullptr; up = up->parent())
        if (auto* table = qobject_cast<ResultsTable*>(up)) return table;
    return nullptr;
}

// Where a value cell stands, when the label is one.
bool FindCell(const ResultsTable& table, const QObject* label, int* array, int* column) {
    // Compares pointers, and writes the outputs only on a match.
    for (int a = 0; a < TableArrayCount; ++a)
        for (int c = 0; c < TableColumns; ++c)
            if (table.Cell(static_cast<TableArray>(a), c) == label) {
                *array = a;
                *column = c;
                return true;
            }
    return false;
}

int VisibleColumns(const ResultsTable& table) {
    int columns = 0;
    while (columns < TableColumns && table.Cell(WidthArray, columns)->isVisibleTo(&table)) ++columns;
    return columns;
}

// The keyboard's place in the table: a widget over the value cells that paints
// nothing and lets every click through. Its accessible object is the table.
// It is a Tab stop only while an assistive technology listens: for a sighted
// pupil, a Tab that lands on something showing no focus would seem lost.
class ResultsGrid final : public QWidget, public QAccessible::ActivationObserver {
public:
    explicit ResultsGrid(ResultsTable& table) : QWidget(&table), table_(table) {
        setObjectName(QLatin1String(GridName));
        accessibilityActiveChanged(QAccessible::isActive());
        QAccessible::installActivationObserver(this);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // From the first header to the last cell of "My guesses".
        setGeometry(TwipsRect(120 + 3360, 360, 480 * TableColumns, 4680 + 1920 + 495 - 360));
    }

    ~ResultsGrid() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override {
        setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
    }

    int row = 0;
    int column = 0;

    QLabel* Current() const {
        const int columns = VisibleColumns(table_);
        if (columns == 0) return nullptr;
        return table_.Cell(static_cast<TableArray>(row), std::min(column, columns - 1));
    }

protected:
    // After Qt has told of the table's own focus, which follows this event.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) TellCurrent();
        });
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int columns = VisibleColumns(table_);
        int r = row;
        int c = std::min(column, std::max(columns - 1, 0));
        switch (event->key()) {
            case Qt::Key_Up: r = std::max(r - 1, 0); break;
            case Qt::Key_Down: r = std::min(r + 1, TableArrayCount - 1); break;
            case Qt::Key_Left: c = std::max(c - 1, 0); break;
            case Qt::Key_Right: c = std::min(c + 1, std::max(columns - 1, 0)); break;
            case Qt::Key_Home: c = 0; break;
            case Qt::Key_End: c = std::max(columns - 1, 0); break;
            default: QWidget::keyPressEvent(event); return;
        }
        row = r;
        column = c;
        TellCurrent();
    }

private:
    void TellCurrent() {
        if (QLabel* cell = Current()) {
            QAccessibleEvent focus(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }

    ResultsTable& table_;
};

ResultsGrid* GridOf(const ResultsTable* table) {
    return table != nullptr ? table->findChild<ResultsGrid*>(QLatin1String(GridName), Qt::FindDirectChildrenOnly)
                            : nullptr;
}

QLabel* RowCaption(const ResultsTable& table, int array) {
    return table.findChild<QLabel*>(QLatin1String(Rows[array].rowLabel));
}

// The row caption a label is, when it is one.
int CaptionRow(const ResultsTable& table, const QObject* label) {
    for (int a = 0; a < TableArrayCount; ++a)
        if (RowCaption(table, a) == label) return a;
    return -1;
}

QString RowHeading(const ResultsTable& table, int array) {
    const QLabel* row = RowCaption(table, array);
    return QLatin1String(Rows[array].group) + (row != nullptr ? row->text().trimmed() : QString());
}

// A label with its place in the table: a cell of one row and one column, the
// table as its parent.
class PlacedInTable : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    PlacedInTable(QLabel* label, QAccessible::Role role, ResultsTable* table, int array, int column)
        : QAccessibleWidget(label, role), table_(table), array_(array), column_(column) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(GridOf(table_)); }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    bool isSelected() const override { return false; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return array_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

protected:
    ResultsTable* table_;
    int array_;
    int column_;
};

// A value cell, after the column of row captions.
class TableCellAccessible final : public PlacedInTable {
public:
    TableCellAccessible(QLabel* cell, ResultsTable* table, int array, int run)
        : PlacedInTable(cell, QAccessible::Cell, table, array, run + 1), run_(run) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const ResultsGrid* grid = GridOf(table_);
        state.focusable = true;
        state.focused = grid != nullptr && grid->hasFocus() && grid->Current() == widget();
        return state;
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return {QAccessible::queryAccessibleInterface(table_->Header(run_))};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {QAccessible::queryAccessibleInterface(RowCaption(*table_, array_))};
    }

private:
    int run_;
};

// A row's caption, the first column of the table as it is on screen: a
// screen reader that reads a whole row then says which row it is.
class RowCaptionAccessible final : public PlacedInTable {
public:
    RowCaptionAccessible(QLabel* caption, ResultsTable* table, int array)
        : PlacedInTable(caption, QAccessible::RowHeader, table, array, 0) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return RowHeading(*table_, array_);
        return QAccessibleWidget::text(t);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    // Its own row's header: AT-SPI asks a table for a row's header through the
    // row's first cell, which this is.
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {QAccessible::queryAccessibleInterface(widget())};
    }
};

// The table of the visible cells: a row per field, its caption first, then a
// column per run.
class GridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(ResultsGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Results");
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || columnCount() == 0) return -1;
        if (const int caption = CaptionRow(Table(), child->object()); caption >= 0) return caption * columnCount();
        int array = 0;
        int column = 0;
        if (!FindCell(Table(), child->object(), &array, &column) || column + 1 >= columnCount()) return -1;
        return array * columnCount() + column + 1;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        if (column == 0) return QAccessible::queryAccessibleInterface(RowCaption(Table(), row));
        return QAccessible::queryAccessibleInterface(Table().Cell(static_cast<TableArray>(row), column - 1));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        return column > 0 ? QStringLiteral("Run %1").arg(column) : QString();
    }
    QString rowDescription(int row) const override { return RowHeading(Table(), row); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override {
        const int runs = VisibleColumns(Table());
        return runs > 0 ? runs + 1 : 0;
    }
    int rowCount() const override { return columnCount() > 0 ? TableArrayCount : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    const ResultsTable& Table() const { return *static_cast<const ResultsTable*>(widget()->parentWidget()); }
};

// The window: the table, then the visible buttons in their tab order, then the
// notice that says what the table holds.
class TableAccessible final : public QAccessibleWidget {
public:
    explicit TableAccessible(ResultsTable* table) : QAccessibleWidget(table, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QObject*> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        const std::vector<QObject*> children = Children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i] == child->object()) return static_cast<int>(i);
        return -1;
    }

private:
    std::vector<QObject*> Children() const {
        const auto* table = static_cast<const ResultsTable*>(object());
        std::vector<QObject*> children;
        if (ResultsGrid* grid = GridOf(table)) children.push_back(grid);
        for (const char* name : {"Ok", "PrintTable"})
            if (auto* button = table->findChild<QPushButton*>(QLatin1String(name)); button && button->isVisibleTo(table))
                children.push_back(button);
        // The notice, the one plain object among the window's children.
        for (QObject* child : table->children())
            if (!child->isWidgetType() && QAccessible::queryAccessibleInterface(child) != nullptr &&
                QAccessible::queryAccessibleInterface(child)->role() == QAccessible::Notification)
                children.push_back(child);
        return children;
    }
};

QAccessibleInterface* TableFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("pellwick::ResultsTable")) {
        return new TableAccessible(static_cast<ResultsTable*>(object));
    }
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String(GridName) &&
        GridOf(qobject_cast<ResultsTable*>(object->parent())) == object) {
        return new GridAccessible(static_cast<ResultsGrid*>(object));
    }
    if (className == QLatin1String("QLabel")) {
        ResultsTable* table = TableOf(object);
        int array = 0;
        int column = 0;
        if (table != nullptr && FindCell(*table, object, &array, &column))
            return new TableCellAccessible(static_cast<QLabel*>(object), table, array, column);
        if (table != nullptr && (array = CaptionRow(*table, object)) >= 0)
            return new RowCaptionAccessible(static_cast<QLabel*>(object), table, array);
    }
    return nullptr;
}

}  // namespace

void DescribeTableForAccessibility(ResultsTable& table) {
    static const bool installed = [] {
        QAccessible::installFactory(&TableFactory);
        return true;
    }();
    (void)installed;
    // The caption's dots mean "asks before it acts"; read aloud they are noise.
    if (auto* print = table.findChild<QPushButton*>(QStringLiteral("PrintTable")))
        print->setAccessibleName(QStringLiteral("Print table"));
    new ResultsGrid(table);
    AttachSpokenNotice(table);
    // The headers, as a screen reader names a cell's row and column.
    for (int c = 0; c < TableColumns; ++c) table.Header(c)->setAccessibleName(QStringLiteral("Run %1").arg(c + 1));
    // A label given its caption as it is made is described at once, before it
    // is known as a cell; such a description is dropped so the cell gets its own.
    const auto describeAfresh = [](QLabel* label, auto* ownKind) {
        QAccessibleInterface* described = label != nullptr ? QAccessible::queryAccessibleInterface(label) : nullptr;
        if (described != nullptr && dynamic_cast<decltype(ownKind)>(described) == nullptr)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
    };
    for (int a = 0; a < TableArrayCount; ++a) {
        describeAfresh(RowCaption(table, a), static_cast<RowCaptionAccessible*>(nullptr));
        for (int c = 0; c < TableColumns; ++c)
            describeAfresh(table.Cell(static_cast<TableArray>(a), c), static_cast<TableCellAccessible*>(nullptr));
    }
}

void TellTableContents(ResultsTable& table) {
    const int runs = VisibleColumns(table);
    SpeakNotice(table, runs == 0   ? QStringLiteral("The table holds no runs yet.")
                       : runs == 1 ? QStringLiteral("The table holds 1 run.")
                                   : QStringLiteral("The table holds %1 runs, oldest first.").arg(runs));
}

void TellTableSentToPrinter(ResultsTable& table) {
    SpeakNotice(table, QStringLiteral("The table was sent to the printer."));
}

}  // namespace pellwick
