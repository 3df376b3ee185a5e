"""A translated routine in the shape of machine/translated_runtime.h: its
entry switch, one labelled block per entry label with its clock addition,
each instruction's statements beside its 68k text, and the frame that keeps
registers in locals.

Registers live in local variables while a routine runs, so that stores into
emulated memory (which may alias anything) do not force the compiler to
reload them. The routine's RT_OUT writes back what it changes before
anything outside the routine can look, RT_IN reads everything again after
such a call."""
import re

from .errors import fail
from .emit_instruction import Emitter, Registers, condition, emit_instruction, hexs
from .binding import Binding
from .flow import block_ticks
from .instructions import CONTROL_OPS, branch_target, falls_through
from .liveness import flag_liveness

CODE_COLUMN = 60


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


def leave_or_goto(target, routine, backward, binding):
    """A taken branch to a fixed address."""
    if target in routine.code:
        if backward and binding.positional:
            return "RT_BACK_BRANCH_AT(%d, %06x);" % (binding.position(target), target)
        return "RT_BACK_BRANCH(%06x);" % target if backward else "goto L_%06x;" % target
    return ("RT_BACK_LEAVE(%s);" if backward else "RT_LEAVE(%s);") % binding.address(target, "the target")


def stack_call(em, macro):
    """A call's macro pushes the return address and compares it with what
    comes back; an RTS pops it: both move A7."""
    em.set("a", 7)
    return macro


def emit_control(ins, routine, context, registers, binding):
    """The statement of a branch, call, return, trap or ILLEGAL."""
    op = ins.op
    em = Emitter(ins, registers=registers, binding=binding)
    bind = binding.address
    target = branch_target(ins)
    backward = target is not None and target <= ins.address
    if op == "bra" or (op == "jmp" and target is not None):
        return [leave_or_goto(target, routine, backward, binding)]
    if op == "bcc":
        return ["if (%s) %s" % (condition(ins.cond), leave_or_goto(target, routine, backward, binding))]
    if op == "dbcc":
        n = em.set("d", ins.operands[0][1])
        test = "cpu_dbra(%s)" % n if ins.cond == "f" else "!%s && cpu_dbra(%s)" % (condition(ins.cond), n)
        return ["if (%s) %s" % (test, leave_or_goto(target, routine, backward, binding))]
    ret = bind(ins.next, "the return address")
    if op in ("bsr", "jsr"):
        slot = context.slot_target(ins)
        callee_start = target if target is not None else slot
        if context.call_stub and (callee_start is None or callee_start not in context.routines_by_start):
            ea = bind(target, "the target") if target is not None else em.address(ins.operands[0], "l")
            return em.lines + [stack_call(em, "RT_CALL(%s, %s, %s);" % (context.call_stub, ea, ret))]
        # A call through the jump table is the direct call of the routine its
        # slot reaches, valid only while A6 holds the value the slot was
        # resolved with: every such call checks A6 first, whatever runs the
        # callee.
        check = []
        if slot is not None:
            em.reg("a", 6)
            check = ["RT_CHECK_A6(%s);" % bind(ins.address)]
        if callee_start is not None and callee_start in context.untranslated:
            if slot is not None:
                return [stack_call(em, "RT_CALL_JT(dispatch_call_computed, %s, %s, %s);" % (
                    bind(callee_start), ret, bind(ins.address)))]
            return [stack_call(em, "RT_CALL(dispatch_call_computed, %s, %s);" % (bind(callee_start), ret))]
        if callee_start is not None:
            callee = context.routines_by_start[callee_start]
            if len(callee.code) == 1 and callee.code[callee_start].op == "rts":
                # In line while the callee runs translated: its RTS pops the
                # return address just pushed, with its tick, and goes
                # wherever memory says.
                return check + [stack_call(em, "RT_CALL_RTS(%s, %s, %s);" % (callee.function, bind(callee_start),
                                                                            ret))]
            if slot is not None:
                return [stack_call(em, "RT_CALL_JT(%s, %s, %s, %s);" % (callee.function, bind(slot), ret,
                                                                        bind(ins.address)))]
            return [stack_call(em, "RT_CALL(%s, %s, %s);" % (callee.function, bind(target), ret))]
        ea = em.address(ins.operands[0], "l")
        return em.lines + [stack_call(em, "RT_CALL(dispatch_call_computed, %s, %s);" % (ea, ret))]
    if op == "jmp" and ins.row:
        # Every offset the declared row allows is a case; any other is the
        # row's fatal error, never a jump into the middle of a step.
        index = em.index(ins.operands[0][2])
        cases = ["RT_STEP(%s, %06x);" % (hexs(offset), label) for offset, label in ins.row]
        return (["switch (%s) {" % index] + [" ".join(cases[i:i + 4]) for i in range(0, len(cases), 4)] +
                ["default: RT_FATAL(fatal_step_row(%s, %s));" % (bind(ins.address), index), "}"])
    if op == "jmp" and ins.operands[0][0] == "pcindex":
        # A computed PC-relative jump closes a loop when it goes back, as a
        # branch does. A declared switch goes on at its table's targets in
        # the routine; any other target is the dispatcher's.
        ea = em.address(ins.operands[0], "l")
        leave = "if (rt_to_ <= %s) RT_BACK_LEAVE(rt_to_); RT_LEAVE(rt_to_);" % bind(ins.address)
        if not ins.switch:
            return em.lines + ["{ const uint32_t rt_to_ = %s; %s }" % (ea, leave)]
        if binding.positional:
            # The targets are labels, by their positions in the module.
            cases = ["case %d: %s" % (binding.position(t), leave_or_goto(t, routine, t <= ins.address, binding))
                     for t in sorted(set(ins.switch))]
            return em.lines + ["switch (const uint32_t rt_to_ = %s; rt_position(rt_at, rt_label_count, rt_to_)) {"
                               % ea] + cases + ["default: %s" % leave, "}"]
        cases = ["case %s: %s" % (hexs(t), leave_or_goto(t, routine, t <= ins.address, binding))
                 for t in sorted(set(ins.switch))]
        return em.lines + ["switch (const uint32_t rt_to_ = %s; rt_to_) {" % ea] + cases + [
            "default: %s" % leave, "}"]
    if op == "jmp":
        ea = em.address(ins.operands[0], "l")
        return em.lines + ["RT_LEAVE(%s);" % ea]
    if op == "rts":
        return [stack_call(em, "RT_RTS();")]
    if op == "rtr":
        em.set_flags("cpu_flags_of(cpu_load16(mem, %s))" % em.reg("a", 7))
        em.stmt("%s += 2;" % em.set("a", 7))
        return em.lines + [stack_call(em, "RT_RTS();")]
    if op == "illegal":
        return ["RT_FATAL(fatal_cpu_exception(4, %s));" % bind(ins.address)]
    n = ins.operands[0][1]
    if n != 0:
        return ["RT_USER_TRAP(%d, %s, %s);" % (n, hexs(ins.trap_code), ret)]
    if ins.next in routine.code:
        return ["RT_TRAP0(%s, %s);" % (hexs(ins.trap_code), ret)]
    return ["RT_TRAP0_LEAVE(%s, %s);" % (hexs(ins.trap_code), ret)]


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


def emit_routine(routine, context):
    out = []
    registers = Registers()
    addresses = sorted(routine.code)
    live_out, effects = flag_liveness(routine, context.hooks)
    binding = Binding(routine, context)
    if routine.rebuilt:
        # Its blocks count the module's own instructions, from the module map.
        out.append("    RT_DISC_TICKS(%s, %s);" % (hexs(routine.start), ", ".join(
            str(block_ticks(routine, a)) for a in sorted(routine.labels))))
    if binding.positional:
        # Entered at the module's labels, found by their positions.
        out.append("    RT_BIND(%s, %d, %s);" % (hexs(routine.start), len(binding.labels), ", ".join(
            hexs(a) for a in binding.own())))
        out.append("    switch (rt_position(rt_at, rt_label_count, entry)) {")
        labels = ["RT_ENTRY_AT(%d, %06x);" % (i, a) for i, a in enumerate(binding.labels)]
    else:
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
        binding.current = a
        check_immediates(ins, binding)
        if ins.op in CONTROL_OPS:
            body = emit_control(ins, routine, context, registers, binding)
        else:
            em = Emitter(ins, live_out[a], effects[a][2], registers, binding)
            emit_instruction(em, ins)
            body = em.lines
        if a in context.mends:
            out += render(mend_guard(routine, a, body, binding), comment)
        elif a in context.hooks:
            if ins.length != 4:
                fail("0x%06x: a hooked instruction must be 4 bytes long" % a)
            out += render(["RT_HOOK(%s) {" % binding.address(a)] + body + ["}"], comment)
        else:
            out += render(body, comment)
        if falls_through(ins) and not (ins.op == "trap" and ins.operands[0][1] != 0):
            following = addresses[i + 1] if i + 1 < len(addresses) else None
            if ins.next not in routine.code:
                if ins.op != "trap":
                    out.append("    RT_LEAVE(%s);" % binding.address(ins.next, "the next instruction"))
            elif following != ins.next:
                out.append("    goto L_%06x;" % ins.next)
    return finish_routine(routine, out, registers)


def check_immediates(ins, binding):
    """An immediate is a constant of the translation: one that is an address
    inside code whose addresses the module places cannot follow them."""
    for op in ins.operands:
        if op[0] == "imm" and isinstance(op[1], int):
            binding.refuse(op[1], "the immediate")


def mend_guard(routine, address, body, binding):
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
    lines = ["RT_MEND(%s, %s) {" % (binding.address(address), back)] + body + ["}"]
    if not falls_through(routine.code[address]):
        # Nothing follows to go on at.
        lines[-1] = "} else rt_mend_skip_refused(%s);" % binding.address(address)
    return lines


def finish_routine(routine, body_lines, registers):
    """The routine's frame: its RT_OUT and RT_IN, the locals of the
    registers it uses, and only what it changes goes back to the machine."""
    used, written = registers.used, registers.written
    order = lambda regs: sorted(regs, key=lambda r: (r[0] != "d", r))
    field = lambda r: "cpu.%s[%s]" % (r[0], r[1])
    out_parts = ["%s = %s" % (field(r), r) for r in order(written & used)]
    out_parts += (["cpu_store_flags(f)"] if registers.flags else []) + ["cpu.clock = clk"]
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
