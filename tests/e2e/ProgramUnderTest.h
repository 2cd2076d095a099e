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
    ~ProgramUnderTest();

    // Starts the program and waits until its main frame "Pellwick" is mapped and
    // has settled. Returns false when it did not appear in time.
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
    // Closes a window the way a user does, Alt+F4 through the window manager,
    // until done() holds. Under load the key can reach the server before the
    // window manager has given the window the focus, so a close that had no
    // effect is tried again.
    static bool CloseWithAltF4(const QString& windowId, const std::function<bool()>& done);
    // Visible windows whose title matches the pattern.
    static QStringList FindWindows(const QString& namePattern);

private:
    QProcess process_;
    QString windowId_;
};
