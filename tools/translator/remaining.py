"""What is left to translate: the catalogue's routines that no unit's
metadata names, in address order, grouped by 4 KiB of the module's code;
each group names the translated units nearest below and above it (a new
routine usually joins one of them or starts a unit beside them)."""
import os

from .catalogue import read_catalogue
from .metadata import read_metadata
from .translation import unit_paths

BLOCK = 0x1000


def translated_units(root):
    """start -> the unit (path under translated/, without .s) that
    translates the routine there."""
    unit_of = {}
    for path in unit_paths(root):
        name = os.path.relpath(path, os.path.join(root, "translated"))[:-2].replace(os.sep, "/")
        for _, start, _ in read_metadata(path[:-2] + ".meta").routines:
            unit_of[start] = name
    return unit_of


def remaining_report(root):
    catalogue = read_catalogue(os.path.join(root, "translated", "catalogue.tsv"))
    unit_of = translated_units(root)  # start -> unit path under translated/, without .s
    entries = sorted(catalogue)
    left = [e for e in entries if e not in unit_of]
    labels = sum(catalogue[e][1] for e in left)
    out = ["%d of %d routines left (%d entry labels); tools/translate --remaining" % (len(left), len(catalogue),
                                                                                      labels)]
    groups = {}
    for e in left:
        groups.setdefault(e // BLOCK, []).append(e)
    for block, group in sorted(groups.items()):
        below = [unit_of[e] for e in entries if e < group[0] and e in unit_of]
        above = [unit_of[e] for e in entries if e > group[-1] and e in unit_of]
        out.append("")
        out.append("0x%06x-0x%06x: %d routines, %d labels (translated units around: %s, %s)" % (
            block * BLOCK, block * BLOCK + BLOCK - 1, len(group), sum(catalogue[e][1] for e in group),
            below[-1] if below else "none below", above[0] if above else "none above"))
        out += ["  0x%06x  %-40s %4d labels" % (e, catalogue[e][0], catalogue[e][1]) for e in group]
    return "\n".join(out) + "\n"
