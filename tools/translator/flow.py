"""Control flow: which code each routine carries, its entry labels and
blocks, and the checks of what the metadata says against the code (declared
labels, block counts, rows of steps, hooks and declared changes)."""
from .errors import fail
from .instructions import CONTROL_OPS, branch_target, ends_block, falls_through, jump_table_call


class Context:
    """What the translation of a set of units knows beyond the code: the
    routines by start, the hooked instructions and the jump-table slots.
    In vector mode every call goes to one stub routine instead."""

    def __init__(self, routines_by_start, hooks, slots, call_stub=None, catalogued=(), mends=frozenset()):
        self.routines_by_start = routines_by_start
        self.starts = set(routines_by_start)
        # Starts of the module's routines that no unit translates yet: a call
        # of one goes through the dispatcher (the interpreter runs it).
        self.untranslated = set(catalogued) - self.starts
        # Routines of which the catalogue gives only the label count: their
        # labels are the module's, bound by position (binding.py).
        self.count_only = {e for e, row in catalogued.items() if row[2] is None} if isinstance(
            catalogued, dict) else set()
        self.hooks = hooks    # every guarded instruction, the mended ones too
        self.mends = mends
        self.slots = slots
        self.call_stub = call_stub

    def slot_target(self, ins):
        displacement = jump_table_call(ins)
        if displacement is None or self.call_stub:
            return None
        if displacement not in self.slots:
            fail("0x%06x: jump-table call through slot %d, which no metadata names" % (ins.address, displacement))
        return self.slots[displacement]


def analyse(routine, instructions, context):
    """Follows the routine's code from its start; computes its labels."""
    starts = context.starts
    code, labels, todo = {}, {routine.start}, [routine.start]
    while todo:
        address = todo.pop()
        if address in code:
            continue
        if address not in instructions:
            fail("%s: code at 0x%06x is in no unit" % (routine.name, address))
        ins = instructions[address]
        code[address] = ins
        successors = []
        target = branch_target(ins)
        if ins.op in ("bra", "bcc", "dbcc") or (ins.op == "jmp" and target is not None):
            successors.append(target)
            if target not in starts:
                labels.add(target)
        slot = context.slot_target(ins)
        if slot is not None:
            ins.callee = slot
        called = target if ins.op in ("bsr", "jsr") and target is not None else slot
        if called is not None and called not in starts and called not in context.untranslated \
                and not context.call_stub:
            fail("%s: call at 0x%06x to 0x%06x, which is no routine start" % (routine.name, address, called))
        if falls_through(ins) and ins.next not in starts:
            successors.append(ins.next)
            if ins.op in ("bcc", "dbcc", "bsr", "jsr", "trap"):
                labels.add(ins.next)
        if ins.op == "trap":
            labels.add(address)
        if ins.row:
            successors += [label for _, label in ins.row]
            labels.update(label for _, label in ins.row)
        if ins.switch:
            for target in ins.switch:
                if target in starts:
                    fail("%s: the switch at 0x%06x leads to 0x%06x, another routine's start" % (
                        routine.name, address, target))
            successors += ins.switch
            labels.update(ins.switch)
        for s in successors:
            if s not in starts:
                todo.append(s)
    routine.code = code
    routine.labels = labels


def declare_row(path, instructions, jump, count, size):
    """Checks a declared row against the code and gives its JMP the row's
    targets. The jump block must be MOVE.L #COUNT,Dn; SUB.L Dm,Dn;
    LSL.L #log2(SIZE),Dn; JMP d8(PC,Dn.L) (the module map knows the row by
    this shape), so the offset is at most COUNT x SIZE, and the COUNT steps
    from the JMP's target on must be the same straight code of SIZE bytes."""
    where = "%s: the row of the jump at 0x%06x" % (path, jump)
    ins = instructions.get(jump)
    if ins is None or ins.op != "jmp" or ins.operands[0][0] != "pcindex" or ins.operands[0][2][0] != "d" \
            or ins.operands[0][2][2] != "l":
        fail("%s: no JMP d8(PC,Dn.L) there" % where)
    n = ins.operands[0][2][1]
    shift, subtract, load = instructions.get(jump - 2), instructions.get(jump - 4), instructions.get(jump - 10)
    shape = (shift is not None and shift.op == "lsl" and shift.size == "l"
             and shift.operands == [("imm", size.bit_length() - 1), ("d", n)]
             and subtract is not None and subtract.op == "sub" and subtract.size == "l"
             and subtract.operands[0][0] == "d" and subtract.operands[1] == ("d", n)
             and load is not None and load.op == "move" and load.size == "l" and load.length == 6
             and load.operands == [("imm", count), ("d", n)])
    if not shape:
        fail("%s: the jump block is not MOVE.L #%d,D%d; SUB.L Dm,D%d; LSL.L #%d,D%d" % (
            where, count, n, n, size.bit_length() - 1, n))
    base = ins.operands[0][1]
    first = None
    for k in range(count):
        step, address = b"", base + k * size
        while address < base + (k + 1) * size:
            cur = instructions.get(address)
            if cur is None or cur.op in CONTROL_OPS or not falls_through(cur):
                fail("%s: step %d is no straight code of %d bytes" % (where, k, size))
            step += cur.raw
            address = cur.next
        if address != base + (k + 1) * size or (first is not None and step != first):
            fail("%s: step %d differs from the first" % (where, k))
        first = step
    if base + count * size not in instructions:
        fail("%s: no code after the row" % where)
    ins.row = [(k * size, base + k * size) for k in range(count + 1)]


def declare_switch(path, instructions, images, jump, count):
    """Checks a declared switch against the code and gives its JMP the
    targets of its table. The jump block must end MOVE.W d8(PC,Dn.W),Dn;
    JMP d8(PC,Dn.W) on the same table (the module map knows a switch by that
    JMP and the compare before it), and the table's COUNT words lie in a
    unit's code; each word is the offset of its target from the table."""
    where = "%s: the switch at 0x%06x" % (path, jump)
    ins = instructions.get(jump)
    if ins is None or ins.op != "jmp" or ins.operands[0][0] != "pcindex" or ins.operands[0][2][0] != "d" \
            or ins.operands[0][2][2] != "w":
        fail("%s: no JMP d8(PC,Dn.W) there" % where)
    table, n = ins.operands[0][1], ins.operands[0][2][1]
    read = instructions.get(jump - 4)
    if read is None or read.op != "move" or read.size != "w" or read.operands != [("pcindex", table, ("d", n, "w")),
                                                                                   ("d", n)]:
        fail("%s: the jump block does not end MOVE.W d8(PC,D%d.W),D%d on the table at 0x%06x" % (
            where, n, n, table))
    words = None
    for origin, image in images:
        if origin <= table and table + 2 * count <= origin + len(image):
            words = [image[table - origin + 2 * k] << 8 | image[table - origin + 2 * k + 1] for k in range(count)]
    if words is None:
        fail("%s: its table of %d words at 0x%06x lies in no unit" % (where, count, table))
    for k in range(count):
        if table + 2 * k in instructions and instructions[table + 2 * k].op != "nop":
            fail("%s: the table at 0x%06x holds code" % (where, table))
    targets = []
    for k, word in enumerate(words):
        target = (table + (word ^ 0x8000) - 0x8000) & 0xFFFFFFFF
        if target not in instructions:
            fail("%s: entry %d leads to 0x%06x, where there is no instruction" % (where, k, target))
        targets.append(target)
    ins.switch = targets


def check_registration(routines):
    """The dispatch table maps each label to the first routine, in address
    order, whose code holds it. Every routine whose code holds a label
    accepts it, also where its own code only runs through it: the first
    member of a group runs on into the code that later members branch to,
    and each member carries that code with a case for every label in it."""
    ordered = sorted(routines, key=lambda r: r.start)
    every = set().union(*(r.labels for r in ordered)) if ordered else set()
    claimed = set()
    for r in ordered:
        r.labels = {a for a in every if a in r.code}
        r.registered = sorted(r.labels - claimed)
        claimed |= r.labels
        if r.declared is None and len(r.registered) != r.label_count:
            fail("%s: %d entry labels (%s), the catalogue counts %d" % (
                r.name, len(r.registered), " ".join("0x%x" % a for a in r.registered), r.label_count))
        if r.declared is not None and r.registered != r.declared:
            fail("%s: entry labels %s differ from the declared %s" % (
                r.name, " ".join("0x%x" % a for a in r.registered), " ".join("0x%x" % a for a in r.declared)))


def block_ticks(routine, label):
    """The instruction count of the block that starts at `label`: up to a
    branch, call, return or TRAP, or to the next label."""
    count, address = 0, label
    while True:
        ins = routine.code[address]
        count += 1
        if ends_block(ins):
            return count
        if ins.next not in routine.code or ins.next in routine.labels:
            return count
        address = ins.next


def block_end(routine, address):
    """How control leaves the block that starts at a label: the flow kind of
    its last instruction (as machine/opcodes.h names them) and its target
    (branch or call target, the routine a jump-table call reaches, trap
    number and code, or the next label it runs into)."""
    b = address
    while True:
        cur = routine.code[b]
        target = branch_target(cur)
        if cur.op in ("bcc", "dbcc"):
            return "kBranch", target
        if cur.op == "bra" or (cur.op == "jmp" and target is not None):
            return "kJump", target
        if cur.op in ("bsr", "jsr"):
            if target is not None:
                return "kCall", target
            # A call through the jump table is the call of the routine its
            # slot reaches: the module map reads the slot in the data area.
            if cur.callee is not None:
                return "kCall", cur.callee
            return "kComputedCall", 0
        if cur.op == "jmp":
            return "kComputedJump", 0
        if cur.op in ("rts", "rtr"):
            return "kReturn", 0
        if cur.op == "trap":
            # F$Exit and F$RTE end the flow.
            return "kSystemTrap" if falls_through(cur) else "kSystemEnd", cur.operands[0][1] << 16 | cur.trap_code
        if cur.op == "illegal":
            return "kException", 0
        if cur.next not in routine.code or cur.next in routine.labels:
            return "kNext", cur.next
        b = cur.next


def check_block_counts(routines):
    """Where a unit's metadata counts a routine's blocks, every label the
    routine carries has its count and each count is what the code holds."""
    for r in routines:
        given = r.unit.meta.ticks.get(r.start)
        if given is None:
            continue
        for label in sorted(set(given) - r.labels):
            fail("%s: 0x%06x is no label of %s" % (r.unit.meta.path, label, r.name))
        for label in sorted(r.labels):
            if label not in given:
                fail("%s: the block of %s at 0x%06x has no count" % (r.unit.meta.path, r.name, label))
            counted = block_ticks(r, label)
            if counted != given[label]:
                fail("%s: the block of %s at 0x%06x holds %d instructions, not %d" % (
                    r.unit.meta.path, r.name, label, counted, given[label]))


def check_hooks(units, module_meta=None):
    """Each hooked instruction is named once; a unit names only those in
    its own routines, the module's metadata any in its code range."""
    module_hooks = module_meta.hooks if module_meta else []
    seen = set()
    for owner, hooks in [(u.meta.path, u.meta.hooks) for u in units] + [("module metadata", module_hooks)]:
        for h in hooks:
            if h in seen:
                fail("%s: hook 0x%06x is named twice" % (owner, h))
            seen.add(h)
    for u in units:
        for m in u.meta.mends:
            if m in seen:
                fail("%s: mend 0x%06x is named twice, or hooked too" % (u.meta.path, m))
            seen.add(m)
    for u in units:
        code = {a for r in u.routines for a in r.code}
        for kind, addresses in (("hook", u.meta.hooks), ("mend", u.meta.mends)):
            for h in addresses:
                if h not in code:
                    fail("%s: %s 0x%06x is no instruction of the unit's routines" % (u.meta.path, kind, h))
        for m in u.meta.mends:
            ins = next(r.code[m] for r in u.routines if m in r.code)
            if ins.op == "trap":
                fail("%s: mend 0x%06x is a TRAP; put it on the instruction before" % (u.meta.path, m))
        u.hooks = list(u.meta.hooks) + list(u.meta.mends)
    if module_hooks and not module_meta.code_range:
        fail("%s: no `code START END` record: the module's translated range" % module_meta.path)
    for h in module_hooks:
        start, end = module_meta.code_range
        if h & 1 or not start <= h < end:
            fail("module metadata: hook 0x%06x is outside the translated range" % h)
    return seen
