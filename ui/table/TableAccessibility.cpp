#include "TableAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>

#include <vector>

#include "ResultsTable.h"

namespace pellwick {

namespace {

// The row label of each array, and the words that tell the pupil's guesses from
// the computer's answers.
struct RowOfArray {
    const char* rowLabel;
    const char* group;
};
constexpr RowOfArray Rows[TableArrayCount] = {
    {"Label3(3)", ""}, {"Label3(2)", ""}, {"Label3(0)", ""}, {"Label4(0)", ""}, {"Label5(0)", ""},
    {"Label6(0)", ""}, {"Label3(1)", "My guesses, "}, {"Label4(1)", "My guesses, "},
    {"Label5(1)", "My guesses, "}, {"Label6(1)", "My guesses, "},
};

ResultsTable* TableOf(const QObject* object) {
    for (QObject* up = object != nullptr ? object->parent() : nullptr; up != nullptr; up = up->parent())
        if (auto* table = qobject_cast<ResultsTable*>(up)) return table;
    return nullptr;
}

// Where a value cell stands, when the label is one.
bool FindCell(const ResultsTable& table, const QObject* label, int* array, int* column) {
    for (int a = 0; a < TableArrayCount; ++a)
        for (int c = 0; c < TableColumns; ++c)
            if (table.Cell(static_cast<TableArray>(a), c) == label) {
                *array = a;
                *column = c;
                return true;
            }
    return false;
}

class TableCellAccessible final : public QAccessibleWidget {
public:
    TableCellAccessible(QLabel* cell, ResultsTable* table, int array, int column)
        : QAccessibleWidget(cell, QAccessible::StaticText), table_(table), array_(array), column_(column) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(table_); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const auto* row = table_->findChild<QLabel*>(QLatin1String(Rows[array_].rowLabel));
            return QStringLiteral("Run %1, %2%3, %4")
                .arg(column_ + 1)
                .arg(QLatin1String(Rows[array_].group), row != nullptr ? row->text().trimmed() : QString(),
                     static_cast<QLabel*>(widget())->text());
        }
        if (t == QAccessible::Value) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }

private:
    ResultsTable* table_;
    int array_;
    int column_;
};

class TableAccessible final : public QAccessibleWidget {
public:
    explicit TableAccessible(ResultsTable* table) : QAccessibleWidget(table, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        const std::vector<QWidget*> children = Children();
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i] == child->object()) return static_cast<int>(i);
        return -1;
    }

private:
    // Visible cells column by column, that is run by run, each top to bottom;
    // then the visible buttons in their tab order.
    std::vector<QWidget*> Children() const {
        const auto* table = static_cast<const ResultsTable*>(object());
        std::vector<QWidget*> children;
        for (int c = 0; c < TableColumns; ++c)
            for (int a = 0; a < TableArrayCount; ++a)
                if (QLabel* cell = table->Cell(static_cast<TableArray>(a), c); cell->isVisibleTo(table))
                    children.push_back(cell);
        for (const char* name : {"Ok", "PrintTable"})
            if (auto* button = table->findChild<QPushButton*>(QLatin1String(name)); button && button->isVisibleTo(table))
                children.push_back(button);
        return children;
    }
};

QAccessibleInterface* TableFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("pellwick::ResultsTable")) {
        return new TableAccessible(static_cast<ResultsTable*>(object));
    }
    if (className == QLatin1String("QLabel")) {
        ResultsTable* table = TableOf(object);
        int array = 0;
        int column = 0;
        if (table != nullptr && FindCell(*table, object, &array, &column))
            return new TableCellAccessible(static_cast<QLabel*>(object), table, array, column);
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
    // A label given its caption as it is made is described at once, before it
    // is known as a cell; such a description is dropped so the cell gets its own.
    for (int a = 0; a < TableArrayCount; ++a) {
        for (int c = 0; c < TableColumns; ++c) {
            QLabel* cell = table.Cell(static_cast<TableArray>(a), c);
            QAccessibleInterface* described = QAccessible::queryAccessibleInterface(cell);
            if (described != nullptr && dynamic_cast<TableCellAccessible*>(described) == nullptr) {
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
            }
        }
    }
}

}  // namespace pellwick
