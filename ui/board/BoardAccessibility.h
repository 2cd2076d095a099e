// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace pellwick {

// What a screen reader finds on the board window: a picture named "Board"
// whose description says what it shows, and, inside it, a notification that
// speaks each result as the ball drops. Nothing visible changes.
void DescribeBoardForAccessibility(QWidget& board);

// The board's description when it shows no result: its size, and whether a
// run is in progress. A result told before is withdrawn.
void SetBoardDescription(QWidget& board, const QString& description);

// The result of the run just ended: spoken once, as a notification, which stays
// on the board for a screen reader's review until retired; the description
// says the board alone.
void TellBoardResult(QWidget& board, const QString& description, const QString& result);

// Sends sentence to assistive technology as one notification, the way a
// desktop notification is spoken; the description is left alone.
void AnnounceOnBoard(QWidget& board, const QString& sentence);

// The last result no longer holds (new guesses): the notification is withdrawn.
void RetireBoardResult(QWidget& board);

}  // namespace pellwick
