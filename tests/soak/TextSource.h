// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRect>
#include <QString>

// Another program on the same X server that offers text the way a pupil's other
// programs do: it owns the clipboard, and a small window of its own starts a
// drag of its text when the mouse is pressed and moved on it. The soak starts it
// as a second process of its own binary (RunTextSource) and talks to it through
// its standard input and output.
class TextSourceClient {
public:
    ~TextSourceClient();

    // Starts the source with its window at the given top-left corner.
    bool Start(const QString& program, QPoint topLeft);
    // Where its window is on the screen.
    QRect Window() const { return window_; }

    // The clipboard holds text once this returns true.
    bool SetClipboard(const QByteArray& utf8);
    // The next drag from the window carries text.
    bool SetDragText(const QByteArray& utf8);
    // Waits, with the caller's event loop running, for a line that starts with
    // prefix; false after timeoutMs.
    bool WaitFor(const QByteArray& prefix, int timeoutMs);
    // The line that the last successful WaitFor found.
    QByteArray LastLine() const { return lastLine_; }

private:
    bool Send(const char* command, const QByteArray& utf8);

    QProcess process_;
    QRect window_;
    QByteArray pending_;
    QByteArray lastLine_;
};

// The source's own main: returns its exit code.
int RunTextSource(int argc, char* argv[]);
