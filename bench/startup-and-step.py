#!/usr/bin/env python3
"""Start-up and step figures of Pellwick against a bare Qt Widgets window.

Runs the bare program (bench/bare) and one or more builds of Pellwick side by
side on one private Xvfb + openbox, interleaved, with the measuring aid switched
on (PELLWICK_PROBE=1, see bench/probe/PerfProbe.h), and prints one table of
medians with their spread (first to third quartile). Run by hand, not a test:

    python3 bench/startup-and-step.py                 # build/default binaries
    python3 bench/startup-and-step.py --program before=/tmp/old/pellwick \\
        --program after=build/default/app/pellwick_probed --pairs 20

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
                          the board (what any paint costs at least)
  threads woken per step  threads other than the GUI thread that ran during a
                          step: Qt's thread pool, and the rest
  idle                    timer events and event-loop wake-ups with no run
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
        for line in lines:
            self.process.stdin.write((line + "\n").encode())
        self.process.stdin.flush()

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

    def quit(self):
        try:
            self.send("quit")
            self.process.wait(10)
        except (BrokenPipeError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()


def run_startup(programs, display, pairs, results):
    names = list(programs)
    for rep in range(pairs):
        order = names[rep % len(names):] + names[:rep % len(names)]
        for name in order:
            program = Program(programs[name], display.env)
            figures = program.started()
            time.sleep(0.5)
            figures["rss"] = program.peak_rss_kib() / 1024
            program.quit()
            for key, value in figures.items():
                results.setdefault(name, {}).setdefault(key, []).append(value)
        print(f"  start-up pair {rep + 1}/{pairs}", file=sys.stderr)


def run_steps(programs, display, reps, results):
    """A 20 x 20 run at the fastest speed, then full redraws of the same board."""
    names = [n for n in programs if n != "bare"]
    for rep in range(reps):
        for name in names[rep % len(names):] + names[:rep % len(names)]:
            program = Program(programs[name], display.env)
            program.started()
            time.sleep(0.3)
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


def run_idle(programs, display, reps, seconds, results):
    """Every program at once, started and then left alone."""
    for rep in range(reps):
        running = {name: Program(path, display.env) for name, path in programs.items()}
        for program in running.values():
            program.started()
        time.sleep(2)
        for program in running.values():
            program.send("idle-begin")
        time.sleep(seconds)
        # All counts end before any program quits: a window going away wakes the
        # others (the window manager's focus and client list change).
        for program in running.values():
            program.send("idle-end")
        for name, program in running.items():
            mark = program.wait("idle")
            r = results.setdefault(name, {})
            r.setdefault("idle_timers", []).append(mark["timers"])
            r.setdefault("idle_wakes", []).append(mark["wakes"])
        for program in running.values():
            program.quit()
        print(f"  idle round {rep + 1}/{reps}", file=sys.stderr)


def run_timer(programs, display, reps, results):
    """A 4 x 3 run (12 ticks) at each speed, every Pellwick build at once."""
    names = [n for n in programs if n != "bare"]
    for rep in range(reps):
        running = {name: Program(programs[name], display.env) for name in names}
        for program in running.values():
            program.started()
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
    bare = results["bare"]
    others = [n for n in names if n != "bare"]
    header = ["Figure", "bare"] + others + ["goal"]
    rows = []

    def ratio(name, key):
        return statistics.median(results[name][key]) / statistics.median(bare[key])

    for key, title in (("paint", "exec to first painted board, ms"), ("input", "exec to accepting input, ms"),
                       ("cpu", "CPU of start-up, ms")):
        rows.append([title, fmt(bare[key])] + [f"{fmt(results[n][key])} = {ratio(n, key):.2f} x bare"
                                                for n in others] + ["<= 1.3 x bare"])
    cells = []
    for n in others:
        image = statistics.median(results[n]["image"]) / 2**20
        beyond = (statistics.median(results[n]["rss"]) - image) / statistics.median(bare["rss"])
        cells.append(f"{fmt(results[n]['rss'])} = {ratio(n, 'rss'):.2f} x bare; image {image:.1f} MB; "
                     f"without it {beyond:.2f} x bare")
    rows.append(["peak RSS, MB", fmt(bare["rss"])] + cells + ["<= 1.3 x bare + image"])
    if args.step_reps:
        cells = []
        for n in others:
            step, redraw = statistics.median(results[n]["step"]), statistics.median(results[n]["redraw"])
            cells.append(f"step {fmt(results[n]['step'], 0)} us : redraw {fmt(results[n]['redraw'], 0)} us "
                         f"= {step / redraw:.3f}")
        rows.append(["CPU of one step : full redraw, 20 x 20", "-"] + cells + ["<= 0.05"])
        cells = [f"handler {fmt(results[n]['handler'], 0)} us; one-pixel repaint {fmt(results[n]['touch'], 0)} us "
                 f"= {statistics.median(results[n]['touch']) / statistics.median(results[n]['redraw']):.3f} "
                 f"of the redraw" for n in others]
        rows.append(["of the step: its handler; the least a paint costs", "-"] + cells + ["-"])
        cells = [f"pool {statistics.median(results[n]['pool']):g}, other {statistics.median(results[n]['other']):g}"
                 f" ({','.join(sorted(results[n]['others'])) or 'none'})" for n in others]
        rows.append(["threads woken per step", "-"] + cells + ["0"])
    if args.idle_reps:
        rows.append([f"idle {args.idle_seconds} s: timer events, wake-ups"] +
                    [f"{statistics.median(results[n]['idle_timers']):g}, "
                     f"{statistics.median(results[n]['idle_wakes']):g} "
                     f"(max {max(results[n]['idle_timers'])}, {max(results[n]['idle_wakes'])})"
                     for n in ["bare"] + others] + ["0 and <= 1"])
    if args.timer_reps:
        for speed in range(1, 6):
            nominal = 250 * speed
            cells = []
            for n in others:
                values = results[n][f"speed{speed}"]
                med = statistics.median(values)
                cells.append(f"{med:.2f} ms = {med / nominal:.4f} (spread {min(values):.1f}-{max(values):.1f})")
            rows.append([f"Timer1 median interval, speed {speed} ({nominal} ms)", "-"] + cells + ["within 2 ms"])

    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print(f"\nmedian (first-third quartile); {args.pairs} interleaved start-up pairs, {args.step_reps} step "
          f"rounds (20 steps and 5 redraws each), {args.idle_reps} idle rounds, {args.timer_reps} timer rounds; "
          f"Xvfb + openbox at {args.size}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", action="append", metavar="LABEL=PATH",
                        help="a Pellwick binary (repeatable); default build/default/app/pellwick_probed")
    parser.add_argument("--bare", default=os.path.join(TOP, "build/default/bench/bare/bench_bare_window"))
    parser.add_argument("--pairs", type=int, default=20)
    parser.add_argument("--step-reps", type=int, default=5)
    parser.add_argument("--idle-reps", type=int, default=3)
    parser.add_argument("--idle-seconds", type=int, default=30)
    parser.add_argument("--timer-reps", type=int, default=1)
    parser.add_argument("--size", default="1920x1080")
    args = parser.parse_args()

    programs = {"bare": args.bare}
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
            run_idle(programs, display, args.idle_reps, args.idle_seconds, results)
        if args.timer_reps:
            run_timer(programs, display, args.timer_reps, results)
    finally:
        display.close()
    print_table(results, list(programs), args)


if __name__ == "__main__":
    main()
