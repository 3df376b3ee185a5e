#!/usr/bin/env python3
"""Runs test classes of a unittest file and reports each test on a line.

    unittest_report.py PREFIX FILE CLASS [CLASS ...]

Each test's outcome is printed as "unittest result: OUTCOME NAME" with
OUTCOME passed, failed or skipped (then ": REASON") and NAME
PREFIX.CLASS.METHOD, so that CI counts and names every test and every
skip (tools/check_ctest.py), though ctest runs a class as one test.
Before them it prints "unittest tests: N", the number of tests the classes
hold: the check requires a result line for every one, so that a class
that ended early, even with status 0, or whose output was cut short fails.
Ends with status 0 when no test failed, else 1.
"""
import importlib.util
import os
import sys
import unittest

LINE = "unittest result: "
COUNT = "unittest tests: "


class LineResult(unittest.TextTestResult):
    prefix = ""

    def name(self, test):
        method = getattr(test, "_testMethodName", None)
        if method:
            return f"{self.prefix}.{type(test).__name__}.{method}"
        # A class's or module's set-up or tear-down ("setUpClass (module.Class)").
        return f"{self.prefix}.{test.description.split(' ')[0]}"

    def report(self, outcome, test, reason=""):
        said = " ".join(str(reason).split())
        self.stream.writeln(f"{LINE}{outcome} {self.name(test)}" + (f": {said}" if said else ""))
        self.stream.flush()

    def addSuccess(self, test):
        super().addSuccess(test)
        self.report("passed", test)

    def addFailure(self, test, err):
        super().addFailure(test, err)
        self.report("failed", test, err[1])

    def addError(self, test, err):
        super().addError(test, err)
        self.report("failed", test, err[1])

    def addSkip(self, test, reason):
        super().addSkip(test, reason)
        self.report("skipped", test, reason or "no reason given")

    def addExpectedFailure(self, test, err):
        super().addExpectedFailure(test, err)
        self.report("passed", test)

    def addUnexpectedSuccess(self, test):
        super().addUnexpectedSuccess(test)
        self.report("failed", test, "an expected failure passed")


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    prefix, path, classes = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3:]
    sys.path.insert(0, os.path.dirname(path))
    spec = importlib.util.spec_from_file_location(os.path.splitext(os.path.basename(path))[0], path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    LineResult.prefix = prefix
    suite = unittest.defaultTestLoader.loadTestsFromNames(classes, module)
    print(f"{COUNT}{suite.countTestCases()}", flush=True)
    result = unittest.TextTestRunner(stream=sys.stdout, resultclass=LineResult, verbosity=0).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
