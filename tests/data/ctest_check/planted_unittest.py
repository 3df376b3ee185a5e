"""Planted unittest classes for the check of how CI counts ctest's tests:
a class whose tests pass and skip, on the list of tests that may skip and
off it, and a class skipped whole."""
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
