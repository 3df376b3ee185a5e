"""Source units and their routines: a unit is a Motorola-syntax source file
whose labels are named after their addresses (L_11be08), with its metadata
beside it; its routines come from the metadata and, for the module's units,
from the routine catalogue."""
import os
import re

from .errors import fail
from .metadata import read_metadata


class Routine:
    def __init__(self, name, start, labels, unit):
        self.name = name
        self.start = start
        self.declared = labels  # None where only their number is known
        self.label_count = 0
        self.symbol = name      # the name for messages, as the metadata gives it
        self.unit = unit
        self.code = {}        # address -> Instruction, everything the routine carries
        self.labels = set()   # every label it accepts
        self.registered = []  # the labels the dispatch table maps to it
        self.rebuilt = False  # ticks from the module's own code (block tables or prose)

    @property
    def function(self):
        """The native function, in the namespace every translated routine
        shares, so that a routine's name cannot clash with the C library's."""
        return "translated::" + self.name


def unit_ident(name):
    """The C++ name of a unit's registration."""
    return "unit_" + re.sub(r"[^A-Za-z0-9]", "_", name)


class Unit:
    def __init__(self, path, root):
        self.path = path
        rel = os.path.relpath(path, os.path.join(root, "translated"))
        self.name = rel[:-2].replace(os.sep, "/")
        self.ident = unit_ident(self.name)
        self.routines = []
        self.instructions = {}
        self.image = b""      # the unit's bytes from its origin on
        self.origin = None
        self.hooks = []       # hooked and mended instructions, once checked
        self.symbols = []     # (JT_<routine>, displacement) of the jump-table calls it writes
        self.text = open(path, encoding="utf-8").read()
        self.meta = read_metadata(path[:-2] + ".meta")


# Names that stay unusable inside the routines' namespace: C++ keywords and
# the standard library's macros. A routine named like one gets a trailing
# underscore.
RESERVED_NAMES = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq errno assert NULL EOF BUFSIZ offsetof setjmp va_arg va_start va_end va_copy stdin stdout
stderr isalpha isdigit isspace isupper islower toupper tolower getc putc getchar putchar""".split())


def native_name(name):
    if not re.match(r"^[A-Za-z][A-Za-z0-9_]*$", name) or "__" in name:
        fail("routine name %s is no plain identifier" % name)
    return name + "_" if name in RESERVED_NAMES else name


LABEL_RE = re.compile(r"^\s*L_([0-9a-fA-F]+):", re.M)


def parse_unit(unit, catalogue=None):
    """The unit's routines from its metadata (and the catalogue, for the
    module's units), and its origin: the address of its first label."""
    for name, start, labels in unit.meta.routines:
        count = None
        if catalogue is not None:
            if start not in catalogue:
                fail("%s: routine %s at 0x%06x is not in the catalogue" % (unit.meta.path, name, start))
            known_name, count, known_labels = catalogue[start]
            if name != known_name:
                fail("%s: the routine at 0x%06x is %s in the catalogue, not %s" % (unit.meta.path, start, known_name,
                                                                                   name))
            if labels:
                fail("%s: the labels of %s come from the catalogue" % (unit.meta.path, name))
            labels = known_labels
        elif labels != sorted(set(labels)) or start not in labels:
            fail("%s: labels of %s must ascend and include the start" % (unit.meta.path, name))
        routine = Routine(native_name(name), start, labels, unit)
        routine.symbol = name
        routine.label_count = count if labels is None else len(labels)
        routine.rebuilt = start in unit.meta.rebuilt
        unit.routines.append(routine)
    first = LABEL_RE.search(unit.text)
    if not first:
        fail("%s: no address label" % unit.path)
    unit.origin = int(first.group(1), 16)
