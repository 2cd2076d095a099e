// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextSource.h"

#include <cstdio>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTest>

namespace {

// Holds both ends of a small line protocol over a child process's standard input and output.
// RunTextSource is the child: it shows a DragWindow, reports "ready" with the window's place and
// size, then carries out "clip" and "drag" commands and answers "ok". TextSourceClient starts that
// child, sends it commands and waits for the answering lines. A drag started with the mouse adds
// "dragging" and "dropped" lines of its own. Replies are flushed one by one, since output to a
// pipe would otherwise sit in the buffer while the client waits.
void Reply(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The window a drag starts from. It never takes the keyboard focus, so that
// pressing on it leaves the program's focus where it was.
class DragWindow : public QLabel {
public:
    DragWindow() : QLabel(QStringLiteral("drag")) {
        setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("background: yellow"));
        setWindowTitle(QStringLiteral("Soak text source"));
    }
    // UTF-8 bytes, read when a drag begins, so a later command changes only the next drag.
    QByteArray text_;

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); pressed_ = true; }
    void mouseReleaseEvent(QMouseEvent*) override { pressed_ = false; }
    void mouseMoveEvent(QMouseEvent* event) override {
        // The distance is the sum of both axes: from a press at (10, 10), a move to (12, 11) is 3
        // and does nothing, while (12, 12) is 4 and starts the drag.
        if (!pressed_ || (event->position().toPoint() - pressedAt_).manhattanLength() < 4) return;
        // Cleared before exec(), which runs an event loop of its own, so that one press starts at
        // most one drag.
        pressed_ = false;
        auto* data = new QMimeData;
        data->setText(QString::fromUtf8(text_));
        // On the heap and left to Qt: the target asks for the text after exec()
        // returns, and the drag's data must still be there to answer.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        // Sent before exec() because that call returns only when the drag is over.
        Reply("dragging");
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        Reply(action == Qt::IgnoreAction ? "dropped refused" : "dropped accepted");
    }

private:
    QPoint pressedAt_;
    bool pressed_ = false;
};

}  // namespace

int RunTextSource(int argc, char* argv[]) {
    QApplication app(argc, argv);
    DragWindow window;
    window.resize(90, 50);
    // The position is taken from the arguments only when both coordinates are there; argv[1] is
    // the switch that chose this mode.
    window.move(argc > 3 ? atoi(argv[2]) : 10, argc > 3 ? atoi(argv[3]) : 10);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    // Asked for only once the window is on screen, as a window manager may have placed it
    // elsewhere than requested.
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    Reply(QStringLiteral("ready %1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(window.width()).arg(window.height()).toUtf8());

    // Commands: "clip N" or "drag N" on a line of their own, then N bytes of text.
    QByteArray input;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char buffer[65536];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        // Zero means the client has closed its end of the pipe, which is how it ends this process.
        if (got <= 0) {
            QApplication::quit();
            return;
        }
        input.append(buffer, static_cast<qsizetype>(got));
        // One read may bring several commands or only part of one, so complete commands are taken
        // in turn and the rest stays in input for the next read.
        for (;;) {
            const qsizetype end = input.indexOf('\n');
            if (end < 0) return;
            const QList<QByteArray> words = input.left(end).split(' ');
            if (words.size() != 2) return;
            const qsizetype length = words[1].toLongLong();
            // For "drag 5" and "hello", end is 6 and 12 bytes are needed. Going by the count lets
            // the text itself contain line breaks.
            if (input.size() < end + 1 + length) return;
            const QByteArray text = input.mid(end + 1, length);
            input.remove(0, end + 1 + length);
            if (words[0] == "clip") {
                QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
            } else {
                window.text_ = text;
                window.raise();
            }
            // Answered after the text is in place, so the client can rely on it once it sees this
            // line.
            Reply("ok");
        }
    });
    return QApplication::exec();
}

TextSourceClient::~TextSourceClient() {
    if (process_.state() != QProcess::NotRunning) {
        // Closing the pipe lets the child quit by itself; it is killed only if that takes over
        // five seconds.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

bool TextSourceClient::Start(const QString& program, QPoint topLeft) {
    // The child's error output goes to this program's own, leaving its standard output to the
    // protocol.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, {QStringLiteral("--text-source"), QString::number(topLeft.x()), QString::number(topLeft.y())});
    if (!process_.waitForStarted(10000)) return false;
    if (!WaitFor("ready", 30000)) return false;
    return true;
}

// Lines before the match are dropped and lines after it stay in pending_, so waits must follow the
// order in which the child writes: waiting for "ok" discards a "dropped accepted" that came first.
bool TextSourceClient::WaitFor(const QByteArray& prefix, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        pending_ += process_.readAllStandardOutput();
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QByteArray line = pending_.left(end);
            pending_.remove(0, end + 1);
            if (line.startsWith("ready")) {
                const QList<QByteArray> w = line.split(' ');
                if (w.size() == 5) window_ = QRect(w[1].toInt(), w[2].toInt(), w[3].toInt(), w[4].toInt());
            }
            if (line.startsWith(prefix)) {
                lastLine_ = line;
                return true;
            }
        }
        // Tested after the read, so output that has already arrived is still searched when the
        // time is up or the child has ended.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() alone does not carry out deleteLater() when called in a loop like this,
        // so those deletions are run here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        process_.waitForReadyRead(5);
    }
}

bool TextSourceClient::Send(const char* command, const QByteArray& utf8) {
    // The count is in bytes, not characters, to match how the child cuts the text out of its
    // input.
    process_.write(QByteArray(command) + ' ' + QByteArray::number(utf8.size()) + '\n');
    process_.write(utf8);
    while (process_.bytesToWrite() > 0) {
        if (!process_.waitForBytesWritten(10000)) return false;
    }
    return WaitFor("ok", 30000);
}

bool TextSourceClient::SetClipboard(const QByteArray& utf8) { return Send("clip", utf8); }
bool TextSourceClient::SetDragText(const QByteArray& utf8) { return Send("drag", utf8); }
