#!/usr/bin/env python3
"""Tests of tools/m68k_translate.py on small 68k fixtures."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TRANSLATE = os.path.join(ROOT, "tools", "m68k_translate.py")
FIXTURES = os.path.join(ROOT, "tests", "data", "translator")


def translate(fixture):
    result = subprocess.run([sys.executable, TRANSLATE, "--unit", os.path.join(FIXTURES, fixture)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError("translation failed: " + result.stderr)
    return result.stdout


def flags_stored(code):
    """Per instruction address, the flags its statements store."""
    stored, current = {}, None
    for line in code.splitlines():
        m = re.match(r"^\s*// ([0-9a-f]{6})  ", line)
        if m:
            current = int(m.group(1), 16)
            stored[current] = set()
        elif re.match(r"^(L_[0-9a-f]+:|})", line):
            current = None
        elif current is not None:
            stored[current] |= set(re.findall(r"\bf([xnzvc]) = (?!cpu\.)", line))
    return stored


class FlagStoreTest(unittest.TestCase):
    def test_only_flags_that_can_be_read_are_stored(self):
        stored = flags_stored(translate("flag_stores.s"))
        cases = [  # address, instruction, flags kept
            (0x1000, "TST.B (A0)+", {"z"}),
            (0x1002, "BNE.S", set()),
            (0x1004, "CMP.L D5,D6", {"c"}),
            (0x1008, "SUB.B D1,D0", {"x"}),
            (0x100A, "MOVEQ #0,D2", {"z"}),
            (0x100C, "ADDX.L D3,D4", {"x", "n", "z", "v", "c"}),
        ]
        for address, text, flags in cases:
            with self.subTest(instruction=text):
                self.assertEqual(stored[address], flags)

    def test_every_way_out_hands_over_all_written_flags(self):
        code = translate("flag_stores.s")
        budget_return = re.search(r"if \(clk >= deadline\)[^\n]*return 0x1000;", code).group(0)
        rts = code[code.index("// 00100e  RTS"):]
        for way_out in (budget_return, rts):
            for flag in "xnzvc":
                self.assertIn("cpu.flag_%s = f%s;" % (flag, flag), way_out)

    def test_routine_is_named_in_the_shared_namespace(self):
        code = translate("flag_stores.s")
        self.assertIn("namespace translated {", code)
        self.assertIn("uint32_t flag_stores(uint32_t entry) {", code)
        self.assertIn("{0x1000, translated::flag_stores, labels_flag_stores, 3}", code)


class StandaloneUnitTest(unittest.TestCase):
    """A unit translated on its own (a test routine outside translated/)."""

    def run_tool(self, *args):
        return subprocess.run([sys.executable, TRANSLATE] + list(args), capture_output=True, text=True)

    def test_declares_its_own_routines(self):
        code = translate("flag_stores.s")
        self.assertNotIn("routine_list.h", code)
        self.assertLess(code.index("uint32_t flag_stores(uint32_t entry);"),
                        code.index("uint32_t flag_stores(uint32_t entry) {"))

    def test_output_file_and_its_check(self):
        source = os.path.join(FIXTURES, "flag_stores.s")
        with tempfile.TemporaryDirectory() as work:
            out = os.path.join(work, "flag_stores.cpp")
            cases = [  # arguments, exit status, file afterwards
                (["--check", "--unit", source, out], 1, None),  # missing
                (["--unit", source, out], 0, translate("flag_stores.s")),
                (["--check", "--unit", source, out], 0, translate("flag_stores.s")),
            ]
            for args, status, content in cases:
                with self.subTest(args=" ".join(args[:-2])):
                    self.assertEqual(self.run_tool(*args).returncode, status)
                    self.assertEqual(open(out).read() if os.path.exists(out) else None, content)
            with open(out, "a") as f:
                f.write("// edited\n")
            result = self.run_tool("--check", "--unit", source, out)
            self.assertEqual(result.returncode, 1)
            self.assertIn("out of date", result.stderr)
            self.assertTrue(open(out).read().endswith("// edited\n"))


class SharedCodeTest(unittest.TestCase):
    """Routines that run on into code their family shares, in another unit."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.work.name, "root")
        shutil.copytree(os.path.join(FIXTURES, "shared_code"), cls.root)
        result = subprocess.run([sys.executable, TRANSLATE, cls.root], capture_output=True, text=True)
        if result.returncode != 0:
            raise AssertionError("translation failed: " + result.stderr)
        family = os.path.join(cls.root, "translated", "family")
        cls.members = open(os.path.join(family, "members.cpp")).read()
        cls.unit_list = open(os.path.join(cls.root, "translated", "unit_list.cpp")).read()
        cls.tail_written = os.path.exists(os.path.join(family, "tail.cpp"))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def routine(self, name):
        return re.search(r"uint32_t %s\(uint32_t entry\) \{.*?\n\}" % name, self.members, re.S).group(0)

    def test_labels_go_to_the_first_routine_that_carries_them(self):
        # The first member registers its sibling's branch target and the tail.
        cases = [("first_member", "0x2000, 0x2002, 0x2004, 0x2008, 0x3000, 0x3002, 0x3004"),
                 ("second_member", "0x200c")]
        for name, labels in cases:
            with self.subTest(routine=name):
                self.assertIn("labels_%s[] = {%s};" % (name, labels), self.members)
        second = self.routine("second_member")
        for label in (0x2002, 0x2004, 0x2008, 0x3000, 0x3002, 0x3004):
            self.assertIn("RT_ENTRY(%06x);" % label, second)

    def test_tail_unit_is_carried_but_not_written(self):
        self.assertIn("// 003000  BCC.S 3004", self.routine("second_member"))
        self.assertFalse(self.tail_written)
        self.assertNotIn("tail", self.unit_list)

    def test_exit_call_ends_the_routine(self):
        ending = self.routine("ending")
        self.assertIn("return machine_trap0(0x6, 0x201c);", ending)
        self.assertNotIn("L_00201c", ending)
        self.assertNotIn("201c);", ending.replace("return machine_trap0(0x6, 0x201c);", ""))

    def test_call_of_one_rts_pushes_pops_and_compares(self):
        ending = self.routine("ending")
        call = ending[ending.index("// 002010  BSR.W"):ending.index("L_002014:")]
        self.assertIn("rt_store32(mem, a7, 0x2014);", call)
        self.assertIn("clk += 1;", call)
        self.assertIn("if (r != 0x2014)", call)
        self.assertNotIn("empty(", call)

    def test_ori_to_ccr_sets_only_its_flags(self):
        ori = self.routine("ending")
        ori = ori[ori.index("// 002014  ORI.B #17,CCR"):ori.index("L_002018:")]
        self.assertEqual(sorted(re.findall(r"\bf([xnzvc]) = true;", ori)), ["c", "x"])
        self.assertNotIn("= false", ori)


if __name__ == "__main__":
    unittest.main()
