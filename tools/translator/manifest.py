"""The manifest of the code every translated routine was made from
(translated/code_hashes.tsv): per code run of each routine, its unit,
routine, start, length and FNV-1a hash, as the assembler gives the bytes.

The module map runs a routine translated only where the disc's code has the
same hashes, so a build whose assembler encodes an instruction differently
would silently stop matching the game: the build compares its hashes with
the committed manifest and stops on any difference. The manifest changes
only on purpose (tools/translate --update-manifest)."""
import os

from .errors import fail
from .registration import code_runs

HEADER = "unit\troutine\tstart\tlength\thash"
ASSEMBLER_NOTE = "# assembler: "
REFRESH = "tools/translate --update-manifest"


def manifest_rows(routines):
    """(unit, routine, start, length, hash) of every code run, ordered."""
    rows = []
    for r in routines:
        for start, length, h in code_runs(r):
            rows.append((r.unit.name, r.symbol, "0x%06x" % start, str(length), "0x%016x" % h))
    return sorted(rows, key=lambda row: (row[0], int(row[2], 16)))


def manifest_text(routines, assembler):
    lines = [ASSEMBLER_NOTE + assembler, HEADER] + ["\t".join(row) for row in manifest_rows(routines)]
    return "\n".join(lines) + "\n"


def read_manifest(path):
    """The rows and the assembler it was made with."""
    if not os.path.exists(path):
        fail("%s: no manifest of the code hashes (make it with %s)" % (path, REFRESH))
    rows, seen, assembler = [], set(), "an unknown assembler"
    for number, line in enumerate(open(path, encoding="utf-8").read().splitlines(), 1):
        if line.startswith(ASSEMBLER_NOTE):
            assembler = line[len(ASSEMBLER_NOTE):]
        elif line.startswith("#") or line == HEADER or not line:
            continue
        else:
            fields = line.split("\t")
            if len(fields) != 5:
                fail("%s:%d: expected 5 columns" % (path, number))
            if tuple(fields[:3]) in seen:
                fail("%s:%d: the code at %s of %s is listed twice" % (path, number, fields[2], fields[1]))
            seen.add(tuple(fields[:3]))
            rows.append(tuple(fields))
    return rows, assembler


def check_manifest(path, routines, assembler, shown=12):
    """Fails, saying what differs and how to refresh the manifest, when the
    routines' code is not the manifest's."""
    expected, made_with = read_manifest(path)
    actual = manifest_rows(routines)
    keyed = lambda rows: {(u, r, s): (n, h) for u, r, s, n, h in rows}
    want, have = keyed(expected), keyed(actual)
    if want == have:
        return
    differences = []
    for key in sorted(set(want) | set(have), key=lambda k: (k[0], int(k[2], 16))):
        unit, routine, start = key
        if key not in want:
            differences.append("%s: %s, code at %s (%s bytes): not in the manifest" % (
                unit, routine, start, have[key][0]))
        elif key not in have:
            differences.append("%s: %s, code at %s: in the manifest, not translated" % (unit, routine, start))
        elif want[key] != have[key]:
            differences.append("%s: %s, code at %s: %s bytes hashed %s, the manifest has %s bytes hashed %s" % (
                unit, routine, start, have[key][0], have[key][1], want[key][0], want[key][1]))
    listed = "\n".join("  " + d for d in differences[:shown])
    if len(differences) > shown:
        listed += "\n  ... and %d more" % (len(differences) - shown)
    fail("the translated code differs from %s:\n%s\n"
         "This assembler is \"%s\" (the manifest was made with \"%s\").\n"
         "A routine whose code hashes change no longer matches the disc's module, and the module map\n"
         "would run it on the interpreter. If the change is meant (a unit's source changed), run\n"
         "%s and commit the manifest." % (path, listed, assembler, made_with, REFRESH))
