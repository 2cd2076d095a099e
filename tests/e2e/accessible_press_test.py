# SPDX-License-Identifier: GPL-3.0-or-later
"""Go pressed through AT-SPI's action, as a screen reader presses it, while the
keyboard focus stays in the guess box just typed into: the box never loses the
focus, yet its text is judged before the press, exactly as a click that moved
the focus would have judged it. The guesses are typed with real keys; the
runs' guesses are read back from the results table."""

import sys

import pyatspi

from atspi_program import Program, open_table_of_data, key, type_text, wait_until, state

CORNER = "Guess of the terminal corner"
BOUNCES = "Guess of the bounces"


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            action.doAction(i)
            return
    raise AssertionError("no Press action on %r" % node.name)


def box_text(program, name):
    return program.find(name, "text").queryText().getText(0, -1)


def main(binary):
    program = Program(binary)
    try:
        # A 4 x 4 board: the ball runs straight to pocket C in four steps, long
        # enough to see the panel locked, short enough to wait for.
        program.wait_focus("Width")
        key("ctrl+a")
        type_text("4")
        key("Return")
        for _ in range(3):
            key("Tab")
        program.wait_focus("Height")
        key("ctrl+a")
        type_text("4")
        key("Return")
        for _ in range(3):
            key("Tab")
        program.wait_focus(CORNER)
        type_text("C")
        for name, guess in ((BOUNCES, "9"), ("Guess of the path length", "20"),
                            ("Guess of the intersections", "6")):
            key("Tab")
            program.wait_focus(name)
            type_text(guess)
        key("Tab")
        program.wait_focus("Go")
        go = program.find("Go", "push button")

        def run_with(box, text, keys):
            for k in keys:
                key(k)
            program.wait_focus(box)
            key("ctrl+a")
            type_text(text)
            press(go)

        def go_sensitive():
            return state(program.find("Go", "push button"), pyatspi.STATE_SENSITIVE)

        def ran():
            wait_until(lambda: not go_sensitive(), 10, "the run to lock the panel")
            wait_until(go_sensitive, 60, "the drop to unlock the panel")

        # "12" over the stored 9, the focus still in the box.
        run_with(BOUNCES, "12", ["shift+Tab"] * 3)
        ran()
        assert box_text(program, BOUNCES) == "12"

        # "A" over the stored C; the run gave the keyboard back to the bounces box.
        run_with(CORNER, "A", ["shift+Tab"])
        ran()

        # "401" is no guess: the box empties and Go only beeps, no run starts.
        run_with(BOUNCES, "401", ["Tab"])
        wait_until(lambda: box_text(program, BOUNCES) == "", 10, "the box to be judged")
        assert go_sensitive()

        # The table of data tells which guesses each run started with.
        open_table_of_data(program)
        table = wait_until(lambda: program.window("Recorder Investigations"), 10, "the results table")
        # After the row captions, one column a run, oldest first; its last four
        # rows are the guesses.
        cells = table.getChildAtIndex(0).queryTable()
        guesses = {run: sorted(cells.getAccessibleAt(row, 1 + run).name for row in range(cells.nRows - 4, cells.nRows))
                   for run in range(cells.nColumns - 1)}
        assert cells.nColumns == 1 + 2, ("the 401 press started a run", guesses)
        assert guesses[0] == sorted(["C", "12", "20", "6"]), guesses
        assert guesses[1] == sorted(["A", "12", "20", "6"]), guesses
    finally:
        program.kill()
    print("PASS: a screen reader's Press on Go judges the box the focus is still in")


if __name__ == "__main__":
    main(sys.argv[1])
