"""The module's jump table (translated/jump_table.tsv): one slot per line,
its displacement from A6 and the catalogue name of the routine its JMP
abs.L reaches.

A unit writes a far call as `jsr JT_<routine>(%a6)`. The assembler gets
each JT_<routine> the unit uses as that slot's displacement, and the
translation turns every call through a slot into the direct call of the
routine the slot reaches, with the A6 check. The displacements are the
sample module's own: the game's module on a disc has its slots elsewhere,
which is why the module map compares such a call by the routine it reaches
and the code hashes leave the displacement out."""
import os
import re

from .errors import fail

JT_USE_RE = re.compile(r"\bJT_([A-Za-z_][A-Za-z0-9_]*)\b")


class JumpTable:
    def __init__(self, path=None):
        self.path = path
        self.displacement = {}  # routine name -> displacement from A6
        self.slots = {}         # displacement -> routine start

    def symbols(self, text, where):
        """The JT_<routine> symbols a unit's source uses, with their values."""
        code = "\n".join(line.split("|", 1)[0] for line in text.splitlines())
        symbols = []
        for name in sorted(set(JT_USE_RE.findall(code))):
            if name not in self.displacement:
                fail("%s: JT_%s: %s has no slot in %s%s" % (
                    where, name, name, self.path or "a jump table (units on their own have none)",
                    " (tools/translate --update-manifest gives it one)" if self.path else ""))
            symbols.append(("JT_" + name, self.displacement[name]))
        return symbols


def jump_table_rows(path):
    """(where, displacement, routine, read by the game) of each slot of the
    file, in its order: a line is a displacement and a routine, and neither
    is named twice. A slot whose long the game reads says "the long at" in
    its comment."""
    rows, seen_slots, seen_routines = [], set(), set()
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        fields = line.split("#", 1)[0].split()
        if not fields or fields[0] == "displacement":
            continue
        where = "%s:%d" % (path, number)
        if len(fields) != 2:
            fail("%s: want a displacement and a routine" % where)
        try:
            displacement = int(fields[0], 0)
        except ValueError:
            fail("%s: not a number: %s" % (where, fields[0]))
        if displacement & 1 or not -0x8000 <= displacement < 0x8000:
            fail("%s: %s is no even 16-bit displacement" % (where, fields[0]))
        name = fields[1]
        if displacement in seen_slots:
            fail("%s: slot %s named twice" % (where, fields[0]))
        if name in seen_routines:
            fail("%s: %s has a slot already" % (where, name))
        seen_slots.add(displacement)
        seen_routines.add(name)
        rows.append((where, displacement, name, "the long at" in line))
    return rows


def read_jump_table(path, catalogue):
    """The jump table of the file, its routines found in the catalogue
    (entry -> (name, ...)); an empty table when there is no file."""
    table = JumpTable(path)
    if not os.path.exists(path):
        return table
    starts = {entry[0]: start for start, entry in catalogue.items()}
    for where, displacement, name, _ in jump_table_rows(path):
        if name not in starts:
            fail("%s: no routine %s in the catalogue" % (where, name))
        table.displacement[name] = displacement
        table.slots[displacement] = starts[name]
    return table


# The slots fill data+0x166A up to data+0x1BCE: displacement -0x6996 + 6k.
FIRST_SLOT = -0x6996
SLOT_COUNT = 230


def far_callees(texts):
    """The routines that JT_<routine> calls in these unit sources name."""
    names = set()
    for text in texts:
        code = "\n".join(line.split("|", 1)[0] for line in text.splitlines())
        names.update(JT_USE_RE.findall(code))
    return names


def assign_slots(path, catalogue, callees):
    """Gives every far callee without a slot the first free one, as a line
    added to the file (the slots there stay where they are). Returns the
    (displacement, routine) lines added."""
    rows = jump_table_rows(path) if os.path.exists(path) else []
    taken = {displacement for _, displacement, _, _ in rows}
    have = {name for _, _, name, _ in rows}
    names = {entry[0] for entry in catalogue.values()}
    free = [FIRST_SLOT + 6 * k for k in range(SLOT_COUNT) if FIRST_SLOT + 6 * k not in taken]
    added = []
    for name in sorted(callees - have):
        if name not in names:
            fail("JT_%s: no routine %s in the catalogue" % (name, name))
        if not free:
            fail("%s: no free slot left for %s" % (path, name))
        added.append((free.pop(0), name))
    if added:
        ends_line = not os.path.exists(path) or open(path, encoding="utf-8").read().endswith("\n")
        with open(path, "a", encoding="utf-8") as f:
            if not ends_line:
                f.write("\n")
            f.writelines("-0x%x\t%s\n" % (-d, name) if d < 0 else "0x%x\t%s\n" % (d, name) for d, name in added)
    return added
