// SPDX-License-Identifier: GPL-3.0-or-later
#include "PerfProbe.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace pellwick {

namespace {

// Gives the clock's reading in nanoseconds as one 64-bit number: 2 s and 5 ns become 2000000005.
// The seconds are widened before the multiplication, so the product is a 64-bit one.
std::int64_t Clock(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}
// Monotonic time has an arbitrary start, so a reading means something only against another reading
// of the same clock; setting the wall clock does not make it jump.
std::int64_t Now() { return Clock(CLOCK_MONOTONIC); }
// CPU time summed over the threads of the process, so work handed to a pool thread is counted
// along with the GUI thread's.
std::int64_t Cpu() { return Clock(CLOCK_PROCESS_CPUTIME_ID); }

// Returns at most the first 255 bytes, without the trailing newline. A file that cannot be opened
// gives an empty array; that can happen under /proc when a thread ends between being listed and
// being read.
QByteArray ReadSmallFile(const QByteArray& path) {
    FILE* file = std::fopen(path.constData(), "re");
    if (file == nullptr) return {};
    char buffer[256];
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    return QByteArray(buffer, static_cast<qsizetype>(n)).trimmed();
}

// Searches every widget, not one window's children, and returns the first match; null when nothing
// bears the name, which callers have to check.
QWidget* WidgetNamed(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name) return widget;
    }
    return nullptr;
}

// Types the text into a box as if the user had left it with Tab: the box's
// loss-of-focus rule decides what stays.
void Enter(const char* boxName, const QString& text) {
    auto* box = qobject_cast<QLineEdit*>(WidgetNamed(QString::fromLatin1(boxName)));
    if (box == nullptr) return;
    box->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // Delivered before the call returns, so one box's rule has run before Command fills the next
    // box.
    QCoreApplication::sendEvent(box, &out);
}

}  // namespace

std::unique_ptr<PerfProbe> PerfProbe::FromEnvironment(QString boardName, std::function<void()> redraw) {
    // The variable's presence is what counts: set to an empty value, it still turns the probe on.
    // Callers must be ready for null.
    if (!qEnvironmentVariableIsSet("PELLWICK_PROBE")) return nullptr;
    return std::unique_ptr<PerfProbe>(new PerfProbe(std::move(boardName), std::move(redraw)));
}

PerfProbe::PerfProbe(QString boardName, std::function<void()> redraw)
    : boardName_(std::move(boardName)), redraw_(std::move(redraw)) {
    // A filter on the application object sees the events of every object in the GUI thread before
    // the object does, so the application has to exist before the probe is made.
    QCoreApplication::instance()->installEventFilter(this);
    // Commands arrive on standard input and run in the GUI thread, from the event loop.
    input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(input_, &QSocketNotifier::activated, this, [this] {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // At end of input the descriptor stays readable, so a notifier left enabled would fire
            // over and over and keep the loop busy.
            input_->setEnabled(false);
            return;
        }
        // A read may end in the middle of a line. After "size 5 4\ngo", the first command runs and
        // "go" waits in the buffer for its newline.
        pending_.append(buffer, n);
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
            const QByteArray line = pending_.left(end).trimmed();
            // The line leaves the buffer before it runs, so a command that spins an event loop of
            // its own cannot have the same line run again.
            pending_.remove(0, end + 1);
            Command(line);
        }
    });
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            if (idle_) ++idleWakes_;
        });
    }
}

PerfProbe::~PerfProbe() = default;

void PerfProbe::StartupReturned() {
    Mark("startup-returned");
    // A zero timer needs a running event loop to fire, so the gap between the two marks shows how
    // long the loop took to get round to it.
    QTimer::singleShot(0, this, [this] { Mark("loop"); });
}

// Writes one line to stderr, such as "probe step t=... cpu=... work=...", both clocks in
// nanoseconds. Fields are separated by spaces, so values put into extra should contain none.
void PerfProbe::Mark(const char* name, const QString& extra) {
    const QByteArray text = extra.toUtf8();
    std::fprintf(stderr, "probe %s t=%lld cpu=%lld%s%s\n", name, static_cast<long long>(Now()),
                 static_cast<long long>(Cpu()), text.isEmpty() ? "" : " ", text.constData());
    std::fflush(stderr);
}

// Maps each thread id to its name and the number of times it has been put on a processor.
// Comparing two such maps tells which threads ran in between. Without /proc the map is empty.
PerfProbe::Threads PerfProbe::ReadThreads() {
    Threads threads;
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr) return threads;
    while (const dirent* entry = readdir(dir)) {
        const int tid = std::atoi(entry->d_name);
        // The entries "." and ".." convert to 0 and are skipped here.
        if (tid <= 0) continue;
        const QByteArray base = "/proc/self/task/" + QByteArray::number(tid) + "/";
        const QList<QByteArray> fields = ReadSmallFile(base + "schedstat").split(' ');
        Thread thread;
        // The third field of schedstat is the count of time slices run. If the thread has gone,
        // the list is too short and Runs keeps its initial value.
        if (fields.size() >= 3) thread.Runs = fields[2].toULongLong();
        thread.Name = QString::fromUtf8(ReadSmallFile(base + "comm"));
        threads[tid] = thread;
    }
    closedir(dir);
    return threads;
}

QTimer* PerfProbe::Timer1() {
    for (QWidget* widget : QApplication::allWidgets()) {
        // Looks at direct children, so the timer is found through the widget that owns it and not
        // through an ancestor.
        if (auto* timer = widget->findChild<QTimer*>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly)) {
            return timer;
        }
    }
    return nullptr;
}

// An episode measures one action up to its showing. The caller begins it, runs the action, stores
// its CPU cost and sets episodeHandled_; the next Expose or UpdateRequest seen by eventFilter then
// ends it. The name is kept as a pointer, so it must outlive the episode; the callers pass
// literals.
void PerfProbe::BeginEpisode(const char* name) {
    if (episode_ != nullptr) EndEpisode();  // a handler that painted nothing
    episode_ = name;
    // While this is false, a paint that happens inside the action itself does not end the episode.
    episodeHandled_ = false;
    episodeThreads_ = ReadThreads();
    episodePainted_.clear();
    // Read after the thread list, so that going through /proc is not charged to the episode.
    episodeStart_ = Cpu();
    episodeCpu_ = 0;
}

// Needs an open episode. Reached from BeginEpisode with no paint in between, it reports the
// handler's cost as the work too, since episodeCpu_ still holds that figure.
void PerfProbe::EndEpisode() {
    const Threads after = ReadThreads();
    // On Linux the main thread's id equals the process id.
    const int gui = static_cast<int>(getpid());
    int pool = 0;
    QStringList others;
    for (const auto& [tid, thread] : after) {
        if (tid == gui) continue;
        const auto before = episodeThreads_.find(tid);
        // A thread that started during the episode has no earlier entry and so counts as having
        // run. With process 100, earlier runs {100:7, 101:3} and later {100:9, 101:3, 102:1}, only
        // 102 is counted.
        if (before != episodeThreads_.end() && before->second.Runs == thread.Runs) continue;
        if (thread.Name.startsWith(QLatin1String("Thread (pooled"))) {
            ++pool;
        } else {
            // Spaces would break the space-separated line, so they become underscores.
            others << QString(thread.Name).replace(QLatin1Char(' '), QLatin1Char('_'));
        }
    }
    QString extra = QStringLiteral("work=%1 handler=%2 pool=%3 other=%4")
                        .arg(episodeCpu_)
                        .arg(episodeHandler_)
                        .arg(pool)
                        .arg(others.size());
    if (!others.isEmpty()) extra += QStringLiteral(" others=") + others.join(QLatin1Char(','));
    if (!episodePainted_.isEmpty()) extra += QStringLiteral(" painted=") + episodePainted_.join(QLatin1Char(','));
    episodePainted_.clear();
    if (std::string_view(episode_) == "step") {
        extra += QStringLiteral(" n=%1 interval=%2").arg(steps_).arg(lastTick_);
    }
    Mark(episode_, extra);
    episode_ = nullptr;
}

bool PerfProbe::eventFilter(QObject* watched, QEvent* event) {
    // The event that handle() sends again comes back through this filter; letting it pass takes it
    // to its receiver. Without this test the filter would call itself without end.
    if (event == resending_) return false;
    const QEvent::Type type = event->type();
    if (idle_ && type == QEvent::Timer) {
        ++idleTimers_;
        if (idleTimerNames_.size() < 5) idleTimerNames_ << QString::fromLatin1(watched->metaObject()->className());
    }
    if (type == QEvent::Paint && (boardName_.isEmpty() || watched->objectName() == boardName_)) boardPainted_ = true;
    if (type == QEvent::Paint && episode_ != nullptr) {
        const QString name = watched->objectName();
        episodePainted_ << (name.isEmpty() ? QString::fromLatin1(watched->metaObject()->className()) : name);
    }

    // Handled here, through the normal path (every other filter included), so that
    // the probe can read the clock after it.
    const auto handle = [&] {
        // Handling one event can set off another that is also sent again, so the outer one is put
        // back afterwards.
        QEvent* outer = resending_;
        resending_ = event;
        QCoreApplication::instance()->notify(watched, event);
        resending_ = outer;
    };
    if (type == QEvent::Timer && watched->objectName() == QLatin1String("Timer1")) {
        static std::int64_t previous = 0;
        const std::int64_t now = Now();
        // Nanoseconds since the previous tick, 0 for the first: ticks at 1000000000 and 1250000000
        // give 250000000.
        lastTick_ = previous == 0 ? 0 : now - previous;
        previous = now;
        ++steps_;
        BeginEpisode("step");
        handle();
        // The work figure starts as the handler's cost alone; a paint that follows replaces it
        // with the cost up to the paint's end.
        episodeHandler_ = episodeCpu_ = Cpu() - episodeStart_;
        episodeHandled_ = true;
        // The event has already been delivered by handle(), so true keeps Qt from delivering it
        // twice.
        return true;
    }
    if (type == QEvent::Expose || type == QEvent::UpdateRequest) {
        // Decided before the event is handled, because handling it may itself change the episode.
        const bool counted = episode_ != nullptr && episodeHandled_;
        handle();
        if (counted) {
            // Everything from the handler's start to here: the paint, and whatever
            // the handler posted that ran before it (layout requests).
            episodeCpu_ = Cpu() - episodeStart_;
            EndEpisode();
        }
        // An Expose event also comes when a window stops being visible, hence the question to the
        // window itself.
        if (!exposedDone_ && type == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            exposedDone_ = true;
            Mark("exposed");
        }
        // The Paint events sent while handle() ran have set boardPainted_ by now, so the mark
        // comes after the painting is finished.
        if (!firstPaintDone_ && boardPainted_) {
            firstPaintDone_ = true;
            QString extra;
            if (const QWidget* board = boardName_.isEmpty() ? nullptr : WidgetNamed(boardName_)) {
                // In device pixels: a board of 300 x 200 at a ratio of 2 is reported as 600x400.
                const QSize area = board->contentsRect().size() * board->devicePixelRatioF();
                extra = QStringLiteral("board=%1x%2").arg(area.width()).arg(area.height());
            }
            Mark("first-paint", extra);
        }
        return true;
    }
    return false;
}

// Runs one line of input. An unknown verb, or a wrong number of words for verbs that check it,
// does nothing and prints nothing.
void PerfProbe::Command(const QByteArray& line) {
    const QList<QByteArray> words = line.split(' ');
    const QByteArray& verb = words.value(0);
    if (verb == "size" && words.size() == 3) {
        Enter("WidthBox", QString::fromLatin1(words[1]));
        Enter("HeightBox", QString::fromLatin1(words[2]));
    } else if (verb == "guess" && words.size() == 5) {
        Enter("GuessBox_Terminal", QString::fromLatin1(words[1]));
        Enter("GuessBox_Bounces", QString::fromLatin1(words[2]));
        Enter("GuessBox_PathLength", QString::fromLatin1(words[3]));
        Enter("GuessBox_Intersections", QString::fromLatin1(words[4]));
    } else if (verb == "go") {
        if (auto* go = qobject_cast<QAbstractButton*>(WidgetNamed(QStringLiteral("GoButton")))) {
            // click() runs the button's handlers before it returns.
            go->click();
        } else if (QTimer* timer = Timer1()) {
            // A yardstick has no Go button: its steps are its Timer1's ticks.
            timer->start();
        }
    } else if (verb == "speed" && words.size() == 2) {
        const QString name = QStringLiteral("Speed") + QString::fromLatin1(words[1]);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* action = widget->findChild<QAction*>(name)) {
                action->trigger();
                // Stops at the first window that has the action, so it is triggered once.
                break;
            }
        }
    } else if (verb == "redraw" && redraw_) {
        BeginEpisode("redraw");
        redraw_();
        episodeHandler_ = episodeCpu_ = Cpu() - episodeStart_;
        episodeHandled_ = true;
    } else if (verb == "touch") {
        // The least a repaint costs: one pixel of the board (or of any window).
        QWidget* target = boardName_.isEmpty() ? QApplication::activeWindow() : WidgetNamed(boardName_);
        // No window may be active, for instance when the desktop gave the focus elsewhere; any
        // top-level widget then serves.
        if (target == nullptr && !QApplication::topLevelWidgets().isEmpty()) {
            target = QApplication::topLevelWidgets().front();
        }
        if (target == nullptr) return;
        BeginEpisode("touch");
        // update() merely schedules the repaint, so the handler's share is small and the paint
        // that follows makes up the rest of the work.
        target->update(QRect(target->width() / 2, target->height() / 2, 1, 1));
        episodeHandler_ = episodeCpu_ = Cpu() - episodeStart_;
        episodeHandled_ = true;
    } else if (verb == "paste" && words.size() == 2) {
        // Ctrl+V into the focused box of a text of that many digits, to its
        // showing; then the box's own undo history holds whatever Qt keeps.
        QWidget* box = QApplication::focusWidget();
        if (box == nullptr) return;
        // Filled before the episode begins, so making the text is not measured. "paste 3" puts 777
        // on the clipboard.
        QApplication::clipboard()->setText(QString(words[1].toInt(), QLatin1Char('7')));
        BeginEpisode("paste");
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(box, &release);
        episodeHandler_ = episodeCpu_ = Cpu() - episodeStart_;
        episodeHandled_ = true;
    } else if (verb == "key") {
        // One typed digit in the focused box, to its showing.
        QWidget* box = QApplication::focusWidget();
        if (box == nullptr) return;
        BeginEpisode("key");
        // The text "1" is what a line edit inserts; the key code alone would type nothing.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QCoreApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QCoreApplication::sendEvent(box, &release);
        episodeHandler_ = episodeCpu_ = Cpu() - episodeStart_;
        episodeHandled_ = true;
    } else if (verb == "focus") {
        // Which widget has the keyboard, and how much text it holds.
        QWidget* focus = QApplication::focusWidget();
        const auto* box = qobject_cast<QLineEdit*>(focus);
        // Reports "none" both for no focus and for a focused widget without a name, and a length
        // of -1 when the focus is not in a line edit.
        Mark("focus", QStringLiteral("widget=%1 length=%2 active=%3")
                          .arg(focus != nullptr && !focus->objectName().isEmpty() ? focus->objectName()
                                                                                  : QStringLiteral("none"))
                          .arg(box != nullptr ? box->text().size() : -1)
                          .arg(QApplication::activeWindow() != nullptr ? 1 : 0));
    } else if (verb == "idle-begin") {
        idle_ = true;
        idleCpu_ = Cpu();
        idleTimers_ = idleWakes_ = 0;
        idleTimerNames_.clear();
        // The count so far, to be subtracted at idle-end: 120 here and 123 there give 3 runs.
        idleMainRuns_ = ReadThreads()[static_cast<int>(getpid())].Runs;
        Mark("idle-begin");
    } else if (verb == "idle-end") {
        idle_ = false;
        const std::uint64_t runs = ReadThreads()[static_cast<int>(getpid())].Runs - idleMainRuns_;
        // This command's own arrival woke the loop once.
        QString extra = QStringLiteral("timers=%1 wakes=%2 runs=%3 idlecpu=%4")
                            .arg(idleTimers_)
                            .arg(idleWakes_ - 1)
                            .arg(runs)
                            .arg(Cpu() - idleCpu_);
        if (!idleTimerNames_.isEmpty()) extra += QStringLiteral(" timed=") + idleTimerNames_.join(QLatin1Char(','));
        Mark("idle", extra);
    } else if (verb == "timer1") {
        if (QTimer* timer = Timer1()) Mark("timer1", QStringLiteral("interval=%1").arg(timer->interval()));
    } else if (verb == "quit") {
        // Makes exec() return 0, so main ends the normal way and its objects are destroyed.
        QCoreApplication::exit(0);
    }
}

}  // namespace pellwick
