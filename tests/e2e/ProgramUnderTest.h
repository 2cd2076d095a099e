// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

// Starts the real program on the test's X server and looks at it from outside:
// through xdotool for its windows and through screenshots for what it shows.
class ProgramUnderTest {
public:
    // Bounds for a sanitized build on two busy cores; every wait ends as soon
    // as what it waits for is seen.
    static constexpr int StartBoundMs = 60000;
    static constexpr int ActivationBoundMs = 10000;
    static constexpr int CloseTakenBoundMs = 5000;
    static constexpr int ExitBoundMs = 60000;

    ~ProgramUnderTest();

    // Starts the program and waits until its main frame "Pellwick" is mapped,
    // framed and made active by the window manager, and has settled. Returns
    // false when it did not get there in time.
    bool Start();
    bool WaitForExit(int milliseconds);
    bool IsRunning() const { return process_.state() != QProcess::NotRunning; }
    int ExitCode() const { return process_.exitCode(); }
    // False when the program was ended by a signal, whatever its exit code says.
    bool ExitedNormally() const { return process_.exitStatus() == QProcess::NormalExit; }
    QString Output() { return QString::fromLocal8Bit(process_.readAll()); }

    QString MainWindowId() const { return windowId_; }
    // The main frame's client area (menu bar included) on the screen.
    QRect MainClientRect() const;
    // Any window's client area on the screen, by its X window id.
    static QRect WindowRect(const QString& windowId);
    static QImage Screenshot();

    // Runs xdotool with the arguments and returns its standard output.
    static QString XdoTool(const QStringList& arguments, int timeoutMs = 10000);
    // Whether the window is mapped and on the screen.
    static bool IsViewable(const QString& windowId);
    // Whether a window manager has taken the window in (framed, shown normally).
    static bool IsManaged(const QString& windowId);
    // Asks the window manager to activate the window and waits until it has.
    static bool Activate(const QString& windowId);
    // Closes a window the way a user does, Alt+F4 through the window manager,
    // and waits until done() holds. The key goes only once the window manager
    // has made the window active; a key that left the window on the screen is
    // sent again.
    static bool CloseWithAltF4(const QString& windowId, const std::function<bool()>& done);
    // Visible windows whose title matches the pattern.
    static QStringList FindWindows(const QString& namePattern);

private:
    QProcess process_;
    QString windowId_;
};
