// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramUnderTest.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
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

namespace {

// Polls the condition until it holds or the bound passes; true when it held.
bool PollUntil(const std::function<bool()>& condition, int milliseconds, int stepMs = 50) {
    QDeadlineTimer deadline(milliseconds);
    while (true) {
        if (condition()) return true;
        if (deadline.hasExpired()) return false;
        QTest::qWait(stepMs);
    }
}

QString XTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

}  // namespace

bool ProgramUnderTest::IsViewable(const QString& windowId) {
    return XTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId})
        .contains(QLatin1String("Map State: IsViewable"));
}

bool ProgramUnderTest::IsManaged(const QString& windowId) {
    const QString said = XTool(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("WM_STATE"),
                                                         QStringLiteral("_NET_FRAME_EXTENTS")});
    return said.contains(QLatin1String("window state: Normal")) && said.contains(QLatin1String("_NET_FRAME_EXTENTS("));
}

bool ProgramUnderTest::Activate(const QString& windowId) {
    XdoTool({"windowactivate", "--sync", windowId});
    return PollUntil([&] { return XdoTool({"getactivewindow"}) == windowId; }, ActivationBoundMs);
}

bool ProgramUnderTest::CloseWithAltF4(const QString& windowId, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // The window manager closes the window that has the focus, so the key
        // goes only to a window it has made active.
        if (!Activate(windowId)) {
            qWarning("close, try %d: the window manager did not make %s active", attempt, qPrintable(windowId));
            continue;
        }
        XdoTool({"key", "--clearmodifiers", "alt+F4"});
        // Taken once the window leaves the screen (or done() holds at once);
        // what is left then is the program's own ending, which under the
        // sanitizers includes the leak check.
        if (!PollUntil([&] { return done() || !IsViewable(windowId); }, CloseTakenBoundMs)) {
            qWarning("close, try %d: Alt+F4 left %s on the screen", attempt, qPrintable(windowId));
            continue;
        }
        const bool ended = PollUntil(done, ExitBoundMs);
        qInfo("close, try %d: %s after %lld ms", attempt, ended ? "done" : "not done", clock.elapsed());
        return ended;
    }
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
    if (!PollUntil(
            [this] {
                const QStringList windows = FindWindows(QStringLiteral("^Pellwick$"));
                if (!windows.isEmpty()) windowId_ = windows.first();
                return !windowId_.isEmpty() || !IsRunning();
            },
            StartBoundMs, 100) ||
        windowId_.isEmpty()) {
        qWarning("no main frame appeared: %s", qPrintable(Output()));
        return false;
    }
    // Framed by the window manager and given the focus, as a new window is...
    if (!PollUntil([this] { return IsManaged(windowId_); }, StartBoundMs, 100)) {
        qWarning("the window manager did not take the main frame in");
        return false;
    }
    if (!PollUntil([this] { return XdoTool({"getactivewindow"}) == windowId_; }, ActivationBoundMs, 100)) {
        qWarning("the window manager did not make the main frame active");
        return false;
    }
    // ...and maximised: the client area holds still over a few looks.
    QRect last;
    int stable = 0;
    return PollUntil(
        [&] {
            const QRect now = MainClientRect();
            stable = (now == last && now.isValid()) ? stable + 1 : 0;
            last = now;
            return stable >= 3;
        },
        StartBoundMs, 100);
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
