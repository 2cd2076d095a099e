// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardAccessibility.h"

#include <QAccessible>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "SpokenNotice.h"

namespace pellwick {

namespace {

// The description as last set, the board alone.
constexpr const char* PlainDescription = "pellwickPlainDescription";

// The board: a picture with the result's notification as its one child.
class BoardAccessible final : public HostOfNoticeAccessible {
public:
    explicit BoardAccessible(QWidget* board) : HostOfNoticeAccessible(board, QAccessible::Canvas) {}
};

QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
    if (object != nullptr && className == QLatin1String("pellwick::BoardWindow")) {
        return new BoardAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

void Describe(QWidget& board, const QString& description) {
    if (board.accessibleDescription() != description) board.setAccessibleDescription(description);
}

}  // namespace

void DescribeBoardForAccessibility(QWidget& board) {
    static const bool installed = [] {
        QAccessible::installFactory(&BoardFactory);
        return true;
    }();
    (void)installed;
    AttachSpokenNotice(board);
    board.setAccessibleName(QStringLiteral("Board"));
}

void SetBoardDescription(QWidget& board, const QString& description) {
    board.setProperty(PlainDescription, description);
    RetireNotice(board);
    Describe(board, description);
}

// The result is the notification's alone, not the description's too: the
// focus leaves the board at the drop, and a screen reader that reads the board
// late (a run of one step) would say the result twice.
void TellBoardResult(QWidget& board, const QString& description, const QString& result) {
    board.setProperty(PlainDescription, description);
    Describe(board, description);
    AnnounceOnBoard(board, result);
}

void AnnounceOnBoard(QWidget& board, const QString& sentence) { SpeakNotice(board, sentence); }

void RetireBoardResult(QWidget& board) {
    if (ShowingNotice(board).isEmpty()) return;
    RetireNotice(board);
}

}  // namespace pellwick
