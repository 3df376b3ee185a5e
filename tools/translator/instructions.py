"""One 68000 instruction as the disassembler prints it (GNU MIT syntax),
parsed into its base operation, size, condition and operands, and the
facts about control flow that follow from it alone.

Operands are tuples: ("d", n) and ("a", n) registers; ("imm", value);
("ind", n), ("post", n), ("pre", n) for (An), (An)+ and -(An);
("disp", n, d16); ("index", n, d8, index); ("abs", address);
("pcindex", base, index); ("list", [register numbers, A0 = 8]); ("ccr",)
and ("sr",). An index is (kind, n, size)."""
import re

from .errors import fail

NO_RETURN_CALLS = {0x06, 0x1E}  # F$Exit, F$RTE
CONDITIONS = ["t", "f", "hi", "ls", "cc", "cs", "ne", "eq", "vc", "vs", "pl", "mi", "ge", "lt", "gt", "le"]
SIZE_BITS = {"b": 8, "w": 16, "l": 32}
SIZE_MASK = {"b": 0xFF, "w": 0xFFFF, "l": 0xFFFFFFFF}
SIZE_NAME = {"b": "kByte", "w": "kWord", "l": "kLong"}
BASES = sorted("""move movea moveq movem movep add adda addq addi addx sub suba subq subi subx cmp cmpa cmpi cmpm
and andi or ori eor eori not neg negx clr tst ext swap mulu muls divs divu exg lea pea link unlk rts rtr jmp jsr
trap illegal nop btst bset bclr bchg lsl lsr asl asr rol ror roxl roxr tas abcd sbcd nbcd chk""".split(),
               key=len, reverse=True)
# Instructions after which the block ends: control leaves or may leave.
CONTROL_OPS = ("bra", "bcc", "dbcc", "bsr", "jsr", "jmp", "rts", "rtr", "trap", "illegal")
SHIFT_OPS = ("lsl", "lsr", "asl", "asr", "rol", "ror", "roxl", "roxr")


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
        self.switch = None     # a declared switch's JMP: the targets of its table's entries
        self.callee = None     # a call through the jump table: the routine start its slot reaches

    @property
    def next(self):
        return self.address + self.length


def parse_instruction(address, size, text, word):
    """The instruction at `address` of `size` bytes as the disassembler shows
    it; `word(a)` reads the code (a TRAP's code word)."""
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


def ends_block(ins):
    """Whether the instruction is the last of its block: a branch, call,
    return, TRAP or an instruction control does not fall through."""
    return ins.op in ("bra", "bcc", "dbcc", "bsr", "jsr", "jmp", "trap") or not falls_through(ins)
