// Actor start and set-up: the group start with its pool object, the set-up
// table by actor kind, the list's front and the started count; each set-up
// routine's placing and first handler.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_world.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace actor_setup_table {
namespace {

using namespace actor_world;
// The test helpers of other files in the same build unit name these too.
using actor_world::word;
using actor_world::object;
using actor_world::type;
using actor_world::actor;
using actor_world::calls;
using actor_world::reset;
using actor_world::install;
using actor_world::scene;
using actor_world::Call;

constexpr uint32_t kStart = 0x112756;
constexpr uint32_t kChase = 0x11219e, kAnimate = 0x111db2, kFollow = 0x112f98, kText = 0x10b0e4, kWander = 0x111dea,
                   kPatrol = 0x111e88, kBob = 0x112a34;

uint32_t handler(uint32_t o) { return cpu_read32(o + 26); }
uint32_t value(uint32_t o) { return cpu_read32(o + 34); }

Snapshot start(bool interpreted, uint32_t a) {
    call_state(a);
    return run_call(kStart, interpreted);
}

// What the set-up of each kind leaves on actor 3 (type kind 0), started
// with the object it has: the handler and its value, and whether the actor
// stands at its start position.
struct KindCase {
    int kind;
    uint32_t handler;
    bool value_is_actor;
    bool at_start;
};
const KindCase kKindCases[] = {
    {0, kChase, false, true},   {1, kFollow, false, false}, {2, kChase, false, true},    {3, kWander, true, true},
    {4, 0, false, true},        {5, kText, true, true},     {6, kBob, false, true},     {7, kFollow, false, false},
    {8, kPatrol, true, true},   {9, 0x999999, false, false}, {10, 0x999999, false, false}, {0x8000, 0x999999, false, false},
};

void each_kind_runs_its_set_up() {
    in_both_modes([](bool interpreted) {
        for (const KindCase& c : kKindCases) {
            SCOPED_TRACE(c.kind);
            scene();
            const uint32_t a = actor(3), o = object(3);
            put_word(a + 26, c.kind);
            cpu_write32(o + 26, 0x999999);
            const Snapshot end = start(interpreted, a);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(handler(o), c.handler);
            if (c.handler != 0x999999) { EXPECT_EQ(value(o), c.value_is_actor ? a : 0u); }
            if (c.at_start) {
                EXPECT_EQ(word(a + 44), 23);
                EXPECT_EQ(word(a + 46), 33);
            }
            if (c.handler != 0x999999) { EXPECT_EQ(cpu_read32(o + 2), static_cast<uint32_t>(word(a + 46) * 384 + word(a + 44))); }
            EXPECT_EQ(cpu_read32(kList + 28), o);  // at the front of the list
            EXPECT_EQ(cpu_read32(kList + 32), object(6));  // no object taken
            for (int r : {2, 3, 4, 5, 6, 7}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    });
}

// An actor without an object gets the pool's first, filled for drawing,
// contact and erasing; started actors of type kind 1 count unless their
// actor kind is 0.
struct CountCase {
    int type_kind, actor_kind;
    int counted;
};
const CountCase kCountCases[] = {{1, 2, 1}, {1, 0, 0}, {0, 2, 0}, {1, 12, 1}};

void a_new_object_from_the_pool() {
    in_both_modes([](bool interpreted) {
        for (const CountCase& c : kCountCases) {
            SCOPED_TRACE(c.actor_kind);
            scene();
            const uint32_t a = actor(4);
            cpu_write32(a + 12, 0);
            put_word(type(4) + 34, c.type_kind);
            put_word(a + 26, c.actor_kind);
            put_word(kGameState + 5002, 3);
            const Snapshot end = start(interpreted, a);
            ASSERT_EQ(end.fatal, "");
            const uint32_t o = object(6);
            EXPECT_EQ(cpu_read32(a + 12), o);
            EXPECT_EQ(cpu_read32(kList + 32), object(7));
            EXPECT_EQ(cpu_read32(kList + 28), o);
            EXPECT_EQ(cpu_read16(o), 1u);
            EXPECT_EQ(cpu_read32(o + 14), 0x1110ccu);
            EXPECT_EQ(cpu_read32(o + 18), 0x111768u);
            EXPECT_EQ(cpu_read32(o + 22), 0x1111aeu);
            EXPECT_EQ(cpu_read32(o + 30), 0x10a000u);  // the end routine of the data area
            EXPECT_EQ(cpu_read32(o + 46), a);
            EXPECT_EQ(word(o + 50), 0);
            EXPECT_EQ(word(kGameState + 5002), 3 + c.counted);
            EXPECT_EQ(end.cpu.a[7], kStackTop);
        }
    });
}

// The declared change: with the pool empty the actor is left out whole;
// the routine returns with the stack and registers as they were.
void an_empty_pool_skips_the_actor() {
    in_both_modes([](bool interpreted) {
        scene();
        const uint32_t a = actor(4);
        cpu_write32(a + 12, 0);
        cpu_write32(kList + 32, 0);
        put_word(type(4) + 34, 1);
        put_word(a + 26, 2);
        const Snapshot end = start(interpreted, a);
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(cpu_read32(a + 12), 0u);
        EXPECT_EQ(cpu_read32(kList + 28), object(0));
        EXPECT_EQ(word(a + 44), 160);  // not placed
        EXPECT_EQ(word(kGameState + 5002), 0);
        EXPECT_EQ(cpu_read32(0x1a), 0u);  // nothing written through address 0
        EXPECT_EQ(end.cpu.a[7], kStackTop);
        for (int r : {0, 2, 3}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
    });
}

// An actor without a word list (+8 of 0, as the binding leaves a path
// actor it has no list for), started as a path actor (kind 1), as the
// carrier the player rides (kind 7), or set on its path by a carrier's
// contact or alone: nothing is written through address 0, the actor keeps
// its place and its object its handler, the rest of the start goes on, and
// the routines return with the stack and registers as they were. Without
// the change the path set-up rewinds a list at address 0.
void an_actor_without_a_word_list_is_not_set_on_a_path() {
    struct Road {
        const char* name;
        uint32_t entry;
        int kind;
    };
    const Road roads[] = {{"started, kind 1", kStart, 1},
                          {"started, kind 7", kStart, 7},
                          {"a carrier's contact", 0x1125e8, 6},
                          {"the path set-up alone", 0x11251e, 1}};
    auto prepare = [](const Road& road) {
        scene();
        const uint32_t a = actor(3);
        cpu_write32(a + 8, 0);
        put_word(a + 26, road.kind);
        cpu_write32(object(3) + 26, 0x999999);
        for (uint32_t at = 0; at < 0x20; at++) cpu_write8(at, static_cast<uint8_t>(0x40 + at));
    };
    auto low_memory_untouched = [] {
        for (uint32_t at = 0; at < 0x20; at++)
            if (cpu_read8(at) != 0x40 + at) return false;
        return true;
    };
    in_both_modes([&](bool interpreted) {
        for (const Road& road : roads) {
            SCOPED_TRACE(road.name);
            prepare(road);
            const uint32_t a = actor(3), o = object(3);
            const int x = word(a + 44), y = word(a + 46);
            call_state(a);
            const Snapshot end = run_call(road.entry, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_TRUE(low_memory_untouched());
            EXPECT_EQ(handler(o), 0x999999u);
            EXPECT_EQ(cpu_read32(a + 8), 0u);
            if (road.entry == kStart) {
                EXPECT_EQ(cpu_read32(kList + 28), o);  // still listed
            }
            if (road.kind != 7) {
                EXPECT_EQ(word(a + 44), x);
                EXPECT_EQ(word(a + 46), y);
            }
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            for (int r : {2, 3, 4, 5, 6, 7}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
        mend_use(nullptr, 0);
        prepare(roads[0]);
        call_state(actor(3));
        const Snapshot end = run_call(kStart, interpreted);
        mend_reset();
        ASSERT_EQ(end.fatal, "");
        EXPECT_FALSE(low_memory_untouched());
        EXPECT_EQ(handler(object(3)), kFollow);
    });
}

// The set-up routines called alone on actor 2 (type 2: 24 high, 18 wide).
void set_ups_place_their_actor() {
    in_both_modes([](bool interpreted) {
        // Patrolling: always the first entry of the chosen table.
        for (int table : {0, 1}) {
            scene();
            const uint32_t a = actor(2);
            put_word(a + 50, table);
            put_word(a + 24, 3);
            call_state(a);
            ASSERT_EQ(run_call(0x1126e2, interpreted).fatal, "");
            const uint32_t p = table ? kPatrolSecond : kPatrolFirst;
            EXPECT_EQ(cpu_read32(a + 8), p);
            EXPECT_EQ(word(a + 24), 0);
            EXPECT_EQ(word(a + 30), word(p));
            EXPECT_EQ(word(a + 32), word(p + 2));
            EXPECT_EQ(word(a + 44), 22);
            EXPECT_EQ(handler(object(2)), kPatrol);
        }
        // Wandering: the velocity of the random draw's low two bits.
        {
            scene();
            const uint32_t a = actor(2);
            const uint32_t seed = (0x1234u * 0x04B05731u + 1) & 0xFFFF;
            call_state(a);
            ASSERT_EQ(run_call(0x11267c, interpreted).fatal, "");
            EXPECT_EQ(word(a + 30), word(kWanderDirections + 4 * (seed & 3)));
            EXPECT_EQ(word(a + 32), word(kWanderDirections + 4 * (seed & 3) + 2));
            EXPECT_EQ(word(a + 44), 22);
            EXPECT_EQ(word(a + 46), 32);
        }
        // Player on a carrier: equal sizes put the player at the carrier's
        // start, 10 lines higher; other sizes centre it.
        for (int equal : {1, 0}) {
            scene();
            const uint32_t a = actor(2), p = actor(kPlayer);
            if (equal) cpu_write32(p, type(2));
            call_state(a);
            ASSERT_EQ(run_call(0x11260a, interpreted).fatal, "");
            const int pw = equal ? 18 : 10, ph = equal ? 24 : 20;
            EXPECT_EQ(word(p + 44), 22 + 9 - pw / 2);
            EXPECT_EQ(word(p + 46), 32 + 12 - ph / 2 - 10);
            EXPECT_EQ(cpu_read32(object(kPlayer) + 2), static_cast<uint32_t>(word(p + 46) * 384 + word(p + 44)));
            EXPECT_EQ(cpu_read32(kGameState + 5582), a);
            EXPECT_EQ(word(a + 26), 6);
            EXPECT_EQ(word(a + 44), 50);  // on its word list's start
            EXPECT_EQ(handler(object(2)), kFollow);
        }
        // A carrier's path set-up takes the carrier slot.
        scene();
        cpu_write32(kWordList + 6, kWords + 4);
        call_state(actor(2));
        ASSERT_EQ(run_call(0x1125e8, interpreted).fatal, "");
        EXPECT_EQ(cpu_read32(kGameState + 5582), actor(2));
        EXPECT_EQ(cpu_read32(kWordList + 6), kWords);
        EXPECT_EQ(word(actor(2) + 46), 70);
        // The still figure: no handler, per-buffer or erase routine.
        scene();
        cpu_write32(object(2) + 18, 0x111768);
        cpu_write32(object(2) + 22, 0x1111ae);
        call_state(actor(2));
        ASSERT_EQ(run_call(0x112562, interpreted).fatal, "");
        EXPECT_EQ(cpu_read32(object(2) + 18), 0u);
        EXPECT_EQ(cpu_read32(object(2) + 22), 0u);
        EXPECT_EQ(word(kGameState + 5016), 1);
        // A type of kind 6 loses its erase routine; a carrier bobs.
        scene();
        put_word(type(2) + 34, 6);
        put_word(actor(2) + 26, 6);
        cpu_write32(object(2) + 22, 0x1111ae);
        call_state(actor(2));
        ASSERT_EQ(run_call(0x1124c4, interpreted).fatal, "");
        EXPECT_EQ(cpu_read32(object(2) + 22), 0u);
        EXPECT_EQ(handler(object(2)), kBob);
    });
}

void state(const Routine&, const Round&, Generator& gen) {
    random_scene(gen);
    if (gen.below(3) == 0) cpu_write32(actor(3) + 12, 0);
    if (gen.below(4) == 0) cpu_write32(kList + 32, 0);
    put_word(actor(3) + 26, static_cast<int>(gen.below(12)));
}

void on_actor_3(Generator&) { cpu.d[0] = static_cast<int32_t>(actor(3)); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "actor_setup",
        .compared = compared(),
        .kernel = actor_world::kernel,
        .ready = install,
        .done = uninstall,
        .state = state,
        .routines = {{"setup_chasing_actor", on_actor_3},
                     {"actor_handler_1124c4", on_actor_3},
                     {"setup_path_actor", on_actor_3},
                     {"setup_still_actor", on_actor_3},
                     {"setup_text_actor", on_actor_3},
                     {"setup_carrier_path_actor", on_actor_3},
                     {"setup_player_on_carrier", on_actor_3},
                     {"setup_wandering_actor", on_actor_3},
                     {"setup_patrolling_actor", on_actor_3},
                     {"start_actor_group_112488_1126e2", on_actor_3}},
        .rounds = 12,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"EachKindRunsItsSetUp", each_kind_runs_its_set_up},
                  {"ANewObjectFromThePool", a_new_object_from_the_pool},
                  {"AnEmptyPoolSkipsTheActor", an_empty_pool_skips_the_actor},
                  {"AnActorWithoutAWordListIsNotSetOnAPath", an_actor_without_a_word_list_is_not_set_on_a_path},
                  {"SetUpsPlaceTheirActor", set_ups_place_their_actor}},
    };
    return table;
}

const UnitRegistration registration{unit};

}  // namespace actor_setup_table
}  // namespace differential
