// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunHeard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QWidget>

#include "BoardAccessibility.h"
#include "SpokenNotice.h"

namespace pellwick {

// Moves keyboard focus and spoken notices between the panel and the board around a run. The focus
// goes to the board only while the frame is active with no popup open, and only if no widget has
// focus or the one that does lies inside the frame and is not a menu bar.
void GiveFocusToBoardForRun(QWidget& frame, QWidget& board) {
    if (!frame.isActiveWindow() || QApplication::activePopupWidget() != nullptr) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && (!frame.isAncestorOf(focus) || qobject_cast<QMenuBar*>(focus) != nullptr)) return;
    board.setFocus(Qt::OtherFocusReason);
}

void TellRunStarted(QWidget& boardWindow) { SpeakNotice(boardWindow, QStringLiteral("A run is in progress.")); }

void TellRunEnded(QWidget& boardWindow) { RetireNotice(boardWindow); }

void RetireResultOnNewGuesses(QWidget& panel, QWidget& board) {
    // A name the panel lacks is skipped. The board is the connection's context object, so the
    // captured reference is not used after the board is destroyed.
    for (const char* name : {"GuessBox_Terminal", "GuessBox_Bounces", "GuessBox_PathLength", "GuessBox_Intersections"}) {
        if (auto* box = panel.findChild<QLineEdit*>(QLatin1String(name)))
            QObject::connect(box, &QLineEdit::textChanged, &board, [&board] { RetireBoardResult(board); });
    }
}

}  // namespace pellwick
