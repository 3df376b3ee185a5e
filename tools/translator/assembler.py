"""Runs the m68k binutils on a unit: assembles and links it at its address,
checks that every label lands on the address its name gives, and reads back
its bytes and its disassembly as parsed instructions.

The cross tools are the slow part of a translation (seven processes a
unit), so a tree translation may keep what they gave for each unit in a
cache folder, keyed by the unit's text, its origin and the tools' versions:
an unchanged unit is not assembled again."""
import hashlib
import json
import os
import re
import subprocess

from .errors import fail
from .instructions import parse_instruction
from .units import LABEL_RE

AS = os.environ.get("M68K_AS", "m68k-linux-gnu-as")
LD = os.environ.get("M68K_LD", "m68k-linux-gnu-ld")
OBJDUMP = os.environ.get("M68K_OBJDUMP", "m68k-linux-gnu-objdump")
OBJCOPY = os.environ.get("M68K_OBJCOPY", "m68k-linux-gnu-objcopy")
NM = os.environ.get("M68K_NM", "m68k-linux-gnu-nm")

# Raised whenever what is kept for a unit, or how it is read, changes.
CACHE_FORMAT = 3


def run(cmd):
    try:
        result = subprocess.run(cmd, capture_output=True, text=True)
    except FileNotFoundError:
        fail("%s not found (the m68k binutils: binutils-m68k-linux-gnu on Debian)" % cmd[0])
    if result.returncode != 0:
        fail("%s failed:\n%s%s" % (" ".join(cmd), result.stdout, result.stderr))
    return result.stdout


_versions = None


def tool_versions():
    """The first line of each cross tool's version: what makes the bytes."""
    global _versions
    if _versions is None:
        _versions = [run([tool, "--version"]).splitlines()[0] for tool in (AS, LD, OBJDUMP)]
    return _versions


def assembler_version():
    return tool_versions()[0]


LABEL_USE_RE = re.compile(r"\bL_([0-9a-fA-F]+)\b")


def outside_labels(source_text):
    """The address labels a unit uses without defining them: code of another
    unit (a shared TRAP or result tail). A label's name is its address, so
    the linker can place each one without that unit."""
    code = "\n".join(line.split("|", 1)[0] for line in source_text.splitlines())
    defined = {m.lower() for m in LABEL_RE.findall(code)}
    return sorted({m.lower() for m in LABEL_USE_RE.findall(code)} - defined)


def assemble(source_text, origin, workdir, stem, symbols=()):
    """Assembles and links the unit so that its first byte lies at `origin`.
    The section is placed at the long boundary below (the assembler aligns
    code sections to 4) behind as many bytes of padding as needed. `symbols`
    are (name, value) the source uses: the jump table's JT_<routine>."""
    src = os.path.join(workdir, stem + ".s")
    obj = os.path.join(workdir, stem + ".o")
    elf = os.path.join(workdir, stem + ".elf")
    pad = origin & 3
    with open(src, "w", encoding="utf-8") as f:
        f.write(("        .skip %d\n" % pad if pad else "") + source_text)
    defined = [arg for name, value in symbols for arg in ("--defsym", "%s=%d" % (name, value))]
    run([AS, "-m68000", "--register-prefix-optional"] + defined + ["-o", obj, src])
    defsyms = ["--defsym=L_%s=0x%s" % (name, name) for name in outside_labels(source_text)]
    run([LD, "-e", "0x%x" % origin, "-Ttext=0x%x" % (origin - pad)] + defsyms + ["-o", elf, obj])
    return elf


def data_words_as_nops(text):
    """The code word after a TRAP and the entries of a switch table (words
    that name address labels) are data; disassembled as NOPs they cannot
    swallow the instructions that follow."""
    out = []
    after_trap = False
    for line in text.splitlines():
        code = line.split("|", 1)[0]
        word = re.match(r"^\s*\.word\b", code, re.I)
        if word and (after_trap or LABEL_USE_RE.search(code)):
            words = len(split_words(code))
            out.append(re.sub(r"\.word\s+[^|]*", ".word %s " % ", ".join(["0x4e71"] * words), line, count=1,
                              flags=re.I))
            after_trap = False
            continue
        after_trap = bool(re.search(r"\btrap\s+#", code, re.I))
        out.append(line)
    return "\n".join(out) + "\n"


def split_words(code):
    """The values of a .word directive."""
    return [v for v in code.split(None, 1)[1].split(",") if v.strip()]


def run_tools(unit, workdir):
    """What the cross tools give for a unit: its symbols, its bytes from the
    origin on and the disassembly of its code (with TRAP code words as NOPs)."""
    stem = re.sub(r"[^A-Za-z0-9]", "_", unit.name)
    elf = assemble(unit.text, unit.origin, workdir, stem, unit.symbols)
    symbols = run([NM, elf])
    binfile = os.path.join(workdir, stem + ".bin")
    run([OBJCOPY, "-O", "binary", "-j", ".text", elf, binfile])
    image = open(binfile, "rb").read()[unit.origin & 3:]
    nop_elf = assemble(data_words_as_nops(unit.text), unit.origin, workdir, stem + "_nop", unit.symbols)
    listing = run([OBJDUMP, "-d", "--insn-width=12", nop_elf])
    return symbols, image, listing


def cache_key(unit):
    h = hashlib.sha256()
    symbols = ["%s=%d" % symbol for symbol in unit.symbols]
    for part in [str(CACHE_FORMAT), "%x" % unit.origin] + tool_versions() + symbols + [unit.text]:
        h.update(part.encode("utf-8") + b"\0")
    return h.hexdigest()


def cached_tools(unit, workdir, cache):
    """run_tools, through the cache folder when there is one."""
    if cache is None:
        return run_tools(unit, workdir)
    path = os.path.join(cache, cache_key(unit) + ".json")
    if os.path.exists(path):
        try:
            with open(path, encoding="utf-8") as f:
                kept = json.load(f)
            return kept["symbols"], bytes.fromhex(kept["image"]), kept["listing"]
        except (OSError, ValueError, KeyError):
            pass  # unreadable: made again below
    symbols, image, listing = run_tools(unit, workdir)
    part = "%s.%d.part" % (path, os.getpid())
    with open(part, "w", encoding="utf-8") as f:
        json.dump({"symbols": symbols, "image": image.hex(), "listing": listing}, f)
    os.replace(part, path)
    return symbols, image, listing


def prune_cache(cache, units):
    """Drops what is kept for units that are no longer there as they were."""
    keep = {cache_key(u) + ".json" for u in units}
    for name in os.listdir(cache):
        if name.endswith(".json") and name not in keep:
            os.remove(os.path.join(cache, name))


def load_unit(unit, workdir, cache=None):
    """Assembles the unit and reads its instructions into unit.instructions."""
    symbols, image, listing = cached_tools(unit, workdir, cache)
    unit.image = image
    outside = set(outside_labels(unit.text))
    for line in symbols.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[2].startswith("L_") and parts[2][2:].lower() not in outside:
            want = int(parts[2][2:], 16)
            if int(parts[0], 16) != want:
                fail("%s: label %s assembled at 0x%s" % (unit.path, parts[2], parts[0]))
    # Each row's length is the count of its bytes (padding between routines
    # is not disassembled, so the next row's address would overstate it).
    for line in listing.splitlines():
        m = re.match(r"^\s*([0-9a-f]+):\s+((?:[0-9a-f]{4} )+)\s*(.*)$", line)
        if m and m.group(3).strip():
            address, size = int(m.group(1), 16), len(m.group(2).replace(" ", "")) // 2
            word = lambda a: image[a - unit.origin] << 8 | image[a - unit.origin + 1]
            ins = parse_instruction(address, size, m.group(3).strip(), word)
            ins.raw = image[address - unit.origin:address - unit.origin + ins.length]
            unit.instructions[address] = ins
