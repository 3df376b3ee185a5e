// Spawned objects and pickups: effect objects at an actor, the pickup
// actors prepared from the resource tree, drops with their kinds and
// places, the fall, hop and countdown of a pickup, its collection and
// release, and the fall of a script-addressed actor. The routines they call
// in other units are logging stand-ins; stated: the Part's figures (the
// effect object's corner, the screen limits, the 91 countdown calls, the
// kinds' values) and the pickup actor that an empty pool leaves claimed.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/unit_table.h"
#include "tests/translated/script_fixture.h"
#include "tests/translated/script_standins.h"

namespace differential {
namespace spawned_objects_table {
namespace {

using namespace script_fixture;
namespace standins = script_standins;
using standins::Call;

constexpr uint32_t kSpawnEffect = 0x1027b4, kLookup = 0x10284c, kRelease = 0x10290c, kCollect = 0x10293c,
                   kDropKind = 0x1029d0, kCountdown = 0x102a1a, kFall = 0x102a66, kHop = 0x102ac8,
                   kSpawnChild = 0x102b40, kGroupFall = 0x102c6a, kStartGroupFall = 0x102cd0;
constexpr uint32_t kPickup = kPickupActors + 2 * 54;  // the third pickup actor
constexpr uint32_t kPickupObject = 0x24C00, kEntry = 0x24D00, kDropper = kSubject, kDropperType = kSubjectType;
constexpr uint32_t kDrawValue = 0x1110cc, kMoveEndValue = 0x111768;  // what the jump table's slots hold there

bool interpreted = false;

bool ready(std::string& error) {
    if (!standins::install(error)) return false;
    build();
    return true;
}

void state(const Routine&, const Round&, Generator& g) {
    build();
    standins::reset();
    standins::answer(standins::kAllocPoolObject, g.below(4) ? kPickupObject : 0);
    standins::answer(standins::kClaimFreeSlot54, g.below(4) ? kPickup : 0);
    standins::answer(standins::kNextRandom, g.any() & 0xFFFF);
    standins::answer(standins::kGetEntryNamed, kEntry);
    cpu_write32(kPickup + 12, kPickupObject);
    cpu_write32(kPickupObject + 46, kPickup);
    cpu_write32(kPickupObject + 14, g.below(2) ? kDrawValue : 0);
    cpu_write16(kPickup + 26, static_cast<uint16_t>(g.below(4)));
    cpu_write16(kPickup + 38, 1);
    cpu_write16(kPickup + 50, static_cast<uint16_t>(g.below(7)));
    cpu_write16(kG + 5630, static_cast<uint16_t>(g.below(2)));
    cpu_write16(kPlayer + 34, static_cast<uint16_t>(g.below(130)));
    cpu_write16(kDropperType + 36, static_cast<uint16_t>(g.below(4) ? g.below(6) : g.any()));
    cpu_write16(kDropperType + 0, static_cast<uint16_t>(g.below(64)));
    cpu_write16(kDropperType + 2, static_cast<uint16_t>(g.below(64)));
    cpu_write16(kDropper + 44, static_cast<uint16_t>(g.below(420) - 20));
    cpu_write16(kDropper + 46, static_cast<uint16_t>(g.below(280) - 20));
    const uint32_t n = g.below(kActorCount);
    cpu_write32(actor_object(n) + 46, actor(n));
    cpu_write16(actor(n) + 50, static_cast<uint16_t>(g.below(7)));
    cpu_write16(actor(n) + 44, static_cast<uint16_t>(g.any()));
    cpu_write16(actor(n) + 46, static_cast<uint16_t>(g.any()));
    cpu.d[2] = static_cast<int32_t>(n);  // for the routine's setup
}

void set(uint32_t d0, uint32_t d1 = 0) {
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
}

Snapshot call(uint32_t entry, uint32_t d0, uint32_t d1 = 0) {
    call_state(d0, d1);
    Snapshot end = run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    return end;
}

// A drop from the dropper at (x, y) whose type is w x h with selector
// `selector`, the claimed pickup actor kPickup (in use, as the claim
// leaves it) and the pool's object kPickupObject.
void drop(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t selector) {
    standins::reset();
    standins::answer(standins::kClaimFreeSlot54, kPickup);
    standins::answer(standins::kAllocPoolObject, kPickupObject);
    cpu_write16(kDropper + 44, static_cast<uint16_t>(x));
    cpu_write16(kDropper + 46, static_cast<uint16_t>(y));
    cpu_write16(kDropperType + 2, static_cast<uint16_t>(w));
    cpu_write16(kDropperType + 0, static_cast<uint16_t>(h));
    cpu_write16(kDropperType + 36, selector);
    cpu_write16(kPickup + 38, 1);
    call(kSpawnChild, kDropper);
}

// The pickup's corner is the dropper's centre less 6, kept to x 20-363 and
// y 20-219 (a corner above 362 or 218 goes to the far limit).
void drops_stay_on_the_screen() {
    struct Row {
        int16_t x, y, w, h, px, py;
    };
    const Row rows[] = {
        {100, 50, 16, 24, 102, 56},  {10, 10, 4, 4, 20, 20},       {26, 26, 0, 0, 20, 20},
        {25, 25, 0, 0, 20, 20},      {368, 224, 0, 0, 362, 218},   {369, 225, 0, 0, 363, 219},
        {400, 300, 10, 10, 363, 219}, {-30, -30, 0, 0, 20, 20},
    };
    build();
    in_both_modes(interpreted, [&] {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
            drop(r.x, r.y, r.w, r.h, 1);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kPickup + 44)), r.px);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kPickup + 46)), r.py);
        }
    });
}

// Selectors 1 and 2 give kinds 1 and 2, 3 and 4 the random value's top two
// bits; a kind above 2 gives the actor back at once, selector 0 claims
// nothing. What a spawned pickup is made of.
void drops_by_kind() {
    struct Row {
        const char* name;
        uint16_t selector;
        uint32_t random;
        bool claimed, spawned;
        uint16_t kind;
    };
    const Row rows[] = {
        {"Selector0DropsNothing", 0, 0, false, false, 0}, {"Selector1", 1, 0, true, true, 1},
        {"Selector2Hops", 2, 0, true, true, 2},           {"Random0", 3, 0x3FFF, true, true, 0},
        {"Random2", 4, 0x8000, true, true, 2},            {"Random3GivesBack", 4, 0xC000, true, false, 3},
        {"Selector7GivesBack", 7, 0, true, false, 7},
    };
    build();
    in_both_modes(interpreted, [&] {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            cpu_fill_memory(kPickupObject, 0, 0x40);
            standins::reset();
            standins::answer(standins::kNextRandom, r.random);
            standins::answer(standins::kClaimFreeSlot54, kPickup);
            standins::answer(standins::kAllocPoolObject, kPickupObject);
            cpu_write16(kDropperType + 36, r.selector);
            cpu_write16(kPickup + 38, 1);
            call(kSpawnChild, kDropper);
            EXPECT_EQ(standins::calls_of(standins::kClaimFreeSlot54).size(), r.claimed ? 1u : 0u);
            if (r.claimed) {
                EXPECT_EQ(standins::calls_of(standins::kClaimFreeSlot54)[0],
                          (Call{standins::kClaimFreeSlot54, kPickupActors, 8, standins::calls()[0].stacked}));
                EXPECT_EQ(cpu_read16(kPickup + 26), r.kind);
            }
            EXPECT_EQ(cpu_read16(kPickup + 38), r.spawned || !r.claimed ? 1 : 0);
            const std::vector<Call> allocs = standins::calls_of(standins::kAllocPoolObject);
            ASSERT_EQ(allocs.size(), r.spawned ? 1u : 0u);
            if (!r.spawned) continue;
            EXPECT_EQ(allocs[0].d0, kTimerList);
            EXPECT_EQ(allocs[0].d1, kDrawValue);
            EXPECT_EQ(cpu_read32(kPickup + 12), kPickupObject);
            EXPECT_EQ(cpu_read32(kPickupObject + 34), kPickup);
            EXPECT_EQ(cpu_read16(kPickupObject + 38), r.kind + 3);
            const std::vector<Call> handlers = standins::calls_of(standins::kSetActorHandler);
            ASSERT_EQ(handlers.size(), r.kind == 2 ? 1u : 0u);
            if (r.kind == 2) {
                EXPECT_EQ(handlers[0], (Call{standins::kSetActorHandler, kPickupObject, 0x102ac8, kPickup}));
            }
            const std::vector<Call> pushed = standins::calls_of(standins::kListPushFront);
            ASSERT_EQ(pushed.size(), 1u);
            EXPECT_EQ(pushed[0].d1, kPickupObject);
        }
    });
}

// An empty pool: the claimed pickup actor stays in use with a null object
// and nothing is pushed; nothing reaches the actor through its object
// afterwards (only a list object's routines collect or release a pickup),
// and the next scene's set-up frees every pickup actor. A pool with room
// gives the actor its object, pushed at the list's front.
void empty_pool_keeps_the_actor_claimed() {
    build();
    for (uint32_t object : {0u, kPickupObject}) {
        SCOPED_TRACE(object);
        in_both_modes(interpreted, [&] {
            standins::reset();
            standins::answer(standins::kClaimFreeSlot54, kPickup);
            standins::answer(standins::kAllocPoolObject, object);
            cpu_write16(kDropperType + 36, 1);
            cpu_write16(kPickup + 38, 1);
            call(kSpawnChild, kDropper);
            EXPECT_EQ(cpu_read16(kPickup + 38), 1);
            EXPECT_EQ(cpu_read32(kPickup + 12), object);
            EXPECT_EQ(standins::calls_of(standins::kListPushFront).size(), object ? 1u : 0u);
        });
    }
}

// A countdown from 90 runs 91 calls: 90 to 16 only install the handler
// again with one less, 15 to 1 also toggle the draw routine, 0 ends the
// object and installs nothing.
void countdown_of_ninety() {
    build();
    cpu_write32(kPickupObject + 14, kDrawValue);
    in_both_modes(interpreted, [&] {
        int toggles = 0;
        for (uint32_t n = 90;; n--) {
            SCOPED_TRACE(n);
            standins::reset();
            const uint32_t before = cpu_read32(kPickupObject + 14);
            call(kCountdown, kPickupObject, n);
            const std::vector<Call> log = standins::calls();
            if (n == 0) {
                EXPECT_TRUE(log.empty());
                EXPECT_EQ(cpu_read16(kPickupObject), 2);
                break;
            }
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0], (Call{standins::kSetActorHandler, kPickupObject, kCountdown, n - 1}));
            const uint32_t after = cpu_read32(kPickupObject + 14);
            EXPECT_EQ(after != before, n <= 15);
            if (after != before) {
                toggles++;
                EXPECT_EQ(after, before ? 0 : kDrawValue);
            }
            EXPECT_EQ(cpu_read16(kPickupObject), 0);
        }
        EXPECT_EQ(toggles, 15);
    });
}

// Falling and hopping pickups move by their table's steps and start the
// countdown of 90 at its end; a falling actor of the array the same, then
// actor_handler_1124c4 takes it.
void movements_follow_their_tables() {
    struct Row {
        const char* name;
        uint32_t entry;
        int16_t dx, dy;  // the whole way
        standins::Callee at_end;
    };
    const Row rows[] = {{"Fall", kFall, 0, 35, standins::kSetActorHandler},
                        {"Hop", kHop, 14, 0, standins::kSetActorHandler},
                        {"GroupFall", kGroupFall, 0, 35, standins::kActorHandler1124c4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        build();
        const bool group = r.entry == kGroupFall;
        const uint32_t mover = group ? actor(1) : kPickup, object = group ? actor_object(1) : kPickupObject;
        cpu_write32(object + 46, mover);
        cpu_write16(mover + 44, 100);
        cpu_write16(mover + 46, 50);
        in_both_modes(interpreted, [&] {
            for (int step = 0; step < 7; step++) {
                standins::reset();
                call(r.entry, object, mover);
                const std::vector<Call> ends = standins::calls_of(r.at_end);
                EXPECT_EQ(ends.size(), step == 6 ? 1u : 0u) << step;
                if (!group) {
                    EXPECT_EQ(standins::calls_of(standins::kActorScreenOffset).size(), 1u);
                }
            }
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(mover + 44)), 100 + r.dx);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(mover + 46)), 50 + r.dy);
            EXPECT_EQ(cpu_read16(mover + 50), 7);
            EXPECT_EQ(cpu_read32(object + 18), kMoveEndValue);
            const Call end = standins::calls().back();
            if (group) {
                EXPECT_EQ(end, (Call{standins::kActorHandler1124c4, mover, end.d1, end.stacked}));
                EXPECT_EQ(cpu_read32(object + 2), (50u + 35u) * 384u + 100u);
            } else {
                EXPECT_EQ(end, (Call{standins::kSetActorHandler, object, kCountdown, 90}));
            }
        });
    }
}

// Kind 2 heals 20 up to the maximum unless GameState+5630 is set; then, and
// for kind 1, the counter rises by 10, for kind 0 by 5. The object ends and
// sound 3 plays with the pickup as its third argument.
void collecting() {
    struct Row {
        const char* name;
        uint16_t kind, locked, hp, want_hp, want_counter;
        standins::Callee refresh;
    };
    const Row rows[] = {
        {"Kind2Heals", 2, 0, 60, 80, 0, standins::kUpdateHealthIcons},
        {"Kind2StopsAtTheMaximum", 2, 0, 90, 100, 0, standins::kUpdateHealthIcons},
        {"Kind2Locked", 2, 1, 60, 60, 10, standins::kUpdateNumberDisplay},
        {"Kind1", 1, 0, 60, 60, 10, standins::kUpdateNumberDisplay},
        {"Kind0", 0, 0, 60, 60, 5, standins::kUpdateNumberDisplay},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        build();
        cpu_write32(kPickup + 12, kPickupObject);
        cpu_write16(kPickup + 26, r.kind);
        cpu_write16(kG + 5630, r.locked);
        cpu_write16(kPlayer + 34, r.hp);
        in_both_modes(interpreted, [&] {
            standins::reset();
            call(kCollect, kPickup);
            EXPECT_EQ(cpu_read16(kPlayer + 34), r.want_hp);
            EXPECT_EQ(cpu_read16(kG + 5610), r.want_counter);
            EXPECT_EQ(cpu_read16(kPickupObject), 2);
            const std::vector<Call> log = standins::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0].callee, r.refresh);
            EXPECT_EQ(log[1], (Call{standins::kPlaySoundEffect, 0, 3, kPickup}));
        });
    }
}

// Releasing a pickup frees its actor and object and puts an effect object
// where it was; the pickup actors come from the tree's two entries.
void release_and_lookup() {
    build();
    cpu_write32(kPickupObject + 46, kPickup);
    cpu_write16(kPickup + 38, 1);
    cpu_write32(kPickup, kSubjectType);
    cpu_write16(kPickup + 44, 100);
    cpu_write16(kPickup + 46, 50);
    cpu_write32(kG + 4868, 0x24E80);
    cpu_write32(kG + 7842, 0x5151);
    in_both_modes(interpreted, [&] {
        standins::reset();
        standins::answer(standins::kAllocPoolObject, kEffectObject);
        EXPECT_EQ(static_cast<uint32_t>(call(kRelease, kPickupObject).cpu.d[0]), 46u * 384u + 92u);
        EXPECT_EQ(cpu_read16(kPickup + 38), 0);
        const std::vector<Call> log = standins::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0], (Call{standins::kFreePoolObject, kTimerList, kPickupObject, log[0].stacked}));
        EXPECT_EQ(log[2], (Call{standins::kListAppend, kTimerList, kEffectObject, log[2].stacked}));

        standins::reset();
        standins::answer(standins::kGetEntryNamed, kEntry);
        call(kLookup, 0);
        const std::vector<Call> names = standins::calls_of(standins::kGetEntryNamed);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0].d1, 0x102d34u);
        EXPECT_EQ(names[1].d1, 0x102d3du);
        EXPECT_EQ(cpu_read32(kG + 8100), kEntry);
        EXPECT_EQ(cpu_read32(kEntry + 6), kEntry);
        EXPECT_EQ(cpu_read32(kEntry + 68), 0x5151u);
        for (uint32_t n = 0; n < 8; n++) {
            const uint32_t p = kPickupActors + 54 * n;
            EXPECT_EQ(cpu_read32(p), kEntry) << n;
            EXPECT_EQ(cpu_read32(p + 4), kEntry) << n;
            EXPECT_EQ(cpu_read16(p + 38), 0) << n;
        }
    });
}

std::vector<Bytes> answer_cell(standins::Callee callee, uint32_t value) {
    return {{standins::kArea + 0x10 + 4 * callee, longs({value})}};
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "spawned_objects",
        .compared = {{kStackTop - 0x400, kStackTop}, {kData, kData + 0x1C00}, {kG, kEnd},
                     {standins::kArea, standins::kAreaEnd}},
        .ready = ready,
        .state = state,
        .routines =
            {
                {"spawn_object_with_routines", kSpawnEffect, [](Generator&) { set(kDropper); }},
                {"lookup_scene_entries", kLookup},
                {"release_pickup_object", kRelease, [](Generator&) { set(kPickupObject); }},
                {"collect_pickup", kCollect, [](Generator&) { set(kPickup); }},
                {"pick_drop_kind", kDropKind, [](Generator& g) { set(kDropperType | (g.any() & 0xFF000000)); }},
                {"pickup_countdown_handler", kCountdown,
                 [](Generator& g) { set(kPickupObject, g.below(3) ? g.below(20) : g.below(100)); }},
                {"pickup_fall_handler", kFall, [](Generator&) { set(kPickupObject, kPickup); }},
                {"pickup_hop_handler", kHop, [](Generator&) { set(kPickupObject, kPickup); }},
                {"spawn_child_object", kSpawnChild, [](Generator&) { set(kDropper); }},
                {"group_actor_fall_handler", kGroupFall,
                 [](Generator&) { set(actor_object(static_cast<uint32_t>(cpu.d[2]))); }},
                {"start_group_actor_fall", kStartGroupFall,
                 [](Generator&) { set(actor(static_cast<uint32_t>(cpu.d[2]))); }},
            },
        .rounds = 30,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .calls =
            {
                // An actor at (100, 50), 16 wide and 24 high.
                {.name = "EffectObjectCorner", .entry = kSpawnEffect, .d0 = kSubject,
                 .memory = answer_cell(standins::kAllocPoolObject, kEffectObject), .result = 17756,
                 .gives = {{kEffectObject + 2, longs({17756})}}},
                {.name = "EffectPoolEmpty", .entry = kSpawnEffect, .d0 = kSubject, .result = 0,
                 .gives = {{standins::kArea + 0x110, longs({0})}}},
                {.name = "Kind0", .entry = kDropKind, .d0 = kDropperType, .memory = {{kDropperType + 36, words({0})}},
                 .result = 0},
                {.name = "Kind2", .entry = kDropKind, .d0 = kDropperType, .memory = {{kDropperType + 36, words({2})}},
                 .result = 2},
                {.name = "RandomKind3", .entry = kDropKind, .d0 = kDropperType,
                 .memory = {{kDropperType + 36, words({3})}, answer_cell(standins::kNextRandom, 0xFFFF)[0]},
                 .result = 3},
                {.name = "RandomKind1", .entry = kDropKind, .d0 = kDropperType,
                 .memory = {{kDropperType + 36, words({4})}, answer_cell(standins::kNextRandom, 0x7FFF)[0]},
                 .result = 1},
                {.name = "SelectorAbove4ComesBack", .entry = kDropKind, .d0 = kDropperType,
                 .memory = {{kDropperType + 36, words({9})}}, .result = (kDropperType & 0xFFFF0000) | 9},
            },
        .cases =
            {
                {"DropsStayOnTheScreen", drops_stay_on_the_screen},
                {"DropsByKind", drops_by_kind},
                {"EmptyPoolKeepsTheActorClaimed", empty_pool_keeps_the_actor_claimed},
                {"CountdownOfNinety", countdown_of_ninety},
                {"MovementsFollowTheirTables", movements_follow_their_tables},
                {"Collecting", collecting},
                {"ReleaseAndLookup", release_and_lookup},
            },
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace spawned_objects_table
}  // namespace differential
