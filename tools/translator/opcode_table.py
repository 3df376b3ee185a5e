"""The opcode table's export (machine/opcode_flags.tsv), as the translator
reads it: for each line the opcode words it takes, the instruction's
mnemonic and operation size, the flags it reads, may write and may leave as
they were, and the addressing modes its effective address (and MOVE's
destination) may use; and the step lines, by how many bytes (An)+ and -(An)
move each address register in each size.

A word takes the first line whose mask and match take it with a valid size
and modes the line allows, as the interpreter classifies it. The
instruction the disassembler printed must be that line's, of that size, and
name the operands its word encodes: a line missing from the table, or a
parse that reads the printed text otherwise than the word says, is refused."""
import os

from .errors import fail

ALL_FLAGS = frozenset("xnzvc")
NONE = frozenset()

OPCODE_FLAGS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "machine",
                                             "opcode_flags.tsv"))
SIZES = {"b": "b", "w": "w", "l": "l"}


class OpcodeLine:
    """One line of the table."""

    def __init__(self, mask, match, mnemonic, size, reads, writes, keeps, ea, destination, an_byte):
        self.mask, self.match, self.mnemonic, self.size = mask, match, mnemonic, size
        self.reads, self.writes, self.keeps = reads, writes, keeps
        self.ea, self.destination, self.an_byte = ea, destination, an_byte

    def size_of(self, word):
        """b, w, l, or None where the line gives no size (or no valid one)."""
        if self.size in SIZES:
            return self.size
        if self.size == "bwl":
            return {0: "b", 1: "w", 2: "l"}.get(word >> 6 & 3)
        if self.size in ("wl6", "wl8"):
            return "l" if word >> (6 if self.size == "wl6" else 8) & 1 else "w"
        if self.size == "lb":
            return "l" if word & 0x38 == 0 else "b"
        return None

    def takes(self, word):
        if word & self.mask != self.match:
            return False
        size = self.size_of(word)
        if self.size == "bwl" and size is None:
            return False
        if self.ea and not self.ea >> ea_position(word >> 3 & 7, word & 7) & 1:
            return False
        if self.ea and not self.an_byte and size == "b" and word >> 3 & 7 == 1:
            return False
        if self.destination and not self.destination >> ea_position(word >> 6 & 7, word >> 9 & 7) & 1:
            return False
        return True


def ea_position(mode, reg):
    """Position 0-11 of an addressing mode (Dn, An, (An), (An)+, -(An),
    d16(An), d8(An,Xn), abs.W, abs.L, d16(PC), d8(PC,Xn), #imm); 12 for
    none, which no mask allows."""
    return mode if mode < 7 else 7 + reg if reg <= 4 else 12


class OpcodeTable:
    def __init__(self, lines, steps, path):
        self.lines, self.steps, self.path = lines, steps, path

    def step(self, size, reg):
        """By how many bytes (An)+ and -(An) move An in this size."""
        return self.steps[size][reg]

    def line_of(self, word):
        for line in self.lines:
            if line.takes(word):
                return line
        return None


def parse_opcode_table(text, path):
    def flags(field, where):
        if field == "-":
            return NONE
        if not field or set(field) - ALL_FLAGS:
            fail("%s: flags not understood: %s" % (where, field))
        return frozenset(field)

    def modes(field, where):
        try:
            return 0 if field == "-" else int(field, 16)
        except ValueError:
            fail("%s: modes not understood: %s" % (where, field))

    lines, steps = [], {}
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        where = "%s:%d" % (path, number)
        fields = line.split("\t")
        if fields[0] == "step":
            counts = fields[2].split() if len(fields) == 3 else []
            if fields[1] not in SIZES or len(counts) != 8 or not all(c.isdigit() for c in counts):
                fail("%s: expected step, a size and eight counts" % where)
            steps[fields[1]] = [int(c) for c in counts]
            continue
        if len(fields) != 10:
            fail("%s: expected mask, match, mnemonic, size, reads, writes, keeps, ea, destination and an_byte"
                 % where)
        try:
            mask, match = int(fields[0], 16), int(fields[1], 16)
        except ValueError:
            fail("%s: mask and match must be hexadecimal" % where)
        lines.append(OpcodeLine(mask, match, fields[2], fields[3], flags(fields[4], where), flags(fields[5], where),
                                flags(fields[6], where), modes(fields[7], where), modes(fields[8], where),
                                fields[9] == "y"))
    if set(steps) != set(SIZES):
        fail("%s: want a step line for each of b, w and l" % path)
    return OpcodeTable(lines, steps, path)


_table_path = OPCODE_FLAGS
_table = None


def use_opcode_table(path):
    """Reads the table from `path` instead of the repository's."""
    global _table_path, _table
    _table_path, _table = path, None


def opcode_table():
    global _table
    if _table is None:
        try:
            with open(_table_path, encoding="utf-8") as f:
                text = f.read()
        except OSError as e:
            fail("the opcode table: %s" % e)
        _table = parse_opcode_table(text, _table_path)
    return _table


def address_step(size, reg):
    return opcode_table().step(size, reg)


# The parsed operand kinds each mode position is printed as (d16(PC) is
# printed as its target, like an absolute address).
POSITION_KINDS = {0: "d", 1: "a", 2: "ind", 3: "post", 4: "pre", 5: "disp", 6: "index", 7: "abs", 8: "abs",
                  9: "abs", 10: "pcindex", 11: "imm"}


def encodes(operand, mode, reg):
    """Whether a parsed operand is the one the word's mode and register say."""
    position = ea_position(mode, reg)
    if position not in POSITION_KINDS or operand[0] != POSITION_KINDS[position]:
        return False
    return position >= 7 or operand[1] == reg


def check_parse(ins, line, word):
    """The parsed instruction against its line: its size, and an operand
    for the effective address (and MOVE's destination) the word encodes."""
    size = line.size_of(word)
    if ins.size is not None and size is not None and ins.size != size:
        fail("0x%06x: %s (opcode word %04x) is %s in size by its line in %s, not %s"
             % (ins.address, ins.text, word, size, _table_path, ins.size))
    if line.ea and not any(encodes(o, word >> 3 & 7, word & 7) for o in ins.operands):
        fail("0x%06x: %s (opcode word %04x): no operand is the effective address its word encodes"
             % (ins.address, ins.text, word))
    if line.destination and not (ins.operands and encodes(ins.operands[-1], word >> 6 & 7, word >> 9 & 7)):
        fail("0x%06x: %s (opcode word %04x): the last operand is not the destination its word encodes"
             % (ins.address, ins.text, word))
