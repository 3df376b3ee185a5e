// The named-entry trees: random trees as a data file stores them (links as
// offsets, some shared children, names fields or element arrays missing,
// entries marked already, leaves of unknown kinds) for the resolver, and
// resolved trees for the lookups. The module's stack check keeps the
// low-water mark and, below the limit, writes its message to the error path
// and ends the process, which the kernel notes.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace entry_tree_table {
namespace {

constexpr uint32_t kResolve = 0x115e04, kEntryCount = 0x115f84, kChildCountAt = 0x115fb6,
                   kChildCountNamed = 0x115ffe, kGetEntryNamed = 0x116034, kFindChild = 0x116062,
                   kGetEntryAt = 0x1160f0, kChildAtIndex = 0x11611e, kDeref = 0x116174;
constexpr uint32_t kArea = 0x20000, kAreaEnd = 0x28000;
constexpr uint32_t kLimit = kModuleA6 - 0x8000 + 0x04, kLowWater = kModuleA6 - 0x8000 + 0x08;
constexpr uint32_t kStackRoom = 0x1000;  // the stack the limit leaves: about 110 levels
constexpr uint32_t kMarked = 0x8000;

bool exited = false;  // the stack check ended the process
bool told = false;    // after writing its message to the error path

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x8C && (cpu.d[0] & 0xFFFF) == 2) {  // I$WritLn on the error path
        told = true;
        return os9_ok(next);
    }
    if (code == 0x06) {
        exited = true;
        end_run();
        return PC_ALREADY_SET;
    }
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(208, next);
}

void reset_kernel() { exited = told = false; }

bool ready(std::string&) {
    cpu_write32(kLimit, kStackTop - kStackRoom);
    cpu_write32(kLowWater, kStackTop);
    return true;
}

// ---- Trees ----------------------------------------------------------------------

// Entries written into emulated memory from kArea on, each link either as
// the file stores it (an offset from the entry, an element an offset from
// its table's base) or resolved (an address, every entry marked).
struct Tree {
    bool resolved = false;
    uint32_t next = kArea;
    std::vector<uint32_t> groups, leaves, all;
};
Tree tree;

uint32_t take(uint32_t size) {
    const uint32_t at = tree.next;
    tree.next += (size + 3) & ~3u;
    EXPECT_LE(tree.next, kAreaEnd);
    return at;
}

uint32_t new_entry(uint32_t kind, int32_t count) {
    const uint32_t at = take(20);
    cpu_write32(at, kind | (tree.resolved ? kMarked : 0));
    cpu_write32(at + 4, 0x4A4A4A4A);
    cpu_write32(at + 8, static_cast<uint32_t>(count));
    cpu_write32(at + 12, 0);
    cpu_write32(at + 16, 0);
    tree.all.push_back(at);
    return at;
}

void link(uint32_t entry, uint32_t field, uint32_t target) {
    cpu_write32(entry + field, target == 0 ? 0 : tree.resolved ? target : target - entry);
}

uint32_t text(const std::string& s) {
    const uint32_t at = take(static_cast<uint32_t>(s.size()) + 1);
    Generator::put(at, s);
    return at;
}

// A table of addresses; its base lies at the entry or a little apart.
uint32_t table(const std::vector<uint32_t>& targets, uint32_t base_offset = 0) {
    const uint32_t at = new_entry(2, static_cast<int32_t>(targets.size()));
    const uint32_t array = take(4 * static_cast<uint32_t>(targets.size()) + 4);
    const uint32_t base = at + base_offset;
    link(at, 12, array);
    cpu_write32(at + 16, tree.resolved ? base : base - at);
    for (size_t i = 0; i < targets.size(); i++)
        cpu_write32(array + 4 * static_cast<uint32_t>(i), tree.resolved ? targets[i] : targets[i] - base);
    return at;
}

uint32_t group(const std::vector<std::string>& names, const std::vector<uint32_t>& children) {
    const uint32_t at = new_entry(0, static_cast<int32_t>(children.size()));
    std::vector<uint32_t> texts;
    for (const std::string& n : names) texts.push_back(text(n));
    link(at, 12, table(texts));
    link(at, 16, table(children, 8));
    tree.groups.push_back(at);
    return at;
}

uint32_t reference(int32_t count) {
    const uint32_t at = new_entry(1, count);
    link(at, 16, take(8));
    tree.leaves.push_back(at);
    return at;
}

void start_tree(bool resolved) {
    cpu_fill_memory(kArea, 0, kAreaEnd - kArea);
    tree = Tree{};
    tree.resolved = resolved;
}

const char* const kNames[] = {"a", "b", "ab", "A", "abc", ""};

uint32_t random_entry(Generator& g, int depth) {
    if (depth == 0 || g.below(3) == 0) {
        switch (g.below(4)) {
            case 0: {
                std::vector<uint32_t> blobs;
                for (uint32_t n = g.below(4); n > 0; n--) blobs.push_back(take(4));
                const uint32_t t = table(blobs, 4 * g.below(3));
                tree.leaves.push_back(t);
                return t;
            }
            case 1: {
                const uint32_t at = new_entry(7, static_cast<int32_t>(g.any()));
                tree.leaves.push_back(at);
                return at;
            }
            default: return reference(static_cast<int32_t>(g.below(50)));
        }
    }
    std::vector<std::string> names;
    std::vector<uint32_t> children;
    for (uint32_t n = g.below(4); n > 0; n--) {
        names.push_back(kNames[g.below(6)]);
        children.push_back(g.below(5) == 0 && !tree.all.empty() ? tree.all[g.below(static_cast<uint32_t>(tree.all.size()))]
                                                                : random_entry(g, depth - 1));
    }
    return group(names, children);
}

// A stored tree with now and then a damaged or marked entry.
void stored_tree(Generator& g) {
    start_tree(false);
    const uint32_t root = random_entry(g, 3);
    for (uint32_t n = g.below(3); n > 0; n--) {
        const uint32_t e = tree.all[g.below(static_cast<uint32_t>(tree.all.size()))];
        switch (g.below(4)) {
            case 0: cpu_write32(e + 12, 0); break;  // no names / no element array
            case 1: if (cpu_read32(e) == 0) cpu_write32(e + 16, 0); break;  // a group without children table
            default: cpu_write32(e, cpu_read32(e) | kMarked); break;
        }
    }
    cpu.d[0] = static_cast<int32_t>(g.below(10) ? root : 0);
}

uint32_t some_entry(Generator& g) {
    switch (g.below(6)) {
        case 0: return 0;
        case 1: return tree.leaves.empty() ? 0 : tree.leaves[g.below(static_cast<uint32_t>(tree.leaves.size()))];
        default: return tree.groups.empty() ? 0 : tree.groups[g.below(static_cast<uint32_t>(tree.groups.size()))];
    }
}

// A resolved tree and a group (or not) to look in, with a name or an index.
void lookup(Generator& g, bool by_name) {
    start_tree(true);
    random_entry(g, 3);
    if (tree.groups.empty()) group({"a", "b"}, {reference(1), reference(2)});
    if (g.below(6) == 0 && !tree.groups.empty()) cpu_write32(tree.groups[0] + 12, 0);  // a group without names
    cpu.d[0] = static_cast<int32_t>(some_entry(g));
    cpu.d[1] = static_cast<int32_t>(by_name ? text(g.below(8) ? kNames[g.below(6)] : "zz") : g.below(6) - 1);
}

void state(const Routine&, const Round&, Generator&) {
    cpu_write32(kLimit, kStackTop - kStackRoom);
    cpu_write32(kLowWater, kStackTop);
}

// ---- Stated results ------------------------------------------------------------

// One call translated, its end state left in the machine, after the same
// call on the interpreter has ended alike.
uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1 = 0) {
    const Snapshot start = call_state(d0, d1);
    if (code_in_memory()) {
        EXPECT_EQ(interpreted_against_translated(entry, start, reset_kernel), "") << std::hex << entry;
    }
    int64_t ticks = 0;
    return translated_call(start, entry, reset_kernel, ticks);
}

std::string memory(uint32_t from, uint32_t to) {
    std::string bytes(to - from, '\0');
    cpu_copy_from_memory(bytes.data(), from, to - from);
    return bytes;
}

bool marked(uint32_t entry) { return (cpu_read32(entry) & kMarked) != 0; }

// Resolving turns every link into an address; the lookups then find what
// the tree holds. A second resolve answers -1 and changes nothing.
void ResolvesOnceAndLooksUp() {
    start_tree(false);
    const uint32_t data = reference(7);
    const uint32_t first = take(4), second = take(4);
    const uint32_t items = table({first, second}, 4);
    const uint32_t inner = group({"x"}, {data});
    const uint32_t root = group({"data", "items", "inner"}, {data, items, inner});
    EXPECT_EQ(call(kResolve, 0), 0u);
    EXPECT_EQ(call(kResolve, root), 0u);
    for (uint32_t e : tree.all) EXPECT_TRUE(marked(e)) << std::hex << e;
    EXPECT_EQ(call(kFindChild, root, text("inner")), inner);
    EXPECT_EQ(call(kGetEntryNamed, root, text("data")), data + 20);  // the reference's data follows it
    EXPECT_EQ(call(kGetEntryNamed, root, text("items")), items + 20);  // the element array follows the table
    EXPECT_EQ(cpu_read32(items + 20), first);                        // base + the element's offset
    EXPECT_EQ(cpu_read32(items + 24), second);
    EXPECT_EQ(call(kChildCountNamed, root, text("data")), 7u);
    EXPECT_EQ(call(kChildCountNamed, root, text("items")), 2u);
    EXPECT_EQ(call(kEntryCount, root), 3u);
    EXPECT_EQ(call(kEntryCount, 0), 0xFFFFFFFFu);
    // The shared reference was converted once.
    EXPECT_EQ(cpu_read32(data + 16), data + 20);
    const std::string before = memory(kArea, tree.next);
    EXPECT_EQ(call(kResolve, root), 0xFFFFFFFFu);
    EXPECT_EQ(memory(kArea, tree.next), before);
}

// The malformed shapes: what was converted before the test stays, the
// entry stays unmarked and the answer is -1. A group without names is
// fine: it resolves, and only its names find nothing.
void MalformedEntriesKeepWhatWasConverted() {
    start_tree(false);
    const uint32_t no_children = group({"a"}, {reference(0)});
    const uint32_t names = cpu_read32(no_children + 12) + no_children;
    cpu_write32(no_children + 16, 0);
    EXPECT_EQ(call(kResolve, no_children), 0xFFFFFFFFu);
    EXPECT_FALSE(marked(no_children));
    EXPECT_EQ(cpu_read32(no_children + 12), names);
    EXPECT_TRUE(marked(names));

    const uint32_t no_elements = table({take(4)}, 12);
    cpu_write32(no_elements + 12, 0);
    EXPECT_EQ(call(kResolve, no_elements), 0xFFFFFFFFu);
    EXPECT_FALSE(marked(no_elements));
    EXPECT_EQ(cpu_read32(no_elements + 16), no_elements + 12);

    const uint32_t child = reference(5);
    const uint32_t nameless = group({"a"}, {child});
    cpu_write32(nameless + 12, 0);
    EXPECT_EQ(call(kResolve, nameless), 0u);
    EXPECT_TRUE(marked(nameless));
    EXPECT_EQ(call(kFindChild, nameless, text("a")), 0u);
    EXPECT_EQ(call(kChildAtIndex, nameless, 0), child);
    EXPECT_EQ(call(kChildCountAt, nameless, 0), 5u);

    const uint32_t odd = new_entry(7, 33);
    cpu_write32(odd + 12, 0x1234);
    cpu_write32(odd + 16, 0x5678);
    EXPECT_EQ(call(kResolve, odd), 0u);
    EXPECT_EQ(cpu_read32(odd), 7u | kMarked);
    EXPECT_EQ(cpu_read32(odd + 12), 0x1234u);
    EXPECT_EQ(cpu_read32(odd + 16), 0x5678u);
    EXPECT_EQ(call(kDeref, odd), 0u);
    EXPECT_EQ(call(kFindChild, odd, text("a")), 0u);
    EXPECT_EQ(call(kChildAtIndex, odd, 0), 0u);
    EXPECT_EQ(call(kEntryCount, odd), 33u);
}

// Names match whole and case-sensitive, the lower index first; indexes
// run 0..count-1; the count queries answer -1 where the others answer 0.
void NamesAndIndexesFindTheRightChild() {
    start_tree(true);
    const uint32_t c0 = reference(10), c1 = reference(11), c2 = reference(12);
    const uint32_t g = group({"key", "key", "other"}, {c0, c1, c2});
    EXPECT_EQ(call(kFindChild, g, text("key")), c0);
    EXPECT_EQ(call(kFindChild, g, text("other")), c2);
    for (const char* miss : {"Key", "ke", "keys", "othe", ""}) {
        EXPECT_EQ(call(kFindChild, g, text(miss)), 0u) << miss;
        EXPECT_EQ(call(kGetEntryNamed, g, text(miss)), 0u) << miss;
        EXPECT_EQ(call(kChildCountNamed, g, text(miss)), 0xFFFFFFFFu) << miss;
    }
    EXPECT_EQ(call(kChildAtIndex, g, 2), c2);
    EXPECT_EQ(call(kGetEntryAt, g, 2), c2 + 20);
    EXPECT_EQ(call(kChildCountAt, g, 2), 12u);
    for (uint32_t bad : {3u, 0xFFFFFFFFu}) {
        EXPECT_EQ(call(kChildAtIndex, g, bad), 0u);
        EXPECT_EQ(call(kGetEntryAt, g, bad), 0u);
        EXPECT_EQ(call(kChildCountAt, g, bad), 0xFFFFFFFFu);
    }
    const uint32_t empty = group({}, {});
    EXPECT_EQ(call(kChildAtIndex, empty, 0), 0u);
    EXPECT_EQ(call(kChildCountAt, empty, 0), 0xFFFFFFFFu);
    EXPECT_EQ(call(kChildCountAt, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(call(kDeref, g), 0u);
    EXPECT_EQ(call(kDeref, 0), 0u);
}

// A chain of groups, each the only child of the one before.
uint32_t chain(int depth) {
    uint32_t inner = reference(0);
    for (int i = 0; i < depth; i++) inner = group({}, {inner});
    return inner;
}

// Each level of the walk takes 36 bytes of stack; a tree deeper than the
// stack allows ends the process at the stack check (the module's message
// and exit), converting and marking nothing further: the game's own end
// for a damaged file, kept.
void DeepTreesEndAtTheStackCheck() {
    for (int depth : {3, 4}) {
        start_tree(false);
        cpu_write32(kLowWater, kStackTop);
        EXPECT_EQ(call(kResolve, chain(depth)), 0u);
        const uint32_t deepest = cpu_read32(kLowWater);
        start_tree(false);
        cpu_write32(kLowWater, kStackTop);
        call(kResolve, chain(depth + 1));
        EXPECT_EQ(deepest - cpu_read32(kLowWater), 36u) << depth;
    }
    start_tree(false);
    const uint32_t root = chain(150);
    call(kResolve, root);
    EXPECT_TRUE(told);
    EXPECT_TRUE(exited);
    EXPECT_FALSE(marked(root));
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "entry_tree",
        .compared = {{kArea, kAreaEnd}, {kStackTop - kStackRoom - 0x200, kStackTop}, {kModuleA6 - 0x8000, kModuleA6 - 0x7ff0}},
        .kernel = kernel,
        .kernel_reset = reset_kernel,
        .ready = ready,
        .state = state,
        .routines =
            {
                {"resolve_entry_tree", kResolve, stored_tree},
                {"entry_count", kEntryCount, [](Generator& g) { lookup(g, false); }},
                {"child_count_at", kChildCountAt, [](Generator& g) { lookup(g, false); }},
                {"child_count_named", kChildCountNamed, [](Generator& g) { lookup(g, true); }},
                {"get_entry_named", kGetEntryNamed, [](Generator& g) { lookup(g, true); }},
                {"find_child_by_name", kFindChild, [](Generator& g) { lookup(g, true); }},
                {"get_entry_at", kGetEntryAt, [](Generator& g) { lookup(g, false); }},
                {"child_at_index", kChildAtIndex, [](Generator& g) { lookup(g, false); }},
                {"deref_entry", kDeref, [](Generator& g) { lookup(g, false); }},
            },
        .rounds = 30,
        .sweep_rounds = 4,
        .deadline_window = 400,
        .sweep_points = 300,
        .fatal_is_a_fault = true,
        .cases = {{"ResolvesOnceAndLooksUp", ResolvesOnceAndLooksUp},
                  {"MalformedEntriesKeepWhatWasConverted", MalformedEntriesKeepWhatWasConverted},
                  {"NamesAndIndexesFindTheRightChild", NamesAndIndexesFindTheRightChild},
                  {"DeepTreesEndAtTheStackCheck", DeepTreesEndAtTheStackCheck}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace entry_tree_table
}  // namespace differential
