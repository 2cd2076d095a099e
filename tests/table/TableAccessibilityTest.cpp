// SPDX-License-Identifier: GPL-3.0-or-later
// The results table as assistive technology finds it: the visible cells run by
// run, each named with its run and row, hidden cells left out.
#include <QtTest>

#include <QAccessible>
#include <QLabel>

#include "TableTestSupport.h"

using namespace pellwick;

class TableAccessibilityTest : public QObject {
    Q_OBJECT

    static QStringList ChildNames(QAccessibleInterface* parent) {
        QStringList names;
        for (int i = 0; i < parent->childCount(); ++i) names << parent->child(i)->text(QAccessible::Name);
        return names;
    }

    // Each value cell as "row, column, value", read through the table's
    // headers; the first column, the row captions, is left to the tests.
    static QStringList CellsByRow(QAccessibleInterface* grid) {
        QStringList cells;
        QAccessibleTableInterface* table = grid->tableInterface();
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 1; column < table->columnCount(); ++column) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                QAccessibleTableCellInterface* place = cell->tableCellInterface();
                cells << QStringLiteral("%1, %2, %3")
                             .arg(place->rowHeaderCells().value(0)->text(QAccessible::Name),
                                  place->columnHeaderCells().value(0)->text(QAccessible::Name),
                                  cell->text(QAccessible::Name));
            }
        }
        return cells;
    }

private slots:
    void emptyLogShowsOnlyTheButtons() {
        BoardState state;
        SetEngineDefaults(state);
        ResultsTable table(state.Log);
        table.ShowResultsTable();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&table);
        QCOMPARE(window->text(QAccessible::Name), QString("Recorder Investigations"));
        QCOMPARE(ChildNames(window), QStringList({"Results", "Ok", "Print table", "The table holds no runs yet."}));
        QAccessibleInterface* grid = window->child(0);
        QCOMPARE(grid->role(), QAccessible::Table);
        QCOMPARE(grid->childCount(), 0);
        QCOMPARE(grid->tableInterface()->rowCount(), 0);
        QCOMPARE(grid->tableInterface()->columnCount(), 0);
    }

    void threeRunsInReadingOrder() {
        BoardState state;
        tabletest::FillWithThreeRuns(state);  // 5 x 4, 20 x 19, 3 x 3
        ResultsTable table(state.Log);
        table.ShowResultsTable();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&table);
        QCOMPARE(ChildNames(window),
                 QStringList({"Results", "Ok", "Print table", "The table holds 3 runs, oldest first."}));
        QAccessibleInterface* grid = window->child(0);
        QAccessibleTableInterface* rows = grid->tableInterface();
        QCOMPARE(rows->rowCount(), TableArrayCount);
        QCOMPARE(rows->columnCount(), 1 + 3);
        const QStringList cells = CellsByRow(grid);
        QCOMPARE(cells.size(), 3 * TableArrayCount);
        QCOMPARE(cells.mid(0, 6), QStringList({"Width, Run 1, 5", "Width, Run 2, 20", "Width, Run 3, 3",
                                               "Height, Run 1, 4", "Height, Run 2, 19", "Height, Run 3, 3"}));
        QCOMPARE(cells.value(3 * 3 + 2), QString("Number of bounces, Run 3, 2"));
        QCOMPARE(cells.value(3 * 4 + 1), QString("Length of path, Run 2, 380"));
        QCOMPARE(cells.mid(3 * 6, 3), QStringList({"My guesses, Corner ball drops in, Run 1, B",
                                                   "My guesses, Corner ball drops in, Run 2, C",
                                                   "My guesses, Corner ball drops in, Run 3, C"}));
        QCOMPARE(cells.value(3 * 9), QString("My guesses, Number of intersections, Run 1, 3"));
        QCOMPARE(rows->columnDescription(3), QString("Run 3"));
        QCOMPARE(rows->columnDescription(0), QString());
        QCOMPARE(rows->rowDescription(7), QString("My guesses, Number of bounces"));

        // The first column holds the row captions, as on screen: a row read
        // across begins with what it is.
        QStringList captions;
        for (int row = 0; row < rows->rowCount(); ++row) {
            QAccessibleInterface* caption = rows->cellAt(row, 0);
            QCOMPARE(caption->role(), QAccessible::RowHeader);
            QCOMPARE(caption, rows->cellAt(row, 1)->tableCellInterface()->rowHeaderCells().value(0));
            QCOMPARE(caption->tableCellInterface()->rowHeaderCells(), QList<QAccessibleInterface*>({caption}));
            QVERIFY(caption->tableCellInterface()->columnHeaderCells().isEmpty());
            captions << caption->text(QAccessible::Name);
        }
        QCOMPARE(captions, QStringList({"Width", "Height", "Corner ball drops in", "Number of bounces",
                                        "Length of path", "Number of intersections",
                                        "My guesses, Corner ball drops in", "My guesses, Number of bounces",
                                        "My guesses, Length of path", "My guesses, Number of intersections"}));

        // Each cell knows its place: a client walking up or across finds the same.
        QCOMPARE(grid->childCount(), 4 * TableArrayCount);
        for (int i = 0; i < grid->childCount(); ++i) {
            QAccessibleInterface* child = grid->child(i);
            QCOMPARE(child->role(), i % 4 == 0 ? QAccessible::RowHeader : QAccessible::Cell);
            QCOMPARE(child->parent(), grid);
            QCOMPARE(grid->indexOfChild(child), i);
            QCOMPARE(child->tableCellInterface()->rowIndex(), i / 4);
            QCOMPARE(child->tableCellInterface()->columnIndex(), i % 4);
            QCOMPARE(child->tableCellInterface()->table(), grid);
        }
        QCOMPARE(grid->parent(), window);
        // A hidden cell is nowhere in the tree.
        QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(table.Cell(WidthArray, 3));
        QCOMPARE(grid->indexOfChild(hidden), -1);
        QCOMPARE(rows->cellAt(0, 4), nullptr);
        // Nothing lies before the first child or after the last.
        QCOMPARE(grid->child(-1), nullptr);
        QCOMPARE(grid->child(grid->childCount()), nullptr);
        QCOMPARE(grid->indexOfChild(nullptr), -1);
        QCOMPARE(grid->indexOfChild(grid), -1);
        QCOMPARE(window->indexOfChild(window), -1);
        // A cell's value is its number.
        QCOMPARE(rows->cellAt(3, 1)->text(QAccessible::Value), QStringLiteral("9"));
        // A hidden button (both are, while the page is drawn) is not in the tree.
        table.findChild<QWidget*>(QStringLiteral("Ok"))->hide();
        QCOMPARE(ChildNames(window).mid(1, 1), QStringList({"Print table"}));
    }

    // The arrow keys move the table's cell; the cell there reports the focus.
    void arrowsMoveThroughTheCells() {
        BoardState state;
        tabletest::FillWithThreeRuns(state);
        ResultsTable table(state.Log);
        table.ShowResultsTable();
        QVERIFY(QTest::qWaitForWindowActive(&table));
        QWidget* gridWidget = table.findChild<QWidget*>(QStringLiteral("ResultsGrid"));
        gridWidget->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(gridWidget->hasFocus());
        QAccessibleTableInterface* grid = QAccessible::queryAccessibleInterface(gridWidget)->tableInterface();
        QVERIFY(grid->cellAt(0, 1)->state().focused);
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right})
            QTest::keyClick(gridWidget, k);
        // Stopped at the last run.
        QVERIFY(grid->cellAt(3, 3)->state().focused);
        QVERIFY(!grid->cellAt(0, 1)->state().focused);
        // Home goes to the first run; the caption is not a place to stop.
        QTest::keyClick(gridWidget, Qt::Key_Home);
        QVERIFY(grid->cellAt(3, 1)->state().focused);
        QTest::keyClick(gridWidget, Qt::Key_Left);
        QVERIFY(grid->cellAt(3, 1)->state().focused);
        QVERIFY(!grid->cellAt(3, 0)->state().focused);
        // Up stops at the first row; a Tab still leaves the table.
        for (int i = 0; i < 5; ++i) QTest::keyClick(gridWidget, Qt::Key_Up);
        QVERIFY(grid->cellAt(0, 1)->state().focused);
    }

    void refilledTableFollowsTheLog() {
        BoardState state;
        tabletest::FillWithThreeRuns(state);
        ResultsTable table(state.Log);
        table.ShowResultsTable();
        for (int run = 0; run < 8; ++run) tabletest::RunInvestigation(state, 1, 1, {"C", "2", "1", "0"});
        // A snapshot until filled again.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(&table)->child(0);
        QCOMPARE(grid->childCount(), 4 * TableArrayCount);
        table.ShowResultsTable();
        QCOMPARE(QAccessible::queryAccessibleInterface(&table)->child(3)->text(QAccessible::Name),
                 QString("The table holds 10 runs, oldest first."));
        const QStringList cells = CellsByRow(grid);
        QCOMPARE(cells.size(), 10 * TableArrayCount);
        QCOMPARE(cells.first(), QString("Width, Run 1, 20"));  // the first run has left the log
        QCOMPARE(cells.value(99), QString("My guesses, Number of intersections, Run 10, 0"));
    }
};

QTEST_MAIN(TableAccessibilityTest)
#include "TableAccessibilityTest.moc"
