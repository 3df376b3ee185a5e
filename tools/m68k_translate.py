#!/usr/bin/env python3
"""Translates the program module's 68k source units into C++ routines.

Each unit is a Motorola-syntax source file (translated/<area>/<file>.s) whose
labels are named after their addresses (L_11be08).  Per routine, a comment

    | routine string_length 0x11be08 labels 0x11be08 0x11be0c ...

names the routine, its start and the entry labels the dispatch table maps to
it.  The tool assembles every unit at its first label's address, checks that
each label lands on its address, disassembles the result, follows each
routine's code from its start, computes its entry labels, checks them against
the declared ones and writes translated/<area>/<file>.cpp, one translated
routine per 68k routine, in the shape of machine/translated_runtime.h.  It
also writes translated/unit_list.cpp and translated/routine_list.h.

A routine may run on into code of another unit (a family's shared TRAP or
result tail): a label a unit uses without defining it is placed at the
address its name gives.  A unit of such shared code alone has no routine
line and gets no .cpp of its own.  Each label goes to the first routine, in
address order, whose code holds it.

Usage: m68k_translate.py [--check] ROOT
           translates every .s under ROOT/translated
       m68k_translate.py [--check] --unit FILE.s [OUT.cpp]
           translates one unit on its own, to OUT.cpp or standard output
With --check nothing is written: the exit status says whether the files are
what their sources give now.
"""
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
HOOKED_PCS = {0x110E5A, 0x117454, 0x117482, 0x117640, 0x117932, 0x1179A4, 0x117CEA, 0x117D44}
CONDITIONS = ["t", "f", "hi", "ls", "cc", "cs", "ne", "eq", "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"]
SIZE_BITS = {"b": 8, "w": 16, "l": 32}
SIZE_MASK = {"b": 0xFF, "w": 0xFFFF, "l": 0xFFFFFFFF}
BASES = sorted("""move movea moveq movem add adda addq addi addx sub suba subq subi subx cmp cmpa cmpi cmpm
and andi or ori eor eori not neg negx clr tst ext swap mulu muls divs divu exg lea pea link unlk rts jmp jsr
trap illegal nop btst bset bclr bchg lsl lsr asl asr rol ror roxl roxr tas""".split(), key=len, reverse=True)


class TranslateError(Exception):
    pass


def fail(message):
    raise TranslateError(message)


# ---------------------------------------------------------------- source units

class Routine:
    def __init__(self, name, start, labels, unit):
        self.name = name
        self.start = start
        self.declared = labels
        self.unit = unit
        self.code = {}        # address -> Instruction, everything the routine carries
        self.labels = set()   # every label it accepts
        self.registered = []  # the labels the dispatch table maps to it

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


ROUTINE_RE = re.compile(r"^\s*\|\s*routine\s+(\w+)\s+(0x[0-9a-fA-F]+)\s+labels((?:\s+0x[0-9a-fA-F]+)+)\s*$")
LABEL_RE = re.compile(r"^\s*L_([0-9a-fA-F]+):", re.M)


def parse_unit(unit):
    for line in unit.text.splitlines():
        m = ROUTINE_RE.match(line)
        if m:
            labels = [int(x, 16) for x in m.group(3).split()]
            start = int(m.group(2), 16)
            if labels != sorted(set(labels)) or start not in labels:
                fail("%s: labels of %s must ascend and include the start" % (unit.path, m.group(1)))
            unit.routines.append(Routine(native_name(m.group(1)), start, labels, unit))
        elif re.match(r"^\s*\|\s*routine\b", line):
            fail("%s: malformed routine line: %s" % (unit.path, line))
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
    listing = run([OBJDUMP, "-d", "--no-show-raw-insn", nop_elf])
    rows = []
    for line in listing.splitlines():
        m = re.match(r"^\s*([0-9a-f]+):\s*(.*)$", line)
        if m and m.group(2).strip():
            rows.append((int(m.group(1), 16), m.group(2).strip()))
    end = unit.origin + len(image)
    for i, (address, text) in enumerate(rows):
        size = (rows[i + 1][0] if i + 1 < len(rows) else end) - address
        word = lambda a: image[a - unit.origin] << 8 | image[a - unit.origin + 1]
        unit.instructions[address] = parse_instruction(address, size, text, word)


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
    reg = parse_register(text)
    if reg:
        return reg
    if text == "%ccr":
        return ("ccr",)
    if text.startswith("#"):
        return ("imm", parse_number(text[1:]))
    m = re.match(r"^(%[a-z0-9]+)@(\+|-)?$", text)
    if m:
        reg = parse_register(m.group(1))
        return ({None: "ind", "+": "post", "-": "pre"}[m.group(2)], reg[1])
    m = re.match(r"^%pc@\(([0-9a-fx]+)(?:,(.*))?\)$", text)
    if m:
        target = int(m.group(1), 16)
        return ("pcindex", target, parse_index(m.group(2))) if m.group(2) else ("abs", target)
    m = re.match(r"^(%[a-z0-9]+)@\((-?[0-9a-fx]+)(?:,(.*))?\)$", text)
    if m:
        reg = parse_register(m.group(1))
        disp = parse_number(m.group(2))
        return ("index", reg[1], disp, parse_index(m.group(3))) if m.group(3) else ("disp", reg[1], disp)
    m = re.match(r"^([0-9a-f]+)(?::[wl])?$", text)
    if m:
        return ("abs", int(m.group(1), 16))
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
    elif mnemonic[-1] in "bwl" and mnemonic[:-1] in BASES:
        ins.op, ins.size = mnemonic[:-1], mnemonic[-1]
    else:
        fail("0x%06x: instruction not supported: %s" % (address, text))
    if ins.op == "trap":
        ins.trap_code = word(address + 2)
        ins.length = 4
    return ins


# ---------------------------------------------------------------- routine code

def branch_target(ins):
    if ins.op in ("bra", "bcc", "bsr"):
        return ins.operands[0][1]
    if ins.op == "dbcc":
        return ins.operands[1][1]
    if ins.op in ("jmp", "jsr") and ins.operands[0][0] == "abs":
        return ins.operands[0][1]
    return None


def falls_through(ins):
    if ins.op in ("bra", "rts", "jmp", "illegal"):
        return False
    if ins.op == "trap":
        # TRAP #0 comes back after its code word, except F$Exit and F$RTE:
        # the process ends, or the interrupted code resumes.
        return ins.operands[0][1] == 0 and ins.trap_code not in NO_RETURN_CALLS
    return True


def analyse(routine, instructions, starts):
    """Follows the routine's code from its start; computes its labels."""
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
        if ins.op in ("bsr", "jsr") and target is not None and target not in starts:
            fail("%s: call at 0x%06x to 0x%06x, which is no routine start" % (routine.name, address, target))
        if falls_through(ins) and ins.next not in starts:
            successors.append(ins.next)
            if ins.op in ("bcc", "dbcc", "bsr", "jsr", "trap"):
                labels.add(ins.next)
        if ins.op == "trap":
            labels.add(address)
        for s in successors:
            if s not in starts:
                todo.append(s)
    routine.code = code
    routine.labels = labels


def check_registration(routines):
    """The dispatch table maps each label to the first routine, in address
    order, whose code holds it. That routine accepts it as an entry label
    even where its own code only runs through it: the first member of a
    family falls into the code that later members branch to."""
    ordered = sorted(routines, key=lambda r: r.start)
    every = set().union(*(r.labels for r in ordered)) if ordered else set()
    claimed = set()
    for r in ordered:
        mine = {a for a in every if a in r.code} - claimed
        r.labels |= mine
        r.registered = sorted(mine)
        claimed |= mine
        if r.registered != r.declared:
            fail("%s: entry labels %s differ from the declared %s" % (
                r.name, " ".join("0x%x" % a for a in r.registered), " ".join("0x%x" % a for a in r.declared)))


# ---------------------------------------------------------------- flag liveness

# A flag store is left out where no instruction can read the value: every
# path from there overwrites the flag first. Anything that lets code outside
# the routine look (a return, a call, a jump out, a trap, the hook, a helper
# that keeps X for some operands, a fatal check) reads all five. A budget
# return is followed as the branch it interrupts: the routine is entered
# again at the loop label.
ALL_FLAGS = frozenset("xnzvc")
NZVC = frozenset("nzvc")
CONDITION_FLAGS = {"t": "", "f": "", "hi": "cz", "ls": "cz", "cc": "c", "cs": "c", "ne": "z", "eq": "z",
                   "vc": "v", "vs": "v", "pl": "n", "mi": "n", "ge": "nv", "lt": "nv", "gt": "znv", "le": "znv"}
CONDITION_EXPR = {"t": "true", "f": "false", "hi": "(!fc && !fz)", "ls": "(fc || fz)", "cc": "!fc", "cs": "fc",
                  "ne": "!fz", "eq": "fz", "vc": "!fv", "vs": "fv", "pl": "!fn", "mi": "fn", "ge": "(fn == fv)",
                  "lt": "(fn != fv)", "gt": "(!fz && fn == fv)", "le": "(fz || fn != fv)"}
LOGIC_OPS = ("move", "moveq", "and", "andi", "or", "ori", "eor", "eori", "not", "clr", "tst", "ext", "swap",
             "mulu", "muls", "tas")
HELPER_OPS = ("divs", "divu", "lsl", "lsr", "asl", "asr", "rol", "ror", "roxl", "roxr")


def flag_effects(ins):
    """(flags read, flags always written) of one instruction."""
    op = ins.op
    if ins.address in HOOKED_PCS:
        return ALL_FLAGS, frozenset()
    if op in ("bsr", "jsr", "rts", "trap", "illegal") or op in HELPER_OPS:
        return ALL_FLAGS, frozenset()
    if op == "jmp" and branch_target(ins) is None:
        return ALL_FLAGS, frozenset()
    if op in ("bcc", "dbcc", "scc"):
        return frozenset(CONDITION_FLAGS[ins.cond]), frozenset()
    if op == "ori" and ins.operands[1][0] == "ccr":  # sets the flags of its immediate's bits
        return frozenset(), frozenset(f for i, f in enumerate("xnzvc") if ins.operands[0][1] & (16 >> i))
    if op in LOGIC_OPS or op in ("cmp", "cmpi", "cmpm", "cmpa"):
        return frozenset(), NZVC
    if op in ("add", "sub", "addq", "subq", "addi", "subi"):
        return (frozenset(), frozenset()) if ins.operands[1][0] == "a" else (frozenset(), ALL_FLAGS)
    if op == "neg":
        return frozenset(), ALL_FLAGS
    if op in ("addx", "subx", "negx"):
        return frozenset("xz"), frozenset("xnvc")
    if op in ("btst", "bset", "bclr", "bchg"):
        return frozenset(), frozenset("z")
    return frozenset(), frozenset()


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
    if falls_through(ins):
        if ins.next in routine.code:
            succ.append(ins.next)
        else:
            leaves = True
    return succ, leaves


def flag_liveness(routine):
    """The flags live after each instruction (backward, to a fixed point)."""
    effects = {a: flag_effects(i) for a, i in routine.code.items()}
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
            uses, defs = effects[a]
            new_in = uses | (out - defs)
            if out != live_out[a] or new_in != live_in[a]:
                live_out[a], live_in[a] = out, new_in
                changed = True
    return live_out


# ---------------------------------------------------------------- code generation

# Registers and flags live in local variables while a routine runs, so that
# stores into emulated memory (which may alias anything) do not force the
# compiler to reload them. They go back to the machine state before anything
# outside the routine can look (calls, traps, the hook, helpers, fatal
# checks, every exit) and are read again after such a call, together with
# the deadline and the memory base, which only a call-out can change.
SYNC_OUT = "/*sync-out*/"
SYNC_IN = "/*sync-in*/"
FLAGS_OUT = "/*flags-out*/"
FLAGS_IN = "/*flags-in*/"
REGISTER_RE = re.compile(r"\b([da][0-7])\b")
WRITE_RE = re.compile(r"\b([da][0-7])\s*(?:[-+&|^]?=(?!=))|rt_dbf\(([da][0-7])\)")
FLAG_RE = re.compile(r"\bf([xnzvc])\b")
FLAG_WRITE_RE = re.compile(r"\bf([xnzvc])\s*=(?!=)")


def finish_routine(lines):
    """Declares the registers and flags a routine uses and fills in the sync
    points: only what the routine writes goes back to the machine state."""
    body = "\n".join(lines)
    plain = body
    for marker in (SYNC_OUT, SYNC_IN, FLAGS_OUT, FLAGS_IN):
        plain = plain.replace(marker, "")
    used = sorted(set(REGISTER_RE.findall(plain)))
    written = sorted({a or b for a, b in WRITE_RE.findall(plain)} & set(used))
    flags = [f for f in "xnzvc" if f in set(FLAG_RE.findall(plain))]
    flags_written = [f for f in flags if f in set(FLAG_WRITE_RE.findall(plain))]
    field = lambda r: "cpu.d[%s]" % r[1] if r[0] == "d" else "cpu.a[%s]" % r[1]
    load = lambda r: "%s = static_cast<uint32_t>(%s);" % (r, field(r))
    store = lambda r: "%s = static_cast<%s>(%s);" % (field(r), "int32_t" if r[0] == "d" else "uint32_t", r)
    flag_load = ["f%s = cpu.flag_%s != 0;" % (f, f) for f in flags]
    flag_store = ["cpu.flag_%s = f%s;" % (f, f) for f in flags_written]
    sync_out = " ".join([store(r) for r in written] + flag_store + ["cpu.clock = clk;"])
    uses_deadline = re.search(r"\bdeadline\b", plain) is not None
    uses_mem = re.search(r"\bmem\b", plain) is not None
    sync_in = " ".join([load(r) for r in used] + flag_load + ["clk = cpu.clock;"] +
                       (["deadline = cpu.deadline;"] if uses_deadline else []) +
                       (["mem = emulated_memory;"] if uses_mem else []))
    body = body.replace(SYNC_OUT, sync_out).replace(SYNC_IN, sync_in)
    body = body.replace(FLAGS_OUT, " ".join(flag_store)).replace(FLAGS_IN, " ".join(flag_load))
    lines = [line for line in body.split("\n") if line.strip()]
    at = lines.index("    switch (entry) {")
    declarations = ["    uint32_t %s = static_cast<uint32_t>(%s);" % (r, field(r)) for r in used]
    declarations += ["    bool f%s = cpu.flag_%s != 0;" % (f, f) for f in flags]
    declarations.append("    int64_t clk = cpu.clock;")
    if uses_deadline:
        declarations.append("    int64_t deadline = cpu.deadline;")
    if uses_mem:
        declarations.append("    uint8_t* mem = emulated_memory;")
    return lines[:at] + declarations + lines[at:]


def hexs(value):
    return "0x%x" % (value & 0xFFFFFFFF)


def c_disp(value):
    return " + %du" % value if value >= 0 else " - %du" % -value


def index_expr(index):
    kind, n, size = index
    base = "d%d" % n if kind == "d" else "a%d" % n
    return base if size == "l" else "rt_sext_w(%s)" % base


class Emitter:
    def __init__(self, ins, live=ALL_FLAGS):
        self.ins = ins
        self.live = live      # flags some later instruction can read
        self.lines = []
        self.temp = 0

    def tmp(self):
        self.temp += 1
        return "t%d" % self.temp

    def stmt(self, text):
        self.lines.append(text)

    def value(self, expr):
        """The expression evaluated once into a temporary."""
        if re.match(r"^(t\d+|[da][0-7]|0x[0-9a-f]+)$", expr):
            return expr
        v = self.tmp()
        self.stmt("const uint32_t %s = %s;" % (v, expr))
        return v

    def address(self, op, size):
        """Statements computing the operand's address once; its variable."""
        kind = op[0]
        step = {"b": 1, "w": 2, "l": 4}[size]
        if kind in ("post", "pre") and op[1] == 7 and size == "b":
            step = 2
        v = self.tmp()
        if kind == "ind":
            self.stmt("const uint32_t %s = a%d;" % (v, op[1]))
        elif kind == "post":
            self.stmt("const uint32_t %s = a%d;" % (v, op[1]))
            self.stmt("a%d += %d;" % (op[1], step))
        elif kind == "pre":
            self.stmt("a%d -= %d;" % (op[1], step))
            self.stmt("const uint32_t %s = a%d;" % (v, op[1]))
        elif kind == "disp":
            self.stmt("const uint32_t %s = a%d%s;" % (v, op[1], c_disp(op[2])))
        elif kind == "index":
            self.stmt("const uint32_t %s = a%d%s + %s;" % (v, op[1], c_disp(op[2]), index_expr(op[3])))
        elif kind == "abs":
            self.stmt("const uint32_t %s = %s;" % (v, hexs(op[1])))
        elif kind == "pcindex":
            self.stmt("const uint32_t %s = %s + %s;" % (v, hexs(op[1]), index_expr(op[2])))
        else:
            fail("0x%06x: operand has no address" % self.ins.address)
        return v

    def location(self, op, size):
        """A prepared operand: (read expression, write function)."""
        kind = op[0]
        bits = SIZE_BITS[size]
        if kind == "d":
            n = op[1]
            mask = hexs(SIZE_MASK[size])
            read = "d%d" % n if size == "l" else "(d%d & %s)" % (n, mask)
            if size == "l":
                return read, lambda v: "d%d = %s;" % (n, v)
            return read, lambda v: "d%d = (d%d & ~%su) | ((%s) & %s);" % (n, n, mask, v, mask)
        if kind == "a":
            n = op[1]
            read = "a%d" % n if size == "l" else "(a%d & 0xffff)" % n
            return read, lambda v: "a%d = %s;" % (n, v if size == "l" else "rt_sext_w(%s)" % v)
        if kind == "imm":
            return hexs(op[1] & SIZE_MASK[size]), None
        ea = self.address(op, size)
        return mem_read(bits, ea), lambda v: mem_write(bits, ea, v)

    def read(self, op, size, keep=False):
        """The operand's value; registers and immediates are used in place
        unless `keep` asks for a copy taken before a later side effect."""
        expr, _ = self.location(op, size)
        if op[0] in ("d", "a", "imm") and not keep:
            return expr
        v = self.tmp()
        self.stmt("const uint32_t %s = %s;" % (v, expr))
        return v

    # Flag stores, each only when a later instruction can read the flag.
    def flags_logic(self, size, r):
        """N and Z from the (masked) result, V = C = 0."""
        if re.match(r"^0x[0-9a-f]+$", r):  # a constant: the flags are known now
            value, sign = int(r, 16), 1 << (SIZE_BITS[size] - 1)
            n, z = ("true" if value & sign else "false"), ("true" if value & SIZE_MASK[size] == 0 else "false")
            r = None
        else:
            n, z = "(%s & %s) != 0" % (r, hexs(1 << (SIZE_BITS[size] - 1))), "%s == 0" % r
        if "n" in self.live:
            self.stmt("fn = %s;" % n)
        if "z" in self.live:
            self.stmt("fz = %s;" % z)
        if "v" in self.live:
            self.stmt("fv = false;")
        if "c" in self.live:
            self.stmt("fc = false;")

    def flags_arith(self, kind, size, d, s, r, set_x=True, keep_z=False):
        """The flags of d + s or d - s (with X in for the X forms) giving the
        masked result r; keep_z: Z only cleared by a non-zero result."""
        sign = hexs(1 << (SIZE_BITS[size] - 1))
        if kind == "add":
            carry = "((((%s | %s) & ~%s) | (%s & %s)) & %s) != 0" % (d, s, r, d, s, sign)
            overflow = "(((%s ^ %s) & (%s ^ %s)) & %s) != 0" % (r, d, r, s, sign)
        else:
            carry = "((((%s | %s) & ~%s) | (%s & %s)) & %s) != 0" % (r, s, d, s, r, sign)
            overflow = "(((%s ^ %s) & (%s ^ %s)) & %s) != 0" % (r, d, d, s, sign)
        live = self.live
        if "c" in live:
            self.stmt("fc = %s;" % carry)
        if set_x and "x" in live:
            self.stmt("fx = %s;" % ("fc" if "c" in live else carry))
        if "v" in live:
            self.stmt("fv = %s;" % overflow)
        if "n" in live:
            self.stmt("fn = (%s & %s) != 0;" % (r, sign))
        if "z" in live:
            self.stmt(("if (%s != 0) fz = false;" if keep_z else "fz = %s == 0;") % r)


def mem_read(bits, address):
    return "rt_load%d(mem, %s)" % (bits, address)


def mem_write(bits, address, value):
    return "rt_store%d(mem, %s, %s);" % (bits, address, value)


def shift_count(em, op):
    if op[0] == "imm":
        return str(op[1])
    return "(d%d & 63)" % op[1]


def emit_instruction(em, ins, routine, starts):
    """The C++ statements of one instruction other than control flow."""
    op, size, ops = ins.op, ins.size, ins.operands
    if op in ("move",):
        v = em.read(ops[0], size, keep=ops[1][0] in ("pre", "post"))
        _, write = em.location(ops[1], size)
        if em.live & NZVC:
            v = em.value(v)
        em.flags_logic(size, v)
        em.stmt(write(v))
    elif op == "movea":
        v = em.read(ops[0], size)
        em.stmt("a%d = %s;" % (ops[1][1], v if size == "l" else "rt_sext_w(%s)" % v))
    elif op == "moveq":
        v = hexs(ops[0][1])
        em.flags_logic("l", v)
        em.stmt("d%d = %s;" % (ops[1][1], v))
    elif op == "movem":
        emit_movem(em, ins)
    elif op in ("add", "sub", "addq", "subq", "addi", "subi", "addx", "subx"):
        kind = op.rstrip("qix")
        if ops[1][0] == "a":  # ADDQ/SUBQ to an address register: whole register, no flags
            v = em.read(ops[0], "l")
            em.stmt("a%d %s= %s;" % (ops[1][1], "+" if kind == "add" else "-", v))
            return
        s = em.read(ops[0], size, keep=ops[1][0] in ("pre", "post"))
        read, write = em.location(ops[1], size)
        d = em.value(read)
        s = em.value(s)
        sign = "+" if kind == "add" else "-"
        extend = (" %s fx" % sign) if op.endswith("x") else ""
        r = em.value("(%s %s %s%s) & %s" % (d, sign, s, extend, hexs(SIZE_MASK[size])))
        em.flags_arith(kind, size, d, s, r, keep_z=op.endswith("x"))
        em.stmt(write(r))
    elif op in ("adda", "suba"):
        s = em.read(ops[0], size)
        if size == "w":
            s = "rt_sext_w(%s)" % s
        em.stmt("a%d %s= %s;" % (ops[1][1], "+" if op == "adda" else "-", s))
    elif op in ("cmp", "cmpi", "cmpm", "cmpa"):
        s = em.read(ops[0], size, keep=True)
        if op == "cmpa":
            d, bits = "a%d" % ops[1][1], "l"
            if size == "w":
                s = em.value("rt_sext_w(%s)" % s)
        else:
            d, bits = em.read(ops[1], size, keep=True), size
        if em.live & NZVC:
            r = em.value("(%s - %s) & %s" % (d, s, hexs(SIZE_MASK[bits])))
            em.flags_arith("sub", bits, d, s, r, set_x=False)
    elif op == "ori" and ops[1][0] == "ccr":
        # The condition codes as a byte: bit 4 X, 3 N, 2 Z, 1 V, 0 C.
        for i, f in enumerate("xnzvc"):
            if ops[0][1] & (16 >> i):
                em.stmt("f%s = true;" % f)
    elif op in ("and", "andi", "or", "ori", "eor", "eori"):
        s = em.read(ops[0], size, keep=ops[1][0] in ("pre", "post"))
        read, write = em.location(ops[1], size)
        c = {"and": "&", "or": "|", "eor": "^"}[op.rstrip("i")]
        r = em.value("%s %s %s" % (read, c, s))
        em.flags_logic(size, r)
        em.stmt(write(r))
    elif op in ("not", "neg", "negx", "clr", "tst"):
        read, write = em.location(ops[0], size)
        mask = hexs(SIZE_MASK[size])
        if op == "tst":
            if em.live & NZVC:
                em.flags_logic(size, em.value(read))
        elif op == "clr":
            em.flags_logic(size, "0x0")
            em.stmt(write("0x0"))
        elif op == "not":
            r = em.value("~%s & %s" % (read, mask))
            em.flags_logic(size, r)
            em.stmt(write(r))
        else:
            s = em.value(read)
            extend = " - fx" if op == "negx" else ""
            r = em.value("(0u - %s%s) & %s" % (s, extend, mask))
            em.flags_arith("sub", size, "0x0", s, r, keep_z=op == "negx")
            em.stmt(write(r))
    elif op == "ext":
        n = ops[0][1]
        if size == "w":
            r = em.value("rt_sext_b(d%d) & 0xffff" % n)
            em.flags_logic("w", r)
            em.stmt("d%d = (d%d & 0xffff0000u) | %s;" % (n, n, r))
        else:
            r = em.value("rt_sext_w(d%d)" % n)
            em.flags_logic("l", r)
            em.stmt("d%d = %s;" % (n, r))
    elif op == "swap":
        n = ops[0][1]
        r = em.value("d%d << 16 | d%d >> 16" % (n, n))
        em.flags_logic("l", r)
        em.stmt("d%d = %s;" % (n, r))
    elif op in ("mulu", "muls"):
        s = em.read(ops[0], "w")
        n = ops[1][1]
        if op == "mulu":
            r = em.value("(d%d & 0xffff) * (%s & 0xffff)" % (n, s))
        else:
            r = em.value("static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(d%d)) * "
                         "static_cast<int16_t>(%s))" % (n, s))
        em.flags_logic("l", r)
        em.stmt("d%d = %s;" % (n, r))
    elif op in ("divs", "divu"):
        s = em.read(ops[0], "w")
        n = ops[1][1]
        em.stmt(SYNC_OUT)
        em.stmt("cpu_%s_w(%d, %s, %s);" % (op, n, s, hexs(ins.address)))
        em.stmt("d%d = static_cast<uint32_t>(cpu.d[%d]);" % (n, n))
        em.stmt(FLAGS_IN)
    elif op == "exg":
        a, b = ops
        ra, rb = "%s%d" % a, "%s%d" % b
        em.stmt("const uint32_t t = %s;" % ra)
        em.stmt("%s = %s;" % (ra, rb))
        em.stmt("%s = t;" % rb)
    elif op == "lea":
        ea = em.address(ops[0], "l")
        em.stmt("a%d = %s;" % (ops[1][1], ea))
    elif op == "pea":
        ea = em.address(ops[0], "l")
        em.stmt("a7 -= 4;")
        em.stmt(mem_write(32, "a7", ea))
    elif op == "link":
        n = ops[0][1]
        em.stmt("a7 -= 4;")
        em.stmt(mem_write(32, "a7", "a%d" % n))
        em.stmt("a%d = a7;" % n)
        if ops[1][1]:
            em.stmt("a7 += %s;" % hexs(ops[1][1]))
    elif op == "unlk":
        n = ops[0][1]
        em.stmt("a7 = a%d;" % n)
        em.stmt("a%d = %s;" % (n, mem_read(32, "a7")))
        em.stmt("a7 += 4;")
    elif op in ("btst", "bset", "bclr", "bchg"):
        register = ops[1][0] == "d"
        modulo = 32 if register else 8
        bit = hexs(1 << (ops[0][1] % modulo)) if ops[0][0] == "imm" else \
            em.value("1u << (d%d %% %d)" % (ops[0][1], modulo))
        if register:
            read, write = "d%d" % ops[1][1], lambda v: "d%d = %s;" % (ops[1][1], v)
        else:
            read, write = em.location(ops[1], "b")
            read = em.value(read)
        if "z" in em.live:
            em.stmt("fz = (%s & %s) == 0;" % (read, bit))
        if op != "btst":
            c = {"bset": "%s | %s", "bclr": "%s & ~%s", "bchg": "%s ^ %s"}[op]
            em.stmt(write(c % (read, bit)))
    elif op in ("lsl", "lsr", "asl", "asr", "rol", "ror", "roxl", "roxr"):
        # The helpers take and leave the flags in the machine state.
        if len(ops) == 1:  # memory form: one bit of a word
            read, write = em.location(ops[0], "w")
            count = "1"
        else:
            count = shift_count(em, ops[0])
            read, write = em.location(ops[1], size)
        em.stmt(FLAGS_OUT)
        em.stmt(write("cpu_%s_%s(%s, %s)" % (op, size if len(ops) > 1 else "w", read, count)))
        em.stmt(FLAGS_IN)
    elif op == "scc":
        _, write = em.location(ops[0], "b")
        em.stmt(write("%s ? 0xffu : 0x0u" % CONDITION_EXPR[ins.cond]))
    elif op == "tas":
        ea = em.address(ops[0], "b")
        v = em.value(mem_read(8, ea))
        em.flags_logic("b", v)
        em.stmt(mem_write(8, ea, "%s | 0x80" % v))
    elif op == "nop":
        pass
    else:
        fail("0x%06x: no translation for %s" % (ins.address, ins.text))


def emit_movem(em, ins):
    size = ins.size
    bits = SIZE_BITS[size]
    step = bits // 8
    src, dst = ins.operands
    names = lambda i: ("d%d" % i) if i < 8 else ("a%d" % (i - 8))
    if src[0] == "list":  # registers to memory
        regs = src[1]
        if dst[0] == "pre":
            n = dst[1]
            em.stmt("const uint32_t base = a%d - %d;" % (n, step * len(regs)))
            for k, r in enumerate(regs):
                em.stmt(mem_write(bits, "base + %d" % (step * k), names(r)))
            em.stmt("a%d = base;" % n)
        else:
            ea = em.address(dst, "l")
            for k, r in enumerate(regs):
                em.stmt(mem_write(bits, "%s + %d" % (ea, step * k), names(r)))
    else:  # memory to registers
        regs = dst[1]
        if src[0] == "post":
            n = src[1]
            em.stmt("const uint32_t base = a%d;" % n)
            ea = "base"
        else:
            ea = em.address(src, "l")
        for k, r in enumerate(regs):
            value = mem_read(bits, "%s + %d" % (ea, step * k))
            if size == "w":
                value = "rt_sext_w(%s)" % value
            em.stmt("%s = %s;" % (names(r), value))
        if src[0] == "post":
            em.stmt("a%d = base + %d;" % (src[1], step * len(regs)))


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
    elif ins.size and ins.op not in ("scc",) and mnemonic.endswith(ins.size):
        mnemonic = mnemonic[:-1] + "." + ins.size
    rest = re.sub(r"\b([da][0-7]|pc|ccr)\b", lambda m: m.group(1).upper(), rest)
    text = (mnemonic.upper() + " " + rest).strip()
    if ins.trap_code is not None:
        text += "; dc.w 0x%04x" % ins.trap_code
    return text


def leave_or_goto(target, routine, backward):
    """A taken branch to a fixed address."""
    if target in routine.code:
        if not backward:
            return "goto L_%06x;" % target
        return "{ if (clk >= deadline) [[unlikely]] { %s cpu.slice_expired = 1; return %s; } goto L_%06x; }" % (
            SYNC_OUT, hexs(target), target)
    if backward:
        return "{ %s if (clk >= deadline) cpu.slice_expired = 1; return %s; }" % (SYNC_OUT, hexs(target))
    return "{ %s return %s; }" % (SYNC_OUT, hexs(target))


def emit_routine(routine, routines_by_start):
    out = []
    addresses = sorted(routine.code)
    labels = sorted(routine.labels)
    live_out = flag_liveness(routine)
    out.append("// %s, 0x%06x" % (routine.name, routine.start))
    out.append("uint32_t %s(uint32_t entry) {" % routine.name)
    out.append("    switch (entry) {")
    for a in labels:
        out.append("        RT_ENTRY(%06x);" % a)
    out.append("        default: fatal_bad_entry(entry, %s);" % hexs(routine.start))
    out.append("    }")
    for i, a in enumerate(addresses):
        ins = routine.code[a]
        if a in routine.labels:
            count, b = 0, a
            while True:
                count += 1
                cur = routine.code[b]
                if not falls_through(cur) or cur.op in ("bcc", "dbcc", "bsr", "jsr", "trap", "bra", "jmp"):
                    break
                if cur.next not in routine.code or cur.next in routine.labels:
                    break
                b = cur.next
            out.append("L_%06x:" % a)
            out.append("    clk += %d;" % count)
        body = emit_control(ins, routine, routines_by_start, live_out[a])
        out.append("    // %06x  %s" % (a, motorola(ins)))
        if ins.address in HOOKED_PCS:
            out.append("    %s" % SYNC_OUT)
            out.append("    if (!machine_pc_hook || machine_pc_hook(%s) == 0) {" % hexs(ins.address))
            out.append("        %s" % SYNC_IN)
            out.extend("    " + line for line in body)
            out.append("    } else {")
            out.append("        %s" % SYNC_IN)
            out.append("    }")
        else:
            out.extend(body)
        if falls_through(ins):
            following = addresses[i + 1] if i + 1 < len(addresses) else None
            if ins.next not in routine.code:
                if ins.op != "trap" or ins.trap_code is None:
                    out.append("    %s" % SYNC_OUT)
                    out.append("    return %s;" % hexs(ins.next))
            elif following != ins.next:
                out.append("    goto L_%06x;" % ins.next)
    out.append("}")
    return finish_routine(out)


def emit_control(ins, routine, routines_by_start, live):
    op = ins.op
    ind = "    "
    if op in ("bra", "bcc", "dbcc", "bsr", "jsr", "jmp", "rts", "trap", "illegal"):
        target = branch_target(ins)
        backward = target is not None and target <= ins.address
        if op == "bra" or (op == "jmp" and target is not None):
            return [ind + leave_or_goto(target, routine, backward)]
        if op == "bcc":
            return [ind + "if (%s) %s" % (CONDITION_EXPR[ins.cond], leave_or_goto(target, routine, backward))]
        if op == "dbcc":
            n = ins.operands[0][1]
            test = "rt_dbf(d%d)" % n if ins.cond == "f" else "!%s && rt_dbf(d%d)" % (CONDITION_EXPR[ins.cond], n)
            return [ind + "if (%s) %s" % (test, leave_or_goto(target, routine, backward))]
        if op in ("bsr", "jsr") and target is not None:
            callee = routines_by_start[target]
            ret = hexs(ins.next)
            if len(callee.code) == 1 and callee.code[target].op == "rts":
                # In line: the callee's RTS pops the return address just
                # pushed, with its tick, and is compared like any result.
                return [ind + "{", ind + "    a7 -= 4;", ind + "    " + mem_write(32, "a7", ret),
                        ind + "    clk += 1;", ind + "    const uint32_t r = %s;" % mem_read(32, "a7"),
                        ind + "    a7 += 4;", ind + "    if (r != %s) { %s return r; }" % (ret, SYNC_OUT), ind + "}"]
            return [ind + "{", ind + "    a7 -= 4;", ind + "    " + mem_write(32, "a7", ret), ind + "    " + SYNC_OUT,
                    ind + "    const uint32_t r = %s(%s);" % (callee.function, hexs(target)),
                    ind + "    if (r != %s) return r;" % ret, ind + "    " + SYNC_IN, ind + "}"]
        if op == "jsr":
            if ins.operands[0][0] == "disp" and ins.operands[0][1] == 6:
                fail("0x%06x: jump-table call needs its slot's target" % ins.address)
            em = Emitter(ins)
            ea = em.address(ins.operands[0], "l")
            ret = hexs(ins.next)
            return [ind + "{"] + [ind + "    " + s for s in em.lines] + [
                ind + "    a7 -= 4;", ind + "    " + mem_write(32, "a7", ret), ind + "    " + SYNC_OUT,
                ind + "    const uint32_t r = dispatch_call_computed(%s);" % ea, ind + "    if (r != %s) return r;" % ret,
                ind + "    " + SYNC_IN, ind + "}"]
        if op == "jmp":
            em = Emitter(ins)
            ea = em.address(ins.operands[0], "l")
            return [ind + "{"] + [ind + "    " + s for s in em.lines] + [
                ind + "    " + SYNC_OUT, ind + "    return %s;" % ea, ind + "}"]
        if op == "rts":
            return [ind + "{", ind + "    const uint32_t r = %s;" % mem_read(32, "a7"), ind + "    a7 += 4;",
                    ind + "    " + SYNC_OUT, ind + "    return r;", ind + "}"]
        if op == "illegal":
            return [ind + SYNC_OUT, ind + "fatal_cpu_exception(4, %s);" % hexs(ins.address)]
        n = ins.operands[0][1]
        call = "machine_trap0(%s, %s)" % (hexs(ins.trap_code), hexs(ins.next)) if n == 0 else \
            "machine_user_trap(%d, %s, %s)" % (n, hexs(ins.trap_code), hexs(ins.next))
        if n == 0 and ins.next in routine.code:
            return [ind + "{", ind + "    " + SYNC_OUT, ind + "    const uint32_t r = %s;" % call,
                    ind + "    if (r != %s) return r;" % hexs(ins.next), ind + "    " + SYNC_IN, ind + "}"]
        return [ind + SYNC_OUT, ind + "return %s;" % call]
    em = Emitter(ins, live)
    emit_instruction(em, ins, routine, routines_by_start)
    if not em.lines:
        return []
    if len(em.lines) == 1 and "const " not in em.lines[0]:
        return [ind + em.lines[0]]
    return [ind + "{"] + [ind + "    " + s for s in em.lines] + [ind + "}"]


def emit_unit(unit, routines_by_start, standalone=False):
    """The unit's C++. A standalone unit (one translated on its own, outside
    translated/) declares its own routines, since routine_list.h does not."""
    out = ["// Generated by tools/translate from %s; do not edit." % os.path.basename(unit.path),
           '#include "machine/translated_runtime.h"', '#include "machine/translated_runtime_extra.h"']
    if standalone:
        out += ["", "namespace translated {", ""]
        out += ["uint32_t %s(uint32_t entry);  // 0x%06x" % (r.name, r.start) for r in unit.routines]
        out.append("")
    else:
        out += ['#include "translated/routine_list.h"', "", "namespace translated {", ""]
    for r in unit.routines:
        out.extend(emit_routine(r, routines_by_start))
        out.append("")
    out.append("}  // namespace translated")
    out.append("")
    out.append("namespace {")
    for r in unit.routines:
        out.append("const uint32_t labels_%s[] = {%s};" % (r.name, ", ".join(hexs(a) for a in r.registered)))
    out.append("const RoutineLabels routines[] = {")
    for r in unit.routines:
        out.append("    {%s, %s, labels_%s, %d}," % (hexs(r.start), r.function, r.name, len(r.registered)))
    out.append("};")
    out.append("}  // namespace")
    out.append("")
    out.append('extern const TranslatedUnit %s = {"%s", routines, %d};' % (unit.ident, unit.name, len(unit.routines)))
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


def translate(units):
    """Assembles and analyses the units; their routines by start."""
    with tempfile.TemporaryDirectory() as workdir:
        for u in units:
            parse_unit(u)
            load_unit(u, workdir)
    routines = sorted((r for u in units for r in u.routines), key=lambda r: r.start)
    names = [r.name for r in routines]
    for name in names:
        if names.count(name) > 1:
            fail("two routines are named %s" % name)
    routines_by_start = {r.start: r for r in routines}
    starts = set(routines_by_start)
    # A routine may run on into code of another unit (a family's TRAP, a
    # shared result tail), so the routines follow the code of all units.
    instructions = {}
    for u in units:
        for address, ins in u.instructions.items():
            if address in instructions:
                fail("%s: code at 0x%06x lies in another unit too" % (u.path, address))
            instructions[address] = ins
    for r in routines:
        analyse(r, instructions, starts)
    check_registration(routines)
    return routines, routines_by_start


def main(argv):
    global CHECK_ONLY
    if len(argv) > 1 and argv[1] == "--check":
        # Fails when a generated file is not what its 68k source gives now.
        CHECK_ONLY = True
        argv = argv[:1] + argv[2:]
    if len(argv) in (3, 4) and argv[1] == "--unit":
        # One unit on its own (a test routine or a fixture of the tool's
        # tests): its C++ goes to OUT, or to standard output without one.
        path = os.path.abspath(argv[2])
        unit = Unit(path, os.path.dirname(os.path.dirname(path)))
        unit.name = os.path.basename(path)[:-2]
        unit.ident = "unit_" + re.sub(r"[^A-Za-z0-9]", "_", unit.name)
        try:
            _, routines_by_start = translate([unit])
            text = emit_unit(unit, routines_by_start, standalone=True)
        except TranslateError as e:
            print("m68k_translate: %s" % e, file=sys.stderr)
            return 1
        if len(argv) == 3:
            sys.stdout.write(text)
            return 0
        write_if_changed(argv[3], text)
        for path in OUT_OF_DATE:
            print("m68k_translate: out of date (run tools/translate): %s" % path, file=sys.stderr)
        return 1 if OUT_OF_DATE else 0
    root = os.path.abspath(argv[1] if len(argv) > 1 else ".")
    paths = []
    for base, _, files in os.walk(os.path.join(root, "translated")):
        paths.extend(os.path.join(base, f) for f in files if f.endswith(".s"))
    units = [Unit(p, root) for p in sorted(paths)]
    try:
        routines, routines_by_start = translate(units)
        # A unit of shared code only (a result tail that routines of other
        # units carry) has no routines of its own to write.
        units = [u for u in units if u.routines]
        for u in units:
            write_if_changed(u.path[:-2] + ".cpp", emit_unit(u, routines_by_start))
    except TranslateError as e:
        print("m68k_translate: %s" % e, file=sys.stderr)
        return 1
    header = ["// Generated by tools/translate; do not edit.",
              "// Every translated routine, by its start; each is entered with the 68k",
              "// address of one of its labels and returns where execution continues.",
              "#pragma once", "#include <cstdint>", "", "namespace translated {", ""]
    header += ["uint32_t %s(uint32_t entry);  // 0x%06x" % (r.name, r.start) for r in routines]
    header += ["", "}  // namespace translated"]
    write_if_changed(os.path.join(root, "translated", "routine_list.h"), "\n".join(header) + "\n")
    lst = ["// Generated by tools/translate; do not edit.",
           "// Every translated unit of the program module; the dispatch table is built",
           "// from the labels they register.", '#include "machine/dispatch.h"', ""]
    lst += ["extern const TranslatedUnit %s;" % u.ident for u in units]
    lst += ["", "const TranslatedUnit* const translated_units[] = {%s};" % ", ".join(
        "&" + u.ident for u in units) if units else "const TranslatedUnit* const translated_units[] = {nullptr};",
            "const size_t translated_unit_count = %d;" % len(units)]
    write_if_changed(os.path.join(root, "translated", "unit_list.cpp"), "\n".join(lst) + "\n")
    for path in OUT_OF_DATE:
        print("m68k_translate: out of date (run tools/translate): %s" % os.path.relpath(path, root), file=sys.stderr)
    return 1 if OUT_OF_DATE else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
