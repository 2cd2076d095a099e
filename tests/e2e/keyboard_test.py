# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole investigation on the real program with the keyboard alone: every
input is a real key event sent to the X server with xdotool. What the program
shows back is read through AT-SPI."""

import sys

import pyatspi

from atspi_program import Program, open_table_of_data, choose_fast_speed, key, type_text, wait_until, state


def board_says(program, words):
    return wait_until(lambda: program.find("Board", "canvas").description.startswith(words), 30,
                      "the board to say %r" % words)


def main(binary):
    program = Program(binary)
    try:
        # Start-up leaves the keyboard in the width box as Tab would, its text
        # selected, so that a width typed replaces it.
        program.wait_focus("Width")
        width_box = program.find("Width", "text")
        assert width_box.queryText().getText(0, -1) == "5"
        assert width_box.queryText().getNSelections() == 1, "start-up left the width unselected"
        choose_fast_speed(program)
        assert width_box.queryText().getText(0, -1) == "5"

        # Typed size and Enter: applied at once, the focus stays in the box.
        key("BackSpace")
        type_text("6")
        key("Return")
        board_says(program, "A board 6 cells wide and 4 cells high.")
        program.wait_focus("Width")
        # Space and Enter on the picture buttons, as a click would.
        key("Tab")
        program.wait_focus("Increase width")
        key("Tab")
        program.wait_focus("Decrease width")
        key("space")
        board_says(program, "A board 5 cells wide and 4 cells high.")
        key("Tab")
        program.wait_focus("Height")
        key("Tab")
        program.wait_focus("Increase height")
        key("Return")
        board_says(program, "A board 5 cells wide and 5 cells high.")
        key("Tab")
        program.wait_focus("Decrease height")
        key("KP_Enter")
        board_says(program, "A board 5 cells wide and 4 cells high.")
        assert program.find("Height", "text").queryText().getText(0, -1) == "4"

        # The four guesses, typed; the corner letter is upper-cased as it goes in.
        key("Tab")
        program.wait_focus("Guess of the terminal corner")
        type_text("b")
        for name, guess in (("Guess of the bounces", "9"), ("Guess of the path length", "20"),
                            ("Guess of the intersections", "6")):
            key("Tab")
            program.wait_focus(name)
            type_text(guess)
        assert program.find("Guess of the terminal corner", "text").queryText().getText(0, -1) == "B"
        # Enter in a guess box does nothing: no run starts.
        key("Return")
        go = program.find("Go", "push button")
        assert state(go, pyatspi.STATE_SENSITIVE)
        assert program.output_text("Terminal corner") == "empty"

        key("Tab")
        program.wait_focus("Go")
        key("Return")
        wait_until(lambda: not state(program.find("Go", "push button"), pyatspi.STATE_SENSITIVE), 30,
                   "Go to lock the panel")
        wait_until(lambda: program.output_text("Terminal corner") == "B", 60, "the ball to drop into pocket B")
        # Unlocked, the panel gives the keyboard back to Go: Shift+Tab reaches
        # the guesses and Space would start the next run.
        program.wait_focus("Go")
        key("shift+Tab")
        program.wait_focus("Guess of the intersections")
        key("Tab")
        program.wait_focus("Go")

        # Table of data through the menu bar: Alt gives the keyboard to the menu
        # bar (the captions have no access keys), then the arrows.
        open_table_of_data(program)
        table = wait_until(lambda: program.window("Recorder Investigations"), 30, "the results table")
        program.wait_focus("Ok")
        cells = table.getChildAtIndex(0).queryTable()
        captions = [cells.getAccessibleAt(row, 0).name for row in range(2)]
        assert captions == ["Width", "Height"], captions
        names = [cells.getAccessibleAt(row, 1).name for row in range(2)]  # after the row captions
        assert names == ["5", "4"], names
        # Enter on Print table asks first; Esc answers Cancel.
        key("Tab")
        program.wait_focus("Print table")
        key("Return")
        question = wait_until(lambda: [w for w in (program.app.getChildAtIndex(i) for i in range(program.app.childCount))
                                       if w is not None and w.name == "Pellwick" and w.getRoleName() in ("dialog", "alert")
                                       and state(w, pyatspi.STATE_SHOWING)], 30, "the print question")
        assert question
        key("Escape")
        program.wait_focus("Print table")
        key("shift+Tab")
        program.wait_focus("Ok")
        key("Return")
        wait_until(lambda: program.window("Recorder Investigations") is None, 30, "Ok to hide the table")
        program.wait_focus("Go")

        # About from the menu bar, closed with Esc.
        key("alt")
        program.wait_focus("File")
        key("Right")
        key("Right")
        program.wait_focus("About")
        key("Return")
        wait_until(lambda: program.window("About Pellwick for Windows"), 30, "the About dialog")
        key("Escape")
        wait_until(lambda: program.window("About Pellwick for Windows") is None, 30, "Esc to close About")

        # File > Exit.
        program.wait_focus("Go")
        key("alt")
        program.wait_focus("File")
        key("Down")
        program.wait_focus("Exit")
        key("Return")
        code = program.wait_exit(60)
        assert code == 0, "the program did not end on File > Exit (exit code %r)" % code
    finally:
        program.kill()
    print("PASS: a whole investigation with the keyboard alone")


if __name__ == "__main__":
    main(sys.argv[1])
