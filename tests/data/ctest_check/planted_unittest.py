"""Planted unittest classes for the check of how CI counts ctest's tests:
a class whose tests pass and skip, on the list of tests that may skip and
off it, a class skipped whole, a class whose skip follows more than a KiB
of output and a class that ends its program early with status 0."""
import os
import sys
import unittest


class PlantedUnittest(unittest.TestCase):
    def test_passes_a(self):
        pass

    def test_passes_b(self):
        pass

    def test_skips_on_the_list(self):
        self.skipTest("a planted skip on the list")

    def test_skips_off_the_list(self):
        self.skipTest("a planted skip off the list")


@unittest.skip("a planted skip of a whole class")
class PlantedSkippedClass(unittest.TestCase):
    def test_one(self):
        pass

    def test_two(self):
        pass


class PlantedLongOutput(unittest.TestCase):
    """Its skip's line comes after more than a KiB of output, past what
    ctest keeps of a passed test's output unless told."""

    def test_a_prints_much(self):
        for _ in range(40):
            print("a line of a test's own output, printed to fill the first KiB")

    def test_b_skips_off_the_list(self):
        self.skipTest("a planted skip off the list after a long output")


class PlantedEndsEarly(unittest.TestCase):
    """Its second test ends the program with status 0: the third never runs."""

    def test_a_passes(self):
        pass

    def test_b_ends_the_program(self):
        sys.stdout.flush()
        os._exit(0)

    def test_c_passes(self):
        pass
