// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;
class QTimer;

namespace pellwick {

// A measuring aid for bench/startup-and-step.py, switched on only by the
// environment variable PELLWICK_PROBE. Unset, FromEnvironment returns null and
// the program runs exactly as it always does.
//
// Set, it writes one line per mark to stderr ("probe NAME key=value ..."), times
// in CLOCK_MONOTONIC nanoseconds, CPU in nanoseconds of the whole process:
//   exposed      the main window is first exposed
//   loop         the event loop runs with user input let through
//   first-paint  the board (or, with no board name, any widget) has been painted
//                and flushed for the first time
//   step         one Timer1 tick: CPU from its handler's start to the end of
//                the paint it causes (work; handler is the handler alone), the
//                interval since the tick before, the threads other than the GUI
//                thread that ran meanwhile, the widgets it painted (painted=)
//   redraw       the same for a full redraw asked for on stdin
//   touch        the same for a repaint of one pixel, the least a paint costs
//   paste        Ctrl+V of a text of N digits into the focused box, to its paint
//   key          one typed digit in the focused box, to its paint
//   focus        the focused widget, the length of its text, whether a window is active
//   idle         timer events, event-loop wake-ups, GUI-thread runs and CPU
//                between idle-begin and idle-end
// and it reads commands from stdin, one a line: "size W H", "guess P B L I", "go"
// (the Go button, or in a program without one its Timer1 started),
// "speed N", "redraw", "touch", "paste N", "key", "focus", "idle-begin",
// "idle-end", "quit".
class PerfProbe final : public QObject {
public:
    // boardName: the objectName of the widget whose first paint counts.
    static std::unique_ptr<PerfProbe> FromEnvironment(QString boardName, std::function<void()> redraw = {});
    ~PerfProbe() override;

    // Call once start-up has returned, just before the event loop runs.
    void StartupReturned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PerfProbe(QString boardName, std::function<void()> redraw);

    struct Thread {
        std::uint64_t Runs = 0;
        QString Name;
    };
    using Threads = std::map<int, Thread>;

    void Command(const QByteArray& line);
    void Mark(const char* name, const QString& extra = {});
    void BeginEpisode(const char* name);
    void EndEpisode();
    QTimer* Timer1();
    static Threads ReadThreads();

    QString boardName_;
    std::function<void()> redraw_;
    QSocketNotifier* input_ = nullptr;
    QByteArray pending_;
    QEvent* resending_ = nullptr;
    bool boardPainted_ = false;
    bool firstPaintDone_ = false;
    bool exposedDone_ = false;

    // An episode: a handler and the first paint after it.
    const char* episode_ = nullptr;
    bool episodeHandled_ = false;
    std::int64_t episodeStart_ = 0;
    std::int64_t episodeCpu_ = 0;
    std::int64_t episodeHandler_ = 0;
    Threads episodeThreads_;
    // The widgets painted in it, by object name (or class), in paint order.
    QStringList episodePainted_;
    std::int64_t lastTick_ = 0;
    int steps_ = 0;

    bool idle_ = false;
    std::int64_t idleTimers_ = 0;
    std::int64_t idleWakes_ = 0;
    std::int64_t idleCpu_ = 0;
    QStringList idleTimerNames_;
    std::uint64_t idleMainRuns_ = 0;
};

}  // namespace pellwick
