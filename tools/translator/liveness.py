"""Flag liveness. A flag store is left out where no instruction can read the
value: every path from there overwrites the flag first. Anything that lets
code outside the routine look (a return, a call, a jump out, a trap, the
hook, a fatal check) reads all five. A budget return is followed as the
branch it interrupts: the routine is entered again at the loop label.

Which flags an instruction reads, may write and always writes comes from the
opcode table's export (machine/opcode_flags.tsv), by the instruction's
opcode word: the first line whose mask and match take it. A word no line
takes, or whose line names another instruction, is refused: with a line
missing, a later, wider line would hand it another instruction's flags."""
import os

from .errors import fail
from .instructions import SHIFT_OPS, branch_target, falls_through

ALL_FLAGS = frozenset("xnzvc")
NZVC = frozenset("nzvc")
NONE = frozenset()
# Control may reach code outside the routine from these: a call, a return, a
# trap, or the fatal check of CHK, DIVS, DIVU and ILLEGAL.
HANDS_CONTROL_OUT = ("bsr", "jsr", "rts", "rtr", "trap", "illegal", "chk", "divs", "divu")

OPCODE_FLAGS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "machine",
                                             "opcode_flags.tsv"))


class FlagRow:
    """One line of the table: the flags read, those the instruction may
    change, and of those the ones it may leave as they were."""

    def __init__(self, mask, match, mnemonic, reads, writes, keeps):
        self.mask, self.match, self.mnemonic = mask, match, mnemonic
        self.reads, self.writes, self.keeps = reads, writes, keeps


_table_path = OPCODE_FLAGS
_table = None


def use_flag_table(path):
    """Reads the flag sets from `path` instead of the repository's table."""
    global _table_path, _table
    _table_path, _table = path, None


def parse_flag_table(text, path):
    def flags(field, where):
        if field == "-":
            return NONE
        if not field or set(field) - ALL_FLAGS:
            fail("%s: flags not understood: %s" % (where, field))
        return frozenset(field)

    rows = []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        where = "%s:%d" % (path, number)
        fields = line.split("\t")
        if len(fields) != 7:
            fail("%s: expected mask, match, mnemonic, size, reads, writes and keeps" % where)
        try:
            mask, match = int(fields[0], 16), int(fields[1], 16)
        except ValueError:
            fail("%s: mask and match must be hexadecimal" % where)
        rows.append(FlagRow(mask, match, fields[2], flags(fields[4], where), flags(fields[5], where),
                            flags(fields[6], where)))
    return rows


def flag_table():
    global _table
    if _table is None:
        try:
            with open(_table_path, encoding="utf-8") as f:
                text = f.read()
        except OSError as e:
            fail("the opcode table's flags: %s" % e)
        _table = parse_flag_table(text, _table_path)
    return _table


def table_mnemonic(ins):
    """The mnemonic the table gives the instruction's row."""
    if ins.op == "bra":
        return "bt"
    if ins.op in ("bcc", "dbcc", "scc"):
        return {"bcc": "b", "dbcc": "db", "scc": "s"}[ins.op] + ins.cond
    if ins.op in SHIFT_OPS:
        return ins.op[:-1]  # the direction is not the row's
    return ins.op


def flag_row(ins):
    word = ins.raw[0] << 8 | ins.raw[1]
    for row in flag_table():
        if word & row.mask == row.match:
            if row.mnemonic != table_mnemonic(ins):
                fail("0x%06x: %s (opcode word %04x) takes the line of %s in %s: is its line missing?"
                     % (ins.address, ins.text, word, row.mnemonic, _table_path))
            return row
    fail("0x%06x: %s (opcode word %04x) has no line in %s" % (ins.address, ins.text, word, _table_path))


def flag_effects(ins, hooks):
    """(flags read, flags always written, flags the operation's result
    carries) of one instruction. The hook before a hooked instruction sees
    every flag, and may skip the instruction."""
    uses, defs, outputs = instruction_flag_effects(ins)
    if ins.address in hooks:
        return ALL_FLAGS, NONE, outputs
    return uses, defs, outputs


def instruction_flag_effects(ins):
    row = flag_row(ins)
    always = row.writes - row.keeps
    if ins.op in HANDS_CONTROL_OUT or (ins.op == "jmp" and not ins.row and branch_target(ins) is None):
        return ALL_FLAGS, always, row.writes
    return row.reads, always, row.writes


def control_edges(ins, routine):
    """The instruction's successors inside the routine; True when control can
    also leave the routine from it."""
    succ, leaves = [], False
    target = branch_target(ins)
    if ins.op in ("bra", "bcc", "dbcc") or (ins.op == "jmp" and target is not None):
        if target in routine.code:
            succ.append(target)
        else:
            leaves = True
    if ins.row:
        succ += [label for _, label in ins.row]
    if falls_through(ins):
        if ins.next in routine.code:
            succ.append(ins.next)
        else:
            leaves = True
    return succ, leaves


def flag_liveness(routine, hooks):
    """The flags live after each instruction (backward, to a fixed point)."""
    effects = {a: flag_effects(i, hooks) for a, i in routine.code.items()}
    edges = {a: control_edges(i, routine) for a, i in routine.code.items()}
    live_in = {a: frozenset() for a in routine.code}
    live_out = dict(live_in)
    changed = True
    while changed:
        changed = False
        for a in sorted(routine.code, reverse=True):
            succ, leaves = edges[a]
            out = ALL_FLAGS if leaves else frozenset()
            for s in succ:
                out = out | live_in[s]
            uses, defs, _ = effects[a]
            new_in = uses | (out - defs)
            if out != live_out[a] or new_in != live_in[a]:
                live_out[a], live_in[a] = out, new_in
                changed = True
    return live_out, effects
