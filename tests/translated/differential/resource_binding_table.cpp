// Binding a loaded scene: the lookups in its resource tree, the types'
// animation records and scripts, the actors' types, animations and word
// lists, the scene record, the word block's copy into the progress record
// (bounded to the record), the text figures, and the relocation of the
// animation blocks; the counts taken from the data bounded by the tree's
// buffer. Every callee runs as built, watched: the scene's tree holds the seven
// named entries (the tables and counts a case gives) and the text figure's
// two command lists, stored as loaded, so the binding resolves it; the
// second tree's children are groups holding the word block; the text
// figure's piece group finds an empty object list.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace resource_binding_table {
namespace {

constexpr uint32_t kRelocate = 0x111896, kBind = 0x11190e;
enum Callee : uint32_t { kResolve = 1, kGetNamed, kFindNamed, kGetAt, kFindAt, kTextFigure };
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("resolve_entry_tree"), catalogue::entry_of("get_entry_named"),
        catalogue::entry_of("child_count_named"),  catalogue::entry_of("get_entry_at"),
        catalogue::entry_of("child_count_at"),     catalogue::entry_of("show_named_text_actor")};
    return all;
}
constexpr uint32_t kNames[7] = {0x112d01, 0x112d09, 0x112d11, 0x112d1b, 0x112d25, 0x112d2e, 0x112d36};
// The names of the text figure's command list and of its piece group's.
constexpr uint32_t kTextListName = 0x10b338, kPieceListName = 0x114858;

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kFirstTree = 0x22F00, kSecondTree = 0x23000, kChildTable = 0x23020, kChildren = 0x23040,
                   kFlagRecord = 0x23080, kWordBlock = 0x23200, kTypes = 0x24000, kAnimations = 0x24200,
                   kWordLists = 0x24400, kWords = 0x24500, kActors = 0x24600, kBlocks = 0x25000,
                   kTreeParts = 0x25800, kSecondParts = 0x25C00, kObjectList = 0x25E00, kProgress = 0x26000,
                   kDataEnd = 0x27000;
constexpr uint32_t kProgressSize = 2048;
constexpr uint32_t kMarked = 0x8000;

uint32_t child(uint32_t k) { return 0x23100 + 0x20 * k; }
uint32_t type(uint32_t i) { return kTypes + 46 * i; }
uint32_t actor(uint32_t i) { return kActors + 54 * i; }

// The trees' records, the progress record, two types (2 and 1
// animations), three actors (type 0 kind 1, type 1 kind 3, type 0 kind 7)
// and word lists of 3 and 2 words.
void scene(bool actors) {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_write32(kData + 0x28, kGameState);
    cpu_write32(kGameState + 4814, kFirstTree);
    cpu_write32(kGameState + 4818, kSecondTree);
    cpu_write32(kGameState + 4822, kFlagRecord);
    cpu_write16(kFlagRecord + 2, actors ? 1 : 0);
    cpu_write32(kGameState + 6908, kProgress);
    cpu_write32(kSecondTree + 16, kChildTable);
    cpu_write32(kChildTable + 12, kChildren);
    for (uint32_t k = 0; k < 8; k++) cpu_write32(kChildren + 4 * k, child(k));
    for (uint32_t i = 0; i < 32; i++) cpu_write16(kWordBlock + 2 * i, static_cast<uint16_t>(0x4100 + i));
    cpu_write16(type(0) + 4, 2);
    cpu_write16(type(1) + 4, 1);
    cpu_write16(type(0) + 44, 0x7777);
    cpu_write16(type(1) + 44, 0x7777);
    const struct {
        uint8_t type;
        uint16_t kind;
    } cast[] = {{0, 1}, {1, 3}, {0, 7}};
    for (uint32_t i = 0; i < 3; i++) {
        cpu_write8(actor(i) + 29, cast[i].type);
        cpu_write16(actor(i) + 26, cast[i].kind);
        cpu_write32(actor(i) + 8, 0xEEEE0000 + i);
    }
    cpu_write16(kWordLists + 4, 3);
    cpu_write16(kWordLists + 14 + 4, 2);
    // The object list, empty; the piece group's counts as a former scene
    // left them.
    cpu_fill_memory(kObjectList, 0, 0x40);
    cpu_write32(kGameState + 178, kObjectList);
    cpu_write16(kGameState + 9564, 3);
    cpu_write16(kGameState + 9566, 3);
    cpu_write32(kData + 0xF46, 0x12345678);
    // The second tree's children 1 (without actors) and 3 (with): groups
    // of one reference, the word block, whose count is set by `words`.
    cpu_fill_memory(kSecondParts, 0, 0x100);
    for (uint32_t k : {1u, 3u}) {
        const uint32_t parts = kSecondParts + 0x40 * (k / 2), table = parts, array = parts + 20, ref = parts + 24;
        cpu_write32(child(k), 0 | kMarked);
        cpu_write32(child(k) + 8, 1);
        cpu_write32(child(k) + 16, table);
        cpu_write32(table, 2 | kMarked);
        cpu_write32(table + 8, 1);
        cpu_write32(table + 12, array);
        cpu_write32(array, ref);
        cpu_write32(ref, 1 | kMarked);
        cpu_write32(ref + 16, kWordBlock);
    }
}

// The word block's count (-1: missing) in both of the second tree's groups.
void words(uint32_t count) {
    for (uint32_t k : {1u, 3u}) cpu_write32(kSecondParts + 0x40 * (k / 2) + 24 + 8, count);
}

// The tables and counts the scene's tree holds under the seven names: the
// types, their count, the animation records, the word lists, the word
// pool, the actors and their count; a table of 0 is a reference to
// nothing, a count of -1 a missing one.
struct Tables {
    uint32_t types = kTypes, type_count = 2, actors = kActors, actor_count = 3, lists = kWordLists, words = kWords;
    uint32_t animations = kAnimations;
};

// The scene's tree as loaded (every link an offset): a group of nine
// references, the seven named entries and the text figure's two empty
// command lists, its tables and names stored after the group.
void tree(const Tables& t) {
    constexpr uint32_t kEntries = 9;
    const uint32_t names = kTreeParts, children = kTreeParts + 20, name_array = kTreeParts + 40,
                   child_array = kTreeParts + 80, refs = kTreeParts + 128, lists = kTreeParts + 320;
    cpu_fill_memory(kTreeParts, 0, 0x180);
    cpu_write32(kFirstTree, 0);
    cpu_write32(kFirstTree + 8, kEntries);
    cpu_write32(kFirstTree + 12, names - kFirstTree);
    cpu_write32(kFirstTree + 16, children - kFirstTree);
    for (const uint32_t table : {names, children}) {
        cpu_write32(table, 2);
        cpu_write32(table + 8, kEntries);
        cpu_write32(table + 12, (table == names ? name_array : child_array) - table);
        cpu_write32(table + 16, 0 - table);  // base 0: the elements are addresses once resolved
    }
    const uint32_t data[kEntries] = {t.types, 0, t.animations, t.lists, t.words, t.actors, 0, lists, lists + 4};
    const uint32_t counts[kEntries] = {0, t.type_count, 0, 0, 0, 0, t.actor_count, 0, 0};
    for (uint32_t k = 0; k < kEntries; k++) {
        const uint32_t ref = refs + 20 * k;
        cpu_write32(name_array + 4 * k, k < 7 ? kNames[k] : k == 7 ? kTextListName : kPieceListName);
        cpu_write32(child_array + 4 * k, ref);
        cpu_write32(ref, 1);
        cpu_write32(ref + 8, counts[k]);
        cpu_write32(ref + 16, data[k] - ref);
    }
}


Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0, uint32_t d1 = 0) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

// The top table (two types) at kBlocks, its second-level tables of 2 and
// 1 image sets, each set of 3 images; entries as offsets from their
// table, as loaded.
void blocks() {
    const uint32_t second[2] = {kBlocks + 0x40, kBlocks + 0x80};
    cpu_write32(kBlocks, 2);
    for (uint32_t i = 0; i < 2; i++) cpu_write32(kBlocks + 8 + 4 * i, second[i] - kBlocks);
    for (uint32_t i = 0; i < 2; i++) {
        const uint32_t sets = 2 - i;
        cpu_write32(second[i], sets);
        for (uint32_t j = 0; j < sets; j++) {
            const uint32_t set = kBlocks + 0x100 + 0x40 * (2 * i + j);
            cpu_write32(second[i] + 8 + 4 * j, set - second[i]);
            cpu_write32(set, 3);
            for (uint32_t n = 0; n < 3; n++) cpu_write32(set + 8 + 4 * n, 0x10 * n);
        }
    }
    cpu_write32(kGameState + 6798, kBlocks);
}

// The whole binding of a scene with actors.
void scene_with_actors_is_bound() {
    in_both_modes([&](bool interpreted) {
        scene(true);
        cpu_write16(type(1) + 34, 5);  // a text figure's type
        blocks();
        tree(Tables{});
        words(4);
        call_watch::clear();
        ASSERT_EQ(run(kBind, interpreted).fatal, "");
        // The tree resolved from its root: the root, its two tables and its
        // nine references, each once, each marked.
        const std::vector<call_watch::Call> resolved = call_watch::calls_of(kResolve);
        ASSERT_EQ(resolved.size(), 12u);
        EXPECT_EQ(resolved[0].d0, kFirstTree);
        EXPECT_EQ(cpu_read32(kFirstTree) & kMarked, kMarked);
        for (uint32_t k = 0; k < 9; k++) EXPECT_EQ(cpu_read32(kTreeParts + 128 + 20 * k), 1 | kMarked) << k;
        std::vector<call_watch::Call> log;
        for (const call_watch::Call& c : call_watch::calls())
            if (c.who != kResolve) log.push_back(c);
        ASSERT_EQ(log.size(), 12u);
        for (uint32_t n = 0; n < 7; n++) {
            const bool count = n == 1 || n == 6;
            EXPECT_EQ(call_watch::differs(log[n], count ? kFindNamed : kGetNamed, kFirstTree, kNames[n]), "") << n;
        }
        EXPECT_EQ(call_watch::differs(log[7], kGetAt, child(3), 0), "");
        EXPECT_EQ(call_watch::differs(log[8], kFindAt, child(3), 0), "");
        EXPECT_EQ(call_watch::differs(log[9], kTextFigure, kFirstTree, type(1), {kAnimations + 144, actor(1)}), "");
        // The text figure reads its command list and its piece group's,
        // both empty: no actor is filled, no piece built, the group's
        // counts and the text parameter cleared.
        EXPECT_EQ(call_watch::differs(log[10], kGetNamed, kFirstTree, kTextListName), "");
        EXPECT_EQ(call_watch::differs(log[11], kGetNamed, kFirstTree, kPieceListName), "");
        EXPECT_EQ(cpu_read16(kGameState + 9564), 0);
        EXPECT_EQ(cpu_read16(kGameState + 9566), 0);
        EXPECT_EQ(cpu_read32(kData + 0xF46), 0u);

        EXPECT_EQ(cpu_read32(kGameState + 6792), kTypes);
        EXPECT_EQ(cpu_read32(kGameState + 6788), kActors);
        EXPECT_EQ(cpu_read16(kGameState + 6796), 3);
        EXPECT_EQ(cpu_read32(type(0) + 6), kAnimations);
        EXPECT_EQ(cpu_read32(type(1) + 6), kAnimations + 144);
        EXPECT_EQ(cpu_read32(type(0) + 10), child(0));
        EXPECT_EQ(cpu_read32(type(1) + 10), child(1));
        EXPECT_EQ(cpu_read16(type(0) + 44), 0);
        EXPECT_EQ(cpu_read32(kGameState + 5096), child(2));
        for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(cpu_read16(kProgress + 356 + 2 * i), 0x4100 + i);
        EXPECT_EQ(cpu_read16(kProgress + 364), 0);

        const uint32_t first_animation[3] = {kAnimations, kAnimations + 144, kAnimations};
        const uint32_t word_list[3] = {kWordLists, 0xEEEE0001, kWordLists + 14};
        for (uint32_t i = 0; i < 3; i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(cpu_read32(actor(i) + 0), type(i == 1 ? 1 : 0));
            EXPECT_EQ(cpu_read32(actor(i) + 4), first_animation[i]);
            EXPECT_EQ(cpu_read32(actor(i) + 16), first_animation[i]);
            EXPECT_EQ(cpu_read32(actor(i) + 20), first_animation[i]);
            EXPECT_EQ(cpu_read32(actor(i) + 8), word_list[i]);
        }
        EXPECT_EQ(cpu_read32(kWordLists + 10), kWords);
        EXPECT_EQ(cpu_read32(kWordLists + 14 + 10), kWords + 6);

        // Relocated: type 0's two animations and type 1's one get their
        // image sets, whose entries are addresses now.
        const uint32_t sets[3] = {kBlocks + 0x100, kBlocks + 0x140, kBlocks + 0x180};
        const uint32_t records[3] = {kAnimations, kAnimations + 72, kAnimations + 144};
        for (uint32_t r = 0; r < 3; r++) {
            EXPECT_EQ(cpu_read32(records[r] + 68), sets[r]) << r;
            EXPECT_EQ(cpu_read32(sets[r] + 4), sets[r] + 8) << r;
            EXPECT_EQ(cpu_read32(sets[r] + 8 + 4 * 2), sets[r] + 0x20) << r;
        }
        EXPECT_EQ(cpu_read32(kAnimations + 216 + 68), 0u);  // no fourth
    });
}

// Without actors only the scene record (child 0) and the word block
// (child 1) are taken: no tree, no lookups, no relocation.
void scene_without_actors_takes_two_children() {
    in_both_modes([&](bool interpreted) {
        scene(false);
        blocks();
        tree(Tables{});
        words(2);
        call_watch::clear();
        ASSERT_EQ(run(kBind, interpreted).fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(call_watch::differs(log[0], kGetAt, child(1), 0), "");
        EXPECT_EQ(call_watch::differs(log[1], kFindAt, child(1), 0), "");
        EXPECT_EQ(cpu_read32(kFirstTree) & kMarked, 0u);  // the scene's tree is not resolved
        EXPECT_EQ(cpu_read32(kGameState + 5096), child(0));
        EXPECT_EQ(cpu_read32(kProgress + 356), 0x41004101u);
        EXPECT_EQ(cpu_read16(kProgress + 360), 0);
        EXPECT_EQ(cpu_read32(kBlocks + 4), 0u);  // not relocated
        EXPECT_EQ(cpu_read32(actor(0)), 0u);
    });
}

// The word block's count is bounded by what the progress record holds
// from +356 on: a count past it copies only up to the record's end, a
// missing block (-1) copies nothing; counts that fit are copied whole.
void word_block_stays_inside_the_progress_record() {
    struct Case {
        const char* name;
        uint32_t words;
        uint32_t copied;  // bytes
    };
    const Case cases[] = {
        {"none", 0, 0},       {"one", 1, 2},         {"exactly to the end", 846, 1692},
        {"one past the end", 847, 1692}, {"far past", 0x40000, 1692}, {"missing block", 0xFFFFFFFF, 0},
        {"negative", 0x80000000, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene(false);
            for (uint32_t i = 0; i < 0x800; i++) cpu_write16(kWordBlock + 2 * i, static_cast<uint16_t>(0x4100 + i));
            cpu_fill_memory(kProgress, 0xA5, kProgressSize + 0x100);
            words(c.words);
            call_watch::clear();
            ASSERT_EQ(run(kBind, interpreted).fatal, "");
            for (uint32_t at = 356; at < kProgressSize + 0x100; at += 2) {
                const uint16_t expected = at - 356 < c.copied ? static_cast<uint16_t>(0x4100 + (at - 356) / 2) : 0xA5A5;
                ASSERT_EQ(cpu_read16(kProgress + at), expected) << at;
            }
        }
    });
}

// Relocation reaches as many animation records as each type's table
// holds (not the type's count), and a type table of 0 entries binds none.
void relocation_follows_the_tables() {
    in_both_modes([&](bool interpreted) {
        scene(true);
        blocks();
        cpu_write32(type(0) + 6, kAnimations);
        cpu_write32(type(1) + 6, kAnimations + 0x200);
        cpu_write16(type(1) + 4, 0);
        ASSERT_EQ(run(kRelocate, interpreted, kTypes, kBlocks).fatal, "");
        EXPECT_EQ(cpu_read32(kAnimations + 68), kBlocks + 0x100);
        EXPECT_EQ(cpu_read32(kAnimations + 72 + 68), kBlocks + 0x140);
        EXPECT_EQ(cpu_read32(kAnimations + 0x200 + 68), kBlocks + 0x180);
        EXPECT_EQ(cpu_read32(kBlocks + 4), kBlocks + 8);

        scene(true);
        cpu_write32(kBlocks, 0);
        cpu_write32(type(0) + 6, kAnimations);
        ASSERT_EQ(run(kRelocate, interpreted, kTypes, kBlocks).fatal, "");
        EXPECT_EQ(cpu_read32(kBlocks + 4), kBlocks + 8);
        EXPECT_EQ(cpu_read32(kAnimations + 68), 0u);
    });
}

// The tree's buffer ends 8192 bytes after its root: the bounded counts'
// tables are placed near that end, with bytes that the binding must not
// touch from there on.
constexpr uint32_t kTreeEnd = kFirstTree + 0x2000, kNearEnd = kTreeEnd - 0x100, kUntouchedEnd = kTreeEnd + 0x80;
constexpr uint8_t kUntouched = 0xA5;


// The scene's tree naming `count` types at `table` and their animation
// records at `animations`, no actors, and an empty word block.
void tree_of_types(uint32_t table, uint32_t count, uint32_t animations = kAnimations) {
    Tables t;
    t.types = table;
    t.type_count = count;
    t.animations = animations;
    t.actor_count = 0;
    tree(t);
    words(0);
    call_watch::clear();
}

// Whether every byte of [from, to) still holds the fill.
std::string untouched_from(uint32_t from, uint32_t to = kUntouchedEnd) {
    for (uint32_t at = from; at < to; at++)
        if (cpu_read8(at) != kUntouched) return "written at " + std::to_string(at - from) + " past the bound";
    return "";
}

// Types that lie past the tree's buffer are not written (five fit from
// kNearEnd): each type inside it gets its animation records and script
// group, nothing at or past the first type that does not fit is written,
// nor at address 0 for a missing table. The index of the second tree's
// children still moves on by the count the data gives: the scene record is
// child `count` and the word block child `count` + 1 (child 0 and 1 for a
// missing count). Without the change the types past the buffer are
// written, over the bytes that follow it.
void types_inside_the_tree_are_bound() {
    struct Case {
        const char* name;
        uint32_t table, count;
        uint32_t bound;
    };
    const Case cases[] = {
        {"two", kNearEnd, 2, 2},       {"exactly to the end", kNearEnd, 5, 5}, {"one past the end", kNearEnd, 6, 5},
        {"far past", kNearEnd, 1000, 5}, {"missing count", kNearEnd, 0xFFFFFFFF, 0}, {"missing table", 0, 3, 0},
    };
    auto prepare = [](const Case& c) {
        scene(true);
        blocks();
        cpu_fill_memory(kNearEnd, kUntouched, kUntouchedEnd - kNearEnd);
        cpu_fill_memory(0, kUntouched, 0x40);
        for (uint32_t i = 0; i < 5; i++) cpu_write16(kNearEnd + 46 * i + 4, 1);  // inside the buffer
        tree_of_types(c.table, c.count);
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            prepare(c);
            const uint32_t k = c.count == 0xFFFFFFFF ? 0 : c.count;
            const uint32_t record = cpu_read32(kChildren + 4 * k), block = cpu_read32(kChildren + 4 * (k + 1));
            ASSERT_EQ(run(kBind, interpreted).fatal, "");
            for (uint32_t i = 0; i < 6; i++) {
                const bool bound = c.table != 0 && i < c.bound;
                EXPECT_EQ(cpu_read32(kNearEnd + 46 * i + 6), bound ? kAnimations + 72 * i : 0xA5A5A5A5) << i;
                EXPECT_EQ(cpu_read32(kNearEnd + 46 * i + 10), bound ? child(i) : 0xA5A5A5A5) << i;
                EXPECT_EQ(cpu_read16(kNearEnd + 46 * i + 44), bound ? 0 : 0xA5A5) << i;
            }
            EXPECT_EQ(untouched_from(kTreeEnd), "");
            EXPECT_EQ(untouched_from(0, 0x40), "");
            EXPECT_EQ(cpu_read32(kGameState + 5096), record);
            const std::vector<call_watch::Call> taken = call_watch::calls_of(kGetAt);
            ASSERT_EQ(taken.size(), 1u);
            EXPECT_EQ(taken[0].d0, block);
        }
        // Without the change a second type from the buffer's last one is
        // written past the buffer.
        mend_use(nullptr, 0);
        prepare({"two from the last", kTreeEnd - 46, 2, 1});
        ASSERT_EQ(run(kBind, interpreted).fatal, "");
        mend_reset();
        EXPECT_NE(untouched_from(kTreeEnd), "");
        EXPECT_EQ(cpu_read32(kGameState + 5096), child(2));
    });
}

// The actor count is bounded by the actor records the tree's buffer holds
// from the actor table on (four from kNearEnd); the stored count is the
// bound one, and no actor past it is written.
void actor_count_stays_inside_the_tree() {
    struct Case {
        const char* name;
        uint32_t table, count;
        uint16_t bound;
    };
    const Case cases[] = {
        {"three", kNearEnd, 3, 3},          {"exactly to the end", kNearEnd, 4, 4},
        {"one past the end", kNearEnd, 5, 4}, {"far past", kNearEnd, 0x7FFF, 4},
        {"missing count", kNearEnd, 0xFFFFFFFF, 0xFFFF}, {"missing table", 0, 2, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene(true);
            blocks();
            cpu_fill_memory(kNearEnd, kUntouched, kUntouchedEnd - kNearEnd);
            cpu_fill_memory(0, kUntouched, 0x40);
            for (uint32_t i = 0; i < 5; i++) {
                cpu_write8(kNearEnd + 54 * i + 29, i & 1);
                cpu_write16(kNearEnd + 54 * i + 26, 3);
            }
            Tables t;
            t.actors = c.table;
            t.actor_count = c.count;
            tree(t);
            words(0);
            call_watch::clear();
            ASSERT_EQ(run(kBind, interpreted).fatal, "");
            EXPECT_EQ(cpu_read16(kGameState + 6796), c.bound);
            const uint32_t bound = c.bound == 0xFFFF ? 0 : c.bound;
            for (uint32_t i = 0; i < bound; i++) {
                EXPECT_EQ(cpu_read32(kNearEnd + 54 * i), type(i & 1)) << i;
                EXPECT_EQ(cpu_read32(kNearEnd + 54 * i + 20), (i & 1) ? kAnimations + 144 : kAnimations) << i;
            }
            if (c.table != 0) {
                EXPECT_EQ(untouched_from(kNearEnd + 54 * bound, kNearEnd + 54 * bound + 24), "");
            }
            EXPECT_EQ(untouched_from(0, 0x40), "");
        }
    });
}

// A type's animation records stay inside the tree's buffer: from
// kAnimations it holds 46 of 72 bytes. A count past that, or a negative
// one, is bounded in the type itself, and the next type's records follow
// the bound ones. Image sets are relocated only into records that lie
// inside the buffer: type 1 (one set) gets its set there, or none when no
// record of it fits, but never where the damaged count would have put it.
void animation_records_stay_inside_the_tree() {
    struct Case {
        const char* name;
        uint16_t first;  // type 0's count as loaded
        uint16_t first_bound, second_bound;
        bool second_set;  // type 1's record receives its image set
    };
    const Case cases[] = {
        {"two", 2, 2, 1, true},
        {"exactly to the end", 45, 45, 1, true},
        {"all of the buffer", 46, 46, 0, false},
        {"one past the end", 47, 46, 0, false},
        {"far past", 0x7FFF, 46, 0, false},
        {"negative", 0x9000, 0, 1, true},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene(true);
            blocks();
            cpu_write16(type(0) + 4, c.first);
            cpu_fill_memory(kTreeEnd, kUntouched, kUntouchedEnd - kTreeEnd);
            const uint32_t damaged = (kAnimations + 72 * static_cast<int16_t>(c.first) + 68) & 0xFFFFFF;
            cpu_fill_memory(damaged, kUntouched, 4);
            tree(Tables{});
            words(0);
            call_watch::clear();
            ASSERT_EQ(run(kBind, interpreted).fatal, "");
            EXPECT_EQ(cpu_read16(type(0) + 4), c.first_bound);
            EXPECT_EQ(cpu_read16(type(1) + 4), c.second_bound);
            const uint32_t second = kAnimations + 72 * c.first_bound;
            EXPECT_EQ(cpu_read32(type(1) + 6), second);
            if (c.second_set) {
                EXPECT_EQ(cpu_read32(second + 68), kBlocks + 0x180);
            }
            if (c.first_bound != c.first) {
                EXPECT_EQ(untouched_from(damaged, damaged + 4), "");
            }
            EXPECT_EQ(untouched_from(kTreeEnd), "");
            if (c.first_bound != 0) {
                EXPECT_EQ(cpu_read32(kAnimations + 68), kBlocks + 0x100);  // type 0's first set
            }
        }
    });
}

// Relocation alone (as its other callers use it): a type whose records
// are at 0 gets no image set and its sets stay as loaded, while records
// outside the scene tree's buffer are filled as the game has it.
void image_sets_need_their_records() {
    in_both_modes([&](bool interpreted) {
        scene(true);
        blocks();
        cpu_fill_memory(0, kUntouched, 0x100);
        cpu_write32(type(0) + 6, 0);
        cpu_write32(type(1) + 6, kProgress);  // outside the tree
        ASSERT_EQ(run(kRelocate, interpreted, kTypes, kBlocks).fatal, "");
        EXPECT_EQ(untouched_from(0, 0x100), "");
        EXPECT_EQ(cpu_read32(kBlocks + 0x100 + 4), 0u);  // type 0's sets not relocated
        EXPECT_EQ(cpu_read32(kProgress + 68), kBlocks + 0x180);
        EXPECT_EQ(cpu_read32(kBlocks + 0x180 + 4), kBlocks + 0x188);
    });
}

// The animation blocks of `types` types as loaded, each type's table of
// one image set of three images: the top table at kBlocks, type i's table
// at kBlocks + 0x40 + 0x10 i, its set at set_of(i).
uint32_t set_of(uint32_t i) { return kBlocks + 0x100 + 0x20 * i; }
void blocks_of(uint32_t types) {
    cpu_fill_memory(kBlocks, 0, 0x300);
    cpu_write32(kBlocks, types);
    for (uint32_t i = 0; i < types; i++) {
        const uint32_t second = kBlocks + 0x40 + 0x10 * i;
        cpu_write32(kBlocks + 8 + 4 * i, second - kBlocks);
        cpu_write32(second, 1);
        cpu_write32(second + 8, set_of(i) - second);
        cpu_write32(set_of(i), 3);
        for (uint32_t n = 0; n < 3; n++) cpu_write32(set_of(i) + 8 + 4 * n, 0x10 * n);
    }
    cpu_write32(kGameState + 6798, kBlocks);
}

// The binding's relocation walks the types by the top table's count and
// writes each type's image sets through its +6. For the scene's own types
// those writes stay inside the tree's buffer: a type that does not lie
// whole inside it is not relocated, nor any after it, and a type whose
// records lie outside it gets no image set; the sets of both stay as
// loaded, and the counts the data gives are left as they are. Types that
// lie inside the buffer keep their image sets, bound by the binding or
// not. Without the changes the sets land where the damaged data points.
void relocation_stays_inside_the_tree() {
    constexpr uint32_t kVictim = 0x26A00;  // outside the tree, where damaged +6 words point
    struct Case {
        const char* name;
        uint32_t table, type_count, animations, top_count;
        uint32_t relocated;  // the types whose sets are relocated, from type 0
    };
    // Five types fit from kNearEnd; the second case's animation records
    // lie outside the tree, so its two types are bound to them with no record.
    const Case cases[] = {{"types past the buffer", kNearEnd, 2, kAnimations, 8, 5},
                          {"records outside the tree", kTypes, 2, kVictim, 2, 0}};
    auto prepare = [](const Case& c) {
        scene(true);
        blocks_of(c.top_count);
        cpu_fill_memory(kNearEnd, kUntouched, kUntouchedEnd - kNearEnd);
        cpu_fill_memory(kVictim, kUntouched, 0x100);
        for (uint32_t i = 0; i < 8; i++) {
            const uint32_t type = c.table + 46 * i;
            if (type + 6 < kTreeEnd) cpu_write16(type + 4, 1);
            // types the binding leaves: in the buffer, records of their own
            // there; past it, +6 pointing outside the tree
            cpu_write32(type + 6, type + 46 <= kTreeEnd ? kAnimations + 72 * i : kVictim);
        }
        tree_of_types(c.table, c.type_count, c.animations);
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            prepare(c);
            ASSERT_EQ(run(kBind, interpreted).fatal, "");
            for (uint32_t i = 0; i < c.top_count; i++) {
                SCOPED_TRACE(i);
                const bool relocated = i < c.relocated;
                EXPECT_EQ(cpu_read32(set_of(i) + 4), relocated ? set_of(i) + 8 : 0u);
                if (relocated) {
                    EXPECT_EQ(cpu_read32(kAnimations + 72 * i + 68), set_of(i));
                }
            }
            EXPECT_EQ(cpu_read32(kBlocks), c.top_count);
            EXPECT_EQ(untouched_from(kVictim, kVictim + 0x100), "");
        }
        // Without the changes both land on the bytes the damaged words name.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            mend_use(nullptr, 0);
            prepare(c);
            ASSERT_EQ(run(kBind, interpreted).fatal, "");
            mend_reset();
            EXPECT_NE(untouched_from(kVictim, kVictim + 0x100), "");
        }
    });
}

// Path actors (kinds 1, 6 and 7) take the word lists in turn; the tree's
// buffer holds two lists from kTreeEnd - 0x20, so a third path actor gets
// none (its +8 becomes 0, nothing to write through) and nothing past the
// buffer is written. A
// list's count of words is bounded by the pool's room (1280 words from
// kWords), so every list's words begin inside the buffer.
void word_lists_stay_inside_the_tree() {
    struct Case {
        const char* name;
        uint32_t lists;
        uint16_t steps;  // the first list's count as loaded
        uint32_t bound_lists;
        uint32_t words[3];  // each bound list's first word
        uint16_t steps_bound[3];
    };
    constexpr uint32_t kPoolEnd = kWords + 2560;
    const Case cases[] = {
        {"three lists", kWordLists, 3, 3, {kWords, kWords + 6, kWords + 10}, {3, 2, 2}},
        {"two lists at the end", kTreeEnd - 0x20, 3, 2, {kWords, kWords + 6, 0}, {3, 2, 0}},
        {"the whole pool", kWordLists, 1280, 3, {kWords, kPoolEnd, kPoolEnd}, {1280, 0, 0}},
        {"one word past the pool", kWordLists, 1281, 3, {kWords, kPoolEnd, kPoolEnd}, {1280, 0, 0}},
        {"negative", kWordLists, 0xFFF0, 3, {kWords, kWords, kWords + 4}, {0, 2, 2}},
        {"no lists", 0, 3, 0, {}, {}},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene(true);
            blocks();
            cpu_fill_memory(kTreeEnd - 0x20, kUntouched, kUntouchedEnd - (kTreeEnd - 0x20));
            for (uint32_t i = 0; i < 3; i++) {
                cpu_write16(actor(i) + 26, i == 1 ? 6 : 1);
                const uint32_t list = c.lists + 14 * i;
                if (c.lists && list + 14 <= kTreeEnd) cpu_write16(list + 4, i == 0 ? c.steps : 2);
            }
            Tables t;
            t.lists = c.lists;
            tree(t);
            words(0);
            call_watch::clear();
            ASSERT_EQ(run(kBind, interpreted).fatal, "");
            for (uint32_t i = 0; i < 3; i++) {
                SCOPED_TRACE(i);
                if (i >= c.bound_lists) {
                    EXPECT_EQ(cpu_read32(actor(i) + 8), 0u);
                    continue;
                }
                const uint32_t list = c.lists + 14 * i;
                EXPECT_EQ(cpu_read32(actor(i) + 8), list);
                EXPECT_EQ(cpu_read32(list + 10), c.words[i]);
                EXPECT_EQ(cpu_read16(list + 4), c.steps_bound[i]);
            }
            EXPECT_EQ(untouched_from(kTreeEnd), "");
        }
    });
}

// Generated states: with and without actors, type and actor counts
// within the fixture's tables (or missing, -1), kinds of every sort, the
// blocks as loaded.
void state(const Routine&, const Round&, Generator& g) {
    scene(g.below(3) != 0);
    blocks();
    cpu_write16(type(0) + 4, static_cast<uint16_t>(g.below(3)));
    cpu_write16(type(1) + 4, static_cast<uint16_t>(g.below(2)));
    cpu_write16(type(0) + 34, static_cast<uint16_t>(g.below(3) ? 0 : 5));
    cpu_write16(type(1) + 34, static_cast<uint16_t>(g.below(2) ? 5 : 1));
    for (uint32_t i = 0; i < 3; i++) {
        cpu_write8(actor(i) + 29, static_cast<uint8_t>(g.below(2)));
        cpu_write16(actor(i) + 26, static_cast<uint16_t>(g.below(9)));
    }
    cpu_write16(kWordLists + 4, static_cast<uint16_t>(g.below(5)));
    cpu_write16(kWordLists + 14 + 4, static_cast<uint16_t>(g.below(5)));
    Tables t;
    t.type_count = g.below(4) ? 1 + g.below(2) : 0xFFFFFFFF;
    t.actor_count = g.below(4) ? g.below(4) : 0xFFFFFFFF;
    tree(t);
    words(g.below(4) ? g.below(40) : (g.below(2) ? 0xFFFFFFFF : 900 + g.below(100)));
    call_watch::clear();
}

void relocate_arguments(Generator&) {
    cpu.d[0] = static_cast<int32_t>(kTypes);
    cpu.d[1] = static_cast<int32_t>(kBlocks);
    cpu_write32(type(0) + 6, kAnimations);
    cpu_write32(type(1) + 6, kAnimations + 144);
}

bool ready(std::string& error) { return call_watch::watch_calls(callees(), error); }
void done() { call_watch::stop_watching(); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "resource_binding",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {kData, kData + 0x2000},
                     {call_watch::kArea, call_watch::kAreaEnd}},
        .ready = ready,
        .done = done,
        .state = state,
        .routines = {{"relocate_animation_blocks", kRelocate, relocate_arguments},
                     {"bind_loaded_resources", kBind}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"SceneWithActorsIsBound", scene_with_actors_is_bound},
                  {"SceneWithoutActorsTakesTwoChildren", scene_without_actors_takes_two_children},
                  {"WordBlockStaysInsideTheProgressRecord", word_block_stays_inside_the_progress_record},
                  {"RelocationFollowsTheTables", relocation_follows_the_tables},
                  {"TypesInsideTheTreeAreBound", types_inside_the_tree_are_bound},
                  {"ActorCountStaysInsideTheTree", actor_count_stays_inside_the_tree},
                  {"AnimationRecordsStayInsideTheTree", animation_records_stay_inside_the_tree},
                  {"ImageSetsNeedTheirRecords", image_sets_need_their_records},
                  {"RelocationStaysInsideTheTree", relocation_stays_inside_the_tree},
                  {"WordListsStayInsideTheTree", word_lists_stay_inside_the_tree}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace resource_binding_table
}  // namespace differential
