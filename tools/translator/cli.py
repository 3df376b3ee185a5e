"""The command line of tools/m68k_translate.py.

    m68k_translate.py [--check] [--out-dir DIR] [--manifest FILE | --update-manifest]
                      [--cache DIR] ROOT
        translates every unit under ROOT/translated into DIR/translated
        (ROOT/translated without --out-dir): a .cpp per unit, routine_list.h,
        unit_list.cpp and catalogue.cpp. --manifest: fails unless the
        routines' code hashes are the manifest's; --update-manifest: writes
        them to FILE (ROOT/translated/code_hashes.tsv). --cache: keeps what
        the assembler gave for each unit there, so an unchanged unit is not
        assembled again.
    m68k_translate.py --list-outputs ROOT
        the files a tree translation writes, one a line, relative to DIR
    m68k_translate.py [--check] --unit FILE.s... [--out OUT.cpp] [--name NAME]
        translates units on their own (each with its FILE.meta) as one unit,
        to OUT.cpp or standard output
    m68k_translate.py --catalogue-header OUT.h ROOT
        the catalogue's names with their entries as a C++ header, for code
        that names routines at compile time
    m68k_translate.py --remaining ROOT
        the catalogued routines no unit translates yet, with their entries and
        label counts, in runs between the translated units
    m68k_translate.py --vectors DIR --per-family N OUT.cpp
        translates single instructions of the 68k test vectors in DIR (N per
        family file) for the test that holds the translator to them

With --check nothing is written: the exit status says whether the files are
what their sources give now. Every form reads the flags each instruction
reads and writes from machine/opcode_flags.tsv (--opcode-flags FILE: from
FILE instead)."""
import argparse
import os
import sys

from .catalogue import catalogue_header
from .errors import TranslateError
from .liveness import use_flag_table
from .output import Output
from .remaining import remaining_report, translated_units
from .translation import translate_standalone, translate_tree, tree_outputs
from .vectors import translate_vectors


def parse(argv):
    parser = argparse.ArgumentParser(prog=os.path.basename(argv[0]), description=__doc__.split("\n\n", 1)[1],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("paths", nargs="*")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--unit", action="store_true")
    parser.add_argument("--out")
    parser.add_argument("--name")
    parser.add_argument("--vectors")
    parser.add_argument("--per-family", type=int)
    parser.add_argument("--out-dir")
    parser.add_argument("--manifest")
    parser.add_argument("--update-manifest", action="store_true")
    parser.add_argument("--cache")
    parser.add_argument("--list-outputs", action="store_true")
    parser.add_argument("--opcode-flags")
    parser.add_argument("--catalogue-header")
    parser.add_argument("--remaining", action="store_true")
    return parser, parser.parse_intermixed_args(argv[1:])


def main(argv):
    parser, args = parse(argv)
    output = Output(check=args.check)
    if args.opcode_flags:
        use_flag_table(args.opcode_flags)
    try:
        if args.vectors is not None:
            if args.per_family is None or len(args.paths) != 1:
                parser.error("--vectors DIR --per-family N OUT.cpp")
            translate_vectors(args.vectors, args.per_family, args.paths[0])
        elif args.remaining:
            if len(args.paths) != 1:
                parser.error("--remaining ROOT")
            sys.stdout.write(remaining_report(os.path.abspath(args.paths[0])))
        elif args.catalogue_header:
            if len(args.paths) != 1:
                parser.error("--catalogue-header OUT.h ROOT")
            output.write(args.catalogue_header,
                         catalogue_header(os.path.join(args.paths[0], "translated", "catalogue.tsv"),
                                          translated_units(args.paths[0])))
        elif args.unit:
            # Units on their own (test routines, fixtures of the tool's tests):
            # their C++ goes to OUT, or to standard output without one.
            if not args.paths:
                parser.error("--unit needs at least one .s file")
            translate_standalone(args.paths, args.out, args.name or os.path.basename(args.paths[0])[:-2], output)
        elif len(args.paths) <= 1:
            root = os.path.abspath(args.paths[0] if args.paths else ".")
            if args.list_outputs:
                sys.stdout.write("".join(path + "\n" for path in tree_outputs(root)))
            else:
                translate_tree(root, output, args.out_dir, args.manifest, args.update_manifest, args.cache)
        else:
            parser.error("one ROOT")
    except TranslateError as e:
        print("m68k_translate: %s" % e, file=sys.stderr)
        return 1
    for path in output.out_of_date:
        print("m68k_translate: out of date: %s" % path, file=sys.stderr)
    return 1 if output.out_of_date else 0
