#pragma once

class QString;
class QWidget;

namespace pellwick {

// What a screen reader finds on the board window: a picture named "Board"
// whose description says what it shows, and, inside it, a notification that
// speaks each result as the ball drops. Nothing visible changes.
void DescribeBoardForAccessibility(QWidget& board);

// The board's description: its size and, after a run, where the ball dropped.
void SetBoardDescription(QWidget& board, const QString& description);

// Sends sentence to assistive technology as one notification, the way a
// desktop notification is spoken.
void AnnounceOnBoard(QWidget& board, const QString& sentence);

}  // namespace pellwick
