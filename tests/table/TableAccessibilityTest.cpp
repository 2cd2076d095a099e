// The results table as assistive technology finds it: the visible cells run by
// run, each named with its run and row, hidden cells left out.
#include <QtTest>

#include <QAccessible>
#include <QLabel>

#include "TableTestSupport.h"

using namespace pellwick;

class TableAccessibilityTest : public QObject {
    Q_OBJECT

    static QStringList ChildNames(QAccessibleInterface* table) {
        QStringList names;
        for (int i = 0; i < table->childCount(); ++i) names << table->child(i)->text(QAccessible::Name);
        return names;
    }

private slots:
    void emptyLogShowsOnlyTheButtons() {
        BoardState state;
        SetEngineDefaults(state);
        ResultsTable table(state.Log);
        table.ShowResultsTable();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&table);
        QCOMPARE(window->text(QAccessible::Name), QString("Recorder Investigations"));
        QCOMPARE(ChildNames(window), QStringList({"Ok", "Print table"}));
    }

    void threeRunsInReadingOrder() {
        BoardState state;
        tabletest::FillWithThreeRuns(state);  // 5 x 4, 20 x 19, 3 x 3
        ResultsTable table(state.Log);
        table.ShowResultsTable();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&table);
        const QStringList names = ChildNames(window);
        QCOMPARE(names.size(), 3 * TableArrayCount + 2);
        QCOMPARE(names.mid(0, 10), QStringList({
                                       "Run 1, Width, 5",
                                       "Run 1, Height, 4",
                                       "Run 1, Corner ball drops in, B",
                                       "Run 1, Number of bounces, 9",
                                       "Run 1, Length of path, 20",
                                       "Run 1, Number of intersections, 6",
                                       "Run 1, My guesses, Corner ball drops in, B",
                                       "Run 1, My guesses, Number of bounces, 5",
                                       "Run 1, My guesses, Length of path, 20",
                                       "Run 1, My guesses, Number of intersections, 3",
                                   }));
        QCOMPARE(names.mid(10, 2), QStringList({"Run 2, Width, 20", "Run 2, Height, 19"}));
        QCOMPARE(names.value(14), QString("Run 2, Length of path, 380"));
        QCOMPARE(names.mid(20, 6), QStringList({"Run 3, Width, 3", "Run 3, Height, 3",
                                                "Run 3, Corner ball drops in, C", "Run 3, Number of bounces, 2",
                                                "Run 3, Length of path, 3", "Run 3, Number of intersections, 0"}));
        QCOMPARE(names.mid(30), QStringList({"Ok", "Print table"}));

        // Each cell knows its place: a client walking up or across finds the same.
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            QCOMPARE(child->parent(), window);
            QCOMPARE(window->indexOfChild(child), i);
        }
        // A hidden cell is nowhere in the tree.
        QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(table.Cell(WidthArray, 3));
        QCOMPARE(window->indexOfChild(hidden), -1);
        // Nothing lies before the first child or after the last, and neither the
        // window nor no interface at all is one of them.
        QCOMPARE(window->child(-1), nullptr);
        QCOMPARE(window->child(window->childCount()), nullptr);
        QCOMPARE(window->indexOfChild(nullptr), -1);
        QCOMPARE(window->indexOfChild(window), -1);
        // A cell's value is its number.
        QCOMPARE(window->child(3)->text(QAccessible::Value), QStringLiteral("9"));
        // A hidden button (both are, while the page is drawn) is not in the tree.
        table.findChild<QWidget*>(QStringLiteral("Ok"))->hide();
        QCOMPARE(ChildNames(window).mid(30), QStringList({"Print table"}));
    }

    void refilledTableFollowsTheLog() {
        BoardState state;
        tabletest::FillWithThreeRuns(state);
        ResultsTable table(state.Log);
        table.ShowResultsTable();
        for (int run = 0; run < 8; ++run) tabletest::RunInvestigation(state, 1, 1, {"C", "2", "1", "0"});
        // A snapshot until filled again.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&table);
        QCOMPARE(window->childCount(), 3 * TableArrayCount + 2);
        table.ShowResultsTable();
        const QStringList names = ChildNames(window);
        QCOMPARE(names.size(), 10 * TableArrayCount + 2);
        QCOMPARE(names.first(), QString("Run 1, Width, 20"));  // the first run has left the log
        QCOMPARE(names.value(99), QString("Run 10, My guesses, Number of intersections, 0"));
    }
};

QTEST_MAIN(TableAccessibilityTest)
#include "TableAccessibilityTest.moc"
