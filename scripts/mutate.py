#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plants one fault at a time in chosen source files and reports the faults no test catches.

Each worker owns a copy of the tree and its own build directory under a scratch folder
(never the tree it was started from). For every mutant it writes the changed file into its
copy, rebuilds incrementally, runs the tests whose executables were relinked (and, when the
program itself was relinked, the end-to-end tests that start it), and puts the file back.

    python3 scripts/mutate.py engine/InvestigationRun.cpp -j 6
    python3 scripts/mutate.py engine render ui --sample 60 --seed 1 -j 6
    python3 scripts/mutate.py ui/table/ResultsTable.cpp --list
    python3 scripts/mutate.py --check-exclusions

A mutant is "caught" when a test fails or times out, "survived" when every test passes,
"no build" when the compiler refuses it. Survivors listed in scripts/mutation-exclusions.txt
are reported as excluded: each entry there says why the change cannot be seen.
--check-exclusions builds nothing: it lists the mutants of every file the exclusions name and
reports the entries that match none of them (the line changed or moved to another function)
and the entries that stand twice, and exits with 1 when it found any.
"""

import argparse
import concurrent.futures
import dataclasses
import json
import os
import random
import re
import shutil
import subprocess
import sys
import threading
import time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXCLUSIONS = os.path.join(TOP, "scripts", "mutation-exclusions.txt")
SOURCE_SUFFIXES = (".cpp", ".h")


@dataclasses.dataclass
class Mutant:
    path: str  # relative to the top of the tree
    line: int  # 1-based
    kind: str
    original: str  # the whole original line
    mutated: str  # the whole mutated line ("" for a removed statement)
    function: str = ""  # the function whose definition the line stands in, if any

    def key(self):
        return (self.path, self.original.strip(), self.mutated.strip() or "(removed)")

    def excluded(self, exclusions):
        """Listed as invisible: by its own text, or, where the same text stands in several
        functions and is seen in only some, as "path (Function) | original | mutated"."""
        path, original, mutated = self.key()
        return (" | ".join((path, original, mutated)) in exclusions
                or bool(self.function) and " | ".join((f"{path} ({self.function})", original, mutated)) in exclusions)

    def describe(self):
        return f"{self.path}:{self.line} [{self.kind}] {self.original.strip()}  ->  {self.mutated.strip() or '(removed)'}"


# ---------------------------------------------------------------------------------------
# Finding the places to mutate

TOKEN = re.compile(
    r"""(?P<str>"(?:[^"\\]|\\.)*")|(?P<chr>'(?:[^'\\]|\\.)*')|(?P<num>\b(?:0[xX][0-9a-fA-F]+|\d+(?:\.\d*)?(?:[eE][+-]?\d+)?)[uUlLfF]*\b)"""
    r"""|(?P<word>\b[A-Za-z_]\w*\b)|(?P<op>->|\+\+|--|<<=|>>=|<=>|<<|>>|<=|>=|==|!=|&&|\|\||[-+*/%]=|::|[-+*/%<>!&|^=~?:])"""
)

SWAPS = {
    "<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "==",
    "&&": "||", "||": "&&", "+": "-", "-": "+", "*": "/", "/": "*",
    "+=": "-=", "-=": "+=", "*=": "/=", "/=": "*=",
}
WORD_SWAPS = {"true": "false", "false": "true"}


def code_lines(text):
    """Yields (line number, line, mask) where mask blanks comments, so only code is mutated."""
    in_block = False
    for number, line in enumerate(text.split("\n"), start=1):
        mask = list(line)
        i = 0
        in_str = None
        while i < len(line):
            c = line[i]
            if in_block:
                if line.startswith("*/", i):
                    mask[i] = mask[i + 1] = " "
                    in_block = False
                    i += 2
                    continue
                mask[i] = " "
            elif in_str:
                if c == "\\":
                    i += 2
                    continue
                if c == in_str:
                    in_str = None
            elif line.startswith("//", i):
                for j in range(i, len(line)):
                    mask[j] = " "
                break
            elif line.startswith("/*", i):
                in_block = True
                mask[i] = mask[i + 1] = " "
                i += 2
                continue
            elif c in "\"'":
                in_str = c
            i += 1
        yield number, line, "".join(mask)


def template_like(masked, start, end):
    """A '<' or '>' that is likely a template bracket: static_cast<int>, std::array<Stroke, 8>."""
    before = masked[:start].rstrip()
    after = masked[end:].lstrip()
    if masked[start:end] == "<":
        return bool(re.search(r"(_cast|array|vector|span|optional|function|QList|QVector|QPointer|numeric_limits|pair|tuple|map|set|unique_ptr|shared_ptr|int16_t|template)\s*$", before))
    if masked[start:end] == ">":
        if re.search(r"(_cast|array|vector|span|optional|function|QList|QVector|QPointer|numeric_limits|pair|tuple|map|set|unique_ptr|shared_ptr|template)\s*<[^>]*$", masked[:start]):
            return True
        return after[:1] in ("(", "{", ":", ">", ",", ")", ";", "&", "*") or after[:2] == "::"
    return False


# A function definition starts at the left margin (the tree indents nothing inside its
# namespace): its name is the word before the first parenthesis.
DEFINITION = re.compile(r"^(?!(?:namespace|class|struct|enum|using|return|if|for|while|switch)\b)[A-Za-z_~][\w:<>,*&~ ]*?\b(~?\w+)\s*\(")


def functions_of(text):
    """For each 1-based line number, the name of the function being defined there ("" outside)."""
    names, current = {}, ""
    for number, line in enumerate(text.splitlines(), start=1):
        m = DEFINITION.match(line)
        if m and not line.rstrip().endswith(";"):
            current = m.group(1)
        elif line.startswith("}"):
            names[number] = current
            current = ""
            continue
        names[number] = current
    return names


def mutants_of(path):
    with open(os.path.join(TOP, path), encoding="utf-8") as f:
        text = f.read()
    found = []
    functions = functions_of(text)
    for number, line, masked in code_lines(text):
        stripped = masked.strip()
        if not stripped or stripped.startswith("#") or stripped.startswith("static_assert"):
            continue

        def add(kind, start, end, replacement):
            found.append(Mutant(path, number, kind, line, line[:start] + replacement + line[end:], functions.get(number, "")))

        for m in TOKEN.finditer(masked):
            s, e = m.span()
            token = m.group(0)
            if m.lastgroup == "str":
                body = token[1:-1]
                letters = [i for i, c in enumerate(body) if c.isalpha()]
                if not letters:
                    add("string", s, e, '"x"' if not body else '"' + body + 'x"')
                    continue
                i = letters[len(letters) // 2]
                c = body[i]
                nxt = "a" if c == "z" else "A" if c == "Z" else chr(ord(c) + 1) if c.isascii() else "x"
                add("string", s, e, '"' + body[:i] + nxt + body[i + 1:] + '"')
            elif m.lastgroup == "num":
                if re.fullmatch(r"\d+[uUlL]*", token):
                    digits = re.match(r"\d+", token).group(0)
                    add("constant", s, s + len(digits), str(int(digits) + 1))
            elif m.lastgroup == "word" and token in WORD_SWAPS:
                add("boolean", s, e, WORD_SWAPS[token])
            elif m.lastgroup == "op" and token in SWAPS:
                if token in ("<", ">") and template_like(masked, s, e):
                    continue
                if token in ("*", "&&") and re.search(r"[\w>]\s*$", masked[:s]) and re.match(r"\s*\w+\s*[,)=;{]", masked[e:]) and re.search(r"(const|auto|int|\w+_t|[A-Z]\w*)\s*$", masked[:s]):
                    continue  # a pointer or reference declarator, not an operator
                if token in ("+", "-") and not re.search(r"[\w)\]]\s*$", masked[:s]):
                    continue  # a sign, not a binary operator
                add("operator", s, e, SWAPS[token])
        # Statement removal: whole lines that are a complete call or assignment.
        if (stripped.endswith(";") and not stripped.startswith(("return", "break", "continue", "case", "default", "using", "namespace", "}", "friend", "public", "private", "Q_OBJECT"))
                and "(" in stripped and stripped.count("(") == stripped.count(")")
                and re.match(r"^[A-Za-z_][\w:.\->\[\]()]*\s*(\(|=|\+=|-=|->|\.)", stripped)
                and not re.match(r"^(const|constexpr|static|auto|int|bool|double|float|std::|Q[A-Z]\w*\s+[*&]?\w|[A-Z]\w*\s+[*&]?\w+\s*[({=;])", stripped)):
            found.append(Mutant(path, number, "statement", line, "", functions.get(number, "")))
    return found


def source_files(targets):
    files = []
    for target in targets:
        full = os.path.join(TOP, target)
        if os.path.isdir(full):
            for root, _, names in os.walk(full):
                for name in sorted(names):
                    if name.endswith(SOURCE_SUFFIXES):
                        files.append(os.path.relpath(os.path.join(root, name), TOP))
        elif os.path.isfile(full):
            files.append(os.path.relpath(full, TOP))
        else:
            sys.exit(f"no such file or folder: {target}")
    return sorted(files)


def read_exclusions():
    """Entries 'path | original | mutated', each under at least one '#' line saying why."""
    entries = {}
    comment = []
    if not os.path.exists(EXCLUSIONS):
        return entries
    with open(EXCLUSIONS, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            if line.startswith("#"):
                comment.append(line[1:].strip())
            elif line.strip():
                # The line itself may hold " | " (a bitwise or): the path never does, and
                # the entry is compared whole with the mutant's own "path | original | mutated".
                if len(line.split(" | ")) < 3:
                    sys.exit(f"{EXCLUSIONS}:{number}: expected 'path | original | mutated'")
                if not comment:
                    sys.exit(f"{EXCLUSIONS}:{number}: an excluded mutant needs a comment saying why it cannot be seen")
                entries[line.strip()] = " ".join(comment)
            else:
                comment = []
    return entries


def exclusion_lines():
    """(line number, entry) for every entry of the exclusions, in the file's order."""
    if not os.path.exists(EXCLUSIONS):
        return []
    with open(EXCLUSIONS, encoding="utf-8") as f:
        return [(number, line.strip()) for number, line in enumerate(f, start=1)
                if line.strip() and not line.startswith("#")]


def check_exclusions():
    """Reports the entries that no mutant of today's sources matches, and those that
    stand twice; returns how many it reported."""
    read_exclusions()  # the file's own form: every entry under a comment
    entries = exclusion_lines()
    known = {}
    for _, entry in entries:
        where = entry.split(" | ", 1)[0]
        path = re.sub(r" \(\w+\)$", "", where)
        if path in known:
            continue
        if not os.path.isfile(os.path.join(TOP, path)):
            known[path] = None
            continue
        keys = set()
        for m in mutants_of(path):
            _, original, mutated = m.key()
            keys.add(" | ".join((path, original, mutated)))
            if m.function:
                keys.add(" | ".join((f"{path} ({m.function})", original, mutated)))
        known[path] = keys
    problems = 0
    first_seen = {}
    for number, entry in entries:
        path = re.sub(r" \(\w+\)$", "", entry.split(" | ", 1)[0])
        if entry in first_seen:
            print(f"{EXCLUSIONS}:{number}: stands already at line {first_seen[entry]}: {entry}")
            problems += 1
            continue
        first_seen[entry] = number
        if known[path] is None:
            print(f"{EXCLUSIONS}:{number}: no such file: {entry}")
            problems += 1
        elif entry not in known[path]:
            print(f"{EXCLUSIONS}:{number}: matches no mutant: {entry}")
            problems += 1
    print(f"{len(entries)} entries, {problems} stale or repeated")
    return problems


# ---------------------------------------------------------------------------------------
# Workers: one copy of the tree and one build directory each

def sync_tree(source, copy):
    """Copies the tree without its build folders and history. Files whose content differs get a
    fresh modification time, so the copy's build never keeps an object compiled from a mutant."""
    wanted = set()
    for root, dirs, names in os.walk(source):
        rel = os.path.relpath(root, source)
        if rel == ".":
            dirs[:] = [d for d in dirs if d not in ("build", ".git")]
        for name in names:
            if rel == "." and name == ".git":
                continue
            path = os.path.normpath(os.path.join(rel, name))
            wanted.add(path)
            src, dst = os.path.join(source, path), os.path.join(copy, path)
            with open(src, "rb") as f:
                data = f.read()
            if os.path.exists(dst):
                with open(dst, "rb") as f:
                    if f.read() == data:
                        continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            with open(dst, "wb") as f:
                f.write(data)
            shutil.copymode(src, dst)
    for root, _, names in os.walk(copy):
        for name in names:
            path = os.path.normpath(os.path.relpath(os.path.join(root, name), copy))
            if path not in wanted:
                os.remove(os.path.join(copy, path))


class Worker:
    def __init__(self, root, index, build_jobs, test_exclude, timeout, quick=False, sanitize=False):
        self.quick = quick
        self.sanitize = sanitize
        self.dir = os.path.join(root, f"w{index}")
        self.src = os.path.join(self.dir, "src")
        self.build = os.path.join(self.dir, "build")
        self.build_jobs = build_jobs
        self.test_exclude = test_exclude
        self.timeout = timeout
        self.log = os.path.join(self.dir, "last.log")

    def prepare(self, tests_regex):
        os.makedirs(self.dir, exist_ok=True)
        sync_tree(TOP, self.src)
        # Without debug information, at -O1, objects compile and link several times faster;
        # ccache turns the rebuild of the file put back after each mutant into a cache hit.
        options = ["-DCMAKE_BUILD_TYPE=", "-DCMAKE_CXX_FLAGS=-O1", "-DPELLWICK_BUILD_BENCH=OFF",
                   f"-DPELLWICK_SANITIZE={'ON' if self.sanitize else 'OFF'}"]
        if shutil.which("ccache"):
            options.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
        if shutil.which("mold"):
            options += [f"-DCMAKE_{kind}_LINKER_FLAGS=-fuse-ld=mold" for kind in ("EXE", "SHARED", "MODULE")]
        subprocess.run(["cmake", "-S", self.src, "-B", self.build, "-G", "Ninja", *options],
                       check=True, stdout=subprocess.DEVNULL)
        # CTest names no command for an executable that is not built yet: build the
        # tests chosen by hand under their own names (or everything), then read again.
        self.tests = self.read_tests()
        targets = [n for n in self.tests if tests_regex and re.search(tests_regex, n)]
        if not (targets and self.run_build(targets)) and not self.run_build():
            sys.exit(f"the unchanged tree does not build in {self.build}: see {self.log}")
        self.tests = self.read_tests()

    def nearest(self, path):
        """The unit tests of the mutated file's own folder (engine_*, panel_*, ...); all the
        unit tests for a folder that has none of its own."""
        prefix = os.path.basename(os.path.dirname(path)) + "_"
        own = [n for n in self.unit if n.startswith(prefix)]
        return own or sorted(self.unit)

    def targets(self, tests_regex, path):
        """The executables of the tests chosen by hand, or of the nearest unit tests in a
        quick pass; none (everything) otherwise."""
        if self.quick:
            chosen = self.nearest(path)
        else:
            chosen = [n for n in self.tests if tests_regex and re.search(tests_regex, n)]
        return sorted({os.path.basename(d) for n in chosen for d in self.tests[n]
                       if not d.endswith("/app/pellwick") and not d.endswith((".sh", ".py", ".cmake"))})

    def run_build(self, targets=()):
        command = ["cmake", "--build", self.build]
        if targets:
            command += ["--target", *targets]
        with open(self.log, "w") as log:
            return subprocess.run(command + ["--", f"-j{self.build_jobs}"],
                                  stdout=log, stderr=subprocess.STDOUT).returncode == 0

    def read_tests(self):
        out = subprocess.run(["ctest", "--test-dir", self.build, "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
        tests = {}
        self.unit = set()
        program = os.path.join(self.build, "app", "pellwick")
        for test in json.loads(out)["tests"]:
            for prop in test.get("properties", []):
                if prop["name"] == "LABELS" and "unit" in prop["value"]:
                    self.unit.add(test["name"])
            deps = [a for a in test.get("command", []) if a.startswith(self.build + "/")]
            # The end-to-end tests start the program itself.
            if any("/tests/e2e/" in d for d in deps):
                deps.append(program)
            tests[test["name"]] = deps
        return tests

    def stamps(self):
        return {d: os.stat(d).st_mtime_ns for deps in self.tests.values() for d in deps if os.path.exists(d)}

    def run(self, mutant, tests_regex):
        path = os.path.join(self.src, mutant.path)
        with open(path, encoding="utf-8") as f:
            original = f.read()
        lines = original.split("\n")
        assert lines[mutant.line - 1] == mutant.original, "source changed since the mutants were listed"
        lines[mutant.line - 1] = mutant.mutated
        before = self.stamps()
        try:
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines))
            # With the tests chosen by hand only their executables need building.
            if not self.run_build(self.targets(tests_regex, mutant.path)):
                return "no build", []
            after = self.stamps()
            changed = {d for d in after if after[d] != before.get(d)}
            if tests_regex:
                names = [n for n in self.tests if re.search(tests_regex, n)]
            else:
                names = [n for n, deps in self.tests.items() if changed & set(deps)]
            if self.quick:
                names = [n for n in names if n in self.nearest(mutant.path)]
            if self.test_exclude:
                names = [n for n in names if not re.search(self.test_exclude, n)]
            if not names:
                return "no test", []
            # The quick tests first: most mutants fall to one of them, and then the X
            # sessions never start.
            for group in ([n for n in names if n in self.unit], [n for n in names if n not in self.unit]):
                if not group:
                    continue
                regex = "^(" + "|".join(re.escape(n) for n in group) + ")$"
                result = subprocess.run(["ctest", "--test-dir", self.build, "-R", regex, "--timeout", str(self.timeout),
                                         "--stop-on-failure"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                with open(self.log, "a") as log:
                    log.write(result.stdout)
                if result.returncode != 0:
                    # Name the test that caught it, so a catch by a flaky test can be told apart.
                    failed = re.findall(r"Test\s+#\d+: (\S+) \.*\s*\*+\w", result.stdout)
                    return "caught", failed or names
            return "survived", names
        finally:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)


def keys_in(json_file, outcomes):
    """The mutants a run written with --json ended with one of these outcomes, as Mutant.key()s."""
    with open(json_file) as f:
        return {(r["path"], r["original"].strip(), r["mutated"].strip() or "(removed)")
                for r in json.load(f) if r["outcome"] in outcomes}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("targets", nargs="*", help="source files or folders, relative to the top of the tree")
    parser.add_argument("--check-exclusions", action="store_true",
                        help="build nothing: report the exclusions that match no mutant or stand twice, exit 1 if any")
    parser.add_argument("-j", "--jobs", type=int, default=4, help="mutants run at once, each in its own copy (at most one per core)")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--sample", type=int, help="run this many mutants drawn at random from each target named")
    parser.add_argument("--per-file", type=int, help="run at most this many mutants drawn at random from each file")
    parser.add_argument("--seed", type=int, default=1, help="seed for --sample and --per-file")
    parser.add_argument("--kind", action="append", help="only these kinds: operator, constant, boolean, string, statement")
    parser.add_argument("--line", type=int, action="append", help="only mutants on these lines (one target file)")
    parser.add_argument("--survivors-of", metavar="JSON", help="only the mutants that survived in the run that wrote this --json file")
    parser.add_argument("--caught-of", metavar="JSON",
                        help="only the mutants caught in the run that wrote this --json file: to run the catches of a loaded machine again")
    parser.add_argument("--tests", help="run the tests matching this regular expression instead of those relinked")
    parser.add_argument("--quick", action="store_true",
                        help="build and run only the unit tests of the mutated file's folder: a first pass, whose survivors are run again without it")
    parser.add_argument("--skip-excluded", action="store_true",
                        help="do not run the mutants listed in the exclusions; count them as excluded")
    parser.add_argument("--sanitize", action="store_true",
                        help="build the copies with AddressSanitizer and UndefinedBehaviorSanitizer, as the suite's sanitize pass does, "
                             "so that a mutant that only reads out of bounds, leaks or casts to the wrong type counts as caught")
    parser.add_argument("--exclude-tests", help="never run the tests matching this regular expression")
    parser.add_argument("--timeout", type=int, default=180, help="seconds a test may take before it counts as caught")
    parser.add_argument("--scratch", help="where the copies live (/tmp/pellwick-mutants-UID, or ...-UID-sanitize with --sanitize)")
    parser.add_argument("--json", help="write every result to this file")
    args = parser.parse_args()
    if args.check_exclusions:
        sys.exit(1 if check_exclusions() else 0)
    if not args.targets:
        parser.error("name at least one source file or folder")
    if args.scratch is None:
        # Copies of their own: switching one build between the two would rebuild it every time.
        args.scratch = f"/tmp/pellwick-mutants-{os.getuid()}" + ("-sanitize" if args.sanitize else "")
    cores = os.cpu_count() or 1
    if not 1 <= args.jobs <= cores:
        sys.exit(f"-j must be 1 to {cores}, the number of cores")

    rng = random.Random(args.seed)
    mutants = []
    for target in args.targets:
        found = [m for f in source_files([target]) for m in mutants_of(f)]
        if args.kind:
            found = [m for m in found if m.kind in args.kind]
        if args.sample and args.sample < len(found):
            found = rng.sample(found, args.sample)
        mutants += sorted(found, key=lambda m: (m.path, m.line))
    if args.kind:
        mutants = [m for m in mutants if m.kind in args.kind]
    if args.line:
        mutants = [m for m in mutants if m.line in args.line]
    if args.survivors_of:
        earlier = keys_in(args.survivors_of, ("survived", "no test", "excluded"))
        mutants = [m for m in mutants if m.key() in earlier]
    if args.caught_of:
        caught = keys_in(args.caught_of, ("caught",))
        mutants = [m for m in mutants if m.key() in caught]
    if args.per_file:
        by_file = {}
        for m in mutants:
            by_file.setdefault(m.path, []).append(m)
        mutants = [m for ms in by_file.values() for m in (rng.sample(ms, args.per_file) if len(ms) > args.per_file else ms)]
    if args.list:
        for m in mutants:
            print(m.describe())
        print(f"{len(mutants)} mutants")
        return

    exclusions = read_exclusions()
    skipped = []
    if args.skip_excluded:
        skipped = [m for m in mutants if m.excluded(exclusions)]
        mutants = [m for m in mutants if not m.excluded(exclusions)]
    # The copies live at different paths: relative to this base, ccache sees one tree.
    os.environ.setdefault("CCACHE_BASEDIR", os.path.abspath(args.scratch))
    os.environ.setdefault("CCACHE_NOHASHDIR", "1")
    # Twice the cores: a worker running its tests leaves its share to the builds.
    build_jobs = max(1, 2 * cores // args.jobs)
    if args.sanitize:
        # What the suite's sanitize pass sets: a leak or any undefined behaviour fails the test.
        os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1")
        os.environ.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    workers = [Worker(args.scratch, i, build_jobs, args.exclude_tests, args.timeout, args.quick, args.sanitize)
               for i in range(args.jobs)]
    print(f"preparing {len(workers)} copies under {args.scratch} ...", flush=True)
    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(lambda w: w.prepare(args.tests), workers))

    free = list(workers)
    lock = threading.Lock()
    results = []
    started = time.time()

    def one(mutant):
        with lock:
            worker = free.pop()
        began = time.time()
        try:
            outcome, tests = worker.run(mutant, args.tests)
        finally:
            with lock:
                free.append(worker)
        seconds = time.time() - began
        if outcome == "survived" and mutant.excluded(exclusions):
            outcome = "excluded"
        with lock:
            results.append((mutant, outcome, tests, seconds))
            print(f"[{len(results)}/{len(mutants)}] {outcome:9} {seconds:5.0f} s  {mutant.describe()}", flush=True)

    with concurrent.futures.ThreadPoolExecutor(len(workers)) as pool:
        list(pool.map(one, mutants))

    results += [(m, "excluded", [], 0.0) for m in skipped]
    results.sort(key=lambda r: (r[0].path, r[0].line))
    folders = {}
    for mutant, outcome, _, _ in results:
        folder = mutant.path.split("/")[0]
        folders.setdefault(folder, {}).setdefault(outcome, 0)
        folders[folder][outcome] += 1
    print(f"\n{len(results)} mutants in {time.time() - started:.0f} s")
    for folder, counts in sorted(folders.items()):
        built = sum(v for k, v in counts.items() if k != "no build")
        print(f"  {folder + '/':8} built {built:4}  caught {counts.get('caught', 0):4}  survived {counts.get('survived', 0):4}"
              f"  excluded {counts.get('excluded', 0):4}  no test {counts.get('no test', 0):3}  no build {counts.get('no build', 0):4}")
    survivors = [r for r in results if r[1] in ("survived", "no test")]
    if survivors:
        print("\nsurvived (add a test, or an exclusion saying why it cannot be seen):")
        for mutant, outcome, tests, _ in survivors:
            print(f"  {mutant.describe()}" + ("" if tests else "  (no test covers it)"))
            print(f"      {' | '.join(mutant.key())}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump([dict(dataclasses.asdict(m), outcome=o, tests=t, seconds=round(d, 1)) for m, o, t, d in results], f, indent=1)
    sys.exit(1 if survivors else 0)


if __name__ == "__main__":
    main()
