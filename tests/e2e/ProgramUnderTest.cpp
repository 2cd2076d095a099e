/*
 * Launches the program as a child process and observes it through fresh runs of xdotool and
 * xwininfo, whose printed text is parsed. Start stores the main window's id in windowId_, and
 * MainClientRect depends on it, so Start must have succeeded first. The static helpers keep no
 * state and work on whatever window id they are given.
 */
#include "ProgramUnderTest.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>

// Ends a program that is still running, for instance when a failed check leaves the test early.
ProgramUnderTest::~ProgramUnderTest() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString ProgramUnderTest::XdoTool(const QStringList& arguments, int timeoutMs) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // Also false when the tool could not be started; the result is then an empty string.
    if (!tool.waitForFinished(timeoutMs)) {
        tool.kill();
        tool.waitForFinished();
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

bool ProgramUnderTest::CloseWithAltF4(const QString& windowId, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        XdoTool({"windowactivate", "--sync", windowId});
        // The key goes to whichever window has the focus, so wait up to 3 seconds for the right
        // one. It is sent even if that wait runs out.
        QDeadlineTimer focused(3000);
        while (XdoTool({"getactivewindow"}) != windowId && !focused.hasExpired()) QTest::qWait(50);
        XdoTool({"key", "--clearmodifiers", "alt+F4"});
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            if (done()) return true;
            QTest::qWait(50);
        }
    }
    // Catches an effect that arrived after the last poll.
    return done();
}

QStringList ProgramUnderTest::FindWindows(const QString& namePattern) {
    const QString found = XdoTool({"search", "--onlyvisible", "--name", namePattern});
    // Splitting an empty string would give one empty entry, which would look like a found window.
    return found.isEmpty() ? QStringList{} : found.split('\n');
}

bool ProgramUnderTest::Start() {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral(PELLWICK_BINARY), {});
    if (!process_.waitForStarted(10000)) return false;
    // One 20 second budget covers both finding the window and letting it settle.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        const QStringList windows = FindWindows(QStringLiteral("^Pellwick$"));
        if (!windows.isEmpty()) {
            windowId_ = windows.first();
            break;
        }
        QTest::qWait(100);
    }
    if (windowId_.isEmpty()) return false;
    // Let the window manager's maximising and the first paint finish.
    QRect last;
    // Counts equal readings in a row; any change of the rectangle starts again at 0.
    int stable = 0;
    while (!deadline.hasExpired() && stable < 5) {
        QTest::qWait(100);
        const QRect now = MainClientRect();
        stable = (now == last) ? stable + 1 : 0;
        last = now;
    }
    QTest::qWait(300);
    return true;
}

bool ProgramUnderTest::WaitForExit(int milliseconds) { return process_.waitForFinished(milliseconds); }

// xdotool's geometry adds a reparenting window manager's frame offset twice;
// xwininfo's absolute position is the client area's real place on the screen.
QRect ProgramUnderTest::MainClientRect() const { return WindowRect(windowId_); }

QRect ProgramUnderTest::WindowRect(const QString& windowId) {
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
    info.waitForFinished(10000);
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    auto value = [&text](const char* key) {
        // The minus sign is allowed because a window can start left of or above the screen.
        // Without a match the value is 0.
        const QRegularExpression pattern(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(key)));
        return pattern.match(text).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
}

QImage ProgramUnderTest::Screenshot() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}
