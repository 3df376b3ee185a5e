// Spawned objects and pickups: effect objects at an actor, the pickup
// actors prepared from the resource tree, drops with their kinds and
// places, the fall, hop and countdown of a pickup, its collection and
// release, and the fall of a script-addressed actor. The routines they call
// in other units run as they are, their entries watched: the pool and the
// timer list, the pickup actors' claim, the random generator, the resource
// tree's lookup, the sound and the displays. Stated: the Part's figures
// (the effect object's corner, the screen limits, the 91 countdown calls,
// the kinds' values) and the pickup actor that an empty pool leaves claimed.
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/script_world.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace spawned_objects_table {
namespace {

using namespace script_world;
using script_world::Call;
using script_world::word;

constexpr uint32_t kSpawnEffect = 0x1027b4, kLookup = 0x10284c, kRelease = 0x10290c, kCollect = 0x10293c,
                   kDropKind = 0x1029d0, kCountdown = 0x102a1a, kFall = 0x102a66, kHop = 0x102ac8,
                   kSpawnChild = 0x102b40, kGroupFall = 0x102c6a, kStartGroupFall = 0x102cd0;
constexpr uint32_t kPickup = kPickupActors + 2 * 54;  // the third pickup actor
constexpr uint32_t kDropper = kSubject, kDropperType = kSubjectType;
constexpr uint32_t kDrawValue = 0x1110cc, kMoveEndValue = 0x111768;  // what the jump table's slots hold there

bool interpreted = false;

// An empty pool, all eight pickup actors in use, now and then; the random
// seed anywhere.
void state(const Routine&, const Round&, Generator& g) {
    build();
    if (g.below(4)) pool({kPickupObject});
    else pool({});
    pickups_in_use(g.below(4) ? 2 : kPickupCount);
    cpu_write16(kG + 6912, static_cast<uint16_t>(g.any()));
    cpu_write32(kPickup + 12, kPickupObject);
    cpu_write32(kPickupObject + 46, kPickup);
    cpu_write32(kPickupObject + 14, g.below(2) ? kDrawValue : 0);
    cpu_write16(kPickup + 26, static_cast<uint16_t>(g.below(4)));
    cpu_write16(kPickup + 38, 1);
    cpu_write16(kPickupObject, static_cast<uint16_t>(g.below(2) ? 8 : 1));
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
    if (g.below(3) == 0) cpu_write32(kG + 6978, g.any());  // a sound pending
    clear_log();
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
// `selector`: the first two pickup actors in use, so that the claim takes
// kPickup; the pool's one object kPickupObject; the list empty.
void drop(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t selector) {
    clear_log();
    pickups_in_use(2);
    pool({kPickupObject});
    cpu_write16(kDropper + 44, static_cast<uint16_t>(x));
    cpu_write16(kDropper + 46, static_cast<uint16_t>(y));
    cpu_write16(kDropperType + 2, static_cast<uint16_t>(w));
    cpu_write16(kDropperType + 0, static_cast<uint16_t>(h));
    cpu_write16(kDropperType + 36, selector);
    call(kSpawnChild, kDropper);
    EXPECT_EQ(calls_of(kClaimFreeSlot54).size(), 1u);
    EXPECT_EQ(cpu_read32(kPickupObject + 2),
              static_cast<uint32_t>(cpu_read16(kPickup + 46) * 384 + cpu_read16(kPickup + 44)));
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
// bits (the random value made by the seed); a kind above 2 gives the actor
// back at once, selector 0 claims nothing. What a spawned pickup is made of:
// its object from the pool, pushed at the list's front.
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
            clear_log();
            pickups_in_use(2);
            pool({kPickupObject});
            cpu_write16(kG + 6912, seed_giving(static_cast<uint16_t>(r.random)));
            cpu_write16(kDropperType + 36, r.selector);
            call(kSpawnChild, kDropper);
            EXPECT_EQ(calls_of(kClaimFreeSlot54).size(), r.claimed ? 1u : 0u);
            if (r.claimed) {
                EXPECT_EQ(calls_of(kClaimFreeSlot54)[0], (Call{kClaimFreeSlot54, kPickupActors, 8, calls()[0].stacked}));
                EXPECT_EQ(cpu_read16(kPickup + 26), r.kind);
            }
            EXPECT_EQ(calls_of(kNextRandom).size(), r.claimed && r.selector >= 3 && r.selector <= 4 ? 1u : 0u);
            EXPECT_EQ(cpu_read16(kPickup + 38), r.spawned ? 1 : 0);
            const std::vector<Call> allocs = calls_of(kAllocPoolObject);
            ASSERT_EQ(allocs.size(), r.spawned ? 1u : 0u);
            if (!r.spawned) continue;
            EXPECT_EQ(allocs[0].d0, kTimerList);
            EXPECT_EQ(allocs[0].d1, kDrawValue);
            EXPECT_EQ(cpu_read32(kPickup + 12), kPickupObject);
            EXPECT_EQ(cpu_read32(kPickupObject + 34), kPickup);
            EXPECT_EQ(cpu_read16(kPickupObject + 38), r.kind + 3);
            const std::vector<Call> handlers = calls_of(kSetActorHandler);
            ASSERT_EQ(handlers.size(), r.kind == 2 ? 1u : 0u);
            if (r.kind == 2) {
                EXPECT_EQ(handlers[0], (Call{kSetActorHandler, kPickupObject, 0x102ac8, kPickup}));
            }
            // The fall handler from the allocation, the hop handler for kind 2.
            EXPECT_EQ(cpu_read32(kPickupObject + 26), r.kind == 2 ? 0x102ac8u : 0x102a66u);
            const std::vector<Call> pushed = calls_of(kListPushFront);
            ASSERT_EQ(pushed.size(), 1u);
            EXPECT_EQ(pushed[0].d1, kPickupObject);
            EXPECT_EQ(cpu_read32(kTimerList + 28), kPickupObject);
            EXPECT_EQ(cpu_read16(kPickupObject), 1u);  // in the list
            EXPECT_EQ(cpu_read32(kPickupObject + 2), 56u * 384u + 102u);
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
            clear_log();
            pickups_in_use(2);
            if (object) pool({object});
            else pool({});
            cpu_write16(kDropperType + 36, 1);
            call(kSpawnChild, kDropper);
            EXPECT_EQ(calls_of(kClaimFreeSlot54).size(), 1u);
            EXPECT_EQ(calls_of(kAllocPoolObject).size(), 1u);
            EXPECT_EQ(cpu_read16(kPickup + 38), 1);
            EXPECT_EQ(cpu_read32(kPickup + 12), object);
            EXPECT_EQ(calls_of(kListPushFront).size(), object ? 1u : 0u);
            EXPECT_EQ(cpu_read32(kTimerList + 28), object);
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
            clear_log();
            const uint32_t before = cpu_read32(kPickupObject + 14);
            call(kCountdown, kPickupObject, n);
            const std::vector<Call> log = calls();
            if (n == 0) {
                EXPECT_TRUE(log.empty());
                EXPECT_EQ(cpu_read16(kPickupObject), 2);
                break;
            }
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0], (Call{kSetActorHandler, kPickupObject, kCountdown, n - 1}));
            EXPECT_EQ(cpu_read32(kPickupObject + 26), kCountdown);
            EXPECT_EQ(cpu_read32(kPickupObject + 34), n - 1);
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
// actor_handler_1124c4 takes it: it puts the actor back at its start
// position (here (70, 40)) and gives its object the animation handler.
void movements_follow_their_tables() {
    struct Row {
        const char* name;
        uint32_t entry;
        int16_t dx, dy;  // the whole way
        Callee at_end;
    };
    const Row rows[] = {{"Fall", kFall, 0, 35, kSetActorHandler},
                        {"Hop", kHop, 14, 0, kSetActorHandler},
                        {"GroupFall", kGroupFall, 0, 35, kActorHandler1124c4}};
    constexpr uint32_t kAnimateHandler = 0x111db2;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        build();
        const bool group = r.entry == kGroupFall;
        const uint32_t mover = group ? actor(1) : kPickup, object = group ? actor_object(1) : kPickupObject;
        cpu_write32(object + 46, mover);
        cpu_write16(mover + 44, 100);
        cpu_write16(mover + 46, 50);
        cpu_write16(mover + 30, 70);
        cpu_write16(mover + 32, 40);
        in_both_modes(interpreted, [&] {
            for (int step = 0; step < 7; step++) {
                clear_log();
                call(r.entry, object, mover);
                const std::vector<Call> ends = calls_of(r.at_end);
                EXPECT_EQ(ends.size(), step == 6 ? 1u : 0u) << step;
                // The group's fall computes the offset itself; the set-up at
                // its end has it computed.
                EXPECT_EQ(calls_of(kActorScreenOffset).size(), !group || step == 6 ? 1u : 0u) << step;
                if (step == 5) {  // one step before the end
                    EXPECT_EQ(static_cast<int16_t>(cpu_read16(mover + 44)), 100 + r.dx - (r.dx ? 2 : 0));
                    EXPECT_EQ(static_cast<int16_t>(cpu_read16(mover + 46)), 50 + r.dy - (r.dx ? 6 : 8));
                }
            }
            const int16_t x = group ? 70 : static_cast<int16_t>(100 + r.dx);
            const int16_t y = group ? 40 : static_cast<int16_t>(50 + r.dy);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(mover + 44)), x);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(mover + 46)), y);
            EXPECT_EQ(cpu_read16(mover + 50), 7);
            EXPECT_EQ(cpu_read32(object + 18), kMoveEndValue);
            EXPECT_EQ(cpu_read32(object + 2), static_cast<uint32_t>(y * 384 + x));
            const Call end = calls().back();
            if (group) {
                EXPECT_EQ(calls_of(kActorHandler1124c4).at(0).d0, mover);
                EXPECT_EQ(end, (Call{kSetActorHandler, object, kAnimateHandler, 0}));
                EXPECT_EQ(cpu_read32(object + 26), kAnimateHandler);
            } else {
                EXPECT_EQ(end, (Call{kSetActorHandler, object, kCountdown, 90}));
                EXPECT_EQ(cpu_read32(object + 26), kCountdown);
                EXPECT_EQ(cpu_read32(object + 34), 90u);
            }
        });
    }
}

// Kind 2 heals 20 up to the maximum unless GameState+5630 is set; then, and
// for kind 1, the counter rises by 10, for kind 0 by 5. The object ends and
// global sound 3 plays with the pickup as its third argument, becoming the
// pending effect; the counter is shown.
void collecting() {
    struct Row {
        const char* name;
        uint16_t kind, locked, hp, want_hp, want_counter;
        Callee refresh;
    };
    const Row rows[] = {
        {"Kind2Heals", 2, 0, 60, 80, 0, kUpdateHealthIcons},
        {"Kind2StopsAtTheMaximum", 2, 0, 90, 100, 0, kUpdateHealthIcons},
        {"Kind2Locked", 2, 1, 60, 60, 10, kUpdateNumberDisplay},
        {"Kind1", 1, 0, 60, 60, 10, kUpdateNumberDisplay},
        {"Kind0", 0, 0, 60, 60, 5, kUpdateNumberDisplay},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        build();
        cpu_write32(kPickup, kSubjectType);
        cpu_write32(kPickup + 12, kPickupObject);
        cpu_write16(kPickup + 44, 180);
        cpu_write16(kPickup + 26, r.kind);
        cpu_write16(kG + 5630, r.locked);
        cpu_write16(kPlayer + 34, r.hp);
        in_both_modes(interpreted, [&] {
            clear_log();
            cpu_write32(kG + 6978, 0);
            call(kCollect, kPickup);
            EXPECT_EQ(cpu_read16(kPlayer + 34), r.want_hp);
            EXPECT_EQ(cpu_read16(kG + 5610), r.want_counter);
            EXPECT_EQ(cpu_read16(kPickupObject), 2);
            const std::vector<Call> log = calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(log[0].callee, r.refresh);
            EXPECT_EQ(log[1], (Call{kPlaySoundEffect, 0, 3, kPickup}));
            EXPECT_EQ(cpu_read32(kG + 6978), kSoundBank + 0x300);  // effect 3's place in the bank
            EXPECT_EQ(cpu_read8(kG + 6982), 4u);                   // and its sectors
            // The number display's three digit records get their erase routine.
            for (uint32_t k = 0; k < 3; k++)
                EXPECT_EQ(cpu_read32(kG + 7912 + 60 * k + 22), r.refresh == kUpdateNumberDisplay ? 0x103170u : 0u) << k;
        });
    }
}

// Releasing a pickup frees its actor and object (retired, so allocated and
// in no list) and puts an effect object where it was: the pool gives back
// the record just freed. The pickup actors come from the tree's two
// entries.
void release_and_lookup() {
    build();
    cpu_write32(kPickupObject + 46, kPickup);
    cpu_write16(kPickupObject, 8);
    cpu_write16(kPickup + 38, 1);
    cpu_write32(kPickup, kSubjectType);
    cpu_write16(kPickup + 44, 100);
    cpu_write16(kPickup + 46, 50);
    cpu_write32(kG + 7842, 0x5151);
    in_both_modes(interpreted, [&] {
        clear_log();
        EXPECT_EQ(static_cast<uint32_t>(call(kRelease, kPickupObject).cpu.d[0]), 46u * 384u + 92u);
        EXPECT_EQ(cpu_read16(kPickup + 38), 0);
        const std::vector<Call> log = calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0], (Call{kFreePoolObject, kTimerList, kPickupObject, log[0].stacked}));
        EXPECT_EQ(log[1], (Call{kAllocPoolObject, kTimerList, 0x105e50, 0}));
        EXPECT_EQ(log[2], (Call{kListAppend, kTimerList, kPickupObject, log[2].stacked}));
        EXPECT_EQ(cpu_read32(kTimerList + 28), kPickupObject);
        EXPECT_EQ(cpu_read32(kTimerList + 32), kEffectObject);  // the rest of the pool
        EXPECT_EQ(cpu_read32(kPickupObject + 26), 0x1060a0u);   // the effect's handler
        EXPECT_EQ(cpu_read32(kPickupObject + 2), 46u * 384u + 92u);

        clear_log();
        call(kLookup, 0);
        const std::vector<Call> names = calls_of(kGetEntryNamed);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0].d0, kTree);
        EXPECT_EQ(names[0].d1, 0x102d34u);
        EXPECT_EQ(names[1].d1, 0x102d3du);
        EXPECT_EQ(cpu_read32(kG + 8100), kPickupEntry);
        EXPECT_EQ(cpu_read32(kPickupEntry + 6), kPickanimEntry);
        EXPECT_EQ(cpu_read32(kPickanimEntry + 68), 0x5151u);
        for (uint32_t n = 0; n < 8; n++) {
            const uint32_t p = kPickupActors + 54 * n;
            EXPECT_EQ(cpu_read32(p), kPickupEntry) << n;
            EXPECT_EQ(cpu_read32(p + 4), kPickanimEntry) << n;
            EXPECT_EQ(cpu_read32(p + 16), kPickanimEntry) << n;
            EXPECT_EQ(cpu_read16(p + 38), 0) << n;
        }
    });
}

// The random seed that gives `value` next.
Bytes random_gives(uint16_t value) { return {kG + 6912, words({seed_giving(value)})}; }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "spawned_objects",
        .compared = compared(),
        .kernel = kernel,
        .ready = install,
        .done = uninstall,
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
                // The pool's one record is the effect object, appended to the list.
                {.name = "EffectObjectCorner", .entry = kSpawnEffect, .d0 = kSubject, .result = 17756,
                 .gives = {{kEffectObject + 2, longs({17756})}, {kTimerList + 24, longs({kEffectObject, kEffectObject, 0})}}},
                // Only the allocation was made; the list stays empty.
                {.name = "EffectPoolEmpty", .entry = kSpawnEffect, .d0 = kSubject,
                 .memory = {{kTimerList + 32, longs({0})}}, .result = 0,
                 .gives = {{call_watch::kLogCell, longs({call_watch::kLog + call_watch::kRecord})},
                           {kTimerList + 24, longs({0, 0})}}},
                {.name = "Kind0", .entry = kDropKind, .d0 = kDropperType, .memory = {{kDropperType + 36, words({0})}},
                 .result = 0},
                {.name = "Kind2", .entry = kDropKind, .d0 = kDropperType, .memory = {{kDropperType + 36, words({2})}},
                 .result = 2},
                {.name = "RandomKind3", .entry = kDropKind, .d0 = kDropperType,
                 .memory = {{kDropperType + 36, words({3})}, random_gives(0xFFFF)},
                 .result = 3},
                {.name = "RandomKind1", .entry = kDropKind, .d0 = kDropperType,
                 .memory = {{kDropperType + 36, words({4})}, random_gives(0x7FFF)},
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
