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
ROUTINES = os.path.join(ROOT, "tests", "data", "routines")


def read(path):
    with open(path) as f:
        return f.read()


def run_tool(*args):
    return subprocess.run([sys.executable, TRANSLATE] + list(args), capture_output=True, text=True)


def translate(*sources):
    result = run_tool("--unit", *sources)
    if result.returncode != 0:
        raise AssertionError("translation failed: " + result.stderr)
    return result.stdout


def translate_source(source, meta):
    """A unit written out for the test, translated on its own."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "unit.s")
        with open(path, "w") as f:
            f.write(source)
        with open(path[:-2] + ".meta", "w") as f:
            f.write(meta)
        return translate(path)


def flags_kept(code):
    """Per instruction address, the flags its statements keep."""
    kept, current = {}, None
    for line in code.splitlines():
        m = re.search(r"// ([0-9a-f]{6})  ", line)
        if m:
            current = int(m.group(1), 16)
            kept[current] = set()
        elif re.match(r"^(L_[0-9a-f]+:|})", line):
            current = None
        if current is not None:
            for letters in re.findall(r'rt_keep<"([xnzvc]*)">', line.split("//")[0]):
                kept[current] |= set(letters)
    return kept


class FlagStoreTest(unittest.TestCase):
    def test_only_flags_that_can_be_read_are_kept(self):
        kept = flags_kept(translate(os.path.join(FIXTURES, "flag_stores.s")))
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
                self.assertEqual(kept[address], flags)

    def test_every_way_out_hands_over_the_flags(self):
        code = translate(os.path.join(FIXTURES, "flag_stores.s"))
        self.assertRegex(code, r"#define RT_OUT \([^\n]*cpu_store_flags\(f\)")
        self.assertIn("RT_BACK_BRANCH(001000);", code)
        self.assertIn("RT_RTS();", code)

    def test_routine_is_named_in_the_shared_namespace_and_registered_with_its_name(self):
        code = translate(os.path.join(FIXTURES, "flag_stores.s"))
        self.assertIn("namespace translated {", code)
        self.assertIn("uint32_t flag_stores(uint32_t entry) {", code)
        self.assertIn('{0x1000, translated::flag_stores, labels_flag_stores, 3, "flag_stores", 0x1010, '
                      'blocks_flag_stores, 3, code_flag_stores, 1, false}', code)


class FlagTableTest(unittest.TestCase):
    """The flag sets come from the opcode table's export, line by line."""
    SOURCE = os.path.join(FIXTURES, "flag_table.s")

    def translate_with(self, edit):
        """flag_table.s translated with the table's lines passed through
        `edit` (a line, or None to leave it out)."""
        with open(os.path.join(ROOT, "machine", "opcode_flags.tsv")) as f:
            lines = [line if line.startswith("#") else edit(line) for line in f.read().splitlines()]
        with tempfile.TemporaryDirectory() as work:
            table = os.path.join(work, "opcode_flags.tsv")
            with open(table, "w") as f:
                f.write("".join(line + "\n" for line in lines if line is not None))
            return run_tool("--unit", self.SOURCE, "--opcode-flags", table)

    @staticmethod
    def changing(mask, match, reads, writes, keeps):
        """An edit that gives the line of `mask` and `match` other sets."""
        def edit(line):
            fields = line.split("\t")
            return "\t".join(fields[:4] + [reads, writes, keeps] + fields[7:]) if fields[:2] == [mask, match] else line
        return edit

    def test_stores_follow_the_lines_of_the_table(self):
        unchanged = flags_kept(translate(self.SOURCE))
        cases = [  # what the line says, its new sets, the instruction whose stores change, they keep now and then
            ("ADDX reads Z, which it may leave", ("f130", "d100", "x", "xnzvc", "-"), 0x1008, {"z"}, set()),
            ("a shift by a register's count may leave X", ("f038", "e028", "-", "xnzvc", "-"), 0x1000, {"x"}, set()),
            ("CMP writes no X", ("f100", "b000", "-", "xnzvc", "-"), 0x1000, {"x"}, set()),
            ("BGT reads N, Z and V", ("ff00", "6e00", "z", "-", "-"), 0x1002, {"n", "z", "v"}, {"z"}),
        ]
        for what, line, address, now, then in cases:
            with self.subTest(line=what):
                self.assertEqual(unchanged[address], now)
                result = self.translate_with(self.changing(*line))
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(flags_kept(result.stdout)[address], then)

    def test_instruction_without_its_line_is_refused(self):
        cases = [  # the line left out, the message
            (("f130", "d100"), r"0x00100a: addxl %d3,%d4 \(opcode word d983\) takes the line of add in .*: is its line missing"),
            (("f038", "e028"), r"0x001006: lsll %d5,%d7 \(opcode word ebaf\) has no line in "),
        ]
        for (mask, match), message in cases:
            with self.subTest(left_out=match):
                result = self.translate_with(lambda line: None if line.split("\t")[:2] == [mask, match] else line)
                self.assertNotEqual(result.returncode, 0)
                self.assertRegex(result.stderr, message)
                self.assertEqual(result.stdout, "")


class AddressingTableTest(unittest.TestCase):
    """The addressing rules come from the opcode table's export too: the
    steps of (An)+ and -(An), and the modes and size each line allows, which
    the parse of the disassembler's text must agree with."""
    SOURCE = "L_1000:\n        MOVE.B  (A7)+,D0\n        MOVE.W  D1,-(A2)\n        ADD.L   (A3)+,D4\n        RTS\n"
    META = "routine steps 0x1000\nlabels 0x1000\n"

    def translate_with(self, edit):
        with open(os.path.join(ROOT, "machine", "opcode_flags.tsv")) as f:
            lines = [line if line.startswith("#") else edit(line) for line in f.read().splitlines()]
        with tempfile.TemporaryDirectory() as work:
            table = os.path.join(work, "opcode_flags.tsv")
            with open(table, "w") as f:
                f.write("".join(line + "\n" for line in lines))
            path = os.path.join(work, "steps.s")
            with open(path, "w") as f:
                f.write(self.SOURCE)
            with open(path[:-2] + ".meta", "w") as f:
                f.write(self.META)
            return run_tool("--unit", path, "--opcode-flags", table)

    def test_steps_follow_the_step_lines(self):
        cases = [  # the step lines as given, the steps the code takes
            (None, ["a7 += 2;", "a2 -= 2;", "a3 += 4;"]),
            (("b", "1 1 1 1 1 1 1 1"), ["a7 += 1;", "a2 -= 2;", "a3 += 4;"]),
            (("w", "2 2 6 2 2 2 2 2"), ["a7 += 2;", "a2 -= 6;", "a3 += 4;"]),
        ]
        for change, steps in cases:
            with self.subTest(change=change):
                result = self.translate_with(lambda line: "step\t%s\t%s" % change
                                             if change and line.startswith("step\t" + change[0]) else line)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(re.findall(r"a[0-7] [-+]= \d+;", result.stdout), steps)

    def test_the_parse_must_agree_with_the_lines_modes_and_size(self):
        def edited(match, column, value):
            def edit(line):
                fields = line.split("\t")
                if fields[1] == match:
                    fields[column] = value
                return "\t".join(fields)
            return edit
        cases = [  # the line changed, the message
            (edited("1000", 7, "001"), r"0x001000: moveb %sp@\+,%d0 \(opcode word 101f\) takes the line of"),
            (edited("d000", 3, "w"), r"addl %a3@\+,%d4 \(opcode word d89b\) is w in size by its line"),
            (lambda line: None if line.startswith("step\tl") else line, r"want a step line for each of b, w and l"),
        ]
        for edit, message in cases:
            with self.subTest(message=message):
                result = self.translate_with(lambda line, edit=edit: edit(line) or "# left out")
                self.assertNotEqual(result.returncode, 0)
                self.assertRegex(result.stderr, message)


    def test_a_parse_that_names_other_operands_than_the_word_is_refused(self):
        sys.path.insert(0, os.path.join(ROOT, "tools"))
        from translator.errors import TranslateError
        from translator.instructions import parse_instruction
        from translator.liveness import flag_row
        cases = [  # opcode word, the text, the operands a faulty parse might give, the message ("" when right)
            (0x3501, "movew %d1,%a2@-", None, ""),
            (0x3501, "movew %d1,%a2@-", [("pre", 2), ("d", 1)], "the last operand is not the destination"),
            (0x3501, "movew %d1,%a2@-", [("d", 1), ("pre", 3)], "the last operand is not the destination"),
            (0xD89B, "addl %a3@+,%d4", [("post", 2), ("d", 4)], "no operand is the effective address"),
            (0xD89B, "addl %a3@+,%d4", [("ind", 3), ("d", 4)], "no operand is the effective address"),
            (0x41FA, "lea %pc@(0x1010),%a0", None, ""),
        ]
        for word, text, operands, message in cases:
            with self.subTest(text=text, operands=operands):
                ins = parse_instruction(0x1000, 4, text, lambda a: 0)
                ins.raw = bytes([word >> 8, word & 0xFF])
                if operands is not None:
                    ins.operands = operands
                if not message:
                    flag_row(ins)
                    continue
                with self.assertRaises(TranslateError) as caught:
                    flag_row(ins)
                self.assertIn(message, str(caught.exception))


class ModuleMapDataTest(unittest.TestCase):
    """What a unit registers for the module map: each label's block (count
    and how it ends) and the code it was translated from."""

    def test_blocks_and_code_runs(self):
        code = translate(os.path.join(FIXTURES, "flag_stores.s"))
        # Each block with what its last instruction tests (BNE: a Bcc of 6,
        # BCS: of 5), where that instruction lies and its words.
        self.assertIn("const RoutineBlock blocks_flag_stores[] = {{0x1000, 2, M68kFlow::kBranch, 0x1000, kTestBcc | 6, "
                      "0x1002, 0x66fc0000}, {0x1004, 2, M68kFlow::kBranch, 0x1000, kTestBcc | 5, 0x1006, 0x65f80000}, "
                      "{0x1008, 4, M68kFlow::kReturn, 0x0, kNoCondition, 0x100e, 0x4e750000}};", code)
        # FNV-1a of the sixteen bytes of the routine.
        data = bytes.fromhex("4a18 66fc bc85 65f8 9001 7400 d983 4e75".replace(" ", ""))
        h = 0xCBF29CE484222325
        for b in data:
            h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
        self.assertIn("const CodeRun code_flag_stores[] = {{0x1000, 16, 0x%016xull}};" % h, code)

    def test_user_trap_returns_after_its_code_word(self):
        code = translate_source(
            "L_001000: trap #5\n        .word 8\nL_001004: bcc.s L_00100a\nL_001006: moveq #-1,d0\n"
            "        rts\nL_00100a: moveq #0,d0\n        rts\n", "routine service_call 0x1000\n"
            "labels 0x1000 0x1004 0x1006 0x100a\n")
        self.assertIn("RT_USER_TRAP(5, 0x8, 0x1004);", code)
        self.assertIn("{0x1000, 1, M68kFlow::kSystemTrap, 0x50008, kNoCondition, 0x1000, 0x4e450008}", code)
        self.assertIn("L_001004: clk += 1;", code)

    def test_rebuilt_routine_counts_the_modules_instructions(self):
        code = translate_source(
            "L_001000: moveq #1,d0\n        bsr.s L_001008\nL_001004: addq.l #1,d0\n        rts\n"
            "L_001008: rts\n", "routine rebuilt_caller 0x1000\nrebuilt\nlabels 0x1000 0x1004\n"
            "routine leaf 0x1008\nlabels 0x1008\n")
        self.assertIn("RT_DISC_TICKS(0x1000, 2, 2);", code)
        self.assertIn("L_001000: clk += rt_ticks[0];", code)
        self.assertIn("L_001004: clk += rt_ticks[1];", code)
        self.assertIn("L_001008: clk += 1;", code)
        # The leaf is a single RTS: called in line while it runs translated.
        self.assertIn("RT_CALL_RTS(translated::leaf, 0x1008, 0x1004);", code)
        self.assertIn('"rebuilt_caller", 0x1008, blocks_rebuilt_caller, 2, code_rebuilt_caller, 1, true}', code)


class RoutineFrameTest(unittest.TestCase):
    """The routine keeps the registers its code names in locals and writes
    back only those its instructions write."""

    def test_only_written_registers_go_back_to_the_machine(self):
        source = ("L_001000: tst.l (a0)\n        moveq #0,d1\n        exg d2,a3\n        movem.l (a7)+,d4/a4\n"
                  "        link a5,#-8\n        dbra d6,L_001000\nL_001012: cmp.l (a1),d5\n        rts\n")
        code = translate_source(source, "routine frame 0x1000\nlabels 0x1000 0x1012\n")
        frame = lambda macro: set(re.findall(r"\b([da][0-7])\b", re.search(r"#define %s \((.*)\)" % macro,
                                                                            code).group(1)))
        # The TST's flags are overwritten unread, so it reads nothing; the
        # CMP's operands are read, not written.
        self.assertEqual(frame("RT_IN"), {"d1", "d2", "d4", "d5", "d6", "a1", "a3", "a4", "a5", "a7"})
        self.assertEqual(frame("RT_OUT"), {"d1", "d2", "d4", "d6", "a3", "a4", "a5", "a7"})
        self.assertIn("cpu_store_flags(f)", code)


class MetadataTest(unittest.TestCase):
    """What the metadata adds to the code: jump-table slots, hooks, names."""

    def test_slot_call_becomes_a_checked_direct_call(self):
        code = translate(os.path.join(ROUTINES, "jump_table_call.s"))
        self.assertIn("RT_CALL_JT(translated::test_jt_callee, 0x101600, 0x101504, 0x101500);", code)
        self.assertIn("RT_CALL(dispatch_call_computed, a0, 0x101702);", code)

    def test_hooked_instruction_is_guarded_and_registered(self):
        code = translate(os.path.join(ROUTINES, "hook_guard.s"))
        self.assertIn("RT_HOOK(0x110e5a) {", code)
        self.assertIn("const uint32_t hooked_pcs[] = {0x110e5a};", code)
        self.assertIn('{"hook_guard", routines, 1, hooked_pcs, 1}', code)

    def test_declared_row_of_steps_is_a_switch_with_a_fatal_default(self):
        code = translate(os.path.join(FIXTURES, "step_row.s"))
        # Each step and the row's end is a label and a case; any other
        # offset (a count above the row's) is the row's fatal error.
        self.assertIn("switch (d3) {", code)
        self.assertIn("RT_STEP(0x0, 00300e); RT_STEP(0x2, 003010); RT_STEP(0x4, 003012); RT_STEP(0x6, 003014);",
                      code)
        self.assertIn("RT_STEP(0x8, 003016);", code)
        self.assertIn("default: RT_FATAL(fatal_step_row(0x300a, d3));", code)
        self.assertIn("const uint32_t labels_step_row[] = {0x3000, 0x300e, 0x3010, 0x3012, 0x3014, 0x3016};", code)
        self.assertIn("{0x3000, 4, M68kFlow::kComputedJump, 0x0, kNoCondition, 0x300a, 0x4efb3802}", code)
        self.assertIn("L_003010: clk += 1;", code)

    def test_faulty_row_is_refused(self):
        row = os.path.join(FIXTURES, "step_row.s")
        labels = "routine step_row 0x3000\nlabels 0x3000 0x300e 0x3010 0x3012 0x3014 0x3016\n"
        cases = [  # metadata, message
            (labels + "steps 0x300a 5 2\n", "the jump block is not MOVE.L #5,D3"),
            (labels + "steps 0x300a 4 4\n", "the jump block is not MOVE.L #4,D3; SUB.L Dm,D3; LSL.L #2,D3"),
            (labels + "steps 0x3008 4 2\n", "no JMP d8(PC,Dn.L) there"),
            (labels + "steps 0x300a 4 3\n", "a power of two"),
            (labels + "steps 0x300a 4 2\nsteps 0x300a 4 2\n", "declared twice"),
            # Without the declaration the jump leaves for the dispatcher: the
            # steps are no labels.
            (labels, "differ from the declared"),
        ]
        for meta, message in cases:
            with self.subTest(message=message):
                result = self.translate_with_meta(row, meta)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)

    def test_steps_that_differ_are_refused(self):
        source = read(os.path.join(FIXTURES, "step_row.s")).replace(
            "L_003012:\n        MOVE.L  (A1)+,(A2)+", "L_003012:\n        MOVE.L  (A1)+,(A3)+")
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "step_row.s")
            with open(path, "w") as f:
                f.write(source)
            shutil.copy(os.path.join(FIXTURES, "step_row.meta"), path[:-2] + ".meta")
            result = run_tool("--unit", path)
        self.assertEqual(result.returncode, 1)
        self.assertIn("step 2 differs from the first", result.stderr)

    def test_mended_instructions_are_guarded_and_registered(self):
        code = translate(os.path.join(ROUTINES, "mended.s"))
        # A block's first instruction gives back the rest of its block on a
        # jump; inside a block no jump; nothing follows a return to skip to.
        self.assertIn("RT_MEND(0x101900, 3) {", code)
        self.assertIn("RT_MEND(0x101902, -1) {", code)
        self.assertIn("} else rt_mend_skip_refused(0x10190c);", code)
        self.assertIn("const uint32_t hooked_pcs[] = {0x101900, 0x101902, 0x10190c};", code)

    def translate_with_meta(self, source, meta):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, os.path.basename(source))
            shutil.copy(source, path)
            with open(path[:-2] + ".meta", "w") as f:
                f.write(meta)
            return run_tool("--unit", path)

    def test_faulty_metadata_is_refused(self):
        jump = os.path.join(ROUTINES, "jump_table_call.s")
        guard = os.path.join(ROUTINES, "hook_guard.s")
        shared = os.path.join(FIXTURES, "shared_run_on.s")
        routines = ("routine a 0x101500\nlabels 0x101500 0x101504\nroutine b 0x101600\nlabels 0x101600\n"
                    "routine c 0x101700\nlabels 0x101700 0x101702\n")
        cases = [  # source, metadata, message
            (jump, routines, "slot -28672, which no metadata names"),
            (jump, routines + "slot -28672 0x101602\n", "call at 0x101500 to 0x101602, which is no routine start"),
            (jump, routines + "tick 0x101500 1\n", "not understood: tick 0x101500 1"),
            (guard, "ticks 0x110e5a 3\n", "ticks before any routine"),
            (guard, "routine g 0x110e5a\nlabels 0x110e5a\nticks 0x110e5a 2\n", "at 0x110e5a holds 3 instructions, not 2"),
            (guard, "routine g 0x110e5a\nlabels 0x110e5a\nticks 0x110e5a 3\nticks 0x110e5e 1\n", "0x110e5e is no label of g"),
            (guard, "routine g 0x110e5a\nlabels 0x110e5a\nticks 0x110e5a 3\nticks 0x110e5a 3\n", "counted twice"),
            # The second member carries the first's code from 0x2004 and counts its block too.
            (shared, "routine first_member 0x2000\nlabels 0x2000 0x2004\nticks 0x2000 1\nticks 0x2004 3\n"
                     "routine second_member 0x200c\nlabels 0x200c\nticks 0x200c 2\n",
             "the block of second_member at 0x002004 has no count"),
            (jump, "labels 0x101500\n", "labels before any routine"),
            (guard, "routine g 0x110e5a\nlabels 0x110e5a\nhook 0x110e5c h\n", "hook 0x110e5c is no instruction"),
            (guard, "routine g 0x110e5a\nlabels 0x110e5a 0x110e5e\n", "differ from the declared"),
            (guard, "routine g 0x110e5a\nlabels 0x110e5a\nmend 0x110e5c h\n", "mend 0x110e5c is no instruction"),
            (guard, "routine g 0x110e5a\nlabels 0x110e5a\nhook 0x110e5a h\nmend 0x110e5a h\n", "named twice, or hooked"),
        ]
        for source, meta, message in cases:
            with self.subTest(message=message):
                result = self.translate_with_meta(source, meta)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


class CatalogueTest(unittest.TestCase):
    """In the tree the module's catalogue gives each routine's labels."""

    def translate_tree(self, catalogue_row, meta, source=None, jump_table=None, module_meta="", files=None,
                       code_range="code 0x100000 0x120000\n", args=()):
        """Translates a tree of one unit (translated/area/u.s) with the test's
        code range; `files` adds more (path under translated/: text), `args`
        goes to the tool. The generated unit list is left in self.unit_list,
        the jump table as the run left it in self.jump_table."""
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "translated", "area"))
            if source is None:
                shutil.copy(os.path.join(ROUTINES, "hook_guard.s"), os.path.join(root, "translated", "area", "u.s"))
            else:
                with open(os.path.join(root, "translated", "area", "u.s"), "w") as f:
                    f.write(source)
            with open(os.path.join(root, "translated", "area", "u.meta"), "w") as f:
                f.write(meta)
            with open(os.path.join(root, "translated", "module.meta"), "w") as f:
                f.write(code_range + module_meta)
            for name, text in (files or {}).items():
                with open(os.path.join(root, "translated", name), "w") as f:
                    f.write(text)
            with open(os.path.join(root, "translated", "catalogue.tsv"), "w") as f:
                f.write("entry\tname\taliases\tlabel_count\tlabels\n" + catalogue_row + "\n")
            if jump_table is not None:
                with open(os.path.join(root, "translated", "jump_table.tsv"), "w") as f:
                    f.write("displacement\troutine\n" + jump_table)
            result = run_tool(*args, root)
            table_path = os.path.join(root, "translated", "jump_table.tsv")
            self.jump_table = read(table_path) if os.path.exists(table_path) else None
            generated = os.path.join(root, "translated", "area", "u.cpp")
            unit_list = os.path.join(root, "translated", "unit_list.cpp")
            self.unit_list = read(unit_list) if os.path.exists(unit_list) else ""
            return result, read(generated) if os.path.exists(generated) else ""

    def test_catalogue_gives_labels_and_checks_names(self):
        cases = [  # catalogue row, metadata, message ("" when it translates)
            ("0x110e5a\tguard\t-\t1\t0x110e5a", "routine guard 0x110e5a\n", ""),
            ("0x110e5a\tguard\t-\t1\t-", "routine guard 0x110e5a\n", ""),
            ("0x110e5a\tguard\t-\t2\t-", "routine guard 0x110e5a\n", "1 entry labels (0x110e5a), the catalogue counts 2"),
            ("0x110e5a\tguard\t-\t1\t0x110e5a", "routine other 0x110e5a\n", "is guard in the catalogue, not other"),
            ("0x110e5a\tguard\t-\t1\t0x110e5a", "routine guard 0x110e5a\nlabels 0x110e5a\n",
             "the labels of guard come from the catalogue"),
            ("0x110e60\tguard\t-\t1\t0x110e60", "routine guard 0x110e5a\n", "is not in the catalogue"),
        ]
        for row, meta, message in cases:
            with self.subTest(meta=meta, row=row):
                result, code = self.translate_tree(row, meta)
                if message:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(message, result.stderr)
                else:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn('{0x110e5a, translated::guard, labels_guard, 1, "guard", 0x110e64, blocks_guard',
                                  code)

    def test_call_of_a_catalogued_routine_nobody_translates_goes_through_the_dispatcher(self):
        source = "L_110e5a:\n        BSR.W   L_110f00\nL_110e5e:\n        RTS\n"
        rows = "0x110e5a\tcaller\t-\t2\t0x110e5a 0x110e5e\n0x110f00\tlater\t-\t1\t0x110f00"
        result, code = self.translate_tree(rows, "routine caller 0x110e5a\n", source)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("RT_CALL(dispatch_call_computed, 0x110f00, 0x110e5e);", code)
        # An address that starts no routine of the catalogue stays an error.
        result, _ = self.translate_tree(rows.replace("0x110f00\tlater", "0x110f02\tlater").replace(
            "\t0x110f00", "\t0x110f02"), "routine caller 0x110e5a\n", source)
        self.assertEqual(result.returncode, 1)
        self.assertIn("which is no routine start", result.stderr)


class CountedLabelsTest(unittest.TestCase):
    """A routine whose labels the catalogue only counts names them by
    position, for the module map to bind to the module's own."""

    translate_tree = CatalogueTest.translate_tree

    SOURCE = ("L_110e5a:\n        MOVEQ   #3,D0\nL_110e5c:\n        SUBQ.L  #1,D0\n        BNE.S   L_110e5c\n"
              "L_110e60:\n        %s\n        BSR.W   L_110f00\nL_110e68:\n        RTS\n")
    ROWS = "0x110e5a\tcounted\t-\t4\t-\n0x110f00\tlater\t-\t1\t0x110f00"

    def test_addresses_of_its_own_follow_the_binding(self):
        result, code = self.translate_tree(self.ROWS, "routine counted 0x110e5a\nrebuilt\n",
                                           self.SOURCE % "LEA     L_110e5c(PC),A0")
        self.assertEqual(result.returncode, 0, result.stderr)
        for text in ["RT_BIND(0x110e5a, 4, 0x110e5a, 0x110e5c, 0x110e60, 0x110e68, 0x110e5a, 0x110e5e, 0x110e64, "
                     "0x110e68, 0x0, 0x0, 0x0, 0x0);",
                     "switch (rt_position(rt_at, rt_label_count, entry)) {",
                     "RT_ENTRY_AT(1, 110e5c);",
                     "RT_BACK_BRANCH_AT(1, 110e5c);",                          # the budget test's resumption
                     "a0 = rt_at[1];",                                          # an address used as data
                     "RT_CALL(dispatch_call_computed, 0x110f00, rt_at[3]);",    # the pushed return address
                     ', "counted", 0x110e6a, blocks_counted, 4, code_counted, 1, true, true},']:
            self.assertIn(text, code)
        self.assertNotIn("0x110e5c;", code)

    def test_an_address_inside_it_that_cannot_be_bound_is_refused(self):
        cases = [  # instruction, what the refusal names
            ("LEA     L_110e5c+1(PC),A0", "uses address 0x110e5d inside counted"),
            ("MOVE.L  #0x110e5c,D1", "uses the immediate 0x110e5c inside counted"),
        ]
        for instruction, message in cases:
            with self.subTest(instruction=instruction):
                # A long immediate is two bytes longer: the last label moves.
                source = (self.SOURCE % instruction).replace("L_110e68", "L_110e6a" if "#" in instruction
                                                             else "L_110e68")
                result, _ = self.translate_tree(self.ROWS, "routine counted 0x110e5a\nrebuilt\n", source)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


    def test_blocks_give_their_condition_and_last_instruction(self):
        # DBcc, Bcc and an Scc that runs into the next label test conditions,
        # each recorded with its kind (DBRA is DBF); a call and a return test
        # none. The first two words of an instruction that transfers control
        # are given too (DBRA D0's counter among them; 0 past its end), none
        # of one after which the block runs on.
        source = ("L_110e5a:\n        MOVEQ   #3,D0\nL_110e5c:\n        DBRA    D0,L_110e5c\n"
                  "L_110e60:\n        CMPI.W  #2,D1\n        BLE.W   L_110e6a\nL_110e68:\n        SGT     D2\n"
                  "L_110e6a:\n        BSR.W   L_110f00\nL_110e6e:\n        RTS\n")
        rows = "0x110e5a\tcounted\t-\t6\t-\n0x110f00\tlater\t-\t1\t0x110f00"
        result, code = self.translate_tree(rows, "routine counted 0x110e5a\nrebuilt\n", source)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("const RoutineBlock blocks_counted[] = {{0x110e5a, 1, M68kFlow::kNext, 0x110e5c, kNoCondition, "
                      "0x110e5a, 0}, {0x110e5c, 1, M68kFlow::kBranch, 0x110e5c, kTestDbcc | 1, 0x110e5c, 0x51c8fffe}, "
                      "{0x110e60, 2, M68kFlow::kBranch, 0x110e6a, kTestBcc | 15, 0x110e64, 0x6f000004}, "
                      "{0x110e68, 1, M68kFlow::kNext, 0x110e6a, kTestScc | 14, 0x110e68, 0}, "
                      "{0x110e6a, 1, M68kFlow::kCall, 0x110f00, kNoCondition, 0x110e6a, 0x61000094}, "
                      "{0x110e6e, 1, M68kFlow::kReturn, 0x0, kNoCondition, 0x110e6e, 0x4e750000}};", code)

    def test_a_declared_change_binds_at_a_label_or_a_blocks_last_instruction(self):
        # The loop's BNE is the last instruction of the block at 0x110e5c and
        # the BSR that of the block at 0x110e60: the module map moves them
        # with the routine, and the guards ask there. An instruction inside a
        # block has no position that would move it, so it is refused.
        handlers = "namespace mends {\nMendAction on_loop() {\n    return kMendRun;\n}\n}\n"
        inside = ("L_110e5a:\n        MOVEQ   #3,D0\n        MOVEQ   #1,D1\n        RTS\n", "0x110e5a\tcounted\t-\t1\t-")
        cases = [  # mend record, source and rows (None: the loop), the guard, or the refusal
            ("mend 0x110e5e on_loop\n", None, "RT_MEND(rt_at[5], -1) {"),
            ("mend 0x110e64 on_loop\n", None, "RT_MEND(rt_at[6], -1) {"),
            ("mend 0x110e5c on_loop L_110e68\n", None, "RT_MEND(rt_at[1], rt_ticks[1] - 1) {"),
            ("mend 0x110e5c on_loop\n", inside, "uses address 0x110e5c inside counted, whose addresses the module "
                                                 "places"),
        ]
        for record, unit, expected in cases:
            with self.subTest(record=record):
                source, rows = unit or (self.SOURCE % "LEA     L_110e5c(PC),A0", self.ROWS)
                result, code = self.translate_tree(rows, "routine counted 0x110e5a\nrebuilt\n" + record,
                                                   source, files={"area/u_mends.cpp": handlers})
                if unit:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(expected, result.stderr)
                    continue
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn(expected, code)

    # A switch on D0 through a table of two entries at 0x110e66.
    SWITCH = ("L_110e5a:\n        MOVEQ   #1,D0\n        ADD.W   D0,D0\n"
              "        MOVE.W  L_110e66-.-2(PC,D0.W),D0\n        JMP     L_110e66-.-2(PC,D0.W)\n"
              "L_110e66:\n        .word   L_110e6c-L_110e66, L_110e6a-L_110e66\n"
              "L_110e6a:\n        RTS\nL_110e6c:\n        MOVEQ   #0,D0\n        RTS\n")

    def test_the_addresses_the_catalogue_names_in_it_are_its_labels_or_tables(self):
        loop = ("routine counted 0x110e5a\nrebuilt\n", self.SOURCE % "LEA     L_110e5c(PC),A0", 4)
        switch = ("routine counted 0x110e5a\nrebuilt\nswitch 0x110e62 2\n", self.SWITCH, 3)
        cases = [  # routine, named addresses, what the refusal says ("" when it translates)
            (loop, "0x110e5c 0x110e60", ""),
            (loop, "0x110e5e", "has 0x110e5e at a fixed address, but it is none of its labels"),
            (switch, "0x110e66 0x110e6c", ""),
            (switch, "0x110e68", "has 0x110e68 at a fixed address, but it is none of its labels"),
        ]
        for (meta, source, count), named, message in cases:
            with self.subTest(named=named, source=source[:40]):
                rows = "0x110e5a\tcounted\t-\t%d\t-\t%s\n0x110f00\tlater\t-\t1\t0x110f00\t-" % (count, named)
                result, code = self.translate_tree(rows, meta, source)
                if message:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(message, result.stderr)
                    continue
                self.assertEqual(result.returncode, 0, result.stderr)
                if source == self.SWITCH:
                    # The table's entries in their order, for the module map
                    # to compare by position.
                    self.assertIn("const uint32_t switch_counted_110e5a[] = {0x110e6c, 0x110e6a};", code)
                    self.assertIn("switches_counted[] = {{0x110e5a, 0x110e66, switch_counted_110e5a, 2}};", code)
                    self.assertIn("true, true, switches_counted, 1},", code)


class RemainingTest(unittest.TestCase):
    def test_lists_the_routines_no_unit_translates_by_address_block(self):
        rows = ("0x110e5a\tguard\t-\t1\t0x110e5a\n0x110f00\tlater\t-\t3\t-\n"
                "0x112004\tfar\tfar_alias\t2\t0x112004 0x112010")
        result, _ = CatalogueTest().translate_tree(rows, "routine guard 0x110e5a\n", args=("--remaining",))
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = [line.split() for line in result.stdout.splitlines() if line]
        self.assertEqual(lines[0][:7], "2 of 3 routines left (5 entry".split())
        self.assertEqual(lines[1][:4], "0x110000-0x110fff: 1 routines, 3".split())
        self.assertIn("area/u,", lines[1])
        self.assertEqual(lines[2], "0x110f00 later 3 labels".split())
        self.assertEqual(lines[3][:4], "0x112000-0x112fff: 1 routines, 2".split())
        self.assertEqual(lines[4], "0x112004 far 2 labels".split())


class GameLayerTest(unittest.TestCase):
    """The game layer's tables from the units' metadata: each declared
    change with its handler (defined beside the unit, both ways checked) and
    the label its jump goes to, each hooked instruction with its handler."""

    ROW = "0x101900\tm\t-\t3\t0x101900 0x101908 0x10190a"
    META = "routine m 0x101900\nmend 0x101900 first L_10190a\nmend 0x101902 second\n"
    HANDLERS = ("namespace mends {\nMendAction first() {\n    return kMendJump;\n}\n"
                "MendAction second() {\n    return kMendRun;\n}\n}\n")

    def translate(self, meta=None, handlers=None, module_meta="hook 0x101000 sprite_draw\n", files=None, **kw):
        tree = CatalogueTest()
        source = read(os.path.join(ROUTINES, "mended.s"))
        extra = dict(files or {})
        if handlers is not None:
            extra["area/u_mends.cpp"] = handlers
        result, _ = tree.translate_tree(self.ROW, self.META if meta is None else meta, source,
                                        module_meta=module_meta, files=extra, **kw)
        return result, tree.unit_list

    def test_rows_name_their_handlers_and_the_range_is_the_module_metadata(self):
        result, unit_list = self.translate(handlers=self.HANDLERS)
        self.assertEqual(result.returncode, 0, result.stderr)
        # Each with the words of its instruction (MOVE.L D1,D0; ADDQ.L #1,D0).
        self.assertIn('{0x101900, 0x101900, "first", mends::first, 0x10190a, {0x2001}, 1},', unit_list)
        self.assertIn('{0x101902, 0x101900, "second", mends::second, 0x0, {0x5280}, 1},', unit_list)
        self.assertIn('{0x101000, 0x0, "sprite_draw"},', unit_list)
        self.assertIn('translated_game_layer = {"the program module", 0x100000, 0x120000, translated_units, 1, '
                      'catalogue_routines, 1, mend_rows, 2, hook_rows, 1};', unit_list)

    def test_faulty_changes_and_hooks_are_refused(self):
        cases = [  # metadata, handlers, module metadata, more files, code range, message
            (None, None, "", {}, None, "names handler first, which translated/area/u_mends.cpp does not define"),
            (None, "namespace mends {\nMendAction first() {\n    return kMendJump;\n}\n}\n", "", {}, None,
             "mend 0x101902 names handler second"),
            (self.META + "# one record fewer\n", self.HANDLERS + "namespace mends {\nMendAction spare() {\n}\n}\n",
             "", {}, None, "handler spare has no mend record"),
            (self.META.replace("L_10190a", "L_101904"), self.HANDLERS, "", {}, None,
             "the jump of mend 0x101900 goes to L_101904, no label of m"),
            (self.META.replace("L_10190a", "0x10190a"), self.HANDLERS, "", {}, None, "goes to a label of the unit"),
            (self.META.replace("first L_", "First L_"), self.HANDLERS, "", {}, None, "lower case and underscores"),
            (None, self.HANDLERS, "", {"stray_mends.cpp": ""}, None, "declared changes belong beside a unit"),
            (None, self.HANDLERS, "hook 0x100ffe sprite_draw\n", {}, "code 0x101000 0x120000\n",
             "hook 0x100ffe is outside the translated range"),
            (None, self.HANDLERS, "hook 0x101000\n", {}, None, "not understood: hook 0x101000"),
            (None, self.HANDLERS, "", {}, "", "no `code START END` record"),
        ]
        for meta, handlers, module_meta, files, code_range, message in cases:
            with self.subTest(message=message):
                kw = {} if code_range is None else {"code_range": code_range}
                result, _ = self.translate(meta, handlers, module_meta, files, **kw)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


class JumpTableTest(unittest.TestCase):
    """Far calls in the module's units: `jsr JT_<routine>(a6)` through the
    slots of translated/jump_table.tsv."""

    # A caller with far calls of a routine it carries in the unit, of one
    # that no unit translates and of a single RTS.
    SOURCE = ("L_110e5a:\n        JSR     JT_near(A6)\nL_110e5e:\n        JSR     JT_far(A6)\n"
              "L_110e62:\n        JSR     JT_empty(A6)\nL_110e66:\n        RTS\n"
              "L_110e68:\n        MOVEQ   #1,D0\n        RTS\nL_110e6c:\n        RTS\n")
    ROWS = ("0x110e5a\tcaller\t-\t4\t0x110e5a 0x110e5e 0x110e62 0x110e66\n"
            "0x110e68\tnear\t-\t1\t0x110e68\n0x110e6c\tempty\t-\t1\t0x110e6c\n0x118000\tfar\t-\t1\t0x118000")
    META = "routine caller 0x110e5a\nroutine near 0x110e68\nroutine empty 0x110e6c\n"
    TABLE = "-0x6996\tnear\n-0x6990\tfar\t# a comment\n-0x698a\tempty\n"

    def test_every_far_call_checks_a6_whatever_runs_the_callee(self):
        result, code = CatalogueTest().translate_tree(self.ROWS, self.META, self.SOURCE, self.TABLE)
        self.assertEqual(result.returncode, 0, result.stderr)
        caller = routine_text(code, "caller")
        for statement in ("RT_CALL_JT(translated::near, 0x110e68, 0x110e5e, 0x110e5a);",
                          "RT_CALL_JT(dispatch_call_computed, 0x118000, 0x110e62, 0x110e5e);",
                          "RT_CHECK_A6(0x110e62); RT_CALL_RTS(translated::empty, 0x110e6c, 0x110e66);"):
            self.assertIn(statement, caller)
        # The map compares each far call by the routine its slot reaches (the
        # block gives the JSR's words as they are; the map leaves out the
        # displacement), and the code hashes leave out the displacement
        # words: three runs of the caller's code, each ending at a JSR's
        # opcode word.
        self.assertIn("{0x110e5e, 1, M68kFlow::kCall, 0x118000, kNoCondition, 0x110e5e, 0x4eae9670}", code)
        runs = re.search(r"const CodeRun code_caller\[\] = \{(.*)\};", code).group(1)
        self.assertEqual(re.findall(r"\{(0x[0-9a-f]+), (\d+), ", runs),
                         [("0x110e5a", "2"), ("0x110e5e", "2"), ("0x110e62", "2"), ("0x110e66", "2")])

    def test_faulty_far_calls_are_refused(self):
        cases = [  # jump table, source, module metadata, message
            (self.TABLE.replace("-0x6990\tfar\t# a comment\n", ""), self.SOURCE, "", "JT_far: far has no slot in"),
            (None, self.SOURCE, "", "JT_empty: empty has no slot in"),
            (self.TABLE + "-0x6984\tnear\n", self.SOURCE, "", "near has a slot already"),
            (self.TABLE + "-0x6996\tcaller\n", self.SOURCE, "", "slot -0x6996 named twice"),
            (self.TABLE + "-0x6984\tnobody\n", self.SOURCE, "", "no routine nobody in the catalogue"),
            (self.TABLE, self.SOURCE, "slot -27030 0x110e68\n", "slots come from"),
        ]
        for table, source, module_meta, message in cases:
            with self.subTest(message=message):
                result, _ = CatalogueTest().translate_tree(self.ROWS, self.META, source, table, module_meta)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


    def test_updating_the_manifest_gives_new_far_callees_the_first_free_slots(self):
        # `far` and `empty` have no slot; the first slot is pinned to `near`
        # and the second taken, so they get the third and the fifth in
        # routine order (the fourth is taken too), and nothing else moves.
        table = "-0x6996\tnear\t# the long at data+0x166C\n-0x6990\tcaller\n-0x6984\tother"
        rows = self.ROWS + "\n0x118010\tother\t-\t1\t0x118010"
        tests = CatalogueTest()
        result, _ = tests.translate_tree(rows, self.META, self.SOURCE, table, args=("--update-manifest",))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(tests.jump_table, "displacement\troutine\n" + table + "\n-0x698a\tempty\n-0x697e\tfar\n")
        self.assertIn("JT_far is slot -0x697e", result.stdout)
        # Without --update-manifest the table is left alone and the build stops.
        result, _ = tests.translate_tree(rows, self.META, self.SOURCE, table)
        self.assertEqual(result.returncode, 1)
        self.assertIn("JT_empty: empty has no slot in", result.stderr)
        self.assertIn("--update-manifest gives it one", result.stderr)
        self.assertEqual(tests.jump_table, "displacement\troutine\n" + table)
        # A callee the catalogue lacks, and a full table, get no slot.
        full = "".join("-0x%x\tr%d\n" % (0x6996 - 6 * k, k) for k in range(230))
        for table, rows, message in [
            (self.TABLE.replace("-0x6990\tfar\t# a comment\n", ""), self.ROWS.replace("\tfar\t", "\tfar2\t"),
             "JT_far: no routine far in the catalogue"),
            (full, self.ROWS + "".join("\n0x%x\tr%d\t-\t1\t-" % (0x119000 + 2 * k, k) for k in range(230)),
             "no free slot left for empty"),
        ]:
            with self.subTest(message=message):
                result, _ = tests.translate_tree(rows, self.META, self.SOURCE, table, args=("--update-manifest",))
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)


def routine_text(code, name):
    start = code.index("uint32_t %s(uint32_t entry) {" % name)
    return code[start:code.index("\n}\n", start)]


class GroupRunOnTest(unittest.TestCase):
    """A group's first member runs on into code the second branches back to."""

    def test_label_goes_to_the_first_member_and_every_carrier_accepts_it(self):
        code = translate(os.path.join(FIXTURES, "shared_run_on.s"))
        self.assertIn("const uint32_t labels_first_member[] = {0x2000, 0x2004};", code)
        self.assertIn("const uint32_t labels_second_member[] = {0x200c};", code)
        for name in ("first_member", "second_member"):
            with self.subTest(routine=name):
                self.assertIn("RT_ENTRY(002004);", routine_text(code, name))

    def test_run_on_ends_the_first_block_at_the_shared_label(self):
        first = routine_text(translate(os.path.join(FIXTURES, "shared_run_on.s")), "first_member")
        self.assertRegex(first, r"L_002000:\s*clk \+= 1;")
        self.assertRegex(first, r"L_002004:\s*clk \+= 3;")

    def test_movem_of_one_register_saves_and_restores_it(self):
        first = routine_text(translate(os.path.join(FIXTURES, "shared_run_on.s")), "first_member")
        # The shared transfer helpers (machine/transfer_ops.h) move A7.
        self.assertIn("cpu_movem_store_predecrement<kLong>(mem, a7, d2);", first)
        self.assertIn("cpu_movem_load_postincrement<kLong>(mem, a7, d2);", first)


class StandaloneUnitTest(unittest.TestCase):
    """Units translated on their own (test routines outside translated/)."""

    def test_declares_its_own_routines(self):
        code = translate(os.path.join(FIXTURES, "flag_stores.s"))
        self.assertNotIn("routine_list.h", code)
        self.assertLess(code.index("uint32_t flag_stores(uint32_t entry);"),
                        code.index("uint32_t flag_stores(uint32_t entry) {"))

    def test_several_sources_make_one_named_unit(self):
        code = run_tool("--unit", os.path.join(ROUTINES, "sum_loop.s"), os.path.join(ROUTINES, "hook_guard.s"),
                        "--name", "both").stdout
        self.assertIn('extern const TranslatedUnit unit_both = {"both", routines, 2, hooked_pcs, 1};', code)

    def test_output_file_and_its_check(self):
        source = os.path.join(FIXTURES, "flag_stores.s")
        expected = translate(source)
        with tempfile.TemporaryDirectory() as work:
            out = os.path.join(work, "flag_stores.cpp")
            cases = [  # arguments, exit status, file afterwards
                (["--check", "--unit", source, "--out", out], 1, None),  # missing
                (["--unit", source, "--out", out], 0, expected),
                (["--check", "--unit", source, "--out", out], 0, expected),
            ]
            for args, status, content in cases:
                with self.subTest(args=" ".join(args[:-3])):
                    self.assertEqual(run_tool(*args).returncode, status)
                    self.assertEqual(read(out) if os.path.exists(out) else None, content)
            with open(out, "a") as f:
                f.write("// edited\n")
            result = run_tool("--check", "--unit", source, "--out", out)
            self.assertEqual(result.returncode, 1)
            self.assertIn("out of date", result.stderr)
            self.assertTrue(read(out).endswith("// edited\n"))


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
        self.assertIn("RT_TRAP0_LEAVE(0x6, 0x201c);", ending)
        self.assertNotIn("L_00201c", ending)
        self.assertNotIn("201c);", ending.replace("RT_TRAP0_LEAVE(0x6, 0x201c);", ""))

    def test_call_of_one_rts_pushes_pops_and_compares(self):
        ending = self.routine("ending")
        call = ending[ending.index("L_002010:"):ending.index("L_002014:")]
        # RT_CALL_RTS pushes the return address, counts the RTS and leaves
        # for whatever memory gives back (machine/translated_runtime.h).
        self.assertIn("RT_CALL_RTS(translated::empty, 0x2020, 0x2014);", call)
        self.assertNotIn("empty(", call)

    def test_ori_to_ccr_sets_only_its_flags(self):
        ori = self.routine("ending")
        ori = ori[ori.index("L_002014:"):ori.index("L_002018:")]
        self.assertIn("f = cpu_flags_of(cpu_ccr_of(f) | 0x11);", ori)


class BuildTreeTest(unittest.TestCase):
    """What the build uses: the files a tree translation writes, the cache of
    the assembler's work and the manifest of the code hashes."""

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.work.name, "root")
        shutil.copytree(os.path.join(FIXTURES, "shared_code"), self.root)
        self.out = os.path.join(self.work.name, "out")
        self.manifest = os.path.join(self.work.name, "code_hashes.tsv")

    def tearDown(self):
        self.work.cleanup()

    def run_tree(self, *args, env=None):
        if "--cache" not in args:  # the assembler's work once, not per run
            args += ("--cache", os.path.join(self.work.name, "shared-cache"))
        return subprocess.run([sys.executable, TRANSLATE, "--out-dir", self.out] + list(args) + [self.root],
                              capture_output=True, text=True, env=env)

    def test_listed_outputs_are_what_the_translation_writes(self):
        listed = run_tool("--list-outputs", self.root).stdout.split()
        self.assertEqual(listed, ["translated/family/members.cpp", "translated/routine_list.h",
                                  "translated/unit_list.cpp", "translated/catalogue.cpp"])
        self.assertEqual(self.run_tree().returncode, 0)
        written = sorted(os.path.relpath(os.path.join(d, f), self.out)
                         for d, _, files in os.walk(self.out) for f in files)
        self.assertEqual(written, sorted(listed))
        self.assertEqual(sorted(os.listdir(os.path.join(self.root, "translated", "family"))),
                         sorted(os.listdir(os.path.join(FIXTURES, "shared_code", "translated", "family"))),
                         "nothing is written beside the sources")

    def test_unchanged_units_are_not_assembled_again(self):
        # The assembler through a script that notes every unit it assembles.
        log = os.path.join(self.work.name, "as.log")
        wrapper = os.path.join(self.work.name, "as")
        with open(wrapper, "w") as f:
            f.write('#!/bin/sh\ncase "$*" in *--version*) ;; *) echo "$*" >> "%s" ;; esac\n'
                    'exec m68k-linux-gnu-as "$@"\n' % log)
        os.chmod(wrapper, 0o755)
        env = dict(os.environ, M68K_AS=wrapper)
        cache = os.path.join(self.work.name, "cache")
        assembled = lambda: len(read(log).splitlines()) if os.path.exists(log) else 0
        self.assertEqual(self.run_tree("--cache", cache, env=env).returncode, 0)
        first = assembled()
        self.assertEqual(first, 4)  # two units, each with and without its TRAP code words
        self.assertEqual(self.run_tree("--cache", cache, env=env).returncode, 0)
        self.assertEqual(assembled(), first)
        with open(os.path.join(self.root, "translated", "family", "tail.s"), "a") as f:
            f.write("| a comment changes the text, so the unit is assembled again\n")
        self.assertEqual(self.run_tree("--cache", cache, env=env).returncode, 0)
        self.assertEqual(assembled(), first + 2)
        self.assertEqual(len(os.listdir(cache)), 2, "the stale entry is dropped")

    def test_code_hashes_must_be_the_manifests(self):
        self.assertEqual(self.run_tree("--update-manifest", "--manifest", self.manifest).returncode, 0)
        rows = read(self.manifest).splitlines()
        self.assertTrue(rows[0].startswith("# assembler: GNU assembler"))
        self.assertEqual(rows[1], "unit\troutine\tstart\tlength\thash")
        # Each routine lists the runs of code it carries: the second member its
        # copy of the shared tail too.
        self.assertIn("family/members\tsecond_member\t0x003000\t6\t", read(self.manifest))
        self.assertEqual(self.run_tree("--manifest", self.manifest).returncode, 0)
        first_row = next(r for r in rows if r.startswith("family/members\tfirst_member\t0x002000"))
        changed = first_row[:-1] + ("0" if first_row[-1] != "0" else "1")
        cases = [  # manifest text, message
            ("\n".join(rows).replace(first_row, changed), "first_member, code at 0x002000: "),
            ("\n".join(r for r in rows if r != first_row), "first_member, code at 0x002000 (" ),
            ("\n".join(rows + ["family/members\tgone\t0x002400\t2\t0x0000000000000000"]),
             "gone, code at 0x002400: in the manifest, not translated"),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                with open(self.manifest, "w") as f:
                    f.write(text + "\n")
                result = self.run_tree("--manifest", self.manifest)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertIn("run\ntools/translate --update-manifest", result.stderr)


if __name__ == "__main__":
    unittest.main()
