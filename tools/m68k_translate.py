#!/usr/bin/env python3
"""Translates the program module's 68k source units into C++ routines.

Each unit is a Motorola-syntax source file (translated/<area>/<file>.s) whose
labels are named after their addresses (L_11be08), with a metadata file
beside it (<file>.meta) that names its routines and what the code alone does
not tell (see "Metadata" below).  The tool assembles every unit at its first
label's address, checks that each label lands on its address, disassembles
the result, follows each routine's code from its start, computes its entry
labels, checks them against the declared ones and writes
translated/<area>/<file>.cpp, one translated routine per 68k routine, in the
shape of machine/translated_runtime.h.  It also writes translated/unit_list.cpp
(every unit, and the module's own metadata) and translated/routine_list.h.

Metadata (one record per line, '#' starts a comment, indentation is free):

    routine NAME START       a routine of the unit: its name (the C++ function
                             and the name in fatal messages) and its start
    labels ADDRESS...        the entry labels the dispatch table maps to the
                             routine above (may repeat; ascending overall)
    hook ADDRESS             an instruction guarded by the PC hook
    mend ADDRESS             an instruction with a declared change to the
                             game's code before it (translated/mends.cpp)
    slot DISPLACEMENT TARGET the jump-table slot at A6+DISPLACEMENT jumps to
                             the routine that starts at TARGET
    ticks LABEL COUNT        the block of the routine above that starts at
                             LABEL holds COUNT instructions; a routine with
                             such records has one for every label it carries
                             (its own and its copies of shared code)
    steps JUMP COUNT SIZE    the JMP d8(PC,Dn.L) at JUMP enters a row of COUNT
                             identical steps of SIZE bytes: Dn = (COUNT - Dm)
                             x SIZE lands on step COUNT - Dm, Dm = 0 on the
                             row's end; each step and the end is a label

The module's routines are catalogued in translated/catalogue.tsv: a routine
there takes its labels from the catalogue (a `labels` record for it is an
error) and its NAME must be the catalogue's. `labels` serve units outside
the module (test routines). A call of a catalogued routine that no unit
translates yet goes through the dispatcher, which runs it on the interpreter.

translated/module.meta holds what belongs to no one unit yet (hooked
instructions in code not translated so far, slots).  Every record kind has
its own keyword; a keyword the tool does not know is an error, so a later
kind (per-block instruction counts, for example) is added beside these
without changing them.

Usage: m68k_translate.py [--check] ROOT
           translates every .s under ROOT/translated
       m68k_translate.py [--check] --unit FILE.s... [--out OUT.cpp]
           translates units on their own (each with its FILE.meta), to OUT.cpp
           or standard output
       m68k_translate.py --vectors DIR --per-family N OUT.cpp
           translates single instructions of the 68k test vectors in DIR
           (N per family file) for the test that holds the translator to them
With --check nothing is written: the exit status says whether the files are
what their sources give now.
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

AS = os.environ.get("M68K_AS", "m68k-linux-gnu-as")
LD = os.environ.get("M68K_LD", "m68k-linux-gnu-ld")
OBJDUMP = os.environ.get("M68K_OBJDUMP", "m68k-linux-gnu-objdump")
OBJCOPY = os.environ.get("M68K_OBJCOPY", "m68k-linux-gnu-objcopy")
NM = os.environ.get("M68K_NM", "m68k-linux-gnu-nm")

NO_RETURN_CALLS = {0x06, 0x1E}  # F$Exit, F$RTE
CONDITIONS = ["t", "f", "hi", "ls", "cc", "cs", "ne", "eq", "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"]
SIZE_BITS = {"b": 8, "w": 16, "l": 32}
SIZE_MASK = {"b": 0xFF, "w": 0xFFFF, "l": 0xFFFFFFFF}
SIZE_NAME = {"b": "kByte", "w": "kWord", "l": "kLong"}
BASES = sorted("""move movea moveq movem movep add adda addq addi addx sub suba subq subi subx cmp cmpa cmpi cmpm
and andi or ori eor eori not neg negx clr tst ext swap mulu muls divs divu exg lea pea link unlk rts rtr jmp jsr
trap illegal nop btst bset bclr bchg lsl lsr asl asr rol ror roxl roxr tas abcd sbcd nbcd chk""".split(),
               key=len, reverse=True)


class TranslateError(Exception):
    pass


def fail(message):
    raise TranslateError(message)


# ---------------------------------------------------------------- metadata

class Metadata:
    def __init__(self, path):
        self.path = path
        self.routines = []  # (name, start, labels)
        self.hooks = []
        self.mends = []
        self.slots = {}     # displacement from A6 -> target
        self.ticks = {}     # routine start -> {label: instruction count}
        self.rebuilt = set()  # starts of routines rebuilt from block tables or prose
        self.rows = {}      # JMP address -> (step count, step size)


def parse_number_token(token, path, number):
    try:
        return int(token, 0)
    except ValueError:
        fail("%s:%d: not a number: %s" % (path, number, token))


def read_metadata(path):
    meta = Metadata(path)
    if not os.path.exists(path):
        fail("%s: no metadata file" % path)
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        kind, args = fields[0], fields[1:]
        values = lambda: [parse_number_token(a, path, number) for a in args]
        if kind == "routine" and len(args) == 2:
            meta.routines.append((args[0], parse_number_token(args[1], path, number), []))
        elif kind == "rebuilt" and not args:
            if not meta.routines:
                fail("%s:%d: rebuilt before any routine" % (path, number))
            meta.rebuilt.add(meta.routines[-1][1])
        elif kind == "labels" and args:
            if not meta.routines:
                fail("%s:%d: labels before any routine" % (path, number))
            meta.routines[-1][2].extend(values())
        elif kind == "ticks" and len(args) == 2:
            if not meta.routines:
                fail("%s:%d: ticks before any routine" % (path, number))
            label, count = values()
            blocks = meta.ticks.setdefault(meta.routines[-1][1], {})
            if label in blocks:
                fail("%s:%d: the block at 0x%06x counted twice" % (path, number, label))
            blocks[label] = count
        elif kind == "steps" and len(args) == 3:
            jump, count, size = values()
            if jump in meta.rows:
                fail("%s:%d: the row of the jump at 0x%06x declared twice" % (path, number, jump))
            if count < 1 or size not in (2, 4, 8, 16, 32, 64, 128, 256):
                fail("%s:%d: a row has 1 or more steps of 2 to 256 bytes, a power of two" % (path, number))
            meta.rows[jump] = (count, size)
        elif kind == "hook" and len(args) == 1:
            meta.hooks.extend(values())
        elif kind == "mend" and len(args) == 1:
            meta.mends.extend(values())
        elif kind == "slot" and len(args) == 2:
            displacement, target = values()
            if meta.slots.get(displacement, target) != target:
                fail("%s:%d: slot %d named twice" % (path, number, displacement))
            meta.slots[displacement] = target
        else:
            fail("%s:%d: not understood: %s" % (path, number, line.strip()))
    return meta


# ---------------------------------------------------------------- source units

class Routine:
    def __init__(self, name, start, labels, unit):
        self.name = name
        self.start = start
        self.declared = labels  # None where only their number is known
        self.label_count = 0
        self.symbol = name      # the name for messages, as the metadata gives it
        self.unit = unit
        self.code = {}        # address -> Instruction, everything the routine carries
        self.labels = set()   # every label it accepts
        self.registered = []  # the labels the dispatch table maps to it
        self.rebuilt = False  # ticks from the module's own code (block tables or prose)

    @property
    def function(self):
        """The native function, in the namespace every translated routine
        shares, so that a routine's name cannot clash with the C library's."""
        return "translated::" + self.name


class Unit:
    def __init__(self, path, root):
        self.path = path
        rel = os.path.relpath(path, os.path.join(root, "translated"))
        self.name = rel[:-2].replace(os.sep, "/")
        self.ident = "unit_" + re.sub(r"[^A-Za-z0-9]", "_", self.name)
        self.routines = []
        self.instructions = {}
        self.origin = None
        self.text = open(path, encoding="utf-8").read()
        self.meta = read_metadata(path[:-2] + ".meta")


# Names that stay unusable inside the routines' namespace: C++ keywords and
# the standard library's macros. A routine named like one gets a trailing
# underscore.
RESERVED_NAMES = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq errno assert NULL EOF BUFSIZ offsetof setjmp va_arg va_start va_end va_copy stdin stdout
stderr isalpha isdigit isspace isupper islower toupper tolower getc putc getchar putchar""".split())


def native_name(name):
    if not re.match(r"^[A-Za-z][A-Za-z0-9_]*$", name) or "__" in name:
        fail("routine name %s is no plain identifier" % name)
    return name + "_" if name in RESERVED_NAMES else name


LABEL_RE = re.compile(r"^\s*L_([0-9a-fA-F]+):", re.M)


def read_catalogue(path):
    """entry -> (name, label count, labels or None where only the count is
    known) of translated/catalogue.tsv."""
    catalogue = {}
    lines = open(path, encoding="utf-8").read().splitlines()
    for number, line in enumerate(lines[1:], 2):
        fields = line.split("\t")
        if len(fields) != 5:
            fail("%s:%d: expected 5 columns" % (path, number))
        labels = None if fields[4] == "-" else [int(a, 16) for a in fields[4].split()]
        catalogue[int(fields[0], 16)] = (fields[1], int(fields[3]), labels)
    return catalogue


def parse_unit(unit, catalogue=None):
    for name, start, labels in unit.meta.routines:
        count = None
        if catalogue is not None:
            if start not in catalogue:
                fail("%s: routine %s at 0x%06x is not in the catalogue" % (unit.meta.path, name, start))
            known_name, count, known_labels = catalogue[start]
            if name != known_name:
                fail("%s: the routine at 0x%06x is %s in the catalogue, not %s" % (unit.meta.path, start, known_name,
                                                                                   name))
            if labels:
                fail("%s: the labels of %s come from the catalogue" % (unit.meta.path, name))
            labels = known_labels
        elif labels != sorted(set(labels)) or start not in labels:
            fail("%s: labels of %s must ascend and include the start" % (unit.meta.path, name))
        routine = Routine(native_name(name), start, labels, unit)
        routine.symbol = name
        routine.label_count = count if labels is None else len(labels)
        routine.rebuilt = start in unit.meta.rebuilt
        unit.routines.append(routine)
    first = LABEL_RE.search(unit.text)
    if not first:
        fail("%s: no address label" % unit.path)
    unit.origin = int(first.group(1), 16)


def run(cmd):
    result = subprocess.run(cmd, capture_output=True, text=True)
    if result.returncode != 0:
        fail("%s failed:\n%s%s" % (" ".join(cmd), result.stdout, result.stderr))
    return result.stdout


LABEL_USE_RE = re.compile(r"\bL_([0-9a-fA-F]+)\b")


def outside_labels(source_text):
    """The address labels a unit uses without defining them: code of another
    unit (a shared TRAP or result tail). A label's name is its address, so
    the linker can place each one without that unit."""
    code = "\n".join(line.split("|", 1)[0] for line in source_text.splitlines())
    defined = {m.lower() for m in LABEL_RE.findall(code)}
    return sorted({m.lower() for m in LABEL_USE_RE.findall(code)} - defined)


def assemble(source_text, origin, workdir, stem):
    """Assembles and links the unit so that its first byte lies at `origin`.
    The section is placed at the long boundary below (the assembler aligns
    code sections to 4) behind as many bytes of padding as needed."""
    src = os.path.join(workdir, stem + ".s")
    obj = os.path.join(workdir, stem + ".o")
    elf = os.path.join(workdir, stem + ".elf")
    pad = origin & 3
    with open(src, "w", encoding="utf-8") as f:
        f.write(("        .skip %d\n" % pad if pad else "") + source_text)
    run([AS, "-m68000", "--register-prefix-optional", "-o", obj, src])
    defsyms = ["--defsym=L_%s=0x%s" % (name, name) for name in outside_labels(source_text)]
    run([LD, "-e", "0x%x" % origin, "-Ttext=0x%x" % (origin - pad)] + defsyms + ["-o", elf, obj])
    return elf


def trap_words_as_nops(text):
    """The code word after a TRAP is data; disassembled as a NOP it cannot
    swallow the next instruction."""
    out = []
    after_trap = False
    for line in text.splitlines():
        code = line.split("|", 1)[0]
        if after_trap and re.match(r"^\s*\.word\b", code, re.I):
            out.append(re.sub(r"\.word\s+[^|]*", ".word 0x4e71 ", line, count=1, flags=re.I))
            after_trap = False
            continue
        after_trap = bool(re.search(r"\btrap\s+#", code, re.I))
        out.append(line)
    return "\n".join(out) + "\n"


def load_unit(unit, workdir):
    stem = re.sub(r"[^A-Za-z0-9]", "_", unit.name)
    elf = assemble(unit.text, unit.origin, workdir, stem)
    outside = set(outside_labels(unit.text))
    for line in run([NM, elf]).splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[2].startswith("L_") and parts[2][2:].lower() not in outside:
            want = int(parts[2][2:], 16)
            if int(parts[0], 16) != want:
                fail("%s: label %s assembled at 0x%s" % (unit.path, parts[2], parts[0]))
    binfile = os.path.join(workdir, stem + ".bin")
    run([OBJCOPY, "-O", "binary", "-j", ".text", elf, binfile])
    image = open(binfile, "rb").read()[unit.origin & 3:]
    nop_elf = assemble(trap_words_as_nops(unit.text), unit.origin, workdir, stem + "_nop")
    # Each row's length is the count of its bytes (padding between routines
    # is not disassembled, so the next row's address would overstate it).
    listing = run([OBJDUMP, "-d", "--insn-width=12", nop_elf])
    for line in listing.splitlines():
        m = re.match(r"^\s*([0-9a-f]+):\s+((?:[0-9a-f]{4} )+)\s*(.*)$", line)
        if m and m.group(3).strip():
            address, size = int(m.group(1), 16), len(m.group(2).replace(" ", "")) // 2
            word = lambda a: image[a - unit.origin] << 8 | image[a - unit.origin + 1]
            ins = parse_instruction(address, size, m.group(3).strip(), word)
            ins.raw = image[address - unit.origin:address - unit.origin + ins.length]
            unit.instructions[address] = ins


# ---------------------------------------------------------------- disassembly

def parse_register(text):
    text = text.strip()
    if text == "%fp":
        return ("a", 6)
    if text == "%sp":
        return ("a", 7)
    m = re.match(r"^%([da])([0-7])$", text)
    if m:
        return (m.group(1), int(m.group(2)))
    return None


def parse_register_list(text):
    regs = []
    for part in text.split("/"):
        ends = [parse_register(x) for x in part.split("-")]
        if any(e is None for e in ends):
            return None
        index = [(0 if k == "d" else 8) + n for k, n in ends]
        regs.extend(range(index[0], index[-1] + 1))
    return regs


def split_operands(text):
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    if cur.strip():
        parts.append(cur)
    return [p.strip() for p in parts]


def parse_number(text):
    text = text.strip()
    return int(text, 16) if text.lower().startswith(("0x", "-0x")) else int(text)


def parse_index(text):
    m = re.match(r"^%([da][0-7]|fp|sp):([wl])$", text.strip())
    if not m:
        fail("bad index register %s" % text)
    return parse_register("%" + m.group(1)) + (m.group(2),)


def parse_operand(text):
    text = re.sub(r"\s*<[^>]*>", "", text).strip()
    if text in ("%ccr", "%sr"):
        return (text[1:],)
    reg = parse_register(text)
    if reg:
        return reg
    if text.startswith("#"):
        return ("imm", parse_number(text[1:]))
    m = re.match(r"^(%[a-z0-9]+)@(\+|-)?$", text)
    if m:
        reg = parse_register(m.group(1))
        return ({None: "ind", "+": "post", "-": "pre"}[m.group(2)], reg[1])
    m = re.match(r"^%pc@\(([0-9a-fx]+)(?:,(.*))?\)$", text)
    if m:
        target = int(m.group(1), 16) & 0xFFFFFFFF
        return ("pcindex", target, parse_index(m.group(2))) if m.group(2) else ("abs", target)
    m = re.match(r"^(%[a-z0-9]+)@\((-?[0-9a-fx]+)(?:,(.*))?\)$", text)
    if m:
        reg = parse_register(m.group(1))
        if m.group(3):
            # An index's 8-bit displacement comes in hex, sign-extended to 64 bits.
            disp = (int(m.group(2), 16) & 0xFF ^ 0x80) - 0x80
            return ("index", reg[1], disp, parse_index(m.group(3)))
        return ("disp", reg[1], parse_number(m.group(2)))
    m = re.match(r"^((?:0x)?[0-9a-f]+)(?::[wl])?$", text)
    if m:
        return ("abs", int(m.group(1), 16) & 0xFFFFFFFF)
    regs = parse_register_list(text)
    if regs is not None:
        return ("list", regs)
    fail("operand not understood: %s" % text)


class Instruction:
    def __init__(self, address, size, text):
        self.address = address
        self.length = size
        self.text = text
        self.op = None         # base mnemonic
        self.size = None       # b, w, l or None
        self.cond = None       # condition of Bcc/DBcc/Scc
        self.operands = []
        self.trap_code = None
        self.raw = b""         # its bytes (with a TRAP's code word)
        self.row = None        # a declared JMP into a row of steps: (offset, label) of each target

    @property
    def next(self):
        return self.address + self.length


def parse_instruction(address, size, text, word):
    ins = Instruction(address, size, text)
    parts = text.split(None, 1)
    mnemonic = parts[0]
    ins.operands = [parse_operand(p) for p in split_operands(parts[1])] if len(parts) > 1 else []
    conds = "|".join(CONDITIONS[2:])
    m = re.match(r"^b(ra|sr|%s)([sw])$" % conds, mnemonic)
    if m:
        ins.op = {"ra": "bra", "sr": "bsr"}.get(m.group(1), "bcc")
        ins.cond = m.group(1) if ins.op == "bcc" else None
        return ins
    m = re.match(r"^db(ra|t|f|%s)$" % conds, mnemonic)
    if m:
        ins.op, ins.cond = "dbcc", {"ra": "f"}.get(m.group(1), m.group(1))
        return ins
    m = re.match(r"^s(t|f|%s)b?$" % conds, mnemonic)
    if m and mnemonic not in ("sub", "subb", "swap"):
        ins.op, ins.cond, ins.size = "scc", m.group(1), "b"
        return ins
    if mnemonic in BASES:
        ins.op = mnemonic
        ins.size = {"abcd": "b", "sbcd": "b", "nbcd": "b", "tas": "b", "chk": "w"}.get(mnemonic)
    elif mnemonic[-1] in "bwl" and mnemonic[:-1] in BASES:
        ins.op, ins.size = mnemonic[:-1], mnemonic[-1]
    else:
        fail("0x%06x: instruction not supported: %s" % (address, text))
    if ins.op == "trap":
        ins.trap_code = word(address + 2)
        ins.length = 4
    if ins.op == "movem":
        # A list of one register is printed as the register alone.
        ins.operands = [("list", [(0 if o[0] == "d" else 8) + o[1]]) if o[0] in ("d", "a") else o
                        for o in ins.operands]
    return ins


# ---------------------------------------------------------------- routine code
# ---------------------------------------------------------------- routine code

def branch_target(ins):
    if ins.op in ("bra", "bcc", "bsr"):
        return ins.operands[0][1]
    if ins.op == "dbcc":
        return ins.operands[1][1]
    if ins.op in ("jmp", "jsr") and ins.operands[0][0] == "abs":
        return ins.operands[0][1]
    return None


def jump_table_call(ins):
    """The slot displacement of a JSR through the jump-table register."""
    if ins.op == "jsr" and ins.operands[0][0] == "disp" and ins.operands[0][1] == 6:
        return ins.operands[0][2]
    return None


def falls_through(ins):
    """Whether control can go on to the next instruction."""
    if ins.op in ("bra", "rts", "rtr", "jmp", "illegal"):
        return False
    if ins.op == "trap":
        # TRAP #0 comes back after its code word, except F$Exit and F$RTE:
        # the process ends, or the interrupted code resumes. The handler of
        # TRAP #1-15 returns after the code word too.
        return ins.operands[0][1] != 0 or ins.trap_code not in NO_RETURN_CALLS
    return True


class Context:
    """What the translation of a set of units knows beyond the code: the
    routines by start, the hooked instructions and the jump-table slots.
    In vector mode every call goes to one stub routine instead."""

    def __init__(self, routines_by_start, hooks, slots, call_stub=None, catalogued=(), mends=frozenset()):
        self.routines_by_start = routines_by_start
        self.starts = set(routines_by_start)
        # Starts of the module's routines that no unit translates yet: a call
        # of one goes through the dispatcher (the interpreter runs it).
        self.untranslated = set(catalogued) - self.starts
        self.hooks = hooks    # every guarded instruction, the mended ones too
        self.mends = mends
        self.slots = slots
        self.call_stub = call_stub

    def slot_target(self, ins):
        displacement = jump_table_call(ins)
        if displacement is None or self.call_stub:
            return None
        if displacement not in self.slots:
            fail("0x%06x: jump-table call through slot %d, which no metadata names" % (ins.address, displacement))
        return self.slots[displacement]


def analyse(routine, instructions, context):
    """Follows the routine's code from its start; computes its labels."""
    starts = context.starts
    code, labels, todo = {}, {routine.start}, [routine.start]
    while todo:
        address = todo.pop()
        if address in code:
            continue
        if address not in instructions:
            fail("%s: code at 0x%06x is in no unit" % (routine.name, address))
        ins = instructions[address]
        code[address] = ins
        successors = []
        target = branch_target(ins)
        if ins.op in ("bra", "bcc", "dbcc") or (ins.op == "jmp" and target is not None):
            successors.append(target)
            if target not in starts:
                labels.add(target)
        called = target if ins.op in ("bsr", "jsr") and target is not None else context.slot_target(ins)
        if called is not None and called not in starts and called not in context.untranslated \
                and not context.call_stub:
            fail("%s: call at 0x%06x to 0x%06x, which is no routine start" % (routine.name, address, called))
        if falls_through(ins) and ins.next not in starts:
            successors.append(ins.next)
            if ins.op in ("bcc", "dbcc", "bsr", "jsr", "trap"):
                labels.add(ins.next)
        if ins.op == "trap":
            labels.add(address)
        if ins.row:
            successors += [label for _, label in ins.row]
            labels.update(label for _, label in ins.row)
        for s in successors:
            if s not in starts:
                todo.append(s)
    routine.code = code
    routine.labels = labels


def declare_row(path, instructions, jump, count, size):
    """Checks a declared row against the code and gives its JMP the row's
    targets. The jump block must be MOVE.L #COUNT,Dn; SUB.L Dm,Dn;
    LSL.L #log2(SIZE),Dn; JMP d8(PC,Dn.L) (the module map knows the row by
    this shape), so the offset is at most COUNT x SIZE, and the COUNT steps
    from the JMP's target on must be the same straight code of SIZE bytes."""
    where = "%s: the row of the jump at 0x%06x" % (path, jump)
    ins = instructions.get(jump)
    if ins is None or ins.op != "jmp" or ins.operands[0][0] != "pcindex" or ins.operands[0][2][0] != "d" \
            or ins.operands[0][2][2] != "l":
        fail("%s: no JMP d8(PC,Dn.L) there" % where)
    n = ins.operands[0][2][1]
    shift, subtract, load = instructions.get(jump - 2), instructions.get(jump - 4), instructions.get(jump - 10)
    shape = (shift is not None and shift.op == "lsl" and shift.size == "l" and shift.operands == [("imm", size.bit_length() - 1), ("d", n)]
             and subtract is not None and subtract.op == "sub" and subtract.size == "l"
             and subtract.operands[0][0] == "d" and subtract.operands[1] == ("d", n)
             and load is not None and load.op == "move" and load.size == "l" and load.length == 6
             and load.operands == [("imm", count), ("d", n)])
    if not shape:
        fail("%s: the jump block is not MOVE.L #%d,D%d; SUB.L Dm,D%d; LSL.L #%d,D%d" % (
            where, count, n, n, size.bit_length() - 1, n))
    base = ins.operands[0][1]
    first = None
    for k in range(count):
        step, address = b"", base + k * size
        while address < base + (k + 1) * size:
            cur = instructions.get(address)
            if cur is None or cur.op in CONTROL_OPS or not falls_through(cur):
                fail("%s: step %d is no straight code of %d bytes" % (where, k, size))
            step += cur.raw
            address = cur.next
        if address != base + (k + 1) * size or (first is not None and step != first):
            fail("%s: step %d differs from the first" % (where, k))
        first = step
    if base + count * size not in instructions:
        fail("%s: no code after the row" % where)
    ins.row = [(k * size, base + k * size) for k in range(count + 1)]


def check_registration(routines):
    """The dispatch table maps each label to the first routine, in address
    order, whose code holds it. Every routine whose code holds a label
    accepts it, also where its own code only runs through it: the first
    member of a group runs on into the code that later members branch to,
    and each member carries that code with a case for every label in it."""
    ordered = sorted(routines, key=lambda r: r.start)
    every = set().union(*(r.labels for r in ordered)) if ordered else set()
    claimed = set()
    for r in ordered:
        r.labels = {a for a in every if a in r.code}
        r.registered = sorted(r.labels - claimed)
        claimed |= r.labels
        if r.declared is None and len(r.registered) != r.label_count:
            fail("%s: %d entry labels (%s), the catalogue counts %d" % (
                r.name, len(r.registered), " ".join("0x%x" % a for a in r.registered), r.label_count))
        if r.declared is not None and r.registered != r.declared:
            fail("%s: entry labels %s differ from the declared %s" % (
                r.name, " ".join("0x%x" % a for a in r.registered), " ".join("0x%x" % a for a in r.declared)))


def block_instructions(routine, label):
    """The instructions of the block that starts at `label`: up to a branch,
    call, return or TRAP, or to the next label."""
    count, address = 0, label
    while True:
        ins = routine.code[address]
        count += 1
        if ins.op in ("bra", "bcc", "dbcc", "bsr", "jsr", "jmp", "trap") or not falls_through(ins):
            return count
        if ins.next not in routine.code or ins.next in routine.labels:
            return count
        address = ins.next


def check_block_counts(routines):
    """Where a unit's metadata counts a routine's blocks, every label the
    routine carries has its count and each count is what the code holds."""
    for r in routines:
        given = r.unit.meta.ticks.get(r.start)
        if given is None:
            continue
        for label in sorted(set(given) - r.labels):
            fail("%s: 0x%06x is no label of %s" % (r.unit.meta.path, label, r.name))
        for label in sorted(r.labels):
            if label not in given:
                fail("%s: the block of %s at 0x%06x has no count" % (r.unit.meta.path, r.name, label))
            counted = block_instructions(r, label)
            if counted != given[label]:
                fail("%s: the block of %s at 0x%06x holds %d instructions, not %d" % (
                    r.unit.meta.path, r.name, label, counted, given[label]))


# ---------------------------------------------------------------- flag liveness

# A flag store is left out where no instruction can read the value: every
# path from there overwrites the flag first. Anything that lets code outside
# the routine look (a return, a call, a jump out, a trap, the hook, a fatal
# check) reads all five. A budget return is followed as the branch it
# interrupts: the routine is entered again at the loop label.
ALL_FLAGS = frozenset("xnzvc")
NZVC = frozenset("nzvc")
NONE = frozenset()
CONDITION_FLAGS = {"t": "", "f": "", "hi": "cz", "ls": "cz", "cc": "c", "cs": "c", "ne": "z", "eq": "z",
                   "vc": "v", "vs": "v", "pl": "n", "mi": "n", "ge": "nv", "lt": "nv", "gt": "znv", "le": "znv"}
LOGIC_OPS = ("move", "moveq", "and", "andi", "or", "ori", "eor", "eori", "not", "clr", "tst", "ext", "swap",
             "mulu", "muls", "tas")
SHIFT_OPS = ("lsl", "lsr", "asl", "asr", "rol", "ror", "roxl", "roxr")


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


# ---------------------------------------------------------------- code generation

# Registers live in local variables while a routine runs, so that stores into
# emulated memory (which may alias anything) do not force the compiler to
# reload them. The routine's RT_OUT writes back what it changes before
# anything outside the routine can look, RT_IN reads everything again after
# such a call (machine/translated_runtime.h).
REGISTER_RE = re.compile(r"\b([da][0-7])\b")
WRITE_RE = re.compile(r"\b([da][0-7])\s*(?:[-+&|^]?=(?!=))|cpu_dbra\(([da][0-7])\)|std::swap\(([da][0-7]), ([da][0-7])\)")
LOADED_RE = re.compile(r"rt_movem_load<\w+>\(mem, [^,]+, ([^)]*)\)")
CODE_COLUMN = 60


def hexs(value):
    return "0x%x" % (value & 0xFFFFFFFF)


def c_disp(value):
    return " + %du" % value if value >= 0 else " - %du" % -value


def index_expr(index):
    kind, n, size = index
    base = "d%d" % n if kind == "d" else "a%d" % n
    return base if size == "l" else "cpu_sext_w(%s)" % base


def condition(cond):
    return "cpu_condition(CC_%s, f)" % cond.upper()


class Emitter:
    """The C++ statements of one instruction's work. Results and flags come
    from the operations of machine/ops.h; only the flags in `live` (some
    later instruction can read them) are kept."""

    def __init__(self, ins, live=ALL_FLAGS, outputs=ALL_FLAGS):
        self.ins = ins
        self.live = live
        self.outputs = outputs
        self.lines = []
        self.temp = 0

    def tmp(self):
        self.temp += 1
        return "t%d" % self.temp

    def stmt(self, text):
        self.lines.append(text)

    def value(self, expr, now=False):
        """The expression evaluated once into a temporary; with `now` a
        register too, for its value before the instruction changes it."""
        if re.match(r"^(t\d+|0x[0-9a-f]+)$" if now else r"^(t\d+|[da][0-7]|0x[0-9a-f]+)$", expr):
            return expr
        v = self.tmp()
        self.stmt("const uint32_t %s = %s;" % (v, expr))
        return v

    def kept(self, result):
        """The value of an operation's result, keeping the live flags it
        carries."""
        flags = "".join(f for f in "xnzvc" if f in self.live and f in self.outputs)
        return 'rt_keep<"%s">(f, %s)' % (flags, result) if flags else "%s.value" % result

    def wanted(self):
        """Whether some flag the operation produces can be read later."""
        return bool(self.live & self.outputs)

    def keep_flags(self, result):
        """An operation done only for its flags (TST, CMP, BTST)."""
        self.stmt(self.kept(result) + ";")

    def side_effects(self, op, size):
        """An operand nobody reads: only its register moves."""
        if op[0] in ("post", "pre"):
            step = 2 if op[1] == 7 and size == "b" else {"b": 1, "w": 2, "l": 4}[size]
            self.stmt("a%d %s= %d;" % (op[1], "+" if op[0] == "post" else "-", step))

    def address(self, op, size):
        """The operand's address as an expression; the increment and
        decrement modes move their register here."""
        kind = op[0]
        step = {"b": 1, "w": 2, "l": 4}[size]
        if kind in ("post", "pre") and op[1] == 7 and size == "b":
            step = 2
        if kind == "ind":
            return "a%d" % op[1]
        if kind == "post":
            v = self.tmp()
            self.stmt("const uint32_t %s = a%d;" % (v, op[1]))
            self.stmt("a%d += %d;" % (op[1], step))
            return v
        if kind == "pre":
            self.stmt("a%d -= %d;" % (op[1], step))
            return "a%d" % op[1]
        if kind == "disp":
            return "a%d%s" % (op[1], c_disp(op[2]))
        if kind == "index":
            return "a%d%s + %s" % (op[1], c_disp(op[2]), index_expr(op[3]))
        if kind == "abs":
            return hexs(op[1])
        if kind == "pcindex":
            return "%s + %s" % (hexs(op[1]), index_expr(op[2]))
        fail("0x%06x: operand has no address" % self.ins.address)

    def location(self, op, size):
        """A prepared operand: (read expression, write function). A data
        register is read whole: every operation takes the bits of its size."""
        kind = op[0]
        if kind == "d":
            n = op[1]
            if size == "l":
                return "d%d" % n, lambda v: "d%d = %s;" % (n, v)
            return "d%d" % n, lambda v: "d%d = cpu_merge<%s>(d%d, %s);" % (n, SIZE_NAME[size], n, v)
        if kind == "a":
            n = op[1]
            return "a%d" % n, lambda v: "a%d = %s;" % (n, v if size == "l" else "cpu_sext_w(%s)" % v)
        if kind == "imm":
            return hexs(op[1] & SIZE_MASK[size]), None
        if kind in ("ccr", "sr"):
            fail("0x%06x: the status register is not for translated code" % self.ins.address)
        ea = self.address(op, size)
        if kind in ("post", "pre") or ea.count("+") + ea.count("-") > 1:
            ea = self.value(ea)
        bits = SIZE_BITS[size]
        return mem_read(bits, ea), lambda v: mem_write(bits, ea, v)

    def read(self, op, size, keep=False):
        """The operand's value; registers and immediates are used in place
        unless `keep` asks for a copy taken before a later side effect."""
        expr, _ = self.location(op, size)
        return self.value(expr, now=True) if keep else expr


def mem_read(bits, address):
    return "cpu_load%d(mem, %s)" % (bits, address)


def mem_write(bits, address, value):
    return "cpu_store%d(mem, %s, %s);" % (bits, address, value)


def shift_count(op):
    if op[0] == "imm":
        return str(op[1])
    return "(d%d & 63)" % op[1]


def modifies_registers(op):
    return op[0] in ("pre", "post")


def read_before(source, destination):
    """Whether the source's value must be taken before the destination's
    address moves its register: unless it is an immediate or another
    register than the one that moves."""
    if not modifies_registers(destination) or source[0] == "imm":
        return False
    return not (source[0] in ("d", "a") and source != ("a", destination[1]))


def emit_instruction(em, ins):
    """The C++ statements of one instruction other than control flow."""
    op, size, ops = ins.op, ins.size, ins.operands
    sz = SIZE_NAME.get(size)
    if op == "move" and ops[1][0] == "ccr":
        em.stmt("f = cpu_flags_of(%s);" % em.read(ops[0], "w"))
    elif op == "move":
        v = em.read(ops[0], size, keep=read_before(ops[0], ops[1]))
        _, write = em.location(ops[1], size)
        em.stmt(write(em.kept("cpu_logic<%s>(%s)" % (sz, v)) if em.live & NZVC else v))
    elif op == "movea":
        v = em.read(ops[0], size)
        em.stmt("a%d = %s;" % (ops[1][1], v if size == "l" else "cpu_sext_w(%s)" % v))
    elif op == "moveq":
        v = hexs(ops[0][1])
        em.stmt("d%d = %s;" % (ops[1][1], em.kept("cpu_logic<kLong>(%s)" % v) if em.live & NZVC else v))
    elif op == "movem":
        emit_movem(em, ins)
    elif op == "movep":
        emit_movep(em, ins)
    elif op in ("add", "sub", "addq", "subq", "addi", "subi") and ops[1][0] == "a":
        # To an address register: the whole register, no flags.
        em.stmt("a%d %s= %s;" % (ops[1][1], "+" if op.startswith("add") else "-", em.read(ops[0], "l")))
    elif op in ("add", "sub", "addq", "subq", "addi", "subi"):
        s = em.read(ops[0], size, keep=read_before(ops[0], ops[1]))
        read, write = em.location(ops[1], size)
        em.stmt(write(em.kept("cpu_%s<%s>(%s, %s)" % (op[:3], sz, read, s))))
    elif op in ("addx", "subx"):
        s = em.read(ops[0], size, keep=ops[0][0] != "d")
        read, write = em.location(ops[1], size)
        em.stmt(write(em.kept("cpu_%s<%s>(%s, %s, f)" % (op, sz, read, s))))
    elif op in ("adda", "suba"):
        s = em.read(ops[0], size)
        em.stmt("a%d %s= %s;" % (ops[1][1], "+" if op == "adda" else "-", s if size == "l" else "cpu_sext_w(%s)" % s))
    elif op in ("cmp", "cmpi", "cmpm", "cmpa", "tst", "btst") and not em.wanted():
        for operand in ops:
            em.side_effects(operand, "b" if op == "btst" else size)
    elif op in ("cmp", "cmpi", "cmpm", "cmpa"):
        s = em.read(ops[0], size, keep=read_before(ops[0], ops[1]))
        if op == "cmpa":
            em.keep_flags("cpu_cmp<kLong>(a%d, %s)" % (ops[1][1], s if size == "l" else "cpu_sext_w(%s)" % s))
        else:
            d = em.read(ops[1], size)
            em.keep_flags("cpu_cmp<%s>(%s, %s)" % (sz, d, s))
    elif op in ("andi", "ori", "eori") and ops[1][0] == "ccr":
        c = {"andi": "&", "ori": "|", "eori": "^"}[op]
        em.stmt("f = cpu_flags_of(cpu_ccr_of(f) %s %s);" % (c, hexs(ops[0][1] & 0xFF)))
    elif op in ("and", "andi", "or", "ori", "eor", "eori"):
        s = em.read(ops[0], size, keep=read_before(ops[0], ops[1]))
        read, write = em.location(ops[1], size)
        c = {"and": "&", "or": "|", "eor": "^"}[op.rstrip("i")]
        result = "%s %s %s" % (read, c, s)
        em.stmt(write(em.kept("cpu_logic<%s>(%s)" % (sz, result)) if em.live & NZVC else result))
    elif op == "tst":
        v = em.read(ops[0], size)
        em.keep_flags("cpu_logic<%s>(%s)" % (sz, v))
    elif op == "clr":
        _, write = em.location(ops[0], size)
        em.stmt(write(em.kept("cpu_logic<%s>(0)" % sz) if em.live & NZVC else "0x0"))
    elif op == "not":
        read, write = em.location(ops[0], size)
        em.stmt(write(em.kept("cpu_logic<%s>(~%s)" % (sz, read)) if em.live & NZVC else "~%s" % read))
    elif op in ("neg", "negx"):
        read, write = em.location(ops[0], size)
        call = "cpu_sub<%s>(0, %s)" % (sz, read) if op == "neg" else "cpu_subx<%s>(0, %s, f)" % (sz, read)
        em.stmt(write(em.kept(call)))
    elif op in ("abcd", "sbcd"):
        s = em.read(ops[0], "b", keep=ops[0][0] != "d")
        read, write = em.location(ops[1], "b")
        em.stmt(write(em.kept("cpu_%s(%s, %s, f)" % (op, read, s))))
    elif op == "nbcd":
        read, write = em.location(ops[0], "b")
        em.stmt(write(em.kept("cpu_sbcd(0, %s, f)" % read)))
    elif op in ("ext", "swap"):
        n = ops[0][1]
        call = "cpu_swap(d%d)" % n if op == "swap" else "cpu_ext_%s(d%d)" % (size, n)
        em.stmt("d%d = %s;" % (n, em.kept(call)))
    elif op in ("mulu", "muls"):
        s = em.read(ops[0], "w")
        n = ops[1][1]
        em.stmt("d%d = %s;" % (n, em.kept("cpu_%s(d%d, %s)" % (op, n, s))))
    elif op in ("divs", "divu"):
        # Division by zero is fatal: the machine must show the registers first.
        # Its message names the address after the instruction, as the
        # interpreter's does (and as CHK's).
        s = em.value(em.read(ops[0], "w"))
        n = ops[1][1]
        em.stmt("if ((%s & 0xffff) == 0) { RT_OUT; }" % s)
        em.stmt("d%d = %s;" % (n, em.kept("cpu_%s_w(d%d, %s, %s)" % (op, n, s, hexs(ins.next)))))
    elif op == "chk":
        s = em.read(ops[0], "w")
        em.stmt("if (cpu_chk_traps(d%d, %s)) RT_FATAL(fatal_cpu_exception(6, %s));" % (ops[1][1], s, hexs(ins.next)))
    elif op == "exg":
        em.stmt("std::swap(%s%d, %s%d);" % (ops[0] + ops[1]))
    elif op == "lea":
        em.stmt("a%d = %s;" % (ops[1][1], em.address(ops[0], "l")))
    elif op == "pea":
        ea = em.value(em.address(ops[0], "l"), now=True)
        em.stmt("a7 -= 4;")
        em.stmt(mem_write(32, "a7", ea))
    elif op == "link":
        # An is pushed with its value before the instruction (A7 too).
        n = ops[0][1]
        old = em.value("a7", now=True) if n == 7 else "a%d" % n
        em.stmt("a7 -= 4;")
        em.stmt(mem_write(32, "a7", old))
        em.stmt("a%d = a7;" % n)
        if ops[1][1]:
            em.stmt("a7 += %s;" % hexs(ops[1][1]))
    elif op == "unlk":
        # A7 takes An, then An is popped (UNLK A7 ends with the popped value).
        n = ops[0][1]
        em.stmt("a7 = a%d;" % n)
        if n == 7:
            em.stmt("a7 = %s;" % mem_read(32, "a7"))
        else:
            em.stmt("a%d = %s;" % (n, mem_read(32, "a7")))
            em.stmt("a7 += 4;")
    elif op in ("btst", "bset", "bclr", "bchg"):
        sz = "kLong" if ops[1][0] == "d" else "kByte"
        number = hexs(ops[0][1]) if ops[0][0] == "imm" else "d%d" % ops[0][1]
        if op == "btst":
            v = em.read(ops[1], "l" if ops[1][0] == "d" else "b")
            em.keep_flags("cpu_btst<%s>(%s, %s)" % (sz, v, number))
        else:
            read, write = em.location(ops[1], "l" if ops[1][0] == "d" else "b")
            em.stmt(write(em.kept("cpu_%s<%s>(%s, %s)" % (op, sz, read, number))))
    elif op in SHIFT_OPS:
        if len(ops) == 1:  # memory form: one place, a word
            read, write = em.location(ops[0], "w")
            em.stmt(write(em.kept("cpu_%s_w(%s, 1, f)" % (op, read))))
        else:
            read, write = em.location(ops[1], size)
            em.stmt(write(em.kept("cpu_%s_%s(%s, %s, f)" % (op, size, read, shift_count(ops[0])))))
    elif op == "scc":
        _, write = em.location(ops[0], "b")
        em.stmt(write("cpu_scc(%s)" % condition(ins.cond)))
    elif op == "tas":
        read, write = em.location(ops[0], "b")
        em.stmt(write(em.kept("cpu_tas(%s)" % read)))
    elif op == "nop":
        pass
    else:
        fail("0x%06x: no translation for %s" % (ins.address, ins.text))


def emit_movem(em, ins):
    """Registers at consecutive addresses (machine/translated_runtime.h); in
    the -(An) mode downward from An, An itself stored with its value before
    the instruction; in the (An)+ mode An ends after the last register."""
    sz = SIZE_NAME[ins.size]
    step = SIZE_BITS[ins.size] // 8
    src, dst = ins.operands
    names = lambda regs: ", ".join(("d%d" % i) if i < 8 else ("a%d" % (i - 8)) for i in regs)
    if src[0] == "list":  # registers to memory
        regs = src[1]
        if dst[0] == "pre":
            n = dst[1]
            base = em.value("a%d - %d" % (n, step * len(regs)))
            em.stmt("rt_movem_store<%s>(mem, %s, %s);" % (sz, base, names(regs)))
            em.stmt("a%d = %s;" % (n, base))
        else:
            em.stmt("rt_movem_store<%s>(mem, %s, %s);" % (sz, em.address(dst, "l"), names(regs)))
    else:  # memory to registers
        regs = dst[1]
        if src[0] == "post":
            # An loaded from memory too still ends after the last register.
            base = em.value("a%d" % src[1], now=True) if 8 + src[1] in regs else "a%d" % src[1]
            em.stmt("rt_movem_load<%s>(mem, %s, %s);" % (sz, base, names(regs)))
            em.stmt("a%d = %s + %d;" % (src[1], base, step * len(regs)))
        else:
            em.stmt("rt_movem_load<%s>(mem, %s, %s);" % (sz, em.address(src, "l"), names(regs)))


def emit_movep(em, ins):
    """Every other byte, each address reduced on its own."""
    src, dst = ins.operands
    count = 4 if ins.size == "l" else 2
    if src[0] == "d":
        ea = em.value(em.address(dst, "b"))
        for k in range(count):
            em.stmt(mem_write(8, "%s + %d" % (ea, 2 * k), "d%d >> %d" % (src[1], 8 * (count - 1 - k))))
    else:
        ea = em.value(em.address(src, "b"))
        parts = " | ".join("cpu_load8(mem, %s + %d) << %d" % (ea, 2 * k, 8 * (count - 1 - k)) for k in range(count))
        value = parts.replace(" << 0", "")
        em.stmt("d%d = %s;" % (dst[1], value if count == 4 else "cpu_merge<kWord>(d%d, %s)" % (dst[1], value)))


def motorola(ins):
    """The instruction in the source's own notation, for the comment."""
    text = re.sub(r"\s*<[^>]*>", "", ins.text)
    text = text.replace("%fp", "%a6").replace("%sp", "%a7")
    text = re.sub(r"%([da][0-7])@\(([^,)]*),%([da][0-7]):([wl])\)", r"\2(\1,\3.\4)", text)
    text = re.sub(r"%pc@\(([0-9a-f]+),%([da][0-7]):([wl])\)", r"0x\1(pc,\2.\3)", text)
    text = re.sub(r"%([da][0-7])@\(([^)]*)\)", r"\2(\1)", text)
    text = re.sub(r"%([da][0-7])@\+", r"(\1)+", text)
    text = re.sub(r"%([da][0-7])@-", r"-(\1)", text)
    text = re.sub(r"%([da][0-7])@", r"(\1)", text)
    text = text.replace("%", "")
    if ins.op in ("bra", "bcc", "bsr", "dbcc", "jmp", "jsr"):
        text = re.sub(r"\b([0-9a-f]{5,6})$", r"0x\1", text)
    mnemonic, _, rest = text.partition(" ")
    if ins.op in ("bra", "bcc", "bsr"):
        mnemonic = mnemonic[:-1] + "." + mnemonic[-1]
    elif ins.size and ins.op not in ("scc", "abcd", "sbcd", "nbcd", "tas") and mnemonic.endswith(ins.size):
        mnemonic = mnemonic[:-1] + "." + ins.size
    rest = re.sub(r"\b([da][0-7]|pc|ccr|sr)\b", lambda m: m.group(1).upper(), rest)
    text = (mnemonic.upper() + " " + rest).strip()
    if ins.trap_code is not None:
        text += "; dc.w 0x%04x" % ins.trap_code
    return text


def leave_or_goto(target, routine, backward):
    """A taken branch to a fixed address."""
    if target in routine.code:
        return "RT_BACK_BRANCH(%06x);" % target if backward else "goto L_%06x;" % target
    return ("RT_BACK_LEAVE(%s);" if backward else "RT_LEAVE(%s);") % hexs(target)


def emit_control(ins, routine, context):
    """The statement of a branch, call, return, trap or ILLEGAL."""
    op = ins.op
    target = branch_target(ins)
    backward = target is not None and target <= ins.address
    if op == "bra" or (op == "jmp" and target is not None):
        return [leave_or_goto(target, routine, backward)]
    if op == "bcc":
        return ["if (%s) %s" % (condition(ins.cond), leave_or_goto(target, routine, backward))]
    if op == "dbcc":
        n = ins.operands[0][1]
        test = "cpu_dbra(d%d)" % n if ins.cond == "f" else "!%s && cpu_dbra(d%d)" % (condition(ins.cond), n)
        return ["if (%s) %s" % (test, leave_or_goto(target, routine, backward))]
    ret = hexs(ins.next)
    if op in ("bsr", "jsr"):
        slot = context.slot_target(ins)
        callee_start = target if target is not None else slot
        if context.call_stub and (callee_start is None or callee_start not in context.routines_by_start):
            em = Emitter(ins)
            ea = hexs(target) if target is not None else em.address(ins.operands[0], "l")
            return em.lines + ["RT_CALL(%s, %s, %s);" % (context.call_stub, ea, ret)]
        if callee_start is not None and callee_start in context.untranslated:
            return ["RT_CALL(dispatch_call_computed, %s, %s);" % (hexs(callee_start), ret)]
        if callee_start is not None:
            callee = context.routines_by_start[callee_start]
            if len(callee.code) == 1 and callee.code[callee_start].op == "rts":
                # In line while the callee runs translated: its RTS pops the
                # return address just pushed, with its tick, and goes
                # wherever memory says.
                return ["RT_CALL_RTS(%s, %s, %s);" % (callee.function, hexs(callee_start), ret)]
            if slot is not None:
                return ["RT_CALL_JT(%s, %s, %s, %s);" % (callee.function, hexs(slot), ret, hexs(ins.address))]
            return ["RT_CALL(%s, %s, %s);" % (callee.function, hexs(target), ret)]
        em = Emitter(ins)
        ea = em.address(ins.operands[0], "l")
        return em.lines + ["RT_CALL(dispatch_call_computed, %s, %s);" % (ea, ret)]
    if op == "jmp" and ins.row:
        # Every offset the declared row allows is a case; any other is the
        # row's fatal error, never a jump into the middle of a step.
        index = index_expr(ins.operands[0][2])
        cases = ["RT_STEP(%s, %06x);" % (hexs(offset), label) for offset, label in ins.row]
        return (["switch (%s) {" % index] + [" ".join(cases[i:i + 4]) for i in range(0, len(cases), 4)] +
                ["default: RT_FATAL(fatal_step_row(%s, %s));" % (hexs(ins.address), index), "}"])
    if op == "jmp":
        em = Emitter(ins)
        return em.lines + ["RT_LEAVE(%s);" % em.address(ins.operands[0], "l")]
    if op == "rts":
        return ["RT_RTS();"]
    if op == "rtr":
        return ["f = cpu_flags_of(cpu_load16(mem, a7));", "a7 += 2;", "RT_RTS();"]
    if op == "illegal":
        return ["RT_FATAL(fatal_cpu_exception(4, %s));" % hexs(ins.address)]
    n = ins.operands[0][1]
    if n != 0:
        return ["RT_USER_TRAP(%d, %s, %s);" % (n, hexs(ins.trap_code), ret)]
    if ins.next in routine.code:
        return ["RT_TRAP0(%s, %s);" % (hexs(ins.trap_code), ret)]
    return ["RT_TRAP0_LEAVE(%s, %s);" % (hexs(ins.trap_code), ret)]


CONTROL_OPS = ("bra", "bcc", "dbcc", "bsr", "jsr", "jmp", "rts", "rtr", "trap", "illegal")


def render(statements, comment, indent="    "):
    """One instruction's statements with its comment: on one line when they
    fit, else as a block under the comment. Temporaries get braces, so the
    gotos never cross them."""
    if not statements:
        return [indent + comment]
    needs_braces = any(s.startswith("const ") for s in statements)
    joined = " ".join(statements)
    if needs_braces:
        joined = "{ " + joined + " }"
    if len(indent) + len(joined) <= 120:
        return [(indent + joined).ljust(CODE_COLUMN) + "  " + comment]
    lines = [indent + comment]
    if needs_braces:
        lines.append(indent + "{")
        lines += [indent + "    " + s for s in statements]
        lines.append(indent + "}")
    else:
        lines += [indent + s for s in statements]
    return lines


def block_ticks(routine, address):
    """The instruction count of the block that starts at a label."""
    count, b = 0, address
    while True:
        count += 1
        cur = routine.code[b]
        if not falls_through(cur) or cur.op in ("bcc", "dbcc", "bsr", "jsr", "trap", "bra", "jmp"):
            return count
        if cur.next not in routine.code or cur.next in routine.labels:
            return count
        b = cur.next


def emit_routine(routine, context):
    out = []
    addresses = sorted(routine.code)
    live_out, effects = flag_liveness(routine, context.hooks)
    if routine.rebuilt:
        # Its blocks count the module's own instructions, from the module map.
        out.append("    RT_DISC_TICKS(%s, %s);" % (hexs(routine.start), ", ".join(
            str(block_ticks(routine, a)) for a in sorted(routine.labels))))
    out.append("    switch (entry) {")
    labels = ["RT_ENTRY(%06x);" % a for a in sorted(routine.labels)]
    for i in range(0, len(labels), 5):
        out.append("        " + " ".join(labels[i:i + 5]))
    out.append("        default: fatal_bad_entry(entry, %s);" % hexs(routine.start))
    out.append("    }")
    for i, a in enumerate(addresses):
        ins = routine.code[a]
        if a in routine.labels:
            if routine.rebuilt:
                out.append("L_%06x: clk += rt_ticks[%d];" % (a, sorted(routine.labels).index(a)))
            else:
                out.append("L_%06x: clk += %d;" % (a, block_ticks(routine, a)))
        comment = "// %06x  %s" % (a, motorola(ins))
        if ins.op in CONTROL_OPS:
            body = emit_control(ins, routine, context)
        else:
            em = Emitter(ins, live_out[a], effects[a][2])
            emit_instruction(em, ins)
            body = em.lines
        if a in context.mends:
            out += render(mend_guard(routine, a, body), comment)
        elif a in context.hooks:
            if ins.length != 4:
                fail("0x%06x: a hooked instruction must be 4 bytes long" % a)
            out += render(["RT_HOOK(%s) {" % hexs(a)] + body + ["}"], comment)
        else:
            out += render(body, comment)
        if falls_through(ins) and not (ins.op == "trap" and ins.operands[0][1] != 0):
            following = addresses[i + 1] if i + 1 < len(addresses) else None
            if ins.next not in routine.code:
                if ins.op != "trap":
                    out.append("    RT_LEAVE(%s);" % hexs(ins.next))
            elif following != ins.next:
                out.append("    goto L_%06x;" % ins.next)
    return finish_routine(routine, out)


def mend_guard(routine, address, body):
    """An instruction with a declared change before it. From a block's first
    instruction the change may jump: the block's count less this one is given
    back, as the interpreter counts only this one."""
    if address in routine.labels:
        if routine.rebuilt:
            back = "rt_ticks[%d] - 1" % sorted(routine.labels).index(address)
        else:
            back = str(block_ticks(routine, address) - 1)
    else:
        back = "-1"
    lines = ["RT_MEND(%s, %s) {" % (hexs(address), back)] + body + ["}"]
    if not falls_through(routine.code[address]):
        # Nothing follows to go on at.
        lines[-1] = "} else rt_mend_skip_refused(%s);" % hexs(address)
    return lines


def finish_routine(routine, body_lines):
    """The routine's frame: its RT_OUT and RT_IN, the locals of the
    registers it uses, and only what it changes goes back to the machine."""
    body = "\n".join(body_lines)
    code = re.sub(r"//[^\n]*", "", body)
    used = set(REGISTER_RE.findall(code))
    written = {a or b or c for a, b, c, _ in WRITE_RE.findall(code)} | {d for _, _, _, d in WRITE_RE.findall(code) if d}
    for registers in LOADED_RE.findall(code):
        written |= set(r.strip() for r in registers.split(","))
    if "RT_CALL" in code or "RT_RTS" in code:
        used.add("a7")
        written.add("a7")
    if "RT_CALL_JT" in code:
        used.add("a6")
    order = lambda regs: sorted(regs, key=lambda r: (r[0] != "d", r))
    field = lambda r: "cpu.%s[%s]" % (r[0], r[1])
    flags_written = re.search(r"rt_keep<|\bf = ", code) is not None
    out_parts = ["%s = %s" % (field(r), r) for r in order(written & used)]
    out_parts += (["cpu_store_flags(f)"] if flags_written else []) + ["cpu.clock = clk"]
    in_parts = ["%s = %s" % (r, field(r)) for r in order(used)] + ["RT_STATE_IN"]
    lines = ["// %s, 0x%06x" % (routine.name, routine.start),
             "#define RT_OUT (%s)" % ", ".join(out_parts),
             "#define RT_IN (%s)" % ", ".join(in_parts),
             "uint32_t %s(uint32_t entry) {" % routine.name]
    if used:
        lines.append("    uint32_t %s;" % ", ".join("%s = %s" % (r, field(r)) for r in order(used)))
    lines.append("    RT_STATE;")
    lines += body_lines
    lines += ["}", "#undef RT_OUT", "#undef RT_IN"]
    return lines


# ---------------------------------------------------------------- output

def code_hash(data):
    """64-bit FNV-1a of the bytes (module_map.cpp computes the same)."""
    h = 0xCBF29CE484222325
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def code_runs(routine):
    """The routine's code as runs of adjacent instructions: start, length and
    the hash of the bytes it was translated from."""
    runs = []
    for a in sorted(routine.code):
        ins = routine.code[a]
        if runs and runs[-1][0] + runs[-1][1] == a:
            runs[-1][1] += ins.length
        else:
            runs.append([a, ins.length])
    return [(a, n, code_hash(b"".join(routine.code[i].raw for i in sorted(routine.code) if a <= i < a + n)))
            for a, n in runs]


def block_end(routine, address):
    """How control leaves the block that starts at a label: the flow kind of
    its last instruction (as machine/opcodes.h names them) and its target
    (branch or call target, trap number and code, jump-table displacement,
    or the next label it runs into)."""
    b = address
    while True:
        cur = routine.code[b]
        target = branch_target(cur)
        if cur.op in ("bcc", "dbcc"):
            return "kBranch", target
        if cur.op == "bra" or (cur.op == "jmp" and target is not None):
            return "kJump", target
        if cur.op in ("bsr", "jsr"):
            if target is not None:
                return "kCall", target
            displacement = jump_table_call(cur)
            return "kComputedCall", (displacement or 0) & 0xFFFFFFFF
        if cur.op == "jmp":
            return "kComputedJump", 0
        if cur.op in ("rts", "rtr"):
            return "kReturn", 0
        if cur.op == "trap":
            # F$Exit and F$RTE end the flow.
            return "kSystemTrap" if falls_through(cur) else "kSystemEnd", cur.operands[0][1] << 16 | cur.trap_code
        if cur.op == "illegal":
            return "kException", 0
        if cur.next not in routine.code or cur.next in routine.labels:
            return "kNext", cur.next
        b = cur.next


def block_record(routine, address):
    kind, target = block_end(routine, address)
    return "{%s, %d, M68kFlow::%s, %s}" % (hexs(address), block_ticks(routine, address), kind, hexs(target))


def registration(name, ident, routines, hooks):
    """The unit's registration: its routines with their names and labels, and
    the hooked instructions in its code; for the module map, every label a
    routine accepts with its block's instruction count and end, and the code
    it was translated from."""
    out = ["namespace {"]
    for r in routines:
        accepted = sorted(r.labels)
        out.append("const uint32_t labels_%s[] = {%s};" % (r.name, ", ".join(hexs(a) for a in r.registered)))
        out.append("const RoutineBlock blocks_%s[] = {%s};" % (r.name, ", ".join(
            block_record(r, a) for a in accepted)))
        out.append("const CodeRun code_%s[] = {%s};" % (r.name, ", ".join(
            "{%s, %d, 0x%016xull}" % (hexs(a), n, h) for a, n, h in code_runs(r))))
    out.append("const RoutineLabels routines[] = {")
    for r in routines:
        # Its name holds over its own unit's code from its start on, not
        # over code of another unit that it runs into.
        end = max(i.next for a, i in r.code.items() if a >= r.start and a in r.unit.instructions)
        out.append('    {%s, %s, labels_%s, %d, "%s", %s, blocks_%s, %d, code_%s, %d, %s},' % (
            hexs(r.start), r.function, r.name, len(r.registered), r.symbol, hexs(end), r.name, len(r.labels),
            r.name, len(code_runs(r)), "true" if r.rebuilt else "false"))
    out.append("};")
    if hooks:
        out.append("const uint32_t hooked_pcs[] = {%s};" % ", ".join(hexs(a) for a in sorted(hooks)))
    out.append("}  // namespace")
    out.append("")
    out.append('extern const TranslatedUnit %s = {"%s", routines, %d, %s, %d};' % (
        ident, name, len(routines), "hooked_pcs" if hooks else "nullptr", len(hooks)))
    return out


def emit_unit(unit, context, sources, declare=False):
    """A unit's C++. A standalone unit (translated on its own, outside
    translated/) declares its own routines, since routine_list.h does not."""
    out = ["// Generated by tools/translate from %s; do not edit." % sources,
           '#include "machine/translated_runtime.h"']
    if not declare:
        out.append('#include "translated/routine_list.h"')
    out += ["", "namespace translated {", ""]
    if declare:
        out += ["uint32_t %s(uint32_t entry);  // 0x%06x" % (r.name, r.start) for r in unit.routines]
        out.append("")
    for r in unit.routines:
        out.extend(emit_routine(r, context))
        out.append("")
    out.append("}  // namespace translated")
    out.append("")
    out += registration(unit.name, unit.ident, unit.routines, unit.hooks)
    return "\n".join(out) + "\n"


# With --check nothing is written; files that differ from what would be
# generated are listed here instead.
CHECK_ONLY = False
OUT_OF_DATE = []


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    if CHECK_ONLY:
        OUT_OF_DATE.append(path)
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def check_hooks(units, module_hooks):
    """Each hooked instruction is named once; a unit names only those in
    its own routines, the module's metadata any in the translated range."""
    seen = set()
    for owner, hooks in [(u.meta.path, u.meta.hooks) for u in units] + [("module metadata", module_hooks)]:
        for h in hooks:
            if h in seen:
                fail("%s: hook 0x%06x is named twice" % (owner, h))
            seen.add(h)
    for u in units:
        for m in u.meta.mends:
            if m in seen:
                fail("%s: mend 0x%06x is named twice, or hooked too" % (u.meta.path, m))
            seen.add(m)
    for u in units:
        code = {a for r in u.routines for a in r.code}
        for kind, addresses in (("hook", u.meta.hooks), ("mend", u.meta.mends)):
            for h in addresses:
                if h not in code:
                    fail("%s: %s 0x%06x is no instruction of the unit's routines" % (u.meta.path, kind, h))
        for m in u.meta.mends:
            ins = next(r.code[m] for r in u.routines if m in r.code)
            if ins.op == "trap":
                fail("%s: mend 0x%06x is a TRAP; put it on the instruction before" % (u.meta.path, m))
        u.hooks = list(u.meta.hooks) + list(u.meta.mends)
    for h in module_hooks:
        if h & 1 or not 0x100048 <= h < 0x11D6B0:
            fail("module metadata: hook 0x%06x is outside the translated range" % h)
    return seen


def translate(units, module_meta=None, catalogue=None):
    """Assembles and analyses the units; the translation context."""
    with tempfile.TemporaryDirectory() as workdir:
        for u in units:
            parse_unit(u, catalogue)
        # Assembling is the cross tools' work, in processes of their own:
        # the units go through them side by side.
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            for done in [pool.submit(load_unit, u, workdir) for u in units]:
                done.result()
    routines = sorted((r for u in units for r in u.routines), key=lambda r: r.start)
    names = [r.name for r in routines]
    for name in names:
        if names.count(name) > 1:
            fail("two routines are named %s" % name)
    slots = {}
    for meta in [u.meta for u in units] + ([module_meta] if module_meta else []):
        for displacement, target in meta.slots.items():
            if slots.setdefault(displacement, target) != target:
                fail("%s: slot %d jumps to 0x%06x elsewhere" % (meta.path, displacement, slots[displacement]))
    mends = set(m for u in units for m in u.meta.mends)
    hooks = set(h for u in units for h in u.meta.hooks) | set(module_meta.hooks if module_meta else []) | mends
    context = Context({r.start: r for r in routines}, hooks, slots, catalogued=catalogue or (), mends=mends)
    # A routine may run on into code of another unit (a family's TRAP, a
    # shared result tail), so the routines follow the code of all units.
    instructions = {}
    for u in units:
        for address, ins in u.instructions.items():
            if address in instructions:
                fail("%s: code at 0x%06x lies in another unit too" % (u.path, address))
            instructions[address] = ins
    for u in units:
        for jump, (count, size) in sorted(u.meta.rows.items()):
            declare_row(u.meta.path, instructions, jump, count, size)
    for r in routines:
        analyse(r, instructions, context)
    for u in units:
        code = {a for r in u.routines for a in r.code}
        for jump in sorted(u.meta.rows):
            if jump not in code:
                fail("%s: the row's jump at 0x%06x is no instruction of the unit's routines" % (u.meta.path, jump))
    check_registration(routines)
    check_block_counts(routines)
    check_hooks(units, module_meta.hooks if module_meta else [])
    return routines, context


def translate_tree(root):
    paths = []
    for base, _, files in os.walk(os.path.join(root, "translated")):
        paths.extend(os.path.join(base, f) for f in files if f.endswith(".s"))
    units = [Unit(p, root) for p in sorted(paths)]
    module_meta = read_metadata(os.path.join(root, "translated", "module.meta"))
    if module_meta.routines or module_meta.mends:
        fail("%s: routines and mends belong to their units" % module_meta.path)
    catalogue = read_catalogue(os.path.join(root, "translated", "catalogue.tsv"))
    routines, context = translate(units, module_meta, catalogue)
    # A unit of shared code only (a result tail that routines of other units
    # carry) has no routines of its own to write.
    units = [u for u in units if u.routines]
    for u in units:
        write_if_changed(u.path[:-2] + ".cpp", emit_unit(u, context, "%s and %s" % (
            os.path.basename(u.path), os.path.basename(u.meta.path))))
    header = ["// Generated by tools/translate; do not edit.",
              "// Every translated routine, by its start; each is entered with the 68k",
              "// address of one of its labels and returns where execution continues.",
              "#pragma once", "#include <cstdint>", "", "namespace translated {", ""]
    header += ["uint32_t %s(uint32_t entry);  // 0x%06x" % (r.name, r.start) for r in routines]
    header += ["", "}  // namespace translated"]
    write_if_changed(os.path.join(root, "translated", "routine_list.h"), "\n".join(header) + "\n")
    lst = ["// Generated by tools/translate; do not edit.",
           "// Every translated unit of the program module, and the hooked instructions",
           "// of the module's metadata that lie in no unit yet; the dispatch table is",
           "// built from what they register.", '#include "machine/dispatch.h"', ""]
    lst += ["extern const TranslatedUnit %s;" % u.ident for u in units]
    lst.append("")
    lst += ["namespace {"]
    hooks = sorted(module_meta.hooks)
    lst.append("const uint32_t module_hooked_pcs[] = {%s};" % ", ".join(hexs(h) for h in hooks) if hooks
               else "const uint32_t* const module_hooked_pcs = nullptr;")
    lst.append('const TranslatedUnit unit_module = {"module", nullptr, 0, module_hooked_pcs, %d};' % len(hooks))
    lst += ["}  // namespace", ""]
    lst += ["const TranslatedUnit* const translated_units[] = {%s};" % ", ".join(
        ["&" + u.ident for u in units] + ["&unit_module"]),
            "const size_t translated_unit_count = %d;" % (len(units) + 1)]
    write_if_changed(os.path.join(root, "translated", "unit_list.cpp"), "\n".join(lst) + "\n")
    write_if_changed(os.path.join(root, "translated", "catalogue.cpp"),
                     catalogue_source(os.path.join(root, "translated", "catalogue.tsv")))


def catalogue_source(path):
    """The catalogue as the module map reads it: every routine's entry, name,
    label count and, where known, its labels."""
    lines = open(path, encoding="utf-8").read().splitlines()[1:]
    out = ["// Generated by tools/translate from catalogue.tsv; do not edit.",
           '#include "machine/module_map.h"', "", "namespace {"]
    rows = []
    for line in lines:
        entry, name, _, count, labels = line.split("\t")
        listed = "nullptr"
        if labels != "-":
            listed = "labels_%s" % entry[2:]
            out.append("const uint32_t %s[] = {%s};" % (listed, ", ".join(labels.split())))
        rows.append('    {%s, "%s", %s, %s},' % (entry, name, count, listed))
    out += ["}  // namespace", "", "const CatalogueRoutine catalogue_routines[] = {"] + rows + [
        "};", "const size_t catalogue_routine_count = %d;" % len(rows)]
    return "\n".join(out) + "\n"


def translate_standalone(paths, out, name):
    """Units outside translated/ (test routines, the benchmark's loop), as one
    registered unit that declares its own routines."""
    units = []
    for path in paths:
        path = os.path.abspath(path)
        unit = Unit(path, os.path.dirname(os.path.dirname(path)))
        units.append(unit)
    _, context = translate(units)
    combined = Unit.__new__(Unit)
    combined.name = name
    combined.ident = "unit_" + re.sub(r"[^A-Za-z0-9]", "_", name)
    combined.routines = [r for u in units for r in u.routines]
    combined.hooks = [h for u in units for h in u.hooks]
    sources = ", ".join(os.path.basename(p) for p in paths)
    text = emit_unit(combined, context, sources, declare=True)
    if out is None:
        sys.stdout.write(text)
    else:
        write_if_changed(out, text)


# ---------------------------------------------------------------- test vectors

# Instructions that write or read the status register's system byte: the
# module has none, and translated code never touches that byte.
NOT_FOR_TRANSLATED_CODE = ("ANDItoSR", "EORItoSR", "ORItoSR", "MOVEtoSR", "MOVEfromSR")


def read_vector_file(path):
    """The (name, initial pc, initial memory) of every vector of a file."""
    vectors, name, pc = [], None, None
    for line in open(path, encoding="ascii"):
        fields = line.split()
        if not fields or fields[0].startswith("#"):
            continue
        if fields[0] == "T":
            name = fields[1]
        elif fields[0] == "I":
            pc = int(fields[18], 16)
        elif fields[0] == "IM":
            memory = {}
            for item in fields[2:]:
                address, byte = item.split(":")
                memory[int(address, 16)] = int(byte, 16)
            vectors.append((name, pc, memory))
    return vectors


def family_files(folder):
    return sorted(os.path.join(folder, f) for f in os.listdir(folder)
                  if f.endswith(".txt") and f != "README.txt")


def pick(vectors, count):
    """`count` vectors spread evenly over the file, always the same ones."""
    if len(vectors) <= count:
        return vectors
    return [vectors[i * len(vectors) // count] for i in range(count)]


def ea_words(mode, reg, size):
    """Extension words of an effective address."""
    if mode in (5, 6) or (mode == 7 and reg in (0, 2, 3)):
        return 1
    if mode == 7 and reg == 1:
        return 2
    if mode == 7 and reg == 4:
        return 2 if size == "l" else 1
    return 0


def as_68000_index_words(memory, pc):
    """The vector's instruction bytes with bits 10-8 of each brief index word
    cleared: the 68000 ignores them, while the disassembler takes a word with
    bit 8 set for a later processor's full format."""
    data = [memory.get((pc + k) & 0xFFFFFF, 0) for k in range(10)]
    opcode = data[0] << 8 | data[1]
    line, size_field = opcode >> 12, opcode >> 6 & 3
    at, size = 1, {0: "b", 1: "w", 2: "l"}.get(size_field, "w")
    if line == 0 and not opcode & 0x100:
        # The immediate or the bit number comes first.
        at += 1 if (opcode >> 9 & 7) == 4 or size_field != 2 else 2
    elif (opcode & 0xFB80) == 0x4880:
        at += 1  # MOVEM's register mask
    eas = [(opcode >> 3 & 7, opcode & 7)]
    if line in (1, 2, 3):
        size = {1: "b", 2: "l", 3: "w"}[line]
        eas.append((opcode >> 6 & 7, opcode >> 9 & 7))
    for mode, reg in eas:
        if (mode == 6 or (mode == 7 and reg == 3)) and 2 * at < len(data):
            data[2 * at] &= 0xF8
        at += ea_words(mode, reg, size)
    return data


def disassemble_vectors(chosen, workdir):
    """Each vector's instruction bytes in a section of its own at its
    address, one assembly, link and disassembly per batch of sections that
    do not overlap (the disassembler shows nothing where sections do)."""
    batches = []  # [(end of the last section, [indexes])]
    for i in sorted(range(len(chosen)), key=lambda i: chosen[i][2]):
        pc = chosen[i][2]
        batch = next((b for b in batches if b[0] <= pc), None)
        if batch is None:
            batch = [0, []]
            batches.append(batch)
        batch[0] = pc + 10
        batch[1].append(i)
    first = {}
    for number, (_, indexes) in enumerate(batches):
        source, script = [], ["SECTIONS {"]
        for i in indexes:
            _, _, pc, memory = chosen[i]
            data = ", ".join("0x%02x" % b for b in as_68000_index_words(memory, pc))
            source.append('        .section .v%d,"ax"\n        .byte %s' % (i, data))
            script.append("  .v%d 0x%x : { *(.v%d) }" % (i, pc, i))
        script.append("}")
        stem = os.path.join(workdir, "vectors%d" % number)
        with open(stem + ".s", "w") as f:
            f.write("\n".join(source) + "\n")
        with open(stem + ".ld", "w") as f:
            f.write("\n".join(script) + "\n")
        run([AS, "-m68000", "-o", stem + ".o", stem + ".s"])
        run([LD, "-T", stem + ".ld", "-o", stem + ".elf", stem + ".o"])
        section = None
        for line in run([OBJDUMP, "-d", "--insn-width=12", stem + ".elf"]).splitlines():
            m = re.match(r"^Disassembly of section \.v(\d+):", line)
            if m:
                section = int(m.group(1))
                continue
            m = re.match(r"^\s*([0-9a-f]+):\s+((?:[0-9a-f]{4} )+)\s*(.*)$", line)
            if m and section is not None and section not in first:
                first[section] = (int(m.group(1), 16), len(m.group(2).replace(" ", "")) // 2, m.group(3).strip())
    # An 8-bit branch displacement of 0xFF is -1 on the 68000; the
    # disassembler reads a later processor's 32-bit form.
    for i, (_, _, pc, memory) in enumerate(chosen):
        opcode = memory.get(pc, 0) << 8 | memory.get((pc + 1) & 0xFFFFFF, 0)
        if opcode >> 12 == 6 and opcode & 0xFF == 0xFF:
            mnemonic = first[i][2].split()[0]
            first[i] = (pc, 2, "%ss 0x%x" % (mnemonic[:-1], pc + 1))
    return first


def translate_vectors(folder, per_family, out):
    chosen = []
    for path in family_files(folder):
        family = os.path.basename(path)[:-4]
        if family in NOT_FOR_TRANSLATED_CODE:
            continue
        for name, pc, memory in pick(read_vector_file(path), per_family):
            chosen.append((family, name, pc, memory))
    with tempfile.TemporaryDirectory() as workdir:
        listing = disassemble_vectors(chosen, workdir)
    context = Context({}, set(), {}, call_stub="vector_call")
    lines = ["// Generated by tools/translate from the 68k test vectors; do not edit.",
             '#include "machine/translated_runtime.h"', '#include "machine/translated_vectors.h"', "",
             "namespace {", ""]
    table = []
    for i, (family, name, pc, memory) in enumerate(chosen):
        if i not in listing:
            fail("vector %s %s: nothing disassembled" % (family, name))
        address, length, text = listing[i]
        word = lambda a: memory.get(a & 0xFFFFFF, 0) << 8 | memory.get((a + 1) & 0xFFFFFF, 0)
        try:
            ins = parse_instruction(address, length, text, word)
            routine = Routine("vector_%d" % i, pc, [pc], None)
            routine.code, routine.labels, routine.registered = {pc: ins}, {pc}, [pc]
            lines.extend(emit_routine(routine, context))
        except TranslateError as e:
            fail("vector %s %s (%s): %s" % (family, name, text, e))
        lines.append("")
        table.append('    {"%s", "%s", vector_%d},' % (family, name, i))
    lines += ["}  // namespace", "", "const TranslatedVector translated_vectors[] = {"] + table + ["};",
              "const size_t translated_vector_count = %d;" % len(table)]
    with open(out, "w", encoding="utf-8") as f:  # a build step: always written, so its time is new
        f.write("\n".join(lines) + "\n")


def main(argv):
    global CHECK_ONLY
    args = argv[1:]
    if args[:1] == ["--check"]:
        # Fails when a generated file is not what its 68k source gives now.
        CHECK_ONLY = True
        args = args[1:]
    try:
        if args[:1] == ["--vectors"] and len(args) == 5 and args[2] == "--per-family":
            translate_vectors(args[1], int(args[3]), args[4])
        elif args[:1] == ["--unit"]:
            # Units on their own (test routines, fixtures of the tool's tests):
            # their C++ goes to OUT, or to standard output without one.
            args = args[1:]
            out = name = None
            if "--out" in args:
                out = args[args.index("--out") + 1]
                args = args[:args.index("--out")] + args[args.index("--out") + 2:]
            if "--name" in args:
                name = args[args.index("--name") + 1]
                args = args[:args.index("--name")] + args[args.index("--name") + 2:]
            if not args:
                fail("--unit needs at least one .s file")
            translate_standalone(args, out, name or os.path.basename(args[0])[:-2])
        elif len(args) <= 1:
            translate_tree(os.path.abspath(args[0] if args else "."))
        else:
            fail("usage: see the top of %s" % argv[0])
    except TranslateError as e:
        print("m68k_translate: %s" % e, file=sys.stderr)
        return 1
    for path in OUT_OF_DATE:
        print("m68k_translate: out of date (run tools/translate): %s" % path, file=sys.stderr)
    return 1 if OUT_OF_DATE else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
