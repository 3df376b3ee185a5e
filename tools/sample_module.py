#!/usr/bin/env python3
"""Builds the sample program module and the stand-in modules of its disc.

The sample module is a program module named as the game's, "cdi_marrowdeep",
made of the project's own 68k sources: every translated unit
(translated/**/*.s) at its addresses, a stand-in at the entry of every
catalogued routine that no unit holds yet, the literals and switch tables
that the game's code reads at fixed addresses, and the data area's initial
values with the jump table (sample/module/data.txt,
translated/jump_table.tsv). The display service's trap handler and
companion modules and the driver subroutine module are small 68k modules of
their own (sample/modules/); the last one follows the main module in the
file cdi_marrowdeep, where the game looks for it among the registered
modules.

Usage: sample_module.py OUTPUT_FOLDER [--jump-table FILE] [--reorder-jump-table] [--shift-labels]
Writes cdi_marrowdeep.bin (the disc file) and a .mod file per further
module the disc holds (the disc names each after the module's own name);
with --jump-table also the units' far-call symbols (`.set JT_<routine>,
<displacement>`). --reorder-jump-table builds the same module with the
jump table in another order (the slots whose long the game reads keep their
places, the others are reversed), as a module of the game may have it: the
module map must match its translated routines all the same.
--shift-labels assembles every routine whose labels the catalogue only
counts in another form, so that all its labels but the entry lie elsewhere
while its structure stays (shift_routine): the map must bind them there.
Needs the m68k binutils (m68k-linux-gnu-as, -ld, -objcopy).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
from translator.errors import TranslateError  # noqa: E402
from translator.jump_table import jump_table_rows  # noqa: E402
from translator.metadata import read_metadata  # noqa: E402

MODULE = 0x100000
# The module's translated code, as translated/module.meta gives it; the
# stand-in reporter goes just past its end.
TRANSLATED_START, TRANSLATED_END = read_metadata(os.path.join(ROOT, "translated", "module.meta")).code_range
MODULE_LIMIT = 0x40000             # the kernel loads the file below its memory pool
DATA_END = 0x1BCE                  # the end of the module's variables (the stack limit)
STATIC_DATA_SIZE = 0x1BD0
STACK_SIZE = 0x6000
JT_FIRST = 0x166A                  # the jump table's slots: data+0x166A + 6k
JT_SLOTS = 230
STANDIN_STATUS = 83                # F$Exit status of a stand-in
SUBROUTINE_MODULE = "driver_subroutines.s"  # appended to cdi_marrowdeep


def fail(message):
    sys.stderr.write("sample_module: %s\n" % message)
    sys.exit(1)


def be16(value):
    return bytes([(value >> 8) & 0xFF, value & 0xFF])


def be32(value):
    value &= 0xFFFFFFFF
    return bytes([value >> 24, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF])


def parse_number(text, where):
    try:
        return int(text, 0)
    except ValueError:
        fail("%s: not a number: %s" % (where, text))


# ---- inputs ----

class Catalogue:
    def __init__(self, path):
        self.entries = []          # ascending
        self.by_name = {}
        self.aliases = {}
        self.labels = set()
        self.count_only = set()    # entries of the routines whose labels are only counted
        self.named = []            # the addresses in those that stay where they are
        with open(path) as f:
            next(f)
            for line in f:
                entry, name, aliases, _, labels, named = line.rstrip("\n").split("\t")
                address = int(entry, 16)
                self.entries.append((address, name))
                self.by_name[name] = address
                if aliases != "-":
                    for alias in aliases.split(","):
                        self.aliases[alias] = name
                self.labels.add(address)
                if labels == "-":
                    self.count_only.add(address)
                if labels != "-":
                    self.labels.update(int(label, 16) for label in labels.split())
                if named != "-":
                    self.named += [int(a, 16) for a in named.split()]

    def address(self, name, where):
        if name in self.by_name:
            return self.by_name[name]
        if name in self.aliases:
            fail("%s: %s is an alias; the catalogue names it %s" % (where, name, self.aliases[name]))
        fail("%s: no routine %s in the catalogue" % (where, name))


def read_jump_table(path, catalogue, pinned=None):
    """[(displacement, routine name)] in file order; `pinned` (a set) gets
    the displacements of the slots whose long the game reads."""
    try:
        rows = jump_table_rows(path)
    except TranslateError as e:
        fail(str(e))
    slots = []
    for where, displacement, name, read_by_the_game in rows:
        offset = 0x8000 + displacement
        if not (JT_FIRST <= offset < JT_FIRST + 6 * JT_SLOTS and (offset - JT_FIRST) % 6 == 0):
            fail("%s: 0x%x is no slot of the jump table (data+0x%x + 6k, k < %d)" % (
                where, displacement & 0xFFFF, JT_FIRST, JT_SLOTS))
        catalogue.address(name, where)
        slots.append((displacement, name))
        if read_by_the_game and pinned is not None:
            pinned.add(displacement)
    return slots


def reorder_jump_table(jump_table, pinned):
    """The same slots in another order: the routines of the slots that are
    not pinned take those slots' displacements in reverse."""
    moving = [(d, r) for d, r in jump_table if d not in pinned]
    places = [d for d, _ in reversed(moving)]
    moved = dict(zip((r for _, r in moving), places))
    return [(d if d in pinned else moved[r], r) for d, r in jump_table]


TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|\S+')


def unquote(token, where):
    if not (token.startswith('"') and token.endswith('"') and len(token) >= 2):
        fail("%s: want a quoted text: %s" % (where, token))
    out, i, body = [], 0, token[1:-1]
    escapes = {"r": "\r", "n": "\n", '"': '"', "\\": "\\"}
    while i < len(body):
        if body[i] == "\\" and i + 1 < len(body) and body[i + 1] in escapes:
            out.append(escapes[body[i + 1]])
            i += 2
        else:
            out.append(body[i])
            i += 1
    return "".join(out)


class DataDescription:
    """sample/module/data.txt: names, literals, tables and data values."""

    def __init__(self, path):
        self.names = {}            # tag -> text
        self.numbers = {}          # tag -> value
        self.strings = []          # (address, text, where)
        self.tables = []           # (address, [targets], where)
        self.values = []           # (offset, kind, [tokens], where)
        with open(path) as f:
            for number, raw in enumerate(f, 1):
                where = "%s:%d" % (os.path.relpath(path, ROOT), number)
                tokens = TOKEN.findall(raw)
                for i, token in enumerate(tokens):
                    if token.startswith("#"):
                        tokens = tokens[:i]
                        break
                if not tokens:
                    continue
                kind, args = tokens[0], tokens[1:]
                if kind == "name" and len(args) == 2:
                    self.names[args[0]] = unquote(args[1], where)
                elif kind == "value" and len(args) == 2:
                    self.numbers[args[0]] = parse_number(args[1], where)
                elif kind == "string" and len(args) == 2:
                    self.strings.append((parse_number(args[0], where), self.text(args[1], where), where))
                elif kind == "table" and len(args) >= 2:
                    self.tables.append((parse_number(args[0], where), [parse_number(a, where) for a in args[1:]], where))
                elif kind in ("byte", "word", "long") and len(args) >= 2:
                    self.values.append((parse_number(args[0], where), kind, args[1:], where))
                elif kind == "text" and len(args) == 2:
                    self.values.append((parse_number(args[0], where), kind, [self.text(args[1], where)], where))
                else:
                    fail("%s: cannot read this line" % where)

    def text(self, token, where):
        if token.startswith("$"):
            if token[1:] not in self.names:
                fail("%s: no name %s" % (where, token))
            return self.names[token[1:]]
        return unquote(token, where)


# ---- assembling ----

class Assembler:
    def __init__(self, work):
        self.work = work
        self.count = 0

    def assemble(self, source, origin, symbols=(), include_dirs=()):
        """The bytes of `source` linked at `origin`. Address labels (L_<hex>)
        that the source uses without defining are placed at their address."""
        self.count += 1
        base = os.path.join(self.work, "piece%d" % self.count)
        pad = origin & 3
        code = re.sub(r"\|.*", "", source)
        defined = set(re.findall(r"^\s*L_([0-9a-fA-F]+):", code, re.M))
        used = set(re.findall(r"\bL_([0-9a-fA-F]+)\b", code))
        definitions = ["--defsym=L_%s=0x%s" % (label, label) for label in sorted(used - defined)]
        constants = []
        for name, value in symbols:
            constants += ["--defsym", "%s=%d" % (name, value)]
        with open(base + ".s", "w") as f:
            f.write(("        .skip %d\n" % pad if pad else "") + source + "\n")
        includes = []
        for folder in (self.work,) + tuple(include_dirs):
            includes += ["-I", folder]
        self.run(["m68k-linux-gnu-as", "-m68000", "--register-prefix-optional"] + includes + constants +
                 ["-o", base + ".o", base + ".s"])
        self.run(["m68k-linux-gnu-ld", "-Ttext=0x%x" % (origin - pad), "-e", "0x%x" % (origin - pad)] +
                 definitions + ["-o", base + ".elf", base + ".o"])
        self.run(["m68k-linux-gnu-objcopy", "-O", "binary", "-j", ".text", base + ".elf", base + ".bin"])
        with open(base + ".bin", "rb") as f:
            return f.read()[pad:]

    @staticmethod
    def run(command):
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            raise AssemblyFailed("%s failed:\n%s" % (" ".join(command[:1]), result.stdout))


class AssemblyFailed(Exception):
    pass


# ---- the module image ----

class Image:
    """The module's bytes from 0x100000, with what claims each byte: a piece
    may not overlap another, except that a literal may fill the bytes that a
    unit reserves for the module's texts (zeros or NOP words)."""

    def __init__(self):
        self.bytes = bytearray()
        self.owner = []            # per byte: (kind, what) or None

    def grow(self, end):
        if end - MODULE > len(self.bytes):
            extra = end - MODULE - len(self.bytes)
            self.bytes.extend(bytes(extra))
            self.owner.extend([None] * extra)

    def place(self, address, data, kind, what, may_fill_unit=False):
        self.grow(address + len(data))
        start = address - MODULE
        for i in range(len(data)):
            owner = self.owner[start + i]
            if owner is None:
                continue
            if may_fill_unit and owner[0] == "unit" and (self.filler(start + i) or self.bytes[start + i] == data[i]):
                continue
            fail("%s at %06x overlaps %s (%s) at %06x" % (what, address, owner[1], owner[0], address + i))
        self.bytes[start:start + len(data)] = data
        for i in range(len(data)):
            self.owner[start + i] = (kind, what)

    def filler(self, index):
        """A byte that a unit reserves for the module's data: a zero, or
        part of a NOP word."""
        word = index & ~1
        return self.bytes[index] == 0 or self.bytes[word:word + 2] == b"\x4e\x71"

    def end(self):
        return MODULE + len(self.bytes)


INSTRUCTION = re.compile(r"^\s+([A-Za-z][A-Za-z0-9.]*)\b(.*)$")
LABEL_LINE = re.compile(r"^L_([0-9a-fA-F]+):")


# Shorter forms of the same operation, flags and all, for the code after
# the grown entry block: (pattern, replacement).
SHORTER_FORMS = [
    # MOVE.L #n,Dk with a byte's n: MOVEQ sets the same flags.
    (re.compile(r"^(\s+)MOVE\.L(\s+)#(-?(?:0x[0-9a-fA-F]+|\d+)),\s*(D[0-7])\s*$", re.I),
     lambda m: "%sMOVEQ%s#%s,%s" % (m.group(1), m.group(2), m.group(3), m.group(4))
     if -128 <= int(m.group(3), 0) <= 127 else None),
    # LEA -k(A7),A7 and LEA k(A7),A7 for 1..8: neither touches the flags.
    (re.compile(r"^(\s+)LEA(\s+)(-?)(\d)\(A7\),\s*A7\s*$", re.I),
     lambda m: "%s%s.L%s#%s,A7" % (m.group(1), "SUBQ" if m.group(3) else "ADDQ", m.group(2), m.group(4))
     if 1 <= int(m.group(4)) <= 8 else None),
]


def shift_routine(lines, filled, small=False):
    """The routine's source (its lines from its entry label to the next
    routine's) with its labels moved and its structure kept: the entry
    block's first MOVEQ becomes the MOVE.L of the same value and flags (4
    bytes more; without one, a NOP after its first instruction, 2 more),
    and the word branches inside it get the assembler's choice of width (a
    short one where it reaches). As many bytes of filler go from the
    routine's end or its NOPs; where the caller does not fill up to the
    next routine itself (`filled`), they must make up the growth exactly.
    None where they cannot."""
    out = list(lines)
    # Word branches that reach as short ones: the addresses in the labels'
    # names bound where the branch lies, with room for the few bytes the
    # routine moves by.
    placed = [(i, int(m.group(1), 16)) for i, m in enumerate(map(LABEL_LINE.match, out)) if m]
    for i, line in enumerate(out):
        m = re.match(r"^(\s+)(B(?:RA|HI|LS|CC|CS|NE|EQ|VC|VS|PL|MI|GE|LT|GT|LE))\.W(\s+)L_([0-9a-fA-F]+)\b(.*)$",
                     line, re.I)
        if not (filled and m):
            continue
        before = [a for j, a in placed if j < i]
        after = [a for j, a in placed if j > i]
        target = int(m.group(4), 16)
        if not before or not after or target == after[0]:
            continue
        if (target > before[-1] and target - before[-1] <= 112) or (target <= before[-1] and after[0] - target <= 112):
            out[i] = "%s%s.S%s L_%s%s" % (m.group(1), m.group(2), m.group(3), m.group(4), m.group(5))
    # Past the entry block, shorter forms where there are any.
    entry_block_end = next((i for i, line in enumerate(out) if i and LABEL_LINE.match(line)), len(out))
    for i in range(entry_block_end, len(out)):
        code, _, comment = out[i].partition("|")
        for pattern, shorter in SHORTER_FORMS if filled else []:
            m = pattern.match(code.rstrip())
            if m and shorter(m):
                out[i] = shorter(m)
                break
    grown, at = 0, None
    for i, line in enumerate(out[1:], 1):
        if LABEL_LINE.match(line):
            break
        m = INSTRUCTION.match(line.split("|")[0])
        operands = re.match(r"^\s*#([^,]+),\s*[Dd]([0-7])\s*$", m.group(2)) if m else None
        if m and m.group(1).upper() == "MOVEQ" and operands and not small:
            # Written out: the assembler would make a MOVEQ of it again.
            out[i] = "        .word   0x%04x\n        .long   %s" % (0x203C | int(operands.group(2)) << 9,
                                                                 operands.group(1).strip())
            grown = 4
            break
        if m and at is None and not m.group(1).startswith("."):
            at = i
            if m.group(1).upper() == "TRAP":
                at = i + 1  # after its code word
    if not grown:
        if at is None:
            return None
        out.insert(at + 1, "        NOP")
        grown = 2
    # Data the routine's text reserves after its code (a label there) stays.
    code_lines = [i for i, line in enumerate(out)
                  if INSTRUCTION.match(line.split("|")[0]) and not INSTRUCTION.match(
                      line.split("|")[0]).group(1).startswith(".")]
    last = code_lines[-1]
    if any(LABEL_LINE.match(line) for line in out[last + 1:]):
        return None
    need = grown
    for i in range(len(out) - 1, 0, -1):
        if need == 0:
            break
        code = out[i].split("|")[0].strip()
        if i > last and code.startswith(".skip") and not re.match(r"^\.skip\s+\d+$", code):
            need = 0  # filler up to the next routine: it takes up the change itself
            break
        skip = re.match(r"^\.skip\s+(\d+)$", code)
        if skip and i > last and int(skip.group(1)) >= 2:
            taken = min(need, int(skip.group(1)) & ~1)
            left = int(skip.group(1)) - taken
            out[i] = "        .skip   %d" % left if left else ""
            need -= taken
        elif code.upper() == "NOP" and (at is None or i != at + 1):
            out[i] = ""
            need -= 2
    return out if need == 0 or filled else None


def shift_labels(source, catalogue, fixed, tried=None):
    """The unit's source with every count-only routine that has the filler
    for it shifted (shift_routine); not those with a literal or table of the
    module's data at a fixed address (`fixed`) between their entry and the
    next routine's, which the shifted code could run into."""
    lines = source.split("\n")
    starts = [i for i, line in enumerate(lines)
              if LABEL_LINE.match(line) and int(LABEL_LINE.match(line).group(1), 16) in
              {e for e, _ in catalogue.entries}]
    out = lines[:starts[0]] if starts else lines
    for k, first in enumerate(starts):
        last = starts[k + 1] if k + 1 < len(starts) else len(lines)
        routine = lines[first:last]
        shifted = None
        entry = int(LABEL_LINE.match(lines[first]).group(1), 16)
        following = min((e for e, _ in catalogue.entries if e > entry), default=TRANSLATED_END)
        attempts = (tried or {}).get(entry, 0)  # 1: the small growth, 2: none
        if (entry in catalogue.count_only and attempts < 2 and
                not any(entry < a < following for a in fixed)):
            shifted = shift_routine(routine, True, attempts == 1)
        if shifted is not None:
            # Filled up to the next routine's entry, or the assembly stops.
            upto = int(LABEL_LINE.match(lines[starts[k + 1]]).group(1), 16) if k + 1 < len(starts) else following
            shifted += ["        .skip   (0x%06x - 0x%06x) - (. - L_%06x)" % (upto, entry, entry),
                        "        .if (. - L_%06x) - (0x%06x - 0x%06x)" % (entry, upto, entry),
                        '        .error "shifted L_%06x"' % entry, "        .endif"]
        out += shifted if shifted is not None else routine
    return "\n".join(out)


def place_units(image, assembler, catalogue, jt_include, shift=None):
    """Every translated unit at the address of its first label; the units'
    address ranges, ascending."""
    sources = []
    for folder, _, files in os.walk(os.path.join(ROOT, "translated")):
        sources += [os.path.join(folder, f) for f in files if f.endswith(".s")]
    ranges = []
    for path in sorted(sources):
        with open(path) as f:
            source = f.read()
        match = re.search(r"^\s*L_([0-9a-fA-F]+):", source, re.M)
        if not match:
            fail("%s: no address label" % os.path.relpath(path, ROOT))
        origin = int(match.group(1), 16)
        code = None
        tried = {}
        while shift is not None and code is None:
            # A shifted routine that no longer fits grows less, then not at all.
            try:
                code = assembler.assemble('        .include "%s"\n' % jt_include +
                                          shift_labels(source, catalogue, shift, tried), origin)
            except AssemblyFailed as e:
                overflowing = re.findall(r"shifted L_([0-9a-f]+)", str(e))
                if not overflowing:
                    raise
                for a in overflowing:
                    tried[int(a, 16)] = tried.get(int(a, 16), 0) + 1
        if code is None:
            code = assembler.assemble('        .include "%s"\n' % jt_include + source, origin)
        image.place(origin, code, "unit", os.path.relpath(path, ROOT))
        ranges.append((origin, origin + len(code)))
    return sorted(ranges)


def place_standins(image, catalogue, unit_ranges, reporter):
    """A stand-in at the entry of every routine that no unit holds: a call of
    the reporter (JSR abs.L and an RTS that is never reached, or BSR.W where
    the routine has four bytes). Returns the routines that have one."""
    starts = [start for start, _ in unit_ranges]
    covered = lambda a: any(s <= a < e for s, e in unit_ranges)
    standins = []
    entries = catalogue.entries
    for i, (entry, name) in enumerate(entries):
        if covered(entry):
            continue
        end = entries[i + 1][0] if i + 1 < len(entries) else TRANSLATED_END
        end = min([end] + [s for s in starts if s > entry])
        room = end - entry
        if room >= 8:
            code = be16(0x4EB9) + be32(reporter) + be16(0x4E75)
        elif room >= 6:
            code = be16(0x4EB9) + be32(reporter)
        elif room >= 4 and -0x8000 <= reporter - (entry + 2) < 0x8000:
            code = be16(0x6100) + be16((reporter - (entry + 2)) & 0xFFFF)
        else:
            fail("%s (%06x) has %d bytes: no room for a stand-in" % (name, entry, room))
        image.place(entry, code, "stand-in", name)
        standins.append((entry, name))
    return standins


def covers_label(catalogue, address, length):
    return [a for a in range(address, address + length) if a in catalogue.labels]


def place_tables(image, catalogue, tables):
    for address, targets, where in tables:
        data = b"".join(be16((t - address) & 0xFFFF) for t in targets)
        if any(not (-0x8000 <= t - address < 0x8000) for t in targets):
            fail("%s: a target is out of a word's reach" % where)
        labels = covers_label(catalogue, address, len(data))
        if labels:
            fail("%s: the table covers the entry label %06x" % (where, labels[0]))
        image.place(address, data, "table", where)


def place_strings(image, catalogue, strings):
    for address, text, where in strings:
        data = text.encode("latin-1") + b"\0"
        if not (TRANSLATED_START <= address and address + len(data) <= TRANSLATED_END):
            fail("%s: %06x is not in the module's code" % (where, address))
        labels = covers_label(catalogue, address, len(data))
        if labels:
            fail("%s: \"%s\" does not fit: it covers the entry label %06x" % (where, text, labels[0]))
        image.place(address, data, "literal", where, may_fill_unit=True)


class TextPool:
    """Texts that the data area points at, placed after the module's code."""

    def __init__(self):
        self.texts = {}

    def add(self, text):
        self.texts.setdefault(text, None)

    def place(self, image, address):
        for text in sorted(self.texts):
            data = text.encode("latin-1") + b"\0"
            image.place(address, data, "text", "text \"%s\"" % text)
            self.texts[text] = address
            address += len(data)
        return address


class DataArea:
    """The data area's initial bytes up to DATA_END and the longs that the
    kernel relocates (by the module's or the data area's address)."""

    def __init__(self):
        self.bytes = bytearray(DATA_END)
        self.written = [None] * DATA_END
        self.module_refs = []
        self.data_refs = []
        self.lowest = DATA_END

    def put(self, offset, data, what):
        if offset < 0 or offset + len(data) > DATA_END:
            fail("%s: data+0x%x is outside the module's variables (below data+0x%x)" % (what, offset, DATA_END))
        for i in range(len(data)):
            if self.written[offset + i] is not None:
                fail("%s overlaps %s at data+0x%x" % (what, self.written[offset + i], offset + i))
            self.written[offset + i] = what
        self.bytes[offset:offset + len(data)] = data
        self.lowest = min(self.lowest, offset)


def fill_data(area, description, catalogue, pool, jump_table):
    # The jump table: JMP abs.L, the target relocated by the module's address.
    for displacement, routine in jump_table:
        offset = 0x8000 + displacement
        target = catalogue.by_name[routine]
        area.put(offset, be16(0x4EF9) + be32(target - MODULE), "the slot of %s" % routine)
        area.module_refs.append(offset + 2)
    deferred = []
    for offset, kind, tokens, where in description.values:
        if kind == "text":
            area.put(offset, tokens[0].encode("latin-1") + b"\0", where)
            continue
        size = {"byte": 1, "word": 2, "long": 4}[kind]
        for i, token in enumerate(tokens):
            at = offset + i * size
            if token.startswith("@"):
                if kind != "long":
                    fail("%s: only a long holds an address" % where)
                reference = token[1:]
                if reference.startswith("data+"):
                    area.put(at, be32(parse_number(reference[5:], where)), where)
                    area.data_refs.append(at)
                elif reference.startswith('"') or reference.startswith("$"):
                    text = description.text(reference, where)
                    pool.add(text)
                    area.put(at, bytes(4), where)
                    deferred.append((at, text))
                    area.module_refs.append(at)
                elif re.match(r"0x", reference):
                    address = parse_number(reference, where)
                    if not MODULE <= address < MODULE + MODULE_LIMIT:
                        fail("%s: %s is not in the module" % (where, reference))
                    area.put(at, be32(address - MODULE), where)
                    area.module_refs.append(at)
                else:
                    area.put(at, be32(catalogue.address(reference, where) - MODULE), where)
                    area.module_refs.append(at)
            else:
                if token.startswith("$"):
                    if token[1:] not in description.numbers:
                        fail("%s: no value %s" % (where, token))
                    value = description.numbers[token[1:]]
                else:
                    value = parse_number(token, where)
                if not -(1 << (8 * size - 1)) <= value < (1 << (8 * size)):
                    fail("%s: %s does not fit a %s" % (where, token, kind))
                value &= (1 << (8 * size)) - 1
                area.put(at, value.to_bytes(size, "big"), where)
    return deferred


def reference_lists(offsets):
    """One kernel reference list: groups {high part, count, low parts},
    ended by a group of count 0."""
    out = bytearray()
    groups = {}
    for offset in sorted(offsets):
        groups.setdefault(offset >> 16, []).append(offset & 0xFFFF)
    for high in sorted(groups):
        out += be16(high) + be16(len(groups[high]))
        for low in groups[high]:
            out += be16(low)
    out += be16(0) + be16(0)
    return bytes(out)


def header(size, name_offset, init_offset, refs_offset):
    h = bytearray()
    h += be16(0x4AFC) + be16(1)            # sync, system revision
    h += be32(size) + be32(0) + be32(name_offset)
    h += be16(0x0555)                      # access
    h += bytes([1, 1, 0x80, 0])            # program, 68000 code, re-entrant, revision 0
    h += be16(1)                           # edition
    h += be32(0) + be32(0)                 # usage, symbols
    h += bytes(14) + be16(0)               # reserved, header parity (not checked)
    h += be32(0x52)                        # execution offset: the process entry
    h += be32(0)                           # exception entry
    h += be32(STATIC_DATA_SIZE) + be32(STACK_SIZE)
    h += be32(init_offset) + be32(refs_offset)
    assert len(h) == 0x48
    return bytes(h)


def align(value, to):
    return (value + to - 1) // to * to


def build_main_module(assembler, catalogue, description, jump_table, jt_include, shift=False):
    image = Image()
    image.grow(TRANSLATED_END)
    # Data at fixed addresses, the hooked instructions the front end finds
    # at theirs and the labels and switch tables the catalogue names in
    # routines whose other labels it only counts: the routines around them
    # keep their layout.
    fixed = [a for a, _, _ in description.tables] + [a for a, _, _ in description.strings] + catalogue.named
    for folder, _, files in os.walk(os.path.join(ROOT, "translated")):
        fixed += [h for f in files if f.endswith(".meta") for h in read_metadata(os.path.join(folder, f)).hooks]
    units = place_units(image, assembler, catalogue, jt_include, fixed if shift else None)
    reporter = TRANSLATED_END
    standins = place_standins(image, catalogue, units, reporter)
    place_tables(image, catalogue, description.tables)
    place_strings(image, catalogue, description.strings)

    # The reporter, then its table {entry, message} and the messages.
    with open(os.path.join(ROOT, "sample", "module", "standin.s")) as f:
        reporter_source = f.read()
    symbols = [("STANDIN_STATUS", STANDIN_STATUS), ("standin_table", 0)]
    size = len(assembler.assemble(reporter_source, reporter, symbols))
    table = align(reporter + size, 4)
    symbols = [("STANDIN_STATUS", STANDIN_STATUS), ("standin_table", table)]
    image.place(reporter, assembler.assemble(reporter_source, reporter, symbols), "reporter", "standin.s")
    messages = table + 8 * len(standins) + 4
    rows = bytearray()
    for entry, name in standins:
        text = ("stand-in reached: %s (%06x)\r" % (name, entry)).encode("latin-1") + b"\0"
        rows += be32(entry) + be32(messages)
        image.place(messages, text, "message", name)
        messages += len(text)
    rows += be32(0xFFFFFFFF)
    image.place(table, bytes(rows), "table", "the stand-ins' table")

    # The data area: its initial values after the texts they point at.
    area = DataArea()
    pool = TextPool()
    deferred = fill_data(area, description, catalogue, pool, jump_table)
    after_texts = pool.place(image, messages)
    for at, text in deferred:
        area.bytes[at:at + 4] = be32(pool.texts[text] - MODULE)
    init_at = align(after_texts, 4)
    block = be32(area.lowest) + be32(DATA_END - area.lowest) + bytes(area.bytes[area.lowest:])
    image.place(init_at, block, "data", "initialised data")
    refs_at = align(init_at + len(block), 2)
    refs = reference_lists(area.module_refs) + reference_lists(area.data_refs)
    image.place(refs_at, refs, "data", "reference lists")
    name_at = refs_at + len(refs)
    image.place(name_at, b"cdi_marrowdeep\0", "data", "module name")
    end = align(name_at + 15, 4)
    image.grow(end)
    size = end - MODULE
    image.place(MODULE, header(size, name_at - MODULE, init_at - MODULE, refs_at - MODULE), "header", "header")
    return bytes(image.bytes)


def build_modules(assembler, description, work):
    """The stand-in modules of sample/modules, each assembled at 0."""
    folder = os.path.join(ROOT, "sample", "modules")
    modules = {}
    for source in sorted(f for f in os.listdir(folder) if f.endswith(".s")):
        with open(os.path.join(folder, source)) as f:
            modules[source] = assembler.assemble(f.read(), 0, include_dirs=(folder,))
    return modules


def write_names(description, path):
    with open(path, "w") as f:
        f.write("| Generated by tools/sample_module.py from sample/module/data.txt.\n")
        for tag, text in sorted(description.names.items()):
            escaped = text.replace("\\", "\\\\").replace('"', '\\"')
            f.write("        .macro  %s_text\n        .asciz  \"%s\"\n        .endm\n" % (tag, escaped))
        for tag, value in sorted(description.numbers.items()):
            f.write("        .equ    %s, 0x%x\n" % (tag, value))


def write_jump_table(jump_table, path):
    with open(path, "w") as f:
        f.write("| Generated by tools/sample_module.py from translated/jump_table.tsv:\n")
        f.write("| the displacement from A6 of each routine's jump-table slot.\n")
        for displacement, routine in jump_table:
            f.write("        .set    JT_%s, %s0x%x\n" % (routine, "-" if displacement < 0 else "", abs(displacement)))


def main():
    args = sys.argv[1:]
    jump_table_out = None
    reorder = "--reorder-jump-table" in args
    if reorder:
        args.remove("--reorder-jump-table")
    shift = "--shift-labels" in args
    if shift:
        args.remove("--shift-labels")
    if len(args) == 3 and args[1] == "--jump-table":
        jump_table_out = args[2]
        args = args[:1]
    if len(args) != 1:
        fail("usage: sample_module.py OUTPUT_FOLDER [--jump-table FILE] [--reorder-jump-table] [--shift-labels]")
    out = args[0]
    os.makedirs(out, exist_ok=True)
    catalogue = Catalogue(os.path.join(ROOT, "translated", "catalogue.tsv"))
    pinned = set()
    jump_table = read_jump_table(os.path.join(ROOT, "translated", "jump_table.tsv"), catalogue, pinned)
    if reorder:
        jump_table = reorder_jump_table(jump_table, pinned)
    description = DataDescription(os.path.join(ROOT, "sample", "module", "data.txt"))
    work = tempfile.mkdtemp(prefix="sample_module_")
    try:
        write_names(description, os.path.join(work, "names.inc"))
        write_jump_table(jump_table, os.path.join(work, "jump_table.inc"))
        assembler = Assembler(work)
        main_module = build_main_module(assembler, catalogue, description, jump_table,
                                        os.path.join(work, "jump_table.inc"), shift)
        modules = build_modules(assembler, description, work)
        if SUBROUTINE_MODULE not in modules:
            fail("no sample/modules/%s" % SUBROUTINE_MODULE)
        disc_file = main_module + modules.pop(SUBROUTINE_MODULE)
        if len(disc_file) > MODULE_LIMIT:
            fail("cdi_marrowdeep is 0x%x bytes, more than the kernel loads (0x%x)" % (len(disc_file), MODULE_LIMIT))
        outputs = {"cdi_marrowdeep.bin": disc_file}
        for source, code in modules.items():
            outputs[source[:-2] + ".mod"] = code
        for name, data in outputs.items():
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
        if jump_table_out:
            shutil.copy(os.path.join(work, "jump_table.inc"), jump_table_out)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except AssemblyFailed as e:
        fail(str(e))
