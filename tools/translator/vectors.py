"""Single instructions of the 68k test vectors, translated one to a routine
for the test that holds the translator to the vectors as the interpreter is
held to all of them. Every call goes to a stub routine."""
import os
import re
import tempfile

from .assembler import AS, LD, OBJDUMP, run
from .emit_routine import emit_routine
from .errors import TranslateError, fail
from .flow import Context
from .instructions import parse_instruction
from .units import Routine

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
            ins.raw = bytes(memory.get((address + k) & 0xFFFFFF, 0) for k in range(ins.length))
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


