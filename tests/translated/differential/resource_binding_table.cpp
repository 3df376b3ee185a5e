// Binding a loaded scene: the lookups in its resource tree, the types'
// animation records and scripts, the actors' types, animations and word
// lists, the scene record, the word block's copy into the progress record
// (bounded to the record), the text figures, and the relocation of the
// animation blocks. The tree's look-ups and the text figure are stand-ins
// that log their arguments and answer from a list in call order;
// relocate_offset_table and mem_move are the library's own.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/logged_standins.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace resource_binding_table {
namespace {

constexpr uint32_t kRelocate = 0x111896, kBind = 0x11190e;
enum Callee : uint32_t { kResolve = 1, kGetNamed, kFindNamed, kGetAt, kFindAt, kTextFigure };
const std::vector<uint32_t> kCallees = {0x115e04, 0x116034, 0x115ffe, 0x1160f0, 0x115fb6, 0x10b208};
constexpr uint32_t kNames[7] = {0x112d01, 0x112d09, 0x112d11, 0x112d1b, 0x112d25, 0x112d2e, 0x112d36};

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kFirstTree = 0x22F00, kSecondTree = 0x23000, kChildTable = 0x23020, kChildren = 0x23040,
                   kFlagRecord = 0x23080, kWordBlock = 0x23200, kTypes = 0x24000, kAnimations = 0x24200,
                   kWordLists = 0x24400, kWords = 0x24500, kActors = 0x24600, kBlocks = 0x25000,
                   kProgress = 0x26000, kDataEnd = 0x27000;
constexpr uint32_t kProgressSize = 2048;

uint32_t child(uint32_t k) { return 0x23100 + 0x10 * k; }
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
}

// The answers of a binding with actors: the lookups N1 to N7, then the
// word block's data and count.
std::vector<uint32_t> lookups(uint32_t words) {
    return {0, kTypes, 2, kAnimations, kWordLists, kWords, kActors, 3, kWordBlock, words};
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
        std::vector<uint32_t> answers = lookups(4);
        logged::reset(answers);
        ASSERT_EQ(run(kBind, interpreted).fatal, "");
        const std::vector<logged::Call> log = logged::calls();
        ASSERT_EQ(log.size(), 11u);
        EXPECT_EQ(logged::differs(log[0], kResolve, kFirstTree, log[0].d1), "");
        for (uint32_t n = 0; n < 7; n++) {
            const bool count = n == 1 || n == 6;
            EXPECT_EQ(logged::differs(log[1 + n], count ? kFindNamed : kGetNamed, kFirstTree, kNames[n]), "") << n;
        }
        EXPECT_EQ(logged::differs(log[8], kGetAt, child(3), 0), "");
        EXPECT_EQ(logged::differs(log[9], kFindAt, child(3), 0), "");
        EXPECT_EQ(logged::differs(log[10], kTextFigure, kFirstTree, type(1), {kAnimations + 144, actor(1)}), "");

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
        logged::reset({kWordBlock, 2});
        ASSERT_EQ(run(kBind, interpreted).fatal, "");
        const std::vector<logged::Call> log = logged::calls();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(logged::differs(log[0], kGetAt, child(1), 0), "");
        EXPECT_EQ(logged::differs(log[1], kFindAt, child(1), 0), "");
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
            logged::reset({kWordBlock, c.words});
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
    const uint32_t types = g.below(4) ? 1 + g.below(2) : 0xFFFFFFFF;
    const uint32_t actors = g.below(4) ? g.below(4) : 0xFFFFFFFF;
    const uint32_t words = g.below(4) ? g.below(40) : (g.below(2) ? 0xFFFFFFFF : 900 + g.below(100));
    std::vector<uint32_t> answers = {0, kTypes, types, kAnimations, kWordLists, kWords, kActors, actors,
                                     kWordBlock, words};
    if (cpu_read16(kFlagRecord + 2) == 0) answers = {kWordBlock, words};
    logged::reset(answers);
}

void relocate_arguments(Generator&) {
    cpu.d[0] = static_cast<int32_t>(kTypes);
    cpu.d[1] = static_cast<int32_t>(kBlocks);
    cpu_write32(type(0) + 6, kAnimations);
    cpu_write32(type(1) + 6, kAnimations + 144);
}

bool ready(std::string& error) { return logged::place(kCallees, error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "resource_binding",
        .compared = {{kStackTop - 0x400, kStackTop}, {kGameState, kDataEnd}, {logged::kArea, logged::kAreaEnd}},
        .ready = ready,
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
                  {"RelocationFollowsTheTables", relocation_follows_the_tables}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace resource_binding_table
}  // namespace differential
