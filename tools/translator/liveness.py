"""Flag liveness. A flag store is left out where no instruction can read the
value: every path from there overwrites the flag first. Anything that lets
code outside the routine look (a return, a call, a jump out, a trap, the
hook, a fatal check) reads all five. A budget return is followed as the
branch it interrupts: the routine is entered again at the loop label."""
from .instructions import SHIFT_OPS, branch_target, falls_through

ALL_FLAGS = frozenset("xnzvc")
NZVC = frozenset("nzvc")
NONE = frozenset()
CONDITION_FLAGS = {"t": "", "f": "", "hi": "cz", "ls": "cz", "cc": "c", "cs": "c", "ne": "z", "eq": "z",
                   "vc": "v", "vs": "v", "pl": "n", "mi": "n", "ge": "nv", "lt": "nv", "gt": "znv", "le": "znv"}
LOGIC_OPS = ("move", "moveq", "and", "andi", "or", "ori", "eor", "eori", "not", "clr", "tst", "ext", "swap",
             "mulu", "muls", "tas")


def flag_effects(ins, hooks):
    """(flags read, flags always written, flags the operation's result
    carries) of one instruction. The hook before a hooked instruction sees
    every flag, and may skip the instruction."""
    uses, defs, outputs = instruction_flag_effects(ins)
    if ins.address in hooks:
        return ALL_FLAGS, NONE, outputs
    return uses, defs, outputs


def instruction_flag_effects(ins):
    op = ins.op
    if op in ("andi", "ori", "eori", "move") and ins.operands[-1][0] == "ccr":
        return ALL_FLAGS, ALL_FLAGS, ALL_FLAGS
    if op in ("bsr", "jsr", "rts", "rtr", "trap", "illegal", "chk", "divs", "divu"):
        # Calls, returns and fatal checks let outside code see every flag.
        return ALL_FLAGS, NONE, NZVC if op in ("divs", "divu") else NONE
    if op == "jmp" and ins.row:
        return NONE, NONE, NONE  # the jump into a row of steps reads no flag
    if op == "jmp" and branch_target(ins) is None:
        return ALL_FLAGS, NONE, NONE
    if op in ("bcc", "dbcc", "scc"):
        return frozenset(CONDITION_FLAGS[ins.cond]), NONE, NONE
    if op in LOGIC_OPS or op in ("cmp", "cmpi", "cmpm", "cmpa"):
        return NONE, NZVC, NZVC
    if op in ("add", "sub", "addq", "subq", "addi", "subi"):
        return (NONE, NONE, NONE) if ins.operands[1][0] == "a" else (NONE, ALL_FLAGS, ALL_FLAGS)
    if op == "neg":
        return NONE, ALL_FLAGS, ALL_FLAGS
    if op in ("addx", "subx", "negx", "abcd", "sbcd", "nbcd"):
        return frozenset("xz"), frozenset("xnvc"), ALL_FLAGS
    if op in ("btst", "bset", "bclr", "bchg"):
        return NONE, frozenset("z"), frozenset("z")
    if op in SHIFT_OPS:
        # X passes through the rotates, and every kind keeps it for a count
        # of 0, which only a count from a register can be.
        keeps_x = op in ("rol", "ror") or (len(ins.operands) > 1 and ins.operands[0][0] != "imm")
        reads_x = keeps_x or op in ("roxl", "roxr")
        return frozenset("x") if reads_x else NONE, NZVC if keeps_x else ALL_FLAGS, ALL_FLAGS
    return NONE, NONE, NONE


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
