#!/usr/bin/env python3
"""Splits a GoogleTest program's tests into pieces of about equal time.

    shard_tests.py [--wine] [--filter FILTER] PROGRAM PIECES OUT_PREFIX [REPORT.xml ...]

Writes OUT_PREFIX-0.flags, OUT_PREFIX-1.flags, ..., each a --gtest_flagfile
holding one --gtest_filter, the heaviest piece first, and prints how many it
wrote; every test of the program (but the disabled ones, which GoogleTest
does not run: a suite or test name that matches DISABLED_* or
*/DISABLED_*) is in exactly one of them. --wine lists the tests of a Windows
program under Wine; --filter lists only the tests a --gtest_filter takes. A test's weight is its time in the given reports
(--gtest_output=xml of an earlier run, e.g. the native tree's for the
sanitized one); without one, a test of a
Sample* suite (a driver that runs the program twice) counts as a slow one
and any other as a quick one, and under Wine the suites that run the
program in its window or through its presenter weigh what they took
there (WINE_GUESSES). The heaviest tests are placed first, each in
the lightest piece. The weights are only a guess (a test's time varies much
with the machine's load), so tools/test runs more pieces than it has cores,
the heaviest first, each core taking the next piece when its last one ends.
"""
import fnmatch
import heapq
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SLOW_GUESS = 5.0
QUICK_GUESS = 0.05
# Seconds a test of these suites took under Wine on a busy machine, the
# first pattern that matches: the typed-keys runs take minutes, so each of
# the two longest makes a piece alone.
WINE_GUESSES = (
    ("ProgramPresentKeys.*", 150.0),
    ("ProgramPlay.*", 70.0),
    ("SampleDiscRun.*", 25.0),
    ("SampleSaveStates.*", 25.0),
    ("SampleStoreRefusal.*", 20.0),
    ("SamplePlayStates.*", 15.0),
    ("PresenterTest.*", 13.0),
    ("ProgramWindowTest.*", 10.0),
    ("Sample*", 6.0),
    ("WindowTest.*", 4.0),
    ("*ProgramTest.*", 2.0),
    ("SnapshotTest.*", 3.0),
)


def list_tests(command):
    listing = subprocess.run(command + ["--gtest_list_tests"], check=True, capture_output=True, text=True).stdout
    names, suite = [], None
    for line in listing.splitlines():
        text = line.split("#", 1)[0].rstrip()
        if not text:
            continue
        if not line.startswith(" "):
            suite = text.strip()
        elif suite and suite.endswith("."):
            names.append(suite + text.strip())
    return [name for name in names if not disabled(name)]


def disabled(name):
    """Whether GoogleTest leaves the test out as disabled: its suite's or its
    own name matches DISABLED_* or */DISABLED_* (a parameterised suite's
    prefix, a typed test's or a parameter's part before the slash)."""
    suite, _, test = name.partition(".")
    return any(fnmatch.fnmatchcase(part, pattern) for part in (suite, test)
               for pattern in ("DISABLED_*", "*/DISABLED_*"))


def read_times(paths):
    times = {}
    for path in paths:
        try:
            cases = ElementTree.parse(path).getroot().iter("testcase")
        except (OSError, ElementTree.ParseError):
            continue
        for case in cases:
            try:
                times[case.get("classname", "") + "." + case.get("name", "")] = float(case.get("time", "0"))
            except ValueError:
                pass
    return times


def main():
    args = sys.argv[1:]
    command, options = [], []
    while args[:1] in (["--wine"], ["--filter"]):
        if args[0] == "--wine":
            command, args = ["wine"], args[1:]
        elif len(args) > 1:
            options, args = ["--gtest_filter=" + args[1]], args[2:]
        else:
            sys.exit(__doc__)
    if len(args) < 3:
        sys.exit(__doc__)
    program, pieces, prefix = args[0], int(args[1]), args[2]
    names = list_tests(command + [program] + options)
    if not names:
        sys.exit("no tests listed by " + program)
    times = read_times(args[3:])

    guesses = WINE_GUESSES if command else ()

    def weight(name):
        if name in times:
            return times[name]
        for pattern, seconds in guesses:
            if fnmatch.fnmatchcase(name, pattern):
                return seconds
        return SLOW_GUESS if name.startswith("Sample") else QUICK_GUESS

    heap = [(0.0, i) for i in range(pieces)]
    chosen = [[] for _ in range(pieces)]
    for name in sorted(names, key=lambda n: (-weight(n), n)):
        load, i = heapq.heappop(heap)
        chosen[i].append(name)
        heapq.heappush(heap, (load + weight(name), i))
    chosen = sorted((tests for tests in chosen if tests), key=lambda tests: -sum(map(weight, tests)))
    for i, tests in enumerate(chosen):
        with open(f"{prefix}-{i}.flags", "w") as f:
            f.write("--gtest_filter=" + ":".join(sorted(tests)) + "\n")
    print(len(chosen))


if __name__ == "__main__":
    main()
