#!/usr/bin/env python3
"""How each piece of a GoogleTest program's tests went, against its list.

    check_pieces.py LABEL PREFIX PIECES [ALLOWED_SKIP ...]

Piece I's files are PREFIX-I.*: .flags its --gtest_flagfile
(tools/shard_tests.py), whose --gtest_filter lists the tests it must run;
.xml GoogleTest's report of the run (--gtest_output=xml); .exit the file
named by TEST_PREMATURE_EXIT_FILE (GoogleTest makes it before the first
test and removes it after its summary, so a program that ended on the way
leaves it); .status the program's exit status; .log its output.
ALLOWED_SKIP is PATTERN|REASON: a test whose full name matches PATTERN (a *
stands for any text) may skip when its skip message holds REASON.

The tests a report shows run (passed, failed or skipped) must be exactly
the listed ones, and none may skip unless allowed. A test counts as run
only when its body started, by its "[ RUN      ]" line in the log: when a
global test environment's set-up skips, GoogleTest starts no test yet
reports each as run and passed, and the piece fails with the skip's reason. Writes each piece's
account to PREFIX-I.check: what went wrong, naming "LABEL piece I" (the
tests that did not run, how many and the first of them, and the last lines
of the log), then a last line "P passed, S skipped, F failed" over the
listed tests: a listed test that did not run or skipped without leave
counts as failed, and so does an ending with a non-zero status that no
failed test explains. One process checks every piece: a Python start is
not cheap on every machine.
"""
import fnmatch
import os
import sys
import xml.etree.ElementTree as ElementTree

LOG_LINES = 30
RUN = "[ RUN      ] "
SET_UP = "[----------] Global test environment set-up."


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().replace("\r", "")
    except OSError:
        return None


def listed_tests(prefix):
    text = read_text(prefix + ".flags") or ""
    for line in text.splitlines():
        if line.startswith("--gtest_filter="):
            return [name for name in line[len("--gtest_filter="):].split(":") if name]
    return []


def read_report(prefix):
    """{test: (outcome, message)} with outcome passed, failed or skipped, or
    None when the program wrote no report that can be read."""
    try:
        root = ElementTree.parse(prefix + ".xml").getroot()
    except (OSError, ElementTree.ParseError):
        return None
    results = {}
    for case in root.iter("testcase"):
        if case.get("status") != "run":
            continue
        name = case.get("classname", "") + "." + case.get("name", "")
        failure, skip = case.find("failure"), case.find("skipped")
        if failure is not None:
            results[name] = ("failed", failure.get("message", ""))
        elif case.get("result") == "skipped" or skip is not None:
            results[name] = ("skipped", skip.get("message", "") if skip is not None else "")
        else:
            results[name] = ("passed", "")
    return results


def skip_allowed(name, message, allowed):
    for entry in allowed:
        pattern, _, reason = entry.partition("|")
        if fnmatch.fnmatchcase(name, pattern) and reason in message:
            return True
    return False


def how_it_ended(prefix, status, log):
    """How a program that wrote no report ended."""
    if status is None:
        how = "left no exit status"
    elif status == 124:
        how = "was ended at its time limit"
    else:
        how = f"ended with status {status}"
    if os.path.exists(prefix + ".exit"):
        return how + " before GoogleTest's summary"
    return how + (" without a report" if started_tests(log) else " before its tests")


def started_tests(log):
    """The tests whose body started: their "[ RUN      ]" line (which
    output of the test before it may have left mid-line)."""
    started = set()
    for line in log.splitlines():
        at = line.find(RUN)
        if at >= 0:
            started.add(line[at + len(RUN):].strip())
    return started


def environment_skip(log):
    """The reason a global test environment's set-up skipped, or None.
    GoogleTest then runs no test body, yet reports every test as run and
    passed; the skip's message is printed after the set-up's line."""
    lines = log.splitlines()
    for i, line in enumerate(lines):
        if not line.startswith(SET_UP):
            continue
        said = []
        for later in lines[i + 1:]:
            if later.startswith("["):
                break
            said.append(later.strip())
        skipped = [k for k, text in enumerate(said) if text.endswith(": Skipped")]
        if not skipped:
            return None
        reason = []
        for text in said[skipped[0] + 1:]:
            if text and text not in reason:
                reason.append(text)
        return " ".join(reason) or "no reason given"
    return None


def last_started_test(log):
    """The test whose "[ RUN      ]" line is the log's last one, when no
    line of its end follows it: the test the program ended in."""
    started = None
    for line in log.splitlines():
        if line.startswith(RUN):
            started = line[len(RUN):].strip()
        elif started and (line.startswith("[       OK ] ") or line.startswith("[  FAILED  ] ")
                          or line.startswith("[  SKIPPED ] ")):
            started = None
    return started


def account(name, prefix, allowed):
    listed = listed_tests(prefix)
    report = read_report(prefix)
    log = read_text(prefix + ".log") or ""
    status_text = (read_text(prefix + ".status") or "").strip()
    status = int(status_text) if status_text.lstrip("-").isdigit() else None
    problems = []
    show_log = False
    passed = skipped = failed = 0

    if not listed:
        problems.append(f"{name}: no tests listed in {prefix}.flags")
        failed = 1
    elif report is None:
        # Without a report no result counts; the log says how far it came.
        started = started_tests(log)
        not_started = [test for test in listed if test not in started]
        ended_in = last_started_test(log)
        problems.append(f"{name}: the program {how_it_ended(prefix, status, log)}"
                        + (f", in {ended_in}" if ended_in else "")
                        + f": none of its {len(listed)} tests has a result; by its log {len(not_started)} did not run"
                        + (f", the first of them {not_started[0]}" if not_started else ""))
        failed = len(listed)
        show_log = True
    elif environment_skip(log) is not None and not started_tests(log):
        # The report shows every test run, but no body started.
        problems.append(f"{name}: the program's global test environment skipped, so none of its {len(listed)}"
                        f" tests ran: {environment_skip(log)}")
        failed = len(listed)
        show_log = True
    else:
        # A test ran only when its body started: its "[ RUN      ]" line.
        started = started_tests(log)
        ran = [test for test in listed if test in report and test in started]
        not_started = [test for test in listed if test in report and test not in started]
        missing = [test for test in listed if test not in report]
        extra = sorted(set(report) - set(listed))
        for test in ran:
            outcome, message = report[test]
            if outcome == "passed":
                passed += 1
            elif outcome == "failed":
                failed += 1
            elif skip_allowed(test, message, allowed):
                skipped += 1
            else:
                failed += 1
                reason = " ".join(message.split()) or "no reason given"
                problems.append(f"{name}: {test} skipped, and it is not on the list of tests that may skip: {reason}")
        if missing:
            problems.append(f"{name}: {len(missing)} of its {len(listed)} tests did not run,"
                            f" the first of them {missing[0]}")
            failed += len(missing)
            show_log = True
        if not_started:
            problems.append(f"{name}: {len(not_started)} of its {len(listed)} tests have a result but never started"
                            f" (no \"{RUN.strip()}\" line in its log), the first of them {not_started[0]}")
            failed += len(not_started)
            show_log = True
        if extra:
            problems.append(f"{name}: {len(extra)} tests ran that it does not list, the first of them {extra[0]}")
            failed += len(extra)
        if status != 0 and failed == 0:
            problems.append(f"{name}: the program ended with status {status} after its tests")
            failed = 1
            show_log = True
    lines = problems
    if show_log and log.strip():
        lines.append(f"{name}: the last lines of its log ({prefix}.log):")
        lines += ["    " + line[:300] for line in log.splitlines()[-LOG_LINES:]]
    elif show_log:
        lines.append(f"{name}: its log ({prefix}.log) is empty")
    return lines + [f"{passed} passed, {skipped} skipped, {failed} failed"]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    label, prefix, pieces, allowed = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    for i in range(pieces):
        lines = account(f"{label} piece {i}", f"{prefix}-{i}", allowed)
        with open(f"{prefix}-{i}.check", "w") as f:
            f.write("".join(line + "\n" for line in lines))


if __name__ == "__main__":
    main()
