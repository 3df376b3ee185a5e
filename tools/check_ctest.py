#!/usr/bin/env python3
"""How a ctest run went, test by test, with the tests that may skip.

    check_ctest.py LABEL JUNIT [ALLOWED_SKIP ...]

JUNIT is ctest's --output-junit report of the run.
ALLOWED_SKIP is PATTERN|REASON as for tools/check_pieces.py: a test whose
name matches PATTERN (a * stands for any text) may skip when its output
holds REASON.

A ctest test counts as one test, unless its output has lines of
tests/tools/unittest_report.py ("unittest result: OUTCOME NAME"): then
each of those is a test (a class of the translator's tests runs as one
ctest), and its line "unittest tests: N" says how many the class holds:
each of them needs its result line, or the class ended early (even with
status 0) and the tests without one count as failed. ctest must keep the
whole output of every test (start_ctest of tools/lib.sh asks it to): an
output it cut short fails. ctest's own summary counts a skipped test among
the passed; here a skip (a GoogleTest skip, a skip return code, a skipped
unittest) that is not on the list fails, with its name and reason, and so
does a test that did not run for another reason, or a GoogleTest test that
passed without its body starting (its "[ RUN      ]" line) or without
its end (its "[       OK ]" line: a test that ended its program with
status 0 on the way). Disabled tests are not counted. Prints what went
wrong, then a last line "P passed, S skipped, F failed".
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

from check_pieces import skip_allowed

UNITTEST_LINE = re.compile(r"^unittest result: (passed|failed|skipped) (\S+?)(?:: (.*))?$")
UNITTEST_COUNT = re.compile(r"^unittest tests: ([0-9]+)$")
# The result lines of a class's or module's set-up or tear-down, which are
# not among the tests a class holds.
FIXTURES = ("setUpClass", "tearDownClass", "setUpModule", "tearDownModule")
# What ctest puts in place of the output it leaves out.
CUT_SHORT = "This part of the test output was removed since it exceeds the threshold"
# ctest's messages for a test that skipped, as against one it could not run.
SKIP_MESSAGES = ("SKIP_RETURN_CODE", "SKIP_REGULAR_EXPRESSION_MATCHED")
OUTPUT_LINES = 20
GTEST_START = "[==========] Running "
GTEST_RUN = "[ RUN      ] "
GTEST_OK = "[       OK ] "


def skip_reason(output):
    """What a skipped test's output says of why: GoogleTest's message after
    its "Skipped" line, else the output's last line."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for i, line in enumerate(lines):
        if line.endswith(": Skipped") and i + 1 < len(lines):
            return lines[i + 1]
    return lines[-1] if lines else "no reason given"


def gtest_lines(output, mark):
    """The tests named by GoogleTest's lines starting with `mark` (which
    output of the test before may have left mid-line)."""
    names = []
    for line in output.splitlines():
        at = line.find(mark)
        if at >= 0:
            names.append(line[at + len(mark):].split(" (")[0].strip())
    return names


def account(label, junit, allowed):
    try:
        cases = list(ElementTree.parse(junit).getroot().iter("testcase"))
    except (OSError, ElementTree.ParseError) as e:
        return [f"{label}: no report from ctest ({junit}: {e})"], 0, 0, 1
    problems = []
    passed = skipped = failed = 0

    def skip(name, reason, output):
        nonlocal skipped, failed
        if skip_allowed(name, output, allowed):
            skipped += 1
        else:
            failed += 1
            problems.append(f"{label}: {name} skipped, and it is not on the list of tests that may skip: {reason}")

    for case in cases:
        name = case.get("name", "")
        status = case.get("status", "")
        output = (case.findtext("system-out") or "").replace("\r", "")
        results = [UNITTEST_LINE.match(line) for line in output.splitlines()]
        results = [m for m in results if m]
        counts = [UNITTEST_COUNT.match(line) for line in output.splitlines()]
        counts = [int(m.group(1)) for m in counts if m]
        if CUT_SHORT in output:
            # Its results and its count may be in what ctest left out.
            failed += 1
            problems.append(f"{label}: {name}: ctest cut its output short, so its tests cannot be counted")
        elif results or counts:
            for m in results:
                outcome, test, reason = m.group(1), m.group(2), m.group(3) or ""
                if outcome == "passed":
                    passed += 1
                elif outcome == "failed":
                    failed += 1
                    problems.append(f"{label}: {test} failed: {reason}")
                else:
                    skip(test, reason or "no reason given", reason)
            reported = len([m for m in results if m.group(2).rsplit(".", 1)[-1] not in FIXTURES])
            if not counts:
                failed += 1
                problems.append(f"{label}: {name} does not say how many tests it holds"
                                f" (no \"unittest tests: N\" line)")
            elif reported < counts[0]:
                failed += counts[0] - reported
                problems.append(f"{label}: {name} ended before {counts[0] - reported} of its {counts[0]} tests"
                                f" reported (status {status}), the last of its lines:")
                problems += ["    " + line[:300] for line in output.splitlines()[-OUTPUT_LINES:]]
            elif status == "fail" and not any(m.group(1) == "failed" for m in results):
                failed += 1
                problems.append(f"{label}: {name} failed after its tests:")
                problems += ["    " + line[:300] for line in output.splitlines()[-OUTPUT_LINES:]]
        elif status == "run" and GTEST_START in output:
            started, ended = gtest_lines(output, GTEST_RUN), set(gtest_lines(output, GTEST_OK))
            unended = [test for test in started if test not in ended]
            if not started:
                # A GoogleTest program that ran no test body: one that
                # GoogleTest disables (which ctest's discovery does not
                # always see), else one that never started.
                if "DISABLED TEST" not in output:
                    failed += 1
                    problems.append(f"{label}: {name} passed without running: no \"{GTEST_RUN.strip()}\" line")
            elif unended:
                # Its program ended inside the test with status 0.
                failed += 1
                problems.append(f"{label}: {name} passed without its end: {unended[0]} has no"
                                f" \"{GTEST_OK.strip()}\" line (its program ended in it), the last of its lines:")
                problems += ["    " + line[:300] for line in output.splitlines()[-OUTPUT_LINES:]]
            else:
                passed += 1
        elif status == "run":
            passed += 1
        elif status == "fail":
            failed += 1  # ctest's own output names it, with --output-on-failure its output
        elif status == "disabled":
            pass  # left out on purpose, as GoogleTest leaves out a disabled test
        elif status == "notrun" and (case.find("skipped") is not None and
                                     case.find("skipped").get("message", "").startswith(SKIP_MESSAGES)):
            skip(name, skip_reason(output), output)
        else:
            failed += 1
            message = case.find("skipped").get("message", "") if case.find("skipped") is not None else status
            problems.append(f"{label}: {name} did not run: {message or 'no reason given'}")
    if not cases:
        problems.append(f"{label}: ctest ran no tests")
        failed += 1
    return problems, passed, skipped, failed


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    label, junit, allowed = sys.argv[1], sys.argv[2], sys.argv[3:]
    problems, passed, skipped, failed = account(label, junit, allowed)
    for line in problems:
        print(line)
    print(f"{passed} passed, {skipped} skipped, {failed} failed")


if __name__ == "__main__":
    main()
