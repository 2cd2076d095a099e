#pragma once

namespace pellwick {

class ResultsTable;

// What a screen reader finds in the results table: each visible value cell,
// run by run in reading order, named with its run and its row ("Run 3, Number
// of bounces, 9"), then the two buttons. Hidden cells, the headers and the row
// labels (whose words the cells' names already carry) are left out. Nothing
// visible changes. Called once the table has made its cells.
void DescribeTableForAccessibility(ResultsTable& table);

}  // namespace pellwick
