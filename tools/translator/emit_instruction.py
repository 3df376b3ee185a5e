"""The C++ statements of one instruction's work (not its control flow).
Results and flags come from the operations of machine/ops.h and memory from
machine/memory.h; only the flags some later instruction can read are kept.

Every register the statements name goes through the emitter's `reg` (read)
or `set` (written), which note it in the routine's Registers: the routine's
frame (emit_routine.finish_routine) keeps those registers in locals and
writes back the ones that change. An instruction whose work moves to a
shared helper says there which registers the call reads and writes."""
import re

from .errors import fail
from .instructions import SHIFT_OPS, SIZE_BITS, SIZE_MASK, SIZE_NAME
from .liveness import ALL_FLAGS, NZVC
from .opcode_table import address_step


class Registers:
    """What a routine's code touches: the registers it names, those it
    writes, and whether it stores the flags."""

    def __init__(self):
        self.used = set()
        self.written = set()
        self.flags = False


def hexs(value):
    return "0x%x" % (value & 0xFFFFFFFF)


def c_disp(value):
    return " + %du" % value if value >= 0 else " - %du" % -value


def condition(cond):
    return "cpu_condition(CC_%s, f)" % cond.upper()


def mem_read(bits, address):
    return "cpu_load%d(mem, %s)" % (bits, address)


def mem_write(bits, address, value):
    return "cpu_store%d(mem, %s, %s);" % (bits, address, value)


class Emitter:
    """The statements of one instruction; `live` are the flags some later
    instruction can read, `outputs` those the operation's result carries."""

    def __init__(self, ins, live=ALL_FLAGS, outputs=ALL_FLAGS, registers=None, binding=None):
        self.ins = ins
        self.live = live
        self.outputs = outputs
        self.registers = registers if registers is not None else Registers()
        self.lines = []
        self.temp = 0
        # An address of the module's code as an expression (binding.py: the
        # routine's own by position where the module places them).
        self.bind = binding.address if binding else hexs

    def reg(self, kind, n):
        """A register the statements read."""
        name = "%s%d" % (kind, n)
        self.registers.used.add(name)
        return name

    def set(self, kind, n):
        """A register the statements write (or read and write in place)."""
        name = self.reg(kind, n)
        self.registers.written.add(name)
        return name

    def set_flags(self, expr):
        """All five flags from a CCR value."""
        self.registers.flags = True
        self.stmt("f = %s;" % expr)

    def index(self, index):
        kind, n, size = index
        base = self.reg(kind, n)
        return base if size == "l" else "cpu_sext_w(%s)" % base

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
        if flags:
            self.registers.flags = True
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
            step = address_step(size, op[1])
            self.stmt("%s %s= %d;" % (self.set("a", op[1]), "+" if op[0] == "post" else "-", step))

    def address(self, op, size):
        """The operand's address as an expression; the increment and
        decrement modes move their register here."""
        kind = op[0]
        if kind == "ind":
            return self.reg("a", op[1])
        if kind == "post":
            v = self.tmp()
            self.stmt("const uint32_t %s = %s;" % (v, self.reg("a", op[1])))
            self.stmt("%s += %d;" % (self.set("a", op[1]), address_step(size, op[1])))
            return v
        if kind == "pre":
            self.stmt("%s -= %d;" % (self.set("a", op[1]), address_step(size, op[1])))
            return self.reg("a", op[1])
        if kind == "disp":
            return "%s%s" % (self.reg("a", op[1]), c_disp(op[2]))
        if kind == "index":
            return "%s%s + %s" % (self.reg("a", op[1]), c_disp(op[2]), self.index(op[3]))
        if kind == "abs":
            return self.bind(op[1])
        if kind == "pcindex":
            return "%s + %s" % (self.bind(op[1]), self.index(op[2]))
        fail("0x%06x: operand has no address" % self.ins.address)

    def location(self, op, size):
        """A prepared operand: (read expression, write function). A data
        register is read whole: every operation takes the bits of its size.
        Every caller uses the read expression or the write function, so a
        register operand counts as named here."""
        kind = op[0]
        if kind == "d":
            n = op[1]
            name = self.reg("d", n)
            if size == "l":
                return name, lambda v: "%s = %s;" % (self.set("d", n), v)
            return name, lambda v: "%s = cpu_merge<%s>(%s, %s);" % (self.set("d", n), SIZE_NAME[size], name, v)
        if kind == "a":
            n = op[1]
            widened = lambda v: v if size == "l" else "cpu_sext_w(%s)" % v
            return self.reg("a", n), lambda v: "%s = %s;" % (self.set("a", n), widened(v))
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

    def shift_count(self, op):
        if op[0] == "imm":
            return str(op[1])
        return "(%s & 63)" % self.reg("d", op[1])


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
        em.set_flags("cpu_flags_of(%s)" % em.read(ops[0], "w"))
    elif op == "move":
        v = em.read(ops[0], size, keep=read_before(ops[0], ops[1]))
        _, write = em.location(ops[1], size)
        em.stmt(write(em.kept("cpu_logic<%s>(%s)" % (sz, v)) if em.live & NZVC else v))
    elif op == "movea":
        v = em.read(ops[0], size)
        em.stmt("%s = %s;" % (em.set("a", ops[1][1]), v if size == "l" else "cpu_sext_w(%s)" % v))
    elif op == "moveq":
        v = hexs(ops[0][1])
        em.stmt("%s = %s;" % (em.set("d", ops[1][1]), em.kept("cpu_logic<kLong>(%s)" % v) if em.live & NZVC else v))
    elif op == "movem":
        emit_movem(em, ins)
    elif op == "movep":
        emit_movep(em, ins)
    elif op in ("add", "sub", "addq", "subq", "addi", "subi") and ops[1][0] == "a":
        # To an address register: the whole register, no flags.
        s = em.read(ops[0], "l")
        em.stmt("%s %s= %s;" % (em.set("a", ops[1][1]), "+" if op.startswith("add") else "-", s))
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
        em.stmt("%s %s= %s;" % (em.set("a", ops[1][1]), "+" if op == "adda" else "-",
                                s if size == "l" else "cpu_sext_w(%s)" % s))
    elif op in ("cmp", "cmpi", "cmpm", "cmpa", "tst", "btst") and not em.wanted():
        for operand in ops:
            em.side_effects(operand, "b" if op == "btst" else size)
    elif op in ("cmp", "cmpi", "cmpm", "cmpa"):
        s = em.read(ops[0], size, keep=read_before(ops[0], ops[1]))
        if op == "cmpa":
            em.keep_flags("cpu_cmp<kLong>(%s, %s)" % (em.reg("a", ops[1][1]),
                                                     s if size == "l" else "cpu_sext_w(%s)" % s))
        else:
            d = em.read(ops[1], size)
            em.keep_flags("cpu_cmp<%s>(%s, %s)" % (sz, d, s))
    elif op in ("andi", "ori", "eori") and ops[1][0] == "ccr":
        c = {"andi": "&", "ori": "|", "eori": "^"}[op]
        em.set_flags("cpu_flags_of(cpu_ccr_of(f) %s %s)" % (c, hexs(ops[0][1] & 0xFF)))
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
        n = em.set("d", ops[0][1])
        call = "cpu_swap(%s)" % n if op == "swap" else "cpu_ext_%s(%s)" % (size, n)
        em.stmt("%s = %s;" % (n, em.kept(call)))
    elif op in ("mulu", "muls"):
        s = em.read(ops[0], "w")
        n = em.set("d", ops[1][1])
        em.stmt("%s = %s;" % (n, em.kept("cpu_%s(%s, %s)" % (op, n, s))))
    elif op in ("divs", "divu"):
        # Division by zero is fatal: the machine must show the registers first.
        # Its message names the address after the instruction, as the
        # interpreter's does (and as CHK's).
        s = em.value(em.read(ops[0], "w"))
        n = em.set("d", ops[1][1])
        em.stmt("if ((%s & 0xffff) == 0) { RT_OUT; }" % s)
        em.stmt("%s = %s;" % (n, em.kept("cpu_%s_w(%s, %s, %s)" % (op, n, s, hexs(ins.next)))))
    elif op == "chk":
        s = em.read(ops[0], "w")
        em.stmt("if (cpu_chk_traps(%s, %s)) RT_FATAL(fatal_cpu_exception(6, %s));" % (
            em.reg("d", ops[1][1]), s, hexs(ins.next)))
    elif op == "exg":
        emit_exg(em, ins)
    elif op == "lea":
        em.stmt("%s = %s;" % (em.set("a", ops[1][1]), em.address(ops[0], "l")))
    elif op == "pea":
        emit_pea(em, ins)
    elif op == "link":
        emit_link(em, ins)
    elif op == "unlk":
        emit_unlk(em, ins)
    elif op in ("btst", "bset", "bclr", "bchg"):
        sz = "kLong" if ops[1][0] == "d" else "kByte"
        number = hexs(ops[0][1]) if ops[0][0] == "imm" else em.reg("d", ops[0][1])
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
            count = em.shift_count(ops[0])
            read, write = em.location(ops[1], size)
            em.stmt(write(em.kept("cpu_%s_%s(%s, %s, f)" % (op, size, read, count))))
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


def emit_exg(em, ins):
    """The register and stack transfers are machine/transfer_ops.h's, which
    the interpreter and the declared changes use too."""
    (k1, n1), (k2, n2) = ins.operands
    em.stmt("cpu_exg(%s, %s);" % (em.set(k1, n1), em.set(k2, n2)))


def emit_pea(em, ins):
    # The address is an argument, computed before A7 moves (PEA 4(A7)).
    em.stmt("cpu_pea(mem, %s, %s);" % (em.set("a", 7), em.address(ins.operands[0], "l")))


def emit_link(em, ins):
    em.stmt("cpu_link(mem, %s, %s, %s);" % (em.set("a", 7), em.set("a", ins.operands[0][1]), hexs(ins.operands[1][1])))


def emit_unlk(em, ins):
    em.stmt("cpu_unlk(mem, %s, %s);" % (em.set("a", 7), em.set("a", ins.operands[0][1])))


def emit_movem(em, ins):
    """The registers in MOVEM's order (D0-D7, A0-A7) as arguments: stored by
    value, loaded by reference."""
    sz = SIZE_NAME[ins.size]
    src, dst = ins.operands
    register = lambda i, named: named("d", i) if i < 8 else named("a", i - 8)
    if src[0] == "list":  # registers to memory
        names = ", ".join(register(i, em.reg) for i in src[1])
        if dst[0] == "pre":
            em.stmt("cpu_movem_store_predecrement<%s>(mem, %s, %s);" % (sz, em.set("a", dst[1]), names))
        else:
            em.stmt("cpu_movem_store<%s>(mem, %s, %s);" % (sz, em.address(dst, "l"), names))
    else:  # memory to registers
        names = ", ".join(register(i, em.set) for i in dst[1])
        if src[0] == "post":
            em.stmt("cpu_movem_load_postincrement<%s>(mem, %s, %s);" % (sz, em.set("a", src[1]), names))
        else:
            em.stmt("cpu_movem_load<%s>(mem, %s, %s);" % (sz, em.address(src, "l"), names))


def emit_movep(em, ins):
    sz = SIZE_NAME[ins.size]
    src, dst = ins.operands
    if src[0] == "d":
        em.stmt("cpu_movep_store<%s>(mem, %s, %s);" % (sz, em.address(dst, "b"), em.reg("d", src[1])))
    else:
        n = em.set("d", dst[1])
        em.stmt("%s = cpu_movep_load<%s>(mem, %s, %s);" % (n, sz, em.address(src, "b"), n))
