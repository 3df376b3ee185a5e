"""Routines whose labels the module places: the catalogue gives only their
number, so the module on the disc may hold them at other addresses than the
project's own sources do. Their translation names every address of its own
by position (the i-th label, the last instruction of the i-th block, the
switch table the i-th block reads), and the module map binds those positions
to the module's addresses when the routine's structure agrees. Its entry
stays where it is, and so do the addresses the catalogue names in it (loop
heads, continuation points, hooked instructions, switch tables and their
targets): the module map binds the routine only when the module has those
in the same positions at the same addresses.

An address inside such a routine's code that is none of these (an
instruction in the middle of a block, a label of another routine's) cannot
be bound, so the tool refuses it rather than bind it wrongly."""
import bisect

from .emit_instruction import hexs
from .errors import fail
from .instructions import ends_block


def is_positional(routine, context):
    return routine.start in context.count_only


def block_last(routine, label):
    """The address of the last instruction of the block at `label`."""
    address = label
    while True:
        ins = routine.code[address]
        if ends_block(ins) or ins.next not in routine.code or ins.next in routine.labels:
            return address
        address = ins.next


def block_table(routine, label):
    """The base of the switch table that the block's computed jump reads
    (JMP d8(PC,Dn)), or 0."""
    ins = routine.code[block_last(routine, label)]
    if ins.op == "jmp" and ins.operands[0][0] == "pcindex":
        return ins.operands[0][1]
    return 0


def code_end(routine):
    return max(i.next for a, i in routine.code.items() if a >= routine.start)


def positional_spans(context):
    """(start, end, routine) of the code of every routine that binds by
    position, ascending; made once per translation."""
    spans = getattr(context, "_positional_spans", None)
    if spans is None:
        spans = sorted((r.start, code_end(r), r) for r in context.routines_by_start.values()
                       if is_positional(r, context))
        context._positional_spans = spans
    return spans


class Binding:
    """How one routine's translation writes addresses: constants, or for a
    routine that binds by position `rt_at[i]` for its own labels and
    anchors."""

    def __init__(self, routine, context):
        self.routine = routine
        self.context = context
        self.positional = is_positional(routine, context)
        self.labels = sorted(routine.labels)
        self.index = {}
        if not self.positional:
            return
        if any(getattr(ins, "row", None) for ins in routine.code.values()):
            fail("0x%06x: %s places its labels by the module's code; a row of steps cannot be bound" % (
                routine.start, routine.name))
        n = len(self.labels)
        self.last = [block_last(routine, label) for label in self.labels]
        self.tables = [block_table(routine, label) for label in self.labels]
        for i, label in enumerate(self.labels):
            self.index[label] = i
        for i, address in enumerate(self.last):
            self.index.setdefault(address, n + i)
        for i, table in enumerate(self.tables):
            if table:
                self.index.setdefault(table, 2 * n + i)

    def own(self):
        """RT_BIND's list: the labels, the blocks' last instructions, the
        blocks' switch tables."""
        return self.labels + self.last + self.tables

    def position(self, label):
        return self.index[label]

    def address(self, address, what="address"):
        """The expression for an address the translation uses."""
        if address in self.index:
            return "rt_at[%d]" % self.index[address]
        self.refuse(address, what)
        return hexs(address)

    def refuse(self, address, what):
        """Fails for an address inside the code of a routine that binds by
        position that is not its entry (the only address such a routine
        fixes) nor, in the routine itself, one it binds."""
        spans = positional_spans(self.context)
        i = bisect.bisect_right(spans, (address, float("inf"))) - 1
        # Routines interleave rarely; look at the few that start below.
        for start, end, r in spans[max(0, i - 3):i + 1]:
            if start < address < end:
                fail("0x%06x: %s uses %s 0x%06x inside %s, whose addresses the module places; only its entry, "
                     "and in its own code its labels, the last instructions of its blocks and its switch tables "
                     "can be bound" % (self.current or self.routine.start, self.routine.name, what, address,
                                       r.name))

    current = None


def check_named(routines, named, context):
    """Every address the catalogue names in a routine whose labels are
    bound by position is one of its labels or the base of a switch table
    that one of its blocks reads: the module map finds it by that position
    and asks that the module has it there. Anything else could not be
    checked, so it is refused."""
    for routine in routines:
        if routine.start not in named or not is_positional(routine, context):
            continue
        tables = {block_table(routine, label) for label in routine.labels} - {0}
        for address in named[routine.start]:
            if address not in routine.labels and address not in tables:
                fail("0x%06x: %s has 0x%06x at a fixed address, but it is none of its labels nor a switch "
                     "table that one of its blocks reads" % (routine.start, routine.name, address))
