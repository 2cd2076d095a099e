#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up and step figures of Pellwick against two bare Qt Widgets programs.

Runs the two yardsticks of bench/bare -- "bare", a maximised window with an
empty workspace, and "shape", the same with Pellwick's two child windows (a line
of text in the narrow one, a retained image painted in the wide one) -- and one
or more builds of Pellwick side by side on one private Xvfb + openbox,
interleaved, with the measuring aid switched on (PELLWICK_PROBE=1, see
bench/probe/PerfProbe.h), and prints one table of medians with their spread
(first to third quartile). Run by hand, not a test:

    python3 bench/startup-and-step.py                 # build/default binaries
    python3 bench/startup-and-step.py --program before=/tmp/old/pellwick \\
        --program after=build/default/app/pellwick_probed --pairs 20
    taskset -c 0,1 python3 bench/startup-and-step.py  # as on a machine of 2 cores
                                                      # (X server and window manager too)

Figures:
  exec to first paint     exec of the process to the end of the first paint (and
                          flush) of the board; of any widget for the bare window
  exec to input           exec to the later of "the event loop lets user input
                          through" and "the main window is exposed"
  start-up CPU            CPU of the whole process at the later of the two above
  peak RSS                VmHWM half a second after start-up, before any run
  step : full redraw      CPU of one Timer1 tick (handler + the paint it causes)
                          on a 20 x 20 board, against a full redraw of that board
                          (layout + DrawBoard + its paint) in the same window;
                          with the handler alone, and a repaint of one pixel of
                          the board (what any paint costs at least); for "shape",
                          its own step (a count shown anew in a small box in the
                          narrow child, a small square moved one cell in the
                          image) against its one-pixel repaint
  threads woken per step  threads other than the GUI thread that ran during a
                          step: Qt's thread pool, and the rest
  idle                    each program alone, its window active (Pellwick's caret
                          in the Width box), left alone for --idle-settle s and
                          then counted for --idle-seconds s: timer events,
                          event-loop wake-ups, GUI-thread runs, CPU
  1 MB paste              Ctrl+V of 1,000,000 digits into the focused Width box
                          (CPU to its paint), then one key press there, then the
                          idle figures again with the box holding it; the same
                          paste and key press in Qt's own line edit alone
                          (bench/bare/BareLineEdit.cpp), in the "bare" column
  Timer1 interval         median tick interval at each speed against nominal
"""

import argparse
import os
import queue
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def quartiles(values):
    values = sorted(values)
    if not values:
        return (float("nan"),) * 3
    if len(values) == 1:
        return (values[0],) * 3
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]


class Display:
    """A private Xvfb with openbox, like tests/e2e/with-display.sh."""

    def __init__(self, size):
        self.dir = tempfile.mkdtemp(prefix="pellwick-bench-")
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size + "x24", "-dpi", "96", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        ready, _, _ = select.select([read_fd], [], [], 20)
        if not ready:
            raise SystemExit("Xvfb did not start")
        number = os.read(read_fd, 64).decode().strip()
        os.close(read_fd)
        self.env = dict(os.environ, DISPLAY=":" + number, XDG_RUNTIME_DIR=self.dir)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True)
            if "window id" in probe.stdout:
                break
            time.sleep(0.1)

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(self.dir, ignore_errors=True)


class Program:
    """One run of a program with the probe on; its marks arrive on stderr."""

    def __init__(self, path, env):
        self.marks = queue.Queue()
        self.seen = []
        self.exec_ns = time.monotonic_ns()
        self.process = subprocess.Popen([path], env=dict(env, PELLWICK_PROBE="1"), stdin=subprocess.PIPE,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.process.stderr:
            words = raw.decode(errors="replace").split()
            if len(words) >= 2 and words[0] == "probe":
                mark = {"name": words[1]}
                for word in words[2:]:
                    key, _, value = word.partition("=")
                    mark[key] = int(value) if value.lstrip("-").isdigit() else value
                self.marks.put(mark)

    def wait(self, name, timeout=30, where=None):
        """The next mark of that name (and matching where), skipping others."""
        deadline = time.monotonic() + timeout
        for mark in self.seen:
            if mark["name"] == name and (where is None or where(mark)):
                self.seen.remove(mark)
                return mark
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no '{name}' mark within {timeout} s")
            try:
                mark = self.marks.get(timeout=left)
            except queue.Empty:
                continue
            if mark["name"] == name and (where is None or where(mark)):
                return mark
            self.seen.append(mark)

    def send(self, *lines):
        try:
            for line in lines:
                self.process.stdin.write((line + "\n").encode())
            self.process.stdin.flush()
        except BrokenPipeError:
            raise SystemExit(f"{self.process.args[0]} has gone, exit status {self.process.wait()}")

    def peak_rss_kib(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def started(self):
        """Waits for start-up; gives exec to first paint, to input, CPU and board size."""
        exposed = self.wait("exposed")
        loop = self.wait("loop")
        paint = self.wait("first-paint")
        accepting = max(exposed, loop, key=lambda m: m["t"])
        ready = max(paint, accepting, key=lambda m: m["t"])
        board = paint.get("board", "0x0").split("x")
        return {"paint": (paint["t"] - self.exec_ns) / 1e6, "input": (accepting["t"] - self.exec_ns) / 1e6,
                "cpu": ready["cpu"] / 1e6, "image": int(board[0]) * int(board[1]) * 4}

    def kill(self):
        self.process.kill()
        self.process.wait()

    def quit(self):
        try:
            self.send("quit")
            self.process.wait(10)
        except (BrokenPipeError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()


def start(path, env):
    """A program started and waited for; one that never shows (seen once in a
    long run on 2 cores: no expose within 30 s) is killed and started again."""
    for attempt in range(3):
        program = Program(path, env)
        try:
            return program, program.started()
        except TimeoutError as error:
            print(f"  {os.path.basename(path)}: {error}; started again", file=sys.stderr)
            program.kill()
    raise SystemExit(f"{path} did not start three times")


def run_startup(programs, display, pairs, results):
    names = list(programs)
    for rep in range(pairs):
        order = names[rep % len(names):] + names[:rep % len(names)]
        for name in order:
            program, figures = start(programs[name], display.env)
            time.sleep(0.5)
            figures["rss"] = program.peak_rss_kib() / 1024
            program.quit()
            for key, value in figures.items():
                results.setdefault(name, {}).setdefault(key, []).append(value)
        print(f"  start-up pair {rep + 1}/{pairs}", file=sys.stderr)


BASELINES = ("bare", "shape")


def run_steps(programs, display, reps, results):
    """A 20 x 20 run at the fastest speed, then full redraws of the same board."""
    names = [n for n in programs if n != "bare"]
    for rep in range(reps):
        for name in names[rep % len(names):] + names[:rep % len(names)]:
            program, _ = start(programs[name], display.env)
            time.sleep(0.3)
            if name == "shape":
                # Its own twenty steps (a count shown anew in a small box, a small
                # square moved one cell), then the one-pixel repaint through the
                # same windows.
                program.send("go")
                steps = [program.wait("step", where=lambda m, k=k: m.get("n") == k) for k in range(1, 21)]
                time.sleep(0.5)
                touches = []
                for _ in range(5):
                    program.send("touch")
                    touches.append(program.wait("touch"))
                    time.sleep(0.1)
                program.quit()
                r = results.setdefault(name, {})
                r.setdefault("touch", []).append(statistics.median(m["work"] / 1e3 for m in touches))
                r.setdefault("step", []).append(statistics.median(m["work"] / 1e3 for m in steps))
                r.setdefault("handler", []).append(statistics.median(m["handler"] / 1e3 for m in steps))
                continue
            program.send("speed 1", "size 20 20", "guess C 0 20 0", "go")
            steps = [program.wait("step", where=lambda m, k=k: m.get("n") == k) for k in range(1, 21)]
            time.sleep(0.5)
            redraws = []
            for _ in range(5):
                program.send("redraw")
                redraws.append(program.wait("redraw"))
                time.sleep(0.1)
            touches = []
            for _ in range(5):
                program.send("touch")
                touches.append(program.wait("touch"))
                time.sleep(0.1)
            program.quit()
            r = results.setdefault(name, {})
            r.setdefault("touch", []).append(statistics.median(m["work"] / 1e3 for m in touches))
            r.setdefault("handler", []).append(statistics.median(m["handler"] / 1e3 for m in steps))
            r.setdefault("step", []).append(statistics.median(m["work"] / 1e3 for m in steps))
            r.setdefault("redraw", []).append(statistics.median(m["work"] / 1e3 for m in redraws))
            # The first step only leaves pocket A; every later one is a full step.
            r.setdefault("pool", []).append(statistics.median(m["pool"] for m in steps[1:]))
            r.setdefault("other", []).append(statistics.median(m["other"] for m in steps[1:]))
            r.setdefault("others", set()).update(
                n for m in steps[1:] for n in str(m.get("others", "")).split(",") if n)
        print(f"  step round {rep + 1}/{reps}", file=sys.stderr)


def idle_count(program, settle, seconds, prefix, r):
    time.sleep(settle)
    program.send("idle-begin")
    time.sleep(seconds)
    program.send("idle-end")
    mark = program.wait("idle", timeout=seconds + 30)
    r.setdefault(prefix + "timers", []).append(mark["timers"])
    r.setdefault(prefix + "wakes", []).append(mark["wakes"])
    r.setdefault(prefix + "runs", []).append(mark["runs"])
    r.setdefault(prefix + "cpu", []).append(mark["idlecpu"] / 1e6)


def paste_and_key(program, paste, r):
    program.send(f"paste {paste}")
    r.setdefault("paste", []).append(program.wait("paste", timeout=120)["work"] / 1e6)
    program.send("focus")
    r.setdefault("paste_kept", []).append(program.wait("focus")["length"])
    time.sleep(0.3)
    program.send("key")
    r.setdefault("key", []).append(program.wait("key", timeout=120)["work"] / 1e6)


def run_idle(programs, display, reps, settle, seconds, paste, line_edit, results):
    """Each program alone, so that its window is the active one, left alone."""
    names = list(programs)
    for rep in range(reps):
        if paste:
            program, _ = start(line_edit, display.env)
            time.sleep(0.5)
            program.send("focus")
            if program.wait("focus")["widget"] == "WidthBox":
                paste_and_key(program, paste, results.setdefault("line edit", {}))
            program.quit()
        for name in names[rep % len(names):] + names[:rep % len(names)]:
            program, _ = start(programs[name], display.env)
            r = results.setdefault(name, {})
            idle_count(program, settle, seconds, "idle_", r)
            if name not in BASELINES and paste:
                program.send("focus")
                focus = program.wait("focus")
                if focus["widget"] == "WidthBox" and focus["active"] == 1:
                    paste_and_key(program, paste, r)
                    # The first seconds of holding it, the caret still blinking.
                    idle_count(program, 0.5, min(seconds, 8), "held_", r)
            program.quit()
        print(f"  idle round {rep + 1}/{reps}", file=sys.stderr)


def run_timer(programs, display, reps, results):
    """A 4 x 3 run (12 ticks) at each speed, every Pellwick build at once."""
    names = [n for n in programs if n not in BASELINES]
    for rep in range(reps):
        running = {name: start(programs[name], display.env)[0] for name in names}
        for speed in range(1, 6):
            for program in running.values():
                program.send(f"speed {speed}", "size 4 3", "guess A 5 12 0", "go")
            for name, program in running.items():
                first = program.wait("step", timeout=60)
                n0 = first["n"]
                ticks = [program.wait("step", timeout=60, where=lambda m, k=k: m.get("n") == k)
                         for k in range(n0 + 1, n0 + 12)]
                intervals = [m["interval"] / 1e6 for m in ticks]
                results.setdefault(name, {}).setdefault(f"speed{speed}", []).extend(intervals)
            time.sleep(0.3)
        for program in running.values():
            program.quit()
        print(f"  timer round {rep + 1}/{reps}", file=sys.stderr)


def fmt(values, digits=1):
    q1, med, q3 = quartiles(values)
    return f"{med:.{digits}f} ({q1:.{digits}f}-{q3:.{digits}f})"


def print_table(results, names, args):
    bare, shape = results["bare"], results["shape"]
    others = [n for n in names if n not in BASELINES]
    header = ["Figure", "bare", "shape"] + others + ["goal"]
    rows = []

    def med(name, key):
        return statistics.median(results[name][key])

    def both(name, key):
        return f"{med(name, key) / med('bare', key):.2f} x bare, {med(name, key) / med('shape', key):.2f} x shape"

    for key, title in (("paint", "exec to first painted board, ms"), ("input", "exec to accepting input, ms"),
                       ("cpu", "CPU of start-up, ms")):
        goal = "<= 1.15 x shape" if key in ("paint", "cpu") else "-"
        rows.append([title, fmt(bare[key]), fmt(shape[key])] +
                    [f"{fmt(results[n][key])} = {both(n, key)}" for n in others] + [goal])
    cells = []
    for n in others:
        image = statistics.median(results[n]["image"]) / 2**20
        beyond = (med(n, "rss") - image) / med("bare", "rss")
        cells.append(f"{fmt(results[n]['rss'])} = {both(n, 'rss')}; image {image:.1f} MB; "
                     f"without it {beyond:.2f} x bare")
    rows.append(["peak RSS, MB", fmt(bare["rss"]), fmt(shape["rss"])] + cells + ["<= 1.3 x bare + image"])
    if args.step_reps:
        cells = []
        for n in others:
            step, touch = med(n, "step"), med(n, "touch")
            cells.append(f"step {fmt(results[n]['step'], 0)} us : its own one-pixel repaint "
                         f"{fmt(results[n]['touch'], 0)} us = {step / touch:.2f}; "
                         f"{step / med('shape', 'touch'):.2f} x shape's repaint, "
                         f"{step / med('shape', 'step'):.2f} x shape's step")
        shape_step = (f"step {fmt(shape['step'], 0)} us : its own one-pixel repaint {fmt(shape['touch'], 0)} us "
                      f"= {med('shape', 'step') / med('shape', 'touch'):.2f}; handler {fmt(shape['handler'], 0)} us")
        rows.append(["CPU of one step, 20 x 20 : one-pixel repaint", "-", shape_step] + cells + ["<= 1.5"])
        cells = []
        for n in others:
            step, redraw = med(n, "step"), med(n, "redraw")
            cells.append(f"step {fmt(results[n]['step'], 0)} us : redraw {fmt(results[n]['redraw'], 0)} us "
                         f"= {step / redraw:.3f}; handler {fmt(results[n]['handler'], 0)} us")
        rows.append(["CPU of one step : full redraw; its handler", "-", "-"] + cells + ["-"])
        cells = [f"pool {med(n, 'pool'):g}, other {med(n, 'other'):g}"
                 f" ({','.join(sorted(results[n]['others'])) or 'none'})" for n in others]
        rows.append(["threads woken per step", "-", "-"] + cells + ["0"])
    if args.idle_reps:
        def idle(n, prefix):
            r = results[n]
            return (f"{statistics.median(r[prefix + 'timers']):g} timers, "
                    f"{statistics.median(r[prefix + 'wakes']):g} wakes, "
                    f"{statistics.median(r[prefix + 'runs']):g} runs, {fmt(r[prefix + 'cpu'])} ms CPU "
                    f"(max {max(r[prefix + 'wakes'])} wakes)")
        rows.append([f"idle {args.idle_seconds} s after {args.idle_settle} s"] +
                    [idle(n, "idle_") for n in ["bare", "shape"] + others] +
                    [f"<= {args.idle_seconds // 10} wakes"])
        if args.paste and all("paste" in results[n] for n in others):
            alone = results.get("line edit", {})
            rows.append([f"paste of {args.paste} digits: CPU to its paint, ms; characters kept",
                         f"QLineEdit alone {fmt(alone['paste'])}; {min(alone['paste_kept'])}" if alone else "-",
                         "-"] +
                        [f"{fmt(results[n]['paste'])}; {min(results[n]['paste_kept'])}" for n in others] +
                        ["a few frames; all"])
            rows.append(["then one key press, CPU to its paint, ms",
                         f"QLineEdit alone {fmt(alone['key'], 2)}" if alone else "-", "-"] +
                        [fmt(results[n]["key"], 2) for n in others] + ["fast"])
            rows.append([f"then holding it, focused, {min(args.idle_seconds, 8)} s"] + ["-", "-"] +
                        [idle(n, "held_") for n in others] + ["near 0 % CPU"])
    if args.timer_reps:
        for speed in range(1, 6):
            nominal = 250 * speed
            cells = []
            for n in others:
                values = results[n][f"speed{speed}"]
                m = statistics.median(values)
                cells.append(f"{m:.2f} ms = {m / nominal:.4f} (spread {min(values):.1f}-{max(values):.1f})")
            rows.append([f"Timer1 median interval, speed {speed} ({nominal} ms)", "-", "-"] + cells +
                        ["within 2 ms"])

    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print(f"\nmedian (first-third quartile); {args.pairs} interleaved start-up rounds, {args.step_reps} step "
          f"rounds (20 steps, 5 redraws, 5 one-pixel repaints each), {args.idle_reps} idle rounds, "
          f"{args.timer_reps} timer rounds; Xvfb + openbox at {args.size}; "
          f"{len(os.sched_getaffinity(0))} cores allowed")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", action="append", metavar="LABEL=PATH",
                        help="a Pellwick binary (repeatable); default build/default/app/pellwick_probed")
    parser.add_argument("--bare", default=os.path.join(TOP, "build/default/bench/bare/bench_bare_window"))
    parser.add_argument("--shape", default=os.path.join(TOP, "build/default/bench/bare/bench_same_shape_window"))
    parser.add_argument("--line-edit", default=os.path.join(TOP, "build/default/bench/bare/bench_bare_line_edit"))
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--step-reps", type=int, default=5)
    parser.add_argument("--idle-reps", type=int, default=2)
    parser.add_argument("--idle-settle", type=int, default=12,
                        help="seconds left alone before the idle count (the caret stops after 10)")
    parser.add_argument("--idle-seconds", type=int, default=30)
    parser.add_argument("--paste", type=int, default=1000000, help="digits pasted into the Width box; 0: none")
    parser.add_argument("--timer-reps", type=int, default=1)
    parser.add_argument("--size", default="1920x1080")
    args = parser.parse_args()

    programs = {"bare": args.bare, "shape": args.shape}
    for item in args.program or [f"pellwick={os.path.join(TOP, 'build/default/app/pellwick_probed')}"]:
        label, _, path = item.partition("=")
        programs[label] = path
    display = Display(args.size)
    results = {}
    try:
        run_startup(programs, display, args.pairs, results)
        if args.step_reps:
            run_steps(programs, display, args.step_reps, results)
        if args.idle_reps:
            run_idle(programs, display, args.idle_reps, args.idle_settle, args.idle_seconds, args.paste,
                     args.line_edit, results)
        if args.timer_reps:
            run_timer(programs, display, args.timer_reps, results)
    finally:
        display.close()
    print_table(results, list(programs), args)


if __name__ == "__main__":
    main()
