# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca itself, listening on the test's private buses, with its speech written
to a file: speech-dispatcher's generic module echoes every utterance into the
transcript instead of a synthesiser, and ALSA's null device lets it start on a
machine without sound. Orca keeps its default settings; only the preference
folder is the test's own, so a developer's settings play no part."""

import os
import subprocess
import sys
import time

from atspi_program import pump

HERE = os.path.dirname(os.path.abspath(__file__))


class OrcaSession:
    def __init__(self, workdir):
        self.workdir = workdir
        self.transcript = os.path.join(workdir, "speech.log")
        home = os.path.join(workdir, "home")
        config = os.path.join(workdir, "speechd")
        runtime = os.path.join(workdir, "run")
        for folder in (home, os.path.join(config, "modules"), runtime, os.path.join(workdir, "prefs")):
            os.makedirs(folder, exist_ok=True)
        os.chmod(runtime, 0o700)
        with open(os.path.join(home, ".asoundrc"), "w") as out:
            out.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        with open(os.path.join(config, "speechd.conf"), "w") as out:
            out.write('AddModule "generic" "sd_generic" "generic.conf"\nDefaultModule generic\n'
                      'AudioOutputMethod "alsa"\nLogLevel 3\n')
        with open(os.path.join(config, "modules", "generic.conf"), "w") as out:
            out.write("GenericExecuteSynth \"echo '$DATA' >> %s\"\n" % self.transcript)
            out.write('AddVoice "en" "MALE1" "en"\nGenericLanguage "en" "en" "utf-8"\n')
        open(self.transcript, "w").close()
        socket = os.path.join(runtime, "speechd.sock")
        self.environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime,
                                XDG_CONFIG_HOME=os.path.join(home, ".config"),
                                SPEECHD_ADDRESS="unix_socket:" + socket)
        self.speechd = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
             "--socket-path", socket, "--log-dir", workdir, "--module-dir", "/usr/lib/speech-dispatcher-modules"],
            env=self.environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._wait(lambda: os.path.exists(socket), 30, "speech-dispatcher's socket")
        self.orca = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "orca_launcher.py"), "--user-prefs",
             os.path.join(workdir, "prefs"), "--debug-file=" + os.path.join(workdir, "orca-debug.txt")],
            env=self.environment, stdout=open(os.path.join(workdir, "orca.out"), "w"), stderr=subprocess.STDOUT)
        self._wait(lambda: "Screen reader on." in self.lines(), 60, "Orca to start speaking")
        self.read = len(self.lines())

    def _wait(self, predicate, seconds, what):
        end = time.monotonic() + seconds
        while not predicate():
            if self.orca_failed():
                raise AssertionError("Orca ended early; see %s/orca.out" % self.workdir)
            if time.monotonic() >= end:
                raise AssertionError("timed out waiting for " + what)
            pump(0.05)

    def orca_failed(self):
        orca = getattr(self, "orca", None)
        return orca is not None and orca.poll() is not None

    def lines(self):
        with open(self.transcript, encoding="utf-8", errors="replace") as transcript:
            return [line.rstrip("\n") for line in transcript]

    def new_lines(self):
        """What Orca has said since the last call."""
        lines = self.lines()
        fresh = lines[self.read:]
        self.read = len(lines)
        return fresh

    def hear(self, predicate, seconds, what):
        """Collects speech until predicate(lines) holds, then a short quiet
        spell more, and returns every line heard since the last call."""
        heard = []
        end = time.monotonic() + seconds
        while True:
            heard.extend(self.new_lines())
            if predicate(heard):
                break
            if self.orca_failed() or time.monotonic() >= end:
                raise AssertionError("Orca did not say %s; it said %r" % (what, heard))
            pump(0.05)
        return heard + self.settle()

    def settle(self, quiet=0.4, seconds=10):
        """What Orca still says until it has been quiet for a while."""
        heard = []
        end = time.monotonic() + seconds
        last = time.monotonic()
        while time.monotonic() < end and time.monotonic() - last < quiet:
            fresh = self.new_lines()
            if fresh:
                heard.extend(fresh)
                last = time.monotonic()
            pump(0.05)
        return heard

    def close(self):
        for process in (self.orca, self.speechd):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=10)
