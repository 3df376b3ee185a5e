"""A translation as a whole: the module's tree (every unit under
ROOT/translated, with the catalogue and the module's metadata) or units on
their own (test routines), from sources to the generated files."""
import concurrent.futures
import os
import sys
import tempfile

from . import assembler, manifest
from .binding import check_named
from .catalogue import catalogue_source, read_catalogue, read_named
from .errors import fail
from .flow import Context, analyse, check_block_counts, check_hooks, check_registration, declare_row, declare_switch
from .jump_table import JumpTable, assign_slots, far_callees, read_jump_table
from .metadata import read_metadata
from .game_layer import unit_list
from .registration import emit_unit, routine_list
from .units import Unit, parse_unit, unit_ident


def worker_count():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 2


def translate(units, module_meta=None, catalogue=None, cache=None, jump_table=None):
    """Assembles and analyses the units; the routines and the translation
    context. The module's slots come from its jump table; units on their own
    (test routines) name theirs in `slot` records."""
    jump_table = jump_table or JumpTable()
    with tempfile.TemporaryDirectory() as workdir:
        for u in units:
            parse_unit(u, catalogue)
            u.symbols = jump_table.symbols(u.text, u.path)
        # Assembling is the cross tools' work, in processes of their own:
        # the units go through them side by side.
        with concurrent.futures.ThreadPoolExecutor(max_workers=worker_count()) as pool:
            for done in [pool.submit(assembler.load_unit, u, workdir, cache) for u in units]:
                done.result()
    routines = sorted((r for u in units for r in u.routines), key=lambda r: r.start)
    names = [r.name for r in routines]
    for name in names:
        if names.count(name) > 1:
            fail("two routines are named %s" % name)
    slots = dict(jump_table.slots)
    for meta in [u.meta for u in units] + ([module_meta] if module_meta else []):
        for displacement, target in meta.slots.items():
            if slots.setdefault(displacement, target) != target:
                fail("%s: slot %d jumps to 0x%06x elsewhere" % (meta.path, displacement, slots[displacement]))
    mends = set(m for u in units for m in u.meta.mends)
    hooks = set(h for u in units for h in u.meta.hooks) | set(module_meta.hooks if module_meta else []) | mends
    context = Context({r.start: r for r in routines}, hooks, slots, catalogued=catalogue or (), mends=mends)
    # A routine may run on into code of another unit (a family's TRAP, a
    # shared result tail), so the routines follow the code of all units.
    instructions = {}
    for u in units:
        for address, ins in u.instructions.items():
            if address in instructions:
                fail("%s: code at 0x%06x lies in another unit too" % (u.path, address))
            instructions[address] = ins
    images = [(u.origin, u.image) for u in units]
    for u in units:
        for jump, (count, size) in sorted(u.meta.rows.items()):
            declare_row(u.meta.path, instructions, jump, count, size)
        for jump, count in sorted(u.meta.switches.items()):
            declare_switch(u.meta.path, instructions, images, jump, count)
    for r in routines:
        analyse(r, instructions, context)
    for u in units:
        code = {a for r in u.routines for a in r.code}
        for jump in sorted(u.meta.rows):
            if jump not in code:
                fail("%s: the row's jump at 0x%06x is no instruction of the unit's routines" % (u.meta.path, jump))
        for jump in sorted(u.meta.switches):
            if jump not in code:
                fail("%s: the switch at 0x%06x is no instruction of the unit's routines" % (u.meta.path, jump))
    check_registration(routines)
    check_block_counts(routines)
    check_hooks(units, module_meta)
    return routines, context


def unit_paths(root):
    paths = []
    for base, _, files in os.walk(os.path.join(root, "translated")):
        paths.extend(os.path.join(base, f) for f in files if f.endswith(".s"))
    return sorted(paths)


def tree_outputs(root):
    """The files a tree translation writes, relative to its output folder:
    a .cpp for every unit with routines of its own (a unit of shared code
    only has none), the routine list, the unit list and the catalogue. Read
    from the metadata alone, without assembling."""
    outputs = []
    for path in unit_paths(root):
        unit_meta = read_metadata(path[:-2] + ".meta")
        if unit_meta.routines:
            rel = os.path.relpath(path, root)[:-2].replace(os.sep, "/")
            outputs.append(rel + ".cpp")
    return outputs + ["translated/routine_list.h", "translated/unit_list.cpp", "translated/catalogue.cpp"]


def translate_tree(root, output, out_dir=None, manifest_path=None, update_manifest=False, cache=None):
    """Translates every unit under ROOT/translated; the files go under
    OUT_DIR (ROOT by default) in the same layout. With a manifest the
    routines' code must be the manifest's, or with update_manifest it is
    written anew."""
    out_dir = out_dir or root
    units = [Unit(p, root) for p in unit_paths(root)]
    module_meta = read_metadata(os.path.join(root, "translated", "module.meta"))
    if module_meta.routines or module_meta.mends:
        fail("%s: routines and mends belong to their units" % module_meta.path)
    catalogue_path = os.path.join(root, "translated", "catalogue.tsv")
    catalogue = read_catalogue(catalogue_path)
    jump_table_path = os.path.join(root, "translated", "jump_table.tsv")
    for meta in [u.meta for u in units] + [module_meta]:
        if meta.slots:
            fail("%s: the module's slots come from %s, not from slot records" % (meta.path, jump_table_path))
    if update_manifest:
        # A new far callee gets its slot here, as its code hashes do.
        for displacement, name in assign_slots(jump_table_path, catalogue, far_callees(u.text for u in units)):
            print("jump table: JT_%s is slot %s%#x" % (name, "-" if displacement < 0 else "", abs(displacement)))
    jump_table = read_jump_table(jump_table_path, catalogue)
    if cache:
        os.makedirs(cache, exist_ok=True)
    routines, context = translate(units, module_meta, catalogue, cache, jump_table)
    check_named(routines, read_named(catalogue_path), context)
    if cache:
        assembler.prune_cache(cache, units)
    if update_manifest:
        path = manifest_path or os.path.join(root, "translated", "code_hashes.tsv")
        with open(path, "w", encoding="utf-8") as f:
            f.write(manifest.manifest_text(routines, assembler.assembler_version()))
    elif manifest_path:
        manifest.check_manifest(manifest_path, routines, assembler.assembler_version())
    # A unit of shared code only (a result tail that routines of other units
    # carry) has no routines of its own to write.
    units = [u for u in units if u.routines]
    generated = os.path.join(out_dir, "translated")
    for u in units:
        sources = "%s and %s" % (os.path.basename(u.path), os.path.basename(u.meta.path))
        output.write(os.path.join(generated, u.name.replace("/", os.sep) + ".cpp"), emit_unit(u, context, sources))
    output.write(os.path.join(generated, "routine_list.h"), routine_list(routines))
    output.write(os.path.join(generated, "unit_list.cpp"), unit_list(units, module_meta, root, len(catalogue)))
    output.write(os.path.join(generated, "catalogue.cpp"), catalogue_source(catalogue_path))


def translate_standalone(paths, out, name, output):
    """Units outside translated/ (test routines, the benchmark's loop), as one
    registered unit that declares its own routines."""
    units = []
    for path in paths:
        path = os.path.abspath(path)
        unit = Unit(path, os.path.dirname(os.path.dirname(path)))
        units.append(unit)
    _, context = translate(units)
    combined = Unit.__new__(Unit)
    combined.name = name
    combined.ident = unit_ident(name)
    combined.routines = [r for u in units for r in u.routines]
    combined.hooks = [h for u in units for h in u.hooks]
    sources = ", ".join(os.path.basename(p) for p in paths)
    text = emit_unit(combined, context, sources, declare=True)
    if out is None:
        sys.stdout.write(text)
    else:
        output.write(out, text)
