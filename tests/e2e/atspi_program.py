# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on the test's X server, watched through AT-SPI, the
interface screen readers use, and driven with real keys through xdotool.

Run inside with-display.sh and a private session bus (dbus-run-session), so
the accessibility bus and registry this starts are the test's own."""

import os
import subprocess
import time

import pyatspi
from gi.repository import GLib


def pump(seconds=0.0):
    """Lets AT-SPI events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_until(predicate, seconds, what):
    end = time.monotonic() + seconds
    while True:
        try:
            value = predicate()
        except Exception:  # the tree may change under a query
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            raise AssertionError("timed out waiting for " + what)
        pump(0.1)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    pump(0.15)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
    pump(0.15)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def state(node, which):
    return node.getState().contains(which)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def dump(node, depth=0, lines=None):
    """The tree as a screen reader client reads it: role, name, description,
    text, value and the states that matter."""
    lines = [] if lines is None else lines
    parts = ["  " * depth + "[" + node.getRoleName() + "]", repr(node.name)]
    if node.description:
        parts.append("description=" + repr(node.description))
    text = text_of(node) if node.getRoleName() in ("label", "text", "notification") else None
    if text:
        parts.append("text=" + repr(text))
    try:
        parts.append("value=%g" % node.queryValue().currentValue)
    except NotImplementedError:
        pass
    flags = ["focused"] if state(node, pyatspi.STATE_FOCUSED) else []
    if not state(node, pyatspi.STATE_SENSITIVE) and node.getRoleName() in ("push button", "text"):
        flags.append("unavailable")
    if flags:
        parts.append("(" + ", ".join(flags) + ")")
    lines.append(" ".join(parts))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            dump(child, depth + 1, lines)
    return lines


def choose_from_menu(program, path):
    """A menu command with the keys alone (the captions have no access keys):
    each (key, focus) pair pressed once the one before has landed, since an Alt
    that arrives while the focus still moves does not reach the menu bar; then
    Enter."""
    for k, focus in (("alt", "File"), ("Right", "Options"), ("Down", "Speed")) + tuple(path):
        key(k)
        program.wait_focus(focus)
    key("Return")


def open_table_of_data(program):
    """Options > Table of data..., named without the caption's dots, which a
    screen reader would read aloud."""
    choose_from_menu(program, (("Down", "Table of data"),))


def choose_fast_speed(program):
    """Options > Speed > Fast, so that a run steps every 250 ms rather than
    start-up's 750: the runs' waiting shrinks, the steps stay the same. The
    keyboard goes back where it was."""
    before = program.focused_name()
    choose_from_menu(program, (("Right", "Fast"),))
    program.wait_focus(before)


class Program:
    def __init__(self, binary):
        self.desktop = pyatspi.Registry.getDesktop(0)  # starts the accessibility bus first
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.process = subprocess.Popen([binary], env=environment)
        self.app = wait_until(self._find_app, 90, "the program on the accessibility bus")
        self.frame = wait_until(lambda: self.window("Pellwick"), 90, "the main frame")
        # Start-up has ended once the panel's first box holds the keyboard.
        wait_until(lambda: self.focused() is not None, 90, "the keyboard focus")

    def _find_app(self):
        for i in range(self.desktop.childCount):
            app = self.desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, name):
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            if window is not None and window.name == name and state(window, pyatspi.STATE_SHOWING):
                return window
        return None

    def find(self, name, role=None, root=None):
        for node in walk(root if root is not None else self.frame):
            if node.name == name and (role is None or node.getRoleName() == role):
                return node
        raise AssertionError("no %s named %r" % (role or "object", name))

    def output(self, name):
        """An output label: the one of that name with a tooltip, not the name label."""
        for node in walk(self.frame):
            if node.name == name and node.getRoleName() == "label" and node.description:
                return node
        raise AssertionError("no output label %r" % name)

    def output_text(self, name):
        return self.output(name).queryText().getText(0, -1)

    def focused(self):
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            if window is None or not state(window, pyatspi.STATE_SHOWING):
                continue
            # The deepest one: the menu bar keeps its own mark while an item has it.
            found = None
            for node in walk(window):
                if state(node, pyatspi.STATE_FOCUSED) and node.getRoleName() not in ("frame", "dialog", "window"):
                    found = node
            if found is not None:
                return found
        return None

    def focused_name(self):
        node = self.focused()
        return node.name if node is not None else None

    def wait_focus(self, name, seconds=30):
        wait_until(lambda: self.focused_name() == name, seconds,
                   "the focus on %r (it is on %r)" % (name, self.focused_name()))

    def wait_exit(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=10)
