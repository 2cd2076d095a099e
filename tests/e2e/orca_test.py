# SPDX-License-Identifier: GPL-3.0-or-later
"""A lesson heard through Orca itself: the real program and Debian's screen
reader on the test's X server, buses and speech log (orca_session.py), driven
with real keys. Each step checks what Orca said; the whole transcript is
printed at the end, and written to PELLWICK_ORCA_TRANSCRIPT when it is set."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_program import Program, key, type_text, wait_until
from orca_session import OrcaSession


class Lesson:
    def __init__(self, orca):
        self.orca = orca
        self.record = []

    def step(self, what, text=None, keys=(), until=None, seconds=30):
        """Types text, presses keys, and returns what Orca said: until the
        words awaited are heard, or until it falls quiet."""
        if text is not None:
            type_text(text)
        for k in keys:
            key(k)
        if until is None:
            heard = self.orca.settle()
        else:
            heard = self.orca.hear(lambda lines: all(w in " ".join(lines) for w in until), seconds, what)
        self.record.append((what, heard))
        return " ".join(" ".join(heard).split())

    def transcript(self):
        return "\n".join("== %s\n   %s" % (what, " | ".join(heard)) for what, heard in self.record)


def board_text(program):
    return program.find("Board", "canvas").description


def menu(lesson, what, path):
    """A menu command chosen with the keyboard, each key once Orca has said
    where the last one led: the menu opens late on a busy machine."""
    for k, heard in path:
        # Alt alone opens the menu bar only when Qt sees its press and release
        # with nothing between, which a loaded machine can break: pressed again.
        for attempt in range(4 if k == "alt" else 1):
            try:
                lesson.step(what + ": " + k, keys=(k,), until=(heard,), seconds=8 if k == "alt" else 30)
                break
            except AssertionError:
                if k != "alt" or attempt == 3:
                    raise


def check(condition, what, spoken):
    assert condition, "%s: Orca said %r" % (what, spoken)


def run_to_drop(lesson, board, result, told=True):
    """Go, then the drop. Go turns Orca to the board, whose description tells
    its size, and the run's start is told once, even for a run of one step.
    Such a run may end before Orca comes to the board, which it then passes
    over as the focus has moved on: its size is not told again then."""
    spoken = lesson.step("Go on " + board, keys=("Return",), until=("dropped", "A run is in progress"))
    if told:
        check("A board " + board + "." in spoken, "the run's board told", spoken)
    check(spoken.count("A run is in progress") == 1 and spoken.count("dropped") == 1, "told once", spoken)
    check(spoken.index("A run is in progress") < spoken.index("dropped"), "the start before the drop", spoken)
    check(result in spoken, "the drop", spoken)
    check("Board Board" not in spoken, "the board named once", spoken)
    # Back on Go after the drop, the panel's name said once at most.
    check(spoken.count("Control panel") <= 1, "back on Go", spoken)
    return spoken


PRIVATE_CUPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "table", "private-cups.sh")


def start_printer():
    """A private print server with a PDF queue as the default printer, so the
    lesson ends with a printed table; None where this machine cannot run one
    (not root, no cups-pdf), which CI must be able to. Its folder is its own:
    the filters, run as another user, must reach it."""
    folder = tempfile.mkdtemp(prefix="pellwick-orca-cups-")
    done = subprocess.run(["bash", PRIVATE_CUPS, "start", folder], capture_output=True, text=True)
    if done.returncode == 77 and os.environ.get("CI") != "true":
        print("SKIP printing: " + done.stderr.strip())
        return None
    assert done.returncode == 0, "private CUPS: %s" % done.stderr
    os.environ["CUPS_SERVER"] = done.stdout.strip()
    for name in ("PRINTER", "LPDEST"):
        os.environ.pop(name, None)
    return folder


def printed_pages(folder):
    out = os.path.join(folder, "out")
    return [f for f in os.listdir(out) if f.endswith(".pdf")] if os.path.isdir(out) else []


def main(binary):
    workdir = tempfile.mkdtemp(prefix="pellwick-orca-")
    printer = start_printer()
    orca = OrcaSession(workdir)
    lesson = Lesson(orca)
    program = None
    try:
        program = Program(binary)
        spoken = lesson.step("start-up", until=("Width", "Enter a board width"))
        check("Width text." in spoken and "5 selected" in spoken, "start-up in Width", spoken)
        check(spoken.count("Control panel") == 1, "the panel named once", spoken)

        # The width typed replaces the one shown, as after Tab.
        spoken = lesson.step("2 typed, Enter", text="2", keys=("Return",))
        program.find("Board", "canvas")
        menu(lesson, "Options, Speed, Fast",
             (("alt", "File"), ("Right", "Options"), ("Down", "Speed"), ("Right", "Fast"), ("Return", "Width")))
        wait_until(lambda: board_text(program) == "A board 2 cells wide and 4 cells high.", 60, "the 2 x 4 board")

        # Step buttons: the new value heard once.
        lesson.step("Tab", keys=("Tab",), until=("Increase width push button",))
        spoken = lesson.step("Space on Increase width", keys=("space",), until=("Width 3",))
        check(spoken.count("Width 3") == 1, "one step heard once", spoken)
        lesson.step("Tab", keys=("Tab",), until=("Decrease width push button",))
        lesson.step("Space on Decrease width", keys=("space",), until=("Width 2",))
        spoken = lesson.step("Tab", keys=("Tab",), until=("Height text", "4 selected"))
        lesson.step("1 typed, Enter", text="1", keys=("Return",))

        # A corner guess that is no corner is cleared as the box is left.
        lesson.step("Tab, Tab, Tab", keys=("Tab", "Tab", "Tab"), until=("Guess of the terminal corner text",))
        spoken = lesson.step("X typed, Tab", text="x", keys=("Tab",),
                             until=("Guess of the bounces text", "Corner guess X refused, now empty"))
        check("Control panel" not in spoken, "no stray focus on the panel", spoken)
        for guess, next_control in (("3", "path length"), ("2", "intersections"), ("0", "Go push button")):
            lesson.step(guess + " typed, Tab", text=guess, keys=("Tab",), until=(next_control,))
        lesson.step("Tab", keys=("Tab",), until=("Increase the guess of the terminal corner",))
        for letter in "ABCD":
            spoken = lesson.step("Space", keys=("space",), until=("Corner guess " + letter,))
        lesson.step("Shift+Tab", keys=("shift+Tab",), until=("Go push button",))
        run_to_drop(lesson, "2 cells wide and 1 cell high",
                    "The ball dropped into pocket D after 3 bounces, path length 2, 0 intersections")

        # Review of the panel, line by line upwards from Go: each output's value.
        lesson.step("review: current line", keys=("KP_Up",), until=("Go",))
        heard = []
        for _ in range(12):
            heard.append(lesson.step("review: line above", keys=("KP_Home",)))
        review = " | ".join(heard)
        for line in ("0 Intersections 0", "2 Path length 2", "3 Bounces 3", "D Terminal corner D"):
            check(line in review, "the review reads " + line, review)

        # The result stays on the board until a size change retires it.
        board = program.find("Board", "canvas")
        notice = board.getChildAtIndex(board.childCount - 1)
        check(notice.getRoleName() == "notification" and "dropped into pocket D" in notice.name, "the result kept",
              notice.name)

        # A second board, 1 x 1, ten runs: eleven in the log.
        lesson.step("Shift+Tab to Width", keys=("shift+Tab",) * 10, until=("Width text", "2 selected"))
        lesson.step("1 typed, Enter", text="1", keys=("Return",))
        wait_until(lambda: board.description == "A board 1 cell wide and 1 cell high.", 60, "the 1 x 1 board")
        check(not notice.getState().contains(pyatspi.STATE_SHOWING), "a size change retires the result", notice.name)
        lesson.step("Tab to the corner guess", keys=("Tab",) * 6, until=("Guess of the terminal corner text",))
        for guess, next_control in (("c", "bounces"), ("2", "path length"), ("1", "intersections"),
                                    ("0", "Go push button")):
            lesson.step(guess + " typed, Tab", text=guess, keys=("Tab",), until=(next_control,))
        for _ in range(10):
            run_to_drop(lesson, "1 cell wide and 1 cell high",
                        "The ball dropped into pocket C after 2 bounces, path length 1, 0 intersections", told=False)

        # The table: what it holds, then its rows and columns.
        menu(lesson, "Options, Table of data", (("alt", "File"), ("Right", "Options"), ("Down", "Speed"),
                                                ("Down", "Table of data")))
        lesson.step("Options, Table of data: Return", keys=("Return",),
                    until=("The table holds 10 runs, oldest first.", "Recorder Investigations frame", "Ok push button"))
        spoken = lesson.step("Tab", keys=("Tab",), until=("Print table push button",))
        check("dot dot dot" not in spoken, "no dots read", spoken)
        spoken = lesson.step("Tab into the table", keys=("Tab",), until=("Results", "table with 10 rows 11 columns"))
        # A row is read across from its caption, as Orca reads an application's table.
        check("Width." in spoken, "the first row by its caption", spoken)
        lesson.step("Down", keys=("Down",), until=("Height.",))
        lesson.step("Down", keys=("Down",), until=("Corner ball drops in.",))
        spoken = lesson.step("Down: the row of bounces", keys=("Down",), until=("Number of bounces.",))
        check(spoken.split().count("2.") == 10, "the row read across", spoken)
        lesson.step("Right", keys=("Right",), until=("Run 2 column header 2.",))
        lesson.step("Right", keys=("Right",), until=("Run 3 column header 2.",))
        spoken = lesson.step("Where am I", keys=("KP_Enter",), until=("row 4 of 10",))
        check("Run 3. Number of bounces. table cell. 2. column 4 of 11 row 4 of 10" in spoken, "the cell's place",
              spoken)
        lesson.step("Down", keys=("Down",), until=("Length of path.",))
        lesson.step("Left", keys=("Left",), until=("Run 2 column header 1.",))
        lesson.step("Shift+Tab", keys=("shift+Tab",), until=("Print table push button",))
        if printer is not None:
            # Printed: the question heard, Ok chosen, the page on the printer.
            spoken = lesson.step("Enter on Print table", keys=("Return",),
                                 until=("Pellwick will use your default printer settings", "Cancel push button"))
            lesson.step("Shift+Tab", keys=("shift+Tab",), until=("OK push button",))
            # The buttons leave the window while its page is drawn, so the
            # keyboard comes back to the table; the hand-over is told.
            spoken = lesson.step("Enter on OK", keys=("Return",), seconds=60,
                                 until=("Recorder Investigations frame", "The table was sent to the printer."))
            check("can't be printed" not in spoken, "printed", spoken)
            deadline = time.monotonic() + 120
            while not printed_pages(printer) and time.monotonic() < deadline:
                time.sleep(0.2)
            check(printed_pages(printer), "the page printed", os.listdir(printer))
        lesson.step("Tab", keys=("Tab",), until=("Ok push button",))
        spoken = lesson.step("Enter on Ok", keys=("Return",), until=("Go push button",))
        check("layered pane" not in spoken, "back in the main window without its frame's parts", spoken)
        # About: the picture named, and every line reachable by review.
        menu(lesson, "About", (("alt", "File"), ("Right", "Options"), ("Right", "About")))
        lesson.step("About: Return", keys=("Return",), until=("About Pellwick for Windows", "Ok push button"))
        lesson.step("review: current line", keys=("KP_Up",), until=("Ok",))
        heard = [lesson.step("review: line above", keys=("KP_Home",)) for _ in range(5)]
        for line in ("v1.0", "Designed by the Pellwick project", "Written by the Pellwick project, 2026",
                     "Pellwick for Windows", "Picture of a ball hopping along a floor"):
            check(line in heard, "the review reads " + line, heard)
        lesson.step("Esc", keys=("Escape",), until=("Go push button",))
    finally:
        if program is not None:
            program.kill()
        orca.close()
        if printer is not None:
            subprocess.run(["bash", PRIVATE_CUPS, "stop", printer])
            shutil.rmtree(printer, ignore_errors=True)
        transcript = lesson.transcript()
        print(transcript)
        if os.environ.get("PELLWICK_ORCA_TRANSCRIPT"):
            with open(os.environ["PELLWICK_ORCA_TRANSCRIPT"], "w") as out:
                out.write(transcript + "\n")
    print("PASS: a lesson heard through Orca")


if __name__ == "__main__":
    main(sys.argv[1])
