// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pellwick {

class ResultsTable;

// What a screen reader finds in the results table: a table laid out as on
// screen, one row per field, its first column the row captions ("Number of
// bounces", "My guesses, Number of bounces") as row headers, then one column
// per run ("Run 3"), each value cell named by its value and knowing its row
// and column headers, so that a screen reader's table reading works on it (a
// row read across from its caption, a column's header said as the column
// changes); then
// the two buttons. Hidden cells are left out. The table takes the keyboard
// after the buttons in the tab order, the arrow keys moving from cell to cell;
// it paints nothing and takes no click, so nothing visible changes. Called
// once the table has made its cells.
void DescribeTableForAccessibility(ResultsTable& table);

// Says once what the table holds ("The table holds 3 runs, oldest first."),
// as it is filled and shown.
void TellTableContents(ResultsTable& table);

// Says once that the print system holds the page, the moment the two buttons
// come back: what a sighted pupil sees as the sign that the print went out.
void TellTableSentToPrinter(ResultsTable& table);

}  // namespace pellwick
