"""What the generated files register: a unit's routines with their names,
labels, blocks and the code they were translated from (the module map
compares that code with the disc's by its hash), the unit's C++ file, and
the tree's routine list (the unit list is game_layer.py's)."""
from .binding import block_last, is_positional
from .emit_routine import emit_routine
from .emit_instruction import hexs
from .flow import block_end, block_ticks
from .instructions import CONDITIONS


def code_hash(data):
    """64-bit FNV-1a of the bytes (module_map.cpp computes the same)."""
    h = 0xCBF29CE484222325
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def hashed_pieces(ins):
    """The bytes of an instruction that its routine's code hashes cover: all
    of them, except the displacement word of a call through the jump table.
    The game's module has its slots at displacements of its own, and the
    module map compares such a call by the routine its slot reaches."""
    if ins.callee is not None:
        return [(ins.address, ins.raw[:2])]
    return [(ins.address, ins.raw)]


def code_runs(routine):
    """The routine's code as runs of adjacent bytes it was translated from:
    start, length and hash."""
    runs = []  # [start, bytes]
    for a in sorted(routine.code):
        for start, data in hashed_pieces(routine.code[a]):
            if runs and runs[-1][0] + len(runs[-1][1]) == start:
                runs[-1][1] += data
            else:
                runs.append([start, bytearray(data)])
    return [(a, len(data), code_hash(data)) for a, data in runs]


TEST_KINDS = {"bcc": "kTestBcc", "dbcc": "kTestDbcc", "scc": "kTestScc"}


def block_condition(ins):
    """What a block's last instruction tests when it is a Bcc, DBcc or Scc:
    its kind with its condition (as the 68000 encodes it), as m68k_condition
    gives the module's. The module map asks a block that ends in a branch for
    the same kind and condition in the module: a DBNE is no BNE."""
    if ins.op in TEST_KINDS:
        return "%s | %d" % (TEST_KINDS[ins.op], CONDITIONS.index(ins.cond))
    return "kNoCondition"


def last_words(ins, kind):
    """The first two words of the instruction that ends a block in a
    transfer of control (the opcode word << 16 | the word after it, 0 past
    its end); 0 where the block runs on into a label. The module map
    compares the instruction with the module's, all but what two builds of
    the same code may choose differently (a branch's displacement and size,
    addresses it compares by position)."""
    if kind == "kNext":
        return "0"
    return "0x%08x" % int.from_bytes(bytes(ins.raw[:4]).ljust(4, b"\0"), "big")


def block_record(routine, address):
    kind, target = block_end(routine, address)
    last = block_last(routine, address)
    return "{%s, %d, M68kFlow::%s, %s, %s, %s, %s}" % (
        hexs(address), block_ticks(routine, address), kind, hexs(target), block_condition(routine.code[last]),
        hexs(last), last_words(routine.code[last], kind))


def switches(routine):
    """(label of the jump's block, table base, targets in the table's order)
    of each declared switch the routine carries, in the order of its
    blocks."""
    found = []
    for label in sorted(routine.labels):
        ins = routine.code[block_last(routine, label)]
        if ins.op == "jmp" and ins.switch:
            found.append((label, ins.operands[0][1], ins.switch))
    return found


def registration(name, ident, routines, hooks, context):
    """The unit's registration: its routines with their names and labels, and
    the hooked instructions in its code; for the module map, every label a
    routine accepts with its block's instruction count, end, condition and
    last instruction (where a declared change anchored there moves with a
    routine bound by position), and the code it was translated from."""
    out = ["namespace {"]
    for r in routines:
        accepted = sorted(r.labels)
        out.append("const uint32_t labels_%s[] = {%s};" % (r.name, ", ".join(hexs(a) for a in r.registered)))
        out.append("const RoutineBlock blocks_%s[] = {%s};" % (r.name, ", ".join(
            block_record(r, a) for a in accepted)))
        out.append("const CodeRun code_%s[] = {%s};" % (r.name, ", ".join(
            "{%s, %d, 0x%016xull}" % (hexs(a), n, h) for a, n, h in code_runs(r))))
        if switches(r) and is_positional(r, context):
            for label, table, targets in switches(r):
                out.append("const uint32_t switch_%s_%06x[] = {%s};" % (r.name, label, ", ".join(
                    hexs(t) for t in targets)))
            out.append("const RoutineSwitch switches_%s[] = {%s};" % (r.name, ", ".join(
                "{%s, %s, switch_%s_%06x, %d}" % (hexs(label), hexs(table), r.name, label, len(targets))
                for label, table, targets in switches(r))))
    out.append("const RoutineLabels routines[] = {")
    for r in routines:
        # Its name holds over its own unit's code from its start on, not
        # over code of another unit that it runs into.
        end = max(i.next for a, i in r.code.items() if a >= r.start and a in r.unit.instructions)
        # Bound by position (binding.py): only those say so.
        positional = ""
        if is_positional(r, context):
            positional = ", true"
            if switches(r):
                positional += ", switches_%s, %d" % (r.name, len(switches(r)))
        out.append('    {%s, %s, labels_%s, %d, "%s", %s, blocks_%s, %d, code_%s, %d, %s%s},' % (
            hexs(r.start), r.function, r.name, len(r.registered), r.symbol, hexs(end), r.name, len(r.labels),
            r.name, len(code_runs(r)), "true" if r.rebuilt else "false", positional))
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
    out += registration(unit.name, unit.ident, unit.routines, unit.hooks, context)
    return "\n".join(out) + "\n"


def routine_list(routines):
    """translated/routine_list.h: every translated routine's declaration."""
    header = ["// Generated by tools/translate; do not edit.",
              "// Every translated routine, by its start; each is entered with the 68k",
              "// address of one of its labels and returns where execution continues.",
              "#pragma once", "#include <cstdint>", "", "namespace translated {", ""]
    header += ["uint32_t %s(uint32_t entry);  // 0x%06x" % (r.name, r.start) for r in routines]
    header += ["", "}  // namespace translated"]
    return "\n".join(header) + "\n"

