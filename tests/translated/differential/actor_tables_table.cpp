// The actor tables: slot tables claimed, reset and released, objects of a
// kind taken out of the actor list (and freed), the release of a scene's
// actors at its clean-up, and the period counter. The list's removal and
// the pool's free run as built, watched: a record leaves the list's links
// and enters the pool's free chain only once it is out of the list.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace actor_tables_table {
namespace {

constexpr uint32_t kClaim = 0x111b8a, kReset = 0x111bc2, kRelease = 0x111bf0, kByKind = 0x111c30,
                   kReleaseAll = 0x111c98, kTimer = 0x111d3a;
enum Callee : uint32_t { kFree = 1, kRemove };

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kList = 0x23000, kObjects = 0x23100, kScene = 0x24000, kDataEnd = 0x25000;
constexpr uint32_t kObjectSize = 64;
// Records the slot tables hold outside the list.
constexpr uint32_t kLoose = 0x30000, kLooseEnd = 0x31000;

uint32_t object(uint32_t i) { return kObjects + kObjectSize * i; }
uint32_t slot(uint32_t table, uint32_t i) { return table + 54 * i; }

void clear_state() {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_fill_memory(kLoose, 0, kLooseEnd - kLoose);
    cpu_write32(kData + 0x28, kGameState);
    cpu_write32(kGameState + 178, kList);
}

// The actor list as a chain of objects of the given kinds (in use, state
// 1), linked both ways, the first object first; object i belongs to scene
// actor i.
void chain(const std::vector<uint16_t>& kinds) {
    uint32_t previous = 0;
    for (uint32_t i = 0; i < kinds.size(); i++) {
        cpu_write16(object(i), 1);
        cpu_write16(object(i) + 50, kinds[i]);
        cpu_write32(object(i) + 52, i + 1 < kinds.size() ? object(i + 1) : 0);
        cpu_write32(object(i) + 56, previous);
        cpu_write32(object(i) + 46, slot(kScene, i));
        cpu_write32(slot(kScene, i) + 12, object(i));
        previous = object(i);
    }
    cpu_write32(kList + 24, previous);
    cpu_write32(kList + 28, kinds.empty() ? 0 : object(0));
}

// The list's objects from its first on; a back link that does not match
// its forward link fails the test.
std::vector<uint32_t> listed() {
    std::vector<uint32_t> all;
    uint32_t previous = 0;
    for (uint32_t at = cpu_read32(kList + 28); at != 0 && all.size() < 20; at = cpu_read32(at + 52)) {
        EXPECT_EQ(cpu_read32(at + 56), previous) << at;
        all.push_back(at);
        previous = at;
    }
    EXPECT_EQ(cpu_read32(kList + 24), previous) << "the last";
    return all;
}

// The pool's free chain from its head; each record in it is free (state 0).
std::vector<uint32_t> free_chain() {
    std::vector<uint32_t> all;
    for (uint32_t at = cpu_read32(kList + 32); at != 0 && all.size() < 20; at = cpu_read32(at + 56)) {
        EXPECT_EQ(cpu_read16(at), 0) << at;
        all.push_back(at);
    }
    return all;
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// A claim takes the lowest free slot and marks it, nothing else; a full
// table or a count of 0 or less gives 0.
void claim_takes_the_lowest_free_slot() {
    struct Case {
        const char* name;
        std::vector<uint16_t> states;
        int32_t count;
        int claimed;  // -1: none
    };
    const Case cases[] = {
        {"first free", {0, 0, 0}, 3, 0},          {"lowest of several", {1, 0, 1, 0}, 4, 1},
        {"last one", {1, 1, 1, 0}, 4, 3},         {"full", {1, 1, 1, 1}, 4, -1},
        {"free beyond the count", {1, 1, 0}, 2, -1}, {"count 0", {0}, 0, -1},
        {"negative count", {0}, -3, -1},          {"state 2 is taken", {2, 0}, 2, 1},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear_state();
            for (uint32_t i = 0; i < c.states.size(); i++) {
                cpu_write16(slot(kScene, i) + 38, c.states[i]);
                cpu_write32(slot(kScene, i) + 12, 0xABCD0000 + i);
            }
            const Snapshot end = run(kClaim, interpreted, kScene, static_cast<uint32_t>(c.count));
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[0]), c.claimed < 0 ? 0 : slot(kScene, c.claimed));
            for (uint32_t i = 0; i < c.states.size(); i++) {
                const uint16_t expected = static_cast<int>(i) == c.claimed ? 1 : c.states[i];
                EXPECT_EQ(cpu_read16(slot(kScene, i) + 38), expected) << i;
                EXPECT_EQ(cpu_read32(slot(kScene, i) + 12), 0xABCD0000 + i) << i;
            }
        }
    });
}

// Releasing a slot table frees each object it still holds (and forgets
// it) and leaves the slots' states; resetting frees nothing.
void release_and_reset_of_a_table() {
    in_both_modes([&](bool interpreted) {
        clear_state();
        // Out of the list (state 8), the second one in use still (refused).
        const uint32_t objects[] = {0x30100, 0, 0x30300, 0x30400};
        for (uint32_t i = 0; i < 4; i++) {
            cpu_write32(slot(kScene, i) + 12, objects[i]);
            cpu_write16(slot(kScene, i) + 38, 1);
            if (objects[i]) cpu_write16(objects[i], 8);
        }
        cpu_write16(0x30300, 1);
        call_watch::clear();
        ASSERT_EQ(run(kRelease, interpreted, kScene, 3).fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(call_watch::differs(log[0], kFree, kList, 0x30100), "");
        EXPECT_EQ(call_watch::differs(log[1], kFree, kList, 0x30300), "");
        EXPECT_EQ(free_chain(), (std::vector<uint32_t>{0x30100}));
        EXPECT_EQ(cpu_read16(0x30300), 1) << "a record in use is not freed";
        for (uint32_t i = 0; i < 3; i++) EXPECT_EQ(cpu_read32(slot(kScene, i) + 12), 0u) << i;
        EXPECT_EQ(cpu_read32(slot(kScene, 3) + 12), 0x30400u);  // beyond the count
        for (uint32_t i = 0; i < 4; i++) EXPECT_EQ(cpu_read16(slot(kScene, i) + 38), 1) << i;

        cpu_write32(slot(kScene, 3) + 12, 0x30400);
        call_watch::clear();
        ASSERT_EQ(run(kReset, interpreted, kScene, 4).fatal, "");
        EXPECT_TRUE(call_watch::calls().empty());
        EXPECT_EQ(cpu_read16(0x30400), 8) << "nothing freed";
        for (uint32_t i = 0; i < 4; i++) {
            EXPECT_EQ(cpu_read16(slot(kScene, i) + 38), 0) << i;
            EXPECT_EQ(cpu_read32(slot(kScene, i) + 12), 0u) << i;
        }
    });
}

// Objects of a kind leave the list from its last object back, adjacent
// ones too; freed only with the free flag, and their owners forget them
// only with both flags.
void objects_of_a_kind_leave_the_list() {
    struct Case {
        const char* name;
        uint32_t free, clear;
    };
    const Case cases[] = {{"unlink only", 0, 1}, {"free, keep the owner's link", 1, 0}, {"free and clear", 1, 1}};
    const std::vector<uint16_t> kinds = {2, 6, 6, 0xFFFF, 6, 1};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear_state();
            chain(kinds);
            call_watch::clear();
            ASSERT_EQ(run(kByKind, interpreted, 6, c.free, {c.clear}).fatal, "");
            std::vector<call_watch::Call> log = call_watch::calls();
            std::vector<uint32_t> expected_removed = {object(4), object(2), object(1)};
            ASSERT_EQ(log.size(), expected_removed.size() * (c.free ? 2 : 1));
            size_t at = 0;
            for (uint32_t o : expected_removed) {
                EXPECT_EQ(call_watch::differs(log[at++], kRemove, kList, o), "");
                if (c.free) { EXPECT_EQ(call_watch::differs(log[at++], kFree, kList, o), ""); }
                EXPECT_EQ(cpu_read16(o), c.free ? 0 : 8) << "out of the list, freed or not";
            }
            EXPECT_EQ(listed(), (std::vector<uint32_t>{object(0), object(3), object(5)}));
            const std::vector<uint32_t> freed = {object(1), object(2), object(4)};
            EXPECT_EQ(free_chain(), c.free ? freed : std::vector<uint32_t>());
            for (uint32_t i = 0; i < kinds.size(); i++) {
                const bool cleared = kinds[i] == 6 && c.free && c.clear;
                EXPECT_EQ(cpu_read32(slot(kScene, i) + 12), cleared ? 0 : object(i)) << i;
            }
        }
        // A kind of -1 matches the word 0xFFFF sign-extended.
        clear_state();
        chain(kinds);
        call_watch::clear();
        ASSERT_EQ(run(kByKind, interpreted, 0xFFFFFFFF, 0, {0}).fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(call_watch::differs(log[0], kRemove, kList, object(3)), "");
        EXPECT_EQ(listed(), (std::vector<uint32_t>{object(0), object(1), object(2), object(4), object(5)}));
    });
}

// The clean-up's calls in order: kinds 0, 1, 2 freed and cleared, kind 6
// freed only, the text and scene tables' objects freed, kind 5 unlinked;
// both slot tables reset and the flag at +5565 cleared.
void clean_up_releases_in_order() {
    in_both_modes([&](bool interpreted) {
        clear_state();
        chain({5, 0, 6, 1, 2});
        cpu_write32(kGameState + 6788, kScene);
        cpu_write16(kGameState + 6796, 5);
        cpu_write32(slot(kGameState + 9124, 7) + 12, 0x30900);
        cpu_write16(0x30900, 1);
        cpu_write16(slot(kGameState + 8536, 2) + 38, 1);
        cpu_write32(slot(kGameState + 8536, 2) + 12, 0x30A00);
        cpu_write16(slot(kGameState + 8104, 7) + 38, 1);
        cpu_write8(kGameState + 5565, 1);
        call_watch::clear();
        ASSERT_EQ(run(kReleaseAll, interpreted, 0, 0).fatal, "");
        const std::vector<call_watch::Call> log = call_watch::calls();
        const struct {
            uint32_t who, object;
        } expected[] = {
            {kRemove, object(1)}, {kFree, object(1)}, {kRemove, object(3)}, {kFree, object(3)},
            {kRemove, object(4)}, {kFree, object(4)}, {kRemove, object(2)}, {kFree, object(2)},
            {kFree, 0x30900},     {kFree, object(0)}, {kFree, object(2)}, {kRemove, object(0)},
        };
        ASSERT_EQ(log.size(), std::size(expected));
        for (size_t i = 0; i < log.size(); i++) EXPECT_EQ(call_watch::differs(log[i], expected[i].who, kList, expected[i].object), "") << i;
        // The owners of kinds 5 and 6 still held their objects, so the scene
        // table's release asks to free those and clears them; the pool takes
        // neither (kind 6's is free already, kind 5's still listed), nor the
        // record 0x30900 in use. Kind 5's then leaves the list last.
        EXPECT_EQ(listed(), std::vector<uint32_t>{});
        EXPECT_EQ(free_chain(), (std::vector<uint32_t>{object(2), object(4), object(3), object(1)}));
        EXPECT_EQ(cpu_read16(object(0)), 8);
        for (uint32_t i = 0; i < 5; i++) EXPECT_EQ(cpu_read32(slot(kScene, i) + 12), 0u) << i;
        EXPECT_EQ(cpu_read16(slot(kGameState + 8536, 2) + 38), 0);
        EXPECT_EQ(cpu_read32(slot(kGameState + 8536, 2) + 12), 0u);
        EXPECT_EQ(cpu_read16(slot(kGameState + 8104, 7) + 38), 0);
        EXPECT_EQ(cpu_read32(slot(kGameState + 9124, 7) + 12), 0u);
        EXPECT_EQ(cpu_read8(kGameState + 5565), 0);
    });
}

// The period counter: 0 on every n-th call, 1 on the others; a period of
// 1 or less always gives 0 and leaves the counter at 0.
void timer_completes_each_period() {
    struct Case {
        int32_t period;
        int16_t start;
        std::vector<int> results;
    };
    const Case cases[] = {
        {3, 0, {1, 1, 0, 1, 1, 0}}, {1, 0, {0, 0, 0}}, {0, 0, {0, 0}}, {-5, 0, {0, 0}},
        {2, 5, {0, 1, 0}},          {3, -2, {1, 1, 1, 1, 0}},
        {1, 32767, {1, 1}},  // the counter wraps to -32768, below the period
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.period * 1000 + c.start);
            clear_state();
            cpu_write16(kScene + 36, static_cast<uint16_t>(c.start));
            for (size_t k = 0; k < c.results.size(); k++) {
                ASSERT_EQ(run(kTimer, interpreted, kScene, static_cast<uint32_t>(c.period)).fatal, "");
                EXPECT_EQ(cpu.d[0], c.results[k]) << k;
                if (c.results[k] == 0) { EXPECT_EQ(cpu_read16(kScene + 36), 0) << k; }
            }
        }
    });
}

// Generated states: slot tables with free and taken slots and objects,
// the scene table and the actor list of random kinds.
void state(const Routine&, const Round&, Generator& g) {
    clear_state();
    std::vector<uint16_t> kinds;
    const uint32_t objects = g.below(9);
    for (uint32_t i = 0; i < objects; i++) kinds.push_back(static_cast<uint16_t>(g.below(8)));
    chain(kinds);
    for (uint32_t table : {kGameState + 8104u, kGameState + 8536u, kGameState + 9124u, kScene + 54u * 10})
        for (uint32_t i = 0; i < 8; i++) {
            cpu_write16(slot(table, i) + 38, static_cast<uint16_t>(g.below(3) ? g.below(2) : g.any()));
            cpu_write32(slot(table, i) + 12, g.below(2) ? 0 : kLoose + 0x100 * g.below(16));
        }
    cpu_fill_memory(kLoose, 0, kLooseEnd - kLoose);
    for (uint32_t at = kLoose; at < kLooseEnd; at += 0x100) cpu_write16(at, static_cast<uint16_t>(g.below(2) ? 8 : g.below(3)));
    if (g.below(4) == 0) cpu_write32(kList + 32, kLoose + 0x100 * g.below(16));
    cpu_write32(kGameState + 6788, kScene);
    cpu_write16(kGameState + 6796, static_cast<uint16_t>(static_cast<int>(g.below(12)) - 2));
    cpu_write8(kGameState + 5565, static_cast<uint8_t>(g.any()));
    for (uint32_t i = 0; i < 12; i++) cpu_write16(slot(kScene, i) + 36, static_cast<uint16_t>(static_cast<int>(g.below(8)) - 2));
    call_watch::clear();
}

uint32_t some_table(Generator& g) {
    const uint32_t tables[] = {kGameState + 8104, kGameState + 8536, kGameState + 9124, kScene};
    return tables[g.below(4)];
}
void table_and_count(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(some_table(g));
    cpu.d[1] = static_cast<int32_t>(g.below(4) ? g.below(10) : 0x80000000u | g.any());  // negative counts visit nothing
}
void kind_and_flags(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(g.below(5) ? g.below(8) : g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(2));
    Generator::push(g.below(2));
}
void actor_and_period(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(slot(kScene, g.below(12)));
    cpu.d[1] = static_cast<int32_t>(static_cast<int>(g.below(7)) - 2);
}

bool ready(std::string& error) {
    return call_watch::watch_calls({catalogue::entry_of("free_pool_object"), catalogue::entry_of("list_remove")}, error);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "actor_tables",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {kLoose, kLooseEnd},
                     {call_watch::kArea, call_watch::kAreaEnd}},
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"claim_free_slot54", kClaim, table_and_count},
                     {"reset_slot54_table", kReset, table_and_count},
                     {"release_slot54_table", kRelease, table_and_count},
                     {"release_objects_of_kind", kByKind, kind_and_flags},
                     {"release_actor_tables", kReleaseAll},
                     {"actor_timer_tick", kTimer, actor_and_period}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"ClaimTakesTheLowestFreeSlot", claim_takes_the_lowest_free_slot},
                  {"ReleaseAndResetOfATable", release_and_reset_of_a_table},
                  {"ObjectsOfAKindLeaveTheList", objects_of_a_kind_leave_the_list},
                  {"CleanUpReleasesInOrder", clean_up_releases_in_order},
                  {"TimerCompletesEachPeriod", timer_completes_each_period}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace actor_tables_table
}  // namespace differential
