"""A unit's metadata file (<file>.meta): one record per line, '#' starts a
comment, indentation is free.

    routine NAME START       a routine of the unit: its name (the C++ function
                             and the name in fatal messages) and its start
    rebuilt                  the routine above was rebuilt from block tables
                             or prose: its blocks count the module's own
                             instructions, which the module map provides
    labels ADDRESS...        the entry labels the dispatch table maps to the
                             routine above (may repeat; ascending overall)
    hook ADDRESS HANDLER     an instruction guarded by the PC hook: the front
                             end runs its handler of that name before it
    mend ADDRESS HANDLER [LABEL]
                             an instruction with a declared change to the
                             game's code before it: the function HANDLER of
                             the unit's <unit>_mends.cpp, which jumps (when
                             it answers kMendJump) to the unit's LABEL
    slot DISPLACEMENT TARGET the jump-table slot at A6+DISPLACEMENT jumps to
                             the routine that starts at TARGET (units on
                             their own only: the module's slots come from
                             translated/jump_table.tsv)
    ticks LABEL COUNT        the block of the routine above that starts at
                             LABEL holds COUNT instructions; a routine with
                             such records has one for every label it carries
                             (its own and its copies of shared code)
    steps JUMP COUNT SIZE    the JMP d8(PC,Dn.L) at JUMP enters a row of COUNT
                             identical steps of SIZE bytes: Dn = (COUNT - Dm)
                             x SIZE lands on step COUNT - Dm, Dm = 0 on the
                             row's end; each step and the end is a label
    switch JUMP COUNT        the JMP d8(PC,Dn.W) at JUMP goes on at the table's
                             address plus the word that the MOVE.W d8(PC,Dn.W)
                             before it read from a table of COUNT word offsets
                             in the unit's code (`.word L_target-L_table`):
                             each entry's target is a label; any other target
                             leaves for the dispatcher

translated/module.meta holds what belongs to no one unit yet (hooked
instructions in code not translated so far) and the module's own facts:

    code START END           the module's code that has translated routines,
                             [START, END): every label and hook lies in it

Every record kind has
its own keyword; a keyword the tool does not know is an error, so a later
kind is added beside these without changing them."""
import os
import re

from .errors import fail


class Metadata:
    def __init__(self, path):
        self.path = path
        self.routines = []  # (name, start, labels)
        self.hooks = []
        self.mends = []
        self.hook_handlers = {}  # hooked address -> handler name
        self.mend_handlers = {}  # mended address -> (handler name, jump label or None)
        self.code_range = None   # (start, end) of module.meta's `code` record
        self.slots = {}     # displacement from A6 -> target
        self.ticks = {}     # routine start -> {label: instruction count}
        self.rebuilt = set()  # starts of routines rebuilt from block tables or prose
        self.rows = {}      # JMP address -> (step count, step size)
        self.switches = {}  # JMP address -> table entry count


HANDLER_NAME = re.compile(r"^[a-z][a-z0-9_]*$")
LABEL_NAME = re.compile(r"^L_[0-9a-fA-F]+$")


def handler_name(token, path, number):
    if not HANDLER_NAME.match(token):
        fail("%s:%d: a handler is named in lower case and underscores, not %s" % (path, number, token))
    return token


def parse_number_token(token, path, number):
    try:
        return int(token, 0)
    except ValueError:
        fail("%s:%d: not a number: %s" % (path, number, token))


def read_metadata(path):
    meta = Metadata(path)
    if not os.path.exists(path):
        fail("%s: no metadata file" % path)
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        kind, args = fields[0], fields[1:]
        values = lambda: [parse_number_token(a, path, number) for a in args]
        if kind == "routine" and len(args) == 2:
            meta.routines.append((args[0], parse_number_token(args[1], path, number), []))
        elif kind == "rebuilt" and not args:
            if not meta.routines:
                fail("%s:%d: rebuilt before any routine" % (path, number))
            meta.rebuilt.add(meta.routines[-1][1])
        elif kind == "labels" and args:
            if not meta.routines:
                fail("%s:%d: labels before any routine" % (path, number))
            meta.routines[-1][2].extend(values())
        elif kind == "ticks" and len(args) == 2:
            if not meta.routines:
                fail("%s:%d: ticks before any routine" % (path, number))
            label, count = values()
            blocks = meta.ticks.setdefault(meta.routines[-1][1], {})
            if label in blocks:
                fail("%s:%d: the block at 0x%06x counted twice" % (path, number, label))
            blocks[label] = count
        elif kind == "steps" and len(args) == 3:
            jump, count, size = values()
            if jump in meta.rows:
                fail("%s:%d: the row of the jump at 0x%06x declared twice" % (path, number, jump))
            if count < 1 or size not in (2, 4, 8, 16, 32, 64, 128, 256):
                fail("%s:%d: a row has 1 or more steps of 2 to 256 bytes, a power of two" % (path, number))
            meta.rows[jump] = (count, size)
        elif kind == "switch" and len(args) == 2:
            jump, count = values()
            if jump in meta.switches:
                fail("%s:%d: the switch at 0x%06x declared twice" % (path, number, jump))
            if not 1 <= count <= 256:
                fail("%s:%d: a switch table has 1 to 256 entries" % (path, number))
            meta.switches[jump] = count
        elif kind == "hook" and len(args) == 2:
            address = parse_number_token(args[0], path, number)
            meta.hooks.append(address)
            meta.hook_handlers[address] = handler_name(args[1], path, number)
        elif kind == "mend" and len(args) in (2, 3):
            address = parse_number_token(args[0], path, number)
            meta.mends.append(address)
            label = args[2] if len(args) == 3 else None
            if label is not None and not LABEL_NAME.match(label):
                fail("%s:%d: the jump of a change goes to a label of the unit (L_xxxxxx), not %s" % (
                    path, number, label))
            meta.mend_handlers[address] = (handler_name(args[1], path, number), label)
        elif kind == "code" and len(args) == 2:
            start, end = values()
            if meta.code_range or start & 1 or end & 1 or start >= end:
                fail("%s:%d: one code range, even bounds, start below end" % (path, number))
            meta.code_range = (start, end)
        elif kind == "slot" and len(args) == 2:
            displacement, target = values()
            if meta.slots.get(displacement, target) != target:
                fail("%s:%d: slot %d named twice" % (path, number, displacement))
            meta.slots[displacement] = target
        else:
            fail("%s:%d: not understood: %s" % (path, number, line.strip()))
    return meta
