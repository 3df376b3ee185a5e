"""Flag liveness. A flag store is left out where no instruction can read the
value: every path from there overwrites the flag first. Anything that lets
code outside the routine look (a return, a call, a jump out, a trap, the
hook, a fatal check) reads all five. A budget return is followed as the
branch it interrupts: the routine is entered again at the loop label.

Which flags an instruction reads, may write and always writes comes from the
opcode table's export (machine/opcode_flags.tsv), by the line its opcode
word takes (opcode_table.py). A word no line takes, or whose line names
another instruction, is refused: with a line missing, a later, wider line
would hand it another instruction's flags."""

from .errors import fail
from .instructions import SHIFT_OPS, branch_target, falls_through
from .opcode_table import check_parse, opcode_table, use_opcode_table

ALL_FLAGS = frozenset("xnzvc")
NZVC = frozenset("nzvc")
NONE = frozenset()
# Control may reach code outside the routine from these: a call, a return, a
# trap, or the fatal check of CHK, DIVS, DIVU and ILLEGAL.
HANDS_CONTROL_OUT = ("bsr", "jsr", "rts", "rtr", "trap", "illegal", "chk", "divs", "divu")

# The flag sets read by an instruction's row (opcode_table.py).
use_flag_table = use_opcode_table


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
    table = opcode_table()
    first = next((line for line in table.lines if word & line.mask == line.match), None)
    row = table.line_of(word)
    if row is None or row.mnemonic != table_mnemonic(ins):
        other = row or first
        if other is not None:
            fail("0x%06x: %s (opcode word %04x) takes the line of %s in %s: is its line missing?"
                 % (ins.address, ins.text, word, other.mnemonic, table.path))
        fail("0x%06x: %s (opcode word %04x) has no line in %s" % (ins.address, ins.text, word, table.path))
    check_parse(ins, row, word)
    return row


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
