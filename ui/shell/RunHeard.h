// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace pellwick {

// Where a screen reader's attention goes while a run holds the panel, and what
// retires a result it was told.
//
// The run locks every control of the panel, so the keyboard focus would fall
// on the panel's bare window, where a screen reader reads nothing of use. It
// rests on the board instead, whose name and description ("A board 5 cells
// wide and 4 cells high.") say on what board; the panel gives the focus back
// to its control at the drop. Nothing moves when the focus is not in the main
// frame (the table of data in front, a menu open).
void GiveFocusToBoardForRun(QWidget& frame, QWidget& board);

// "A run is in progress.", told once as the run starts by the board's window
// (whose notice it is; AttachSpokenNotice), and withdrawn as it ends. A notice
// of its own, not words of the board's description: a screen reader reads the
// board when it comes to it, which for a run of one step is after the drop,
// when the description no longer says it; a notice's words stay as they were.
void TellRunStarted(QWidget& boardWindow);
void TellRunEnded(QWidget& boardWindow);

// New guesses make the last result a thing of the past: the board's
// description and notification drop it as soon as a guess box changes.
void RetireResultOnNewGuesses(QWidget& panel, QWidget& board);

}  // namespace pellwick
