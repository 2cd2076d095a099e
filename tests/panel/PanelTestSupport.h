// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "BoardState.h"
#include "ControlPanel.h"
#include "FakePanelHost.h"

// A panel in the state start-up leaves it in: the default 5 x 4 board in the
// size boxes, guesses and outputs empty, every input available.
struct PanelFixture {
    pellwick::BoardState state;
    std::unique_ptr<FakePanelHost> host;
    std::unique_ptr<pellwick::ControlPanel> panel;

    PanelFixture() {
        pellwick::SetEngineDefaults(state);
        host = std::make_unique<FakePanelHost>(state);
        panel = std::make_unique<pellwick::ControlPanel>(state, *host);
        panel->ClearOutputsAndGuesses();
        panel->ShowBoardSize();
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        return panel->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* Box(const char* name) const { return Find<QLineEdit>(name); }
    QString Text(const char* name) const {
        if (auto* box = Find<QLineEdit>(name)) return box->text();
        if (auto* label = Find<QLabel>(name)) return label->text();
        return QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
};

// Typing through real key events to whatever has the focus, each with its
// text given explicitly (QTest::keyClicks refuses non-ASCII characters).
inline void TypeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target != nullptr);
        const char16_t u = c.toUpper().unicode();
        const int key = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || u == u' ' || u == u'-' ||
                                u == u'.' || u == u'+' || u == u'&'
                            ? int(u)
                            : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);
    QTest::keyClick(target, key, modifiers);
}

// A mouse click, which also moves the focus the way a real click does.
inline void Click(QWidget* widget) {
    QVERIFY(widget != nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Clicks into a box and replaces its whole text by typing.
inline void TypeInto(QLineEdit* box, const QString& text) {
    QVERIFY(box != nullptr);
    Click(box);
    QVERIFY2(box->hasFocus(), qPrintable(box->objectName()));
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Backspace);
    TypeText(text);
}
