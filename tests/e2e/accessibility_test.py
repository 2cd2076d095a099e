# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program as a screen reader finds it, through AT-SPI: the names and
descriptions of the panel's controls, the outputs' values and the events that
announce them, the board's description, the announcement of the drop, and the
results table's cells after 3 and after 11 runs. Keys are real X events."""

import math
import os
import sys

import pyatspi

from atspi_program import Program, open_table_of_data, choose_fast_speed, dump, key, pump, type_text, wait_until, state

# Role, name and description of every control of the panel, in the tab order.
PANEL = [
    ("text", "Width", "Enter a board width"),
    ("push button", "Increase width", "Increase width"),
    ("push button", "Decrease width", "Decrease width"),
    ("text", "Height", "Enter a board height"),
    ("push button", "Increase height", "Increase length"),
    ("push button", "Decrease height", "Decrease length"),
    ("text", "Guess of the terminal corner", "Enter where you think the ball will drop"),
    ("text", "Guess of the bounces", "Enter how many bounces you think there will be"),
    ("text", "Guess of the path length", "Enter how long the path length will be"),
    ("text", "Guess of the intersections", "Enter how many intersections you think might occur"),
    ("push button", "Go", "Begin investigation"),
    ("push button", "Increase the guess of the terminal corner", "Increase your guess for the terminal corner"),
    ("push button", "Decrease the guess of the terminal corner", "Decrease your guess for the terminal corner"),
    ("push button", "Increase the guess of the bounces", "Increase your guess for the number of bounces"),
    ("push button", "Decrease the guess of the bounces", "Decrease your guess for the number of bounces"),
    ("push button", "Increase the guess of the path length", "Increase your guess for the length of path"),
    ("push button", "Decrease the guess of the path length", "Decrease your guess for the length of path"),
    ("push button", "Increase the guess of the intersections", "Increase your guess for the number of intersections"),
    ("push button", "Decrease the guess of the intersections", "Decrease your guess for the number of intersections"),
]
OUTPUTS = [
    ("Terminal corner", "The actual pocket the ball will end up in"),
    ("Bounces", "The actual number of times the ball bounces"),
    ("Path length", "The actual length of the path taken by the ball"),
    ("Intersections", "The actual number of intersections that will occur"),
]
ROWS = ["Width", "Height", "Corner ball drops in", "Number of bounces", "Length of path",
        "Number of intersections", "My guesses, Corner ball drops in", "My guesses, Number of bounces",
        "My guesses, Length of path", "My guesses, Number of intersections"]
# A run on the default board with right guesses, and one on a 1 x 1 board.
DEFAULT_RUN = ["5", "4", "B", "9", "20", "6", "B", "9", "20", "6"]
TINY_RUN = ["1", "1", "C", "2", "1", "0", "C", "2", "1", "0"]
DROP = "The ball dropped into pocket B after 9 bounces, path length 20, 6 intersections"


class Events:
    """What a screen reader would be told while the test runs."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.record, "object:state-changed:showing",
                                               "object:state-changed:sensitive",
                                               "object:text-changed", "object:property-change:accessible-value",
                                               "object:property-change:accessible-description")

    def record(self, event):
        try:
            self.seen.append((event.type, event.source.getRoleName(), event.source.name, event.detail1,
                              event.any_data if isinstance(event.any_data, str) else None))
        except Exception:
            pass

    def clear(self):
        pump(0.2)
        self.seen.clear()


def table_cells(program):
    """The table's cells, run by run, each with its column and row headers
    as AT-SPI gives them, then the window's other children."""
    window = wait_until(lambda: program.window("Recorder Investigations"), 30, "the results table")
    grid = window.getChildAtIndex(0)
    assert grid.getRoleName() == "table", grid.getRoleName()
    table = grid.queryTable()
    # The first column holds the row captions, as on screen.
    for row in range(table.nRows):
        caption = table.getAccessibleAt(row, 0)
        assert caption.getRoleName() == "table row header" and caption == table.getRowHeader(row), caption.getRoleName()
    assert table.getColumnHeader(0) is None
    cells = ["Run %d, %s, %s" % (column, table.getRowHeader(row).name, table.getAccessibleAt(row, column).name)
             for column in range(1, table.nColumns) for row in range(table.nRows)]
    for column in range(1, table.nColumns):
        assert table.getColumnHeader(column).name == "Run %d" % column
    return cells + [window.getChildAtIndex(i).name for i in range(1, window.childCount)]


def expected_cells(runs):
    told = "The table holds %d run%s, oldest first." % (len(runs), "s" if len(runs) > 1 else "")
    return ["Run %d, %s, %s" % (column + 1, row, value)
            for column, run in enumerate(runs) for row, value in zip(ROWS, run)] + ["Ok", "Print table", told]


def open_table(program):
    """Options > Table of data... once the panel, after a run, has given the
    keyboard back to Go."""
    program.wait_focus("Go")
    open_table_of_data(program)


def run_once(program, events, corner):
    """Go with the keyboard (Go has it), then the drop. A run on a 1 x 1 board at the
    fast speed can lock and unlock the panel between two looks at the tree, so the
    lock and the unlock are read from the events Go sends as well."""
    program.wait_focus("Go")
    start = len(events.seen)

    def go_became(sensitive):
        return any(e[0] == "object:state-changed:sensitive" and e[1] == "push button" and e[2] == "Go"
                   and e[3] == int(sensitive) for e in events.seen[start:])

    def go_sensitive():
        return state(program.find("Go", "push button"), pyatspi.STATE_SENSITIVE)

    key("Return")
    wait_until(lambda: go_became(False) or not go_sensitive(), 30, "the run to start")
    wait_until(go_sensitive, 60, "the ball to drop")
    assert program.output_text("Terminal corner") == corner


def main(binary):
    program = Program(binary)
    try:
        choose_fast_speed(program)
        events = Events()
        panel = program.find("Control panel", "frame")
        for role, name, description in PANEL:
            control = program.find(name, role, panel)
            assert control.description == description, (name, control.description)
        for name, description in OUTPUTS:
            output = program.output(name)
            assert output.description == description, (name, output.description)
            assert program.output_text(name) == "empty"
            if name != "Terminal corner":  # an empty count reports no number, not 0
                assert math.isnan(output.queryValue().currentValue), (name, output.queryValue().currentValue)
            assert not state(output, pyatspi.STATE_FOCUSABLE), name + " takes the focus"
        # The panel's child window, captionless on the screen, is named for the
        # ear; the board's holds the board alone, which names it.
        program.find("Control panel", "frame")
        board = program.find("Board", "canvas")
        assert board.parent.getRoleName() == "frame" and board.parent.name == "", board.parent.name
        assert board.description == "A board 5 cells wide and 4 cells high.", board.description

        # Guesses typed from the width box, where start-up leaves the keyboard.
        program.wait_focus("Width")
        for _ in range(6):
            key("Tab")
        for guess in ("B", "9", "20", "6"):
            type_text(guess)
            key("Tab")
        events.clear()
        run_once(program, events, "B")
        pump(0.5)

        for name, value in (("Terminal corner", "B"), ("Bounces", "9"), ("Path length", "20"),
                            ("Intersections", "6")):
            assert program.output_text(name) == value, (name, program.output_text(name))
        for name, value in (("Bounces", 9), ("Path length", 20), ("Intersections", 6)):
            assert program.output(name).queryValue().currentValue == value, name
        assert board.description == "A board 5 cells wide and 4 cells high.", board.description

        # The counts changed as the ball went, and the start and the drop were
        # announced once each.
        for name in ("Bounces", "Path length", "Intersections"):
            assert any(e[0] == "object:property-change:accessible-value" and e[2] == name for e in events.seen), name
        assert any(e[0].startswith("object:text-changed:insert") and e[2] == "Path length" and e[4] == "20"
                   for e in events.seen), "no text event for the path length"
        assert any(e[0].startswith("object:text-changed:insert") and e[2] == "Terminal corner" and e[4] == "B"
                   for e in events.seen), "no text event for the corner"
        shown = [e for e in events.seen if e[0] == "object:state-changed:showing" and e[1] == "notification"
                 and e[3] == 1]
        # The run's start, then the drop, each once.
        assert [e[2] for e in shown] == ["A run is in progress.", DROP], shown
        notification = board.getChildAtIndex(0)
        assert notification.getRoleName() == "notification" and notification.name == DROP
        assert notification.queryText().getText(0, -1) == DROP

        tree = dump(program.frame)
        dump_path = os.environ.get("PELLWICK_ATSPI_DUMP")
        if dump_path:
            with open(dump_path, "w") as out:
                out.write("\n".join(tree) + "\n")

        # Two runs on a 1 x 1 board: three in the log.
        key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
        program.wait_focus("Height")
        key("BackSpace")
        type_text("1")
        key("Return")
        for _ in range(3):
            key("shift+Tab")
        program.wait_focus("Width")
        key("BackSpace")
        type_text("1")
        key("Return")
        wait_until(lambda: board.description == "A board 1 cell wide and 1 cell high.", 30, "the 1 x 1 board")
        for _ in range(6):
            key("Tab")
        for guess in ("C", "2", "1", "0"):
            type_text(guess)
            key("Tab")
        run_once(program, events, "C")
        run_once(program, events, "C")

        open_table(program)
        cells = table_cells(program)
        assert cells == expected_cells([DEFAULT_RUN, TINY_RUN, TINY_RUN]), cells
        program.wait_focus("Ok")
        key("Return")
        wait_until(lambda: program.window("Recorder Investigations") is None, 30, "Ok to hide the table")

        # Eight more: the first run leaves the table, every cell is shown.
        for _ in range(8):
            run_once(program, events, "C")
        open_table(program)
        cells = table_cells(program)
        assert cells == expected_cells([TINY_RUN] * 10), cells
        program.wait_focus("Ok")
        key("Return")
    finally:
        program.kill()
    print("PASS: the panel, the board and the table as a screen reader finds them")


if __name__ == "__main__":
    main(sys.argv[1])
