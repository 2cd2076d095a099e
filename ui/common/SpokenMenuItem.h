// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>

class QString;

namespace pellwick {

// A menu item that a screen reader names by its icon text rather than by its
// caption. Qt speaks a menu item by its caption as it stands, so the dots of
// "Table of data..." are read aloud ("Table of data dot dot dot"); the icon
// text is the caption without them and without access-key marks, unless
// setIconText gives another. Everything else a screen reader finds (role,
// state, place, keys, what pressing it does) is as for any other menu item.
// Add it to one menu (or menu bar) with QWidget::addAction.
class SpokenMenuItem final : public QAction {
public:
    SpokenMenuItem(const QString& caption, QObject* parent);
};

}  // namespace pellwick
