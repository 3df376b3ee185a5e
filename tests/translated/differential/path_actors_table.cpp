// Path-following actors: one step of the word list per call with its path
// code, the carrier that takes the player along and drops it off, pauses,
// and the walk to a target.
#include <string>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scripts.h"
#include "tests/translated/differential/actor_world.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace path_actors_table {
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

constexpr uint32_t kDelay = 0x112d3e, kApply = 0x112d98, kWalk = 0x112e32, kFollow = 0x112f98, kBob = 0x112a34;
constexpr uint32_t kChaseWalk = 0x111fec;

Snapshot call(bool interpreted, uint32_t entry, uint32_t d0, uint32_t d1 = 0) {
    call_state(d0, d1);
    return run_call(entry, interpreted);
}

struct StepCase {
    uint16_t step;
    int kind;
    int dx, dy;
};
const StepCase kStepCases[] = {
    {0x0088, 0, 0, 0}, {0x0000, 0, -8, -8}, {0x00ff, 0, 7, 7}, {0x0079, 6, -1, 1}, {0x005c, 6, -3, 4},
};

// Actor 2 on its list's first step; a carrier moves the player alike.
void a_step_per_call() {
    in_both_modes([](bool interpreted) {
        for (const StepCase& c : kStepCases) {
            SCOPED_TRACE(c.step);
            scene({c.step, 0x0088});
            const uint32_t a = actor(2), p = actor(kPlayer);
            put_word(a + 26, c.kind);
            const Snapshot end = call(interpreted, kFollow, object(2));
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(word(a + 44), 100 + c.dx);
            EXPECT_EQ(word(a + 46), 80 + c.dy);
            EXPECT_EQ(cpu_read32(object(2) + 2), static_cast<uint32_t>((80 + c.dy) * 384 + 100 + c.dx));
            EXPECT_EQ(cpu_read32(kWordList + 6), kWords + 2);
            const bool carrier = c.kind == 6;
            EXPECT_EQ(word(p + 44), 40 + (carrier ? c.dx : 0));
            EXPECT_EQ(word(p + 46), 60 + (carrier ? c.dy : 0));
            const std::vector<Call> moves = calls_of(kTryMove);
            ASSERT_EQ(moves.size(), carrier ? 1u : 0u);
            if (carrier) {
                EXPECT_EQ(moves[0].d0, p);
                EXPECT_EQ(static_cast<int32_t>(moves[0].d1), c.dx);
                EXPECT_EQ(static_cast<int32_t>(moves[0].s1), c.dy);
                EXPECT_EQ(cpu_read32(object(kPlayer) + 2), static_cast<uint32_t>(word(p + 46) * 384 + word(p + 44)));
            }
            const std::vector<Call> ticks = calls_of(kAnimTick);
            ASSERT_EQ(ticks.size(), 1u);
            EXPECT_EQ(ticks[0].d0, kAnim);
            EXPECT_EQ(ticks[0].d1, object(2));
            EXPECT_TRUE(calls_of(kSetAnimation).empty());
            for (int r : {2, 3, 4, 5, 6, 7}) EXPECT_EQ(end.cpu.d[r], 0x1000 * r + 0x11) << "D" << r;
            for (int r : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    });
}

// At or past the list's end a path actor starts again from the list's
// start; a carrier drops the player off and bobs.
void the_end_of_the_path() {
    in_both_modes([](bool interpreted) {
        for (uint32_t past : {0u, 2u}) {
            scene({0x0088, 0x0088});
            const uint32_t a = actor(2);
            cpu_write32(kWordList + 6, kWords + 4 + 2 * past);
            cpu_write32(object(2) + 26, kFollow);
            cpu_write32(object(2) + 34, 9);
            ASSERT_EQ(call(interpreted, kFollow, object(2)).fatal, "");
            EXPECT_EQ(cpu_read32(kWordList + 6), kWords);
            EXPECT_EQ(word(a + 44), 50);
            EXPECT_EQ(word(a + 46), 70);
            EXPECT_EQ(cpu_read32(object(2) + 26), kFollow);
            EXPECT_EQ(cpu_read32(object(2) + 34), 0u);
            EXPECT_TRUE(calls_of(kAnimTick).empty());
        }
        // The carrier (type 2: 24 high, 18 wide) at (100, 80); the player
        // (20 high, 10 wide) gets a target centred across it, its bottom
        // edge 20 lines below the carrier's middle. Both types are the ones
        // read at entry: a carrier whose script, run at the drop-off, makes
        // it type 3 (26 high, 22 wide) still gives the same target.
        for (const bool script_changes_the_type : {false, true}) {
            SCOPED_TRACE(script_changes_the_type ? "the script changes the type" : "the script marks");
            scene({0x0088});
            const uint32_t a = actor(2), p = actor(kPlayer);
            if (script_changes_the_type) {  // progress word 7 is the low word of the carrier's type
                put_script_set(kScripts, 0x00070000 | (type(3) & 0xFFFF));
                cpu_write32(kGameState + 6908, a + 2 - 14);
            }
            put_word(a + 26, 6);
            cpu_write32(kWordList + 6, kWords + 2);
            cpu_write32(kGameState + 5582, a);
            put_word(kGameState + 5570, 1);
            cpu_write32(object(2) + 18, 0x111768);
            cpu_write32(object(2) + 34, 9);
            ASSERT_EQ(call(interpreted, kFollow, object(2)).fatal, "");
            EXPECT_EQ(cpu_read32(a), script_changes_the_type ? type(3) : type(2));
            EXPECT_EQ(cpu_read32(kGameState + 5582), 0u);
            EXPECT_EQ(cpu_read32(object(2) + 18), 0u);
            EXPECT_EQ(cpu_read32(object(2) + 26), kBob);
            EXPECT_EQ(cpu_read32(object(2) + 34), 9u);
            EXPECT_EQ(word(kGameState + 5570), 0);
            const std::vector<Call> scripts = calls_of(kRunScript);
            ASSERT_EQ(scripts.size(), 1u);
            EXPECT_EQ(scripts[0].d0, 0u);
            EXPECT_EQ(scripts[0].d1, a);
            EXPECT_EQ(word(p + 30), 100 + 9 - 5);
            EXPECT_EQ(word(p + 32), 80 + 12 - 20 + 20);
            EXPECT_EQ(cpu_read32(object(kPlayer) + 26), kWalk);
            EXPECT_EQ(cpu_read32(object(kPlayer) + 34), 0u);
        }
    });
}

struct CodeCase {
    int code;
    Callee callee;  // the call it makes, or 0
    uint32_t d0, d1;
};

void path_codes_take_effect() {
    in_both_modes([](bool interpreted) {
        const uint32_t a = actor(2);
        const CodeCase cases[] = {
            {0x13, kSetAnimation, a, 3}, {0x20, kBehaviourDriver, a, type(2)}, {0x52, Callee(0), 0, 0},
            {0x60, kRunScript, 2, a},    {0x70, Callee(0), 0, 0},               {-13, Callee(0), 0, 0},
        };
        for (const CodeCase& c : cases) {
            SCOPED_TRACE(c.code);
            scene();
            put_word(a + 24, 9);
            ASSERT_EQ(call(interpreted, kApply, a, static_cast<uint32_t>(c.code)).fatal, "");
            // The shot (0x20) is made from the pool and sounds.
            const std::vector<Call> made = calls();
            ASSERT_EQ(made.size(), c.callee ? c.code == 0x20 ? 2u : 1u : 0u);
            if (c.code == 0x20) {
                EXPECT_EQ(made[1].callee, kSoundEffect);
                EXPECT_EQ(cpu_read32(kList + 32), object(7)) << "the pool's first object taken";
            }
            if (c.callee) {
                EXPECT_EQ(made[0].callee, static_cast<uint32_t>(c.callee));
                EXPECT_EQ(made[0].d0, c.d0);
                EXPECT_EQ(made[0].d1, c.d1);
            }
            EXPECT_EQ(word(a + 24), c.code == 0x13 ? 3 : 9);
            EXPECT_EQ(cpu_read8(a + 52), c.code == 0x52 ? 2u : 0u);
            EXPECT_EQ(cpu_read16(object(2)), c.code == 0x60 ? 2u : 1u);  // activated
        }
        // A pause: 0-127 ticks from the next random number.
        scene();
        const uint32_t seed = (0x1234u * 0x04B05731u + 1) & 0xFFFF;
        ASSERT_EQ(call(interpreted, kApply, a, 0x35).fatal, "");
        EXPECT_EQ(cpu_read32(object(2) + 26), kDelay);
        EXPECT_EQ(cpu_read32(object(2) + 34), seed >> 9);
    });
}

// The pause counted down; at its end a path actor follows its path, any
// other the routine its long +8 holds. A long +8 that is no routine (a
// carrier's word list) is not installed: the actor stays paused.
struct DelayCase {
    const char* what;
    int kind;
    uint32_t next;  // long +8
    uint32_t ticks;
    uint32_t handler, value;
    int animated;
};
const DelayCase kDelayCases[] = {
    {"counting down", 1, kWordList, 3, kDelay, 2, 0},
    {"a path actor's pause ends", 1, kWordList, 1, kFollow, 0, 0},
    {"a chasing actor's pause ends", 3, kChaseWalk, 1, kChaseWalk, 0, 0},
    {"an animated actor's pause ends", 2, kChaseWalk, 0, kChaseWalk, 0, 1},
    {"an animated actor counts down", 2, kChaseWalk, 4, kDelay, 3, 1},
    {"a carrier's word list is not installed", 6, kWordList, 1, kDelay, 1, 0},
};

void pauses_end_on_a_routine() {
    in_both_modes([](bool interpreted) {
        for (const DelayCase& c : kDelayCases) {
            SCOPED_TRACE(c.what);
            scene();
            const uint32_t a = actor(2), o = object(2);
            put_word(a + 26, c.kind);
            cpu_write32(a + 8, c.next);
            cpu_write32(o + 26, kDelay);
            cpu_write32(o + 34, c.ticks);
            const Snapshot end = call(interpreted, kDelay, o, c.ticks);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(cpu_read32(o + 26), c.handler);
            EXPECT_EQ(cpu_read32(o + 34), c.value);
            EXPECT_EQ(calls_of(kAnimTick).size(), static_cast<size_t>(c.animated));
            EXPECT_EQ(end.cpu.a[7], kStackTop);
            for (int r : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(end.cpu.a[r], 0xA00000u + 0x10 * r) << "A" << r;
        }
    });
}

// From (100, 80) to 3 right and 10 up: right 3 and up 4, up 4, up 2, each
// facing up; the fourth call finds the target and hands over.
void the_walk_reaches_its_target() {
    in_both_modes([](bool interpreted) {
        for (int object_kind : {4, 0}) {
            scene();
            const uint32_t a = actor(2), o = object(2);
            put_word(o + 50, object_kind);
            put_word(a + 24, 1);
            put_word(a + 30, 103);
            put_word(a + 32, 70);
            cpu_write8(a + 48, 5);
            put_word(kGameState + 5100, 3);
            cpu_write32(o + 26, kWalk);
            const int ys[] = {76, 72, 70, 70};
            for (int n = 0; n < 4; n++) {
                SCOPED_TRACE(n);
                reset();
                ASSERT_EQ(call(interpreted, kWalk, o).fatal, "");
                EXPECT_EQ(word(a + 44), 103);
                EXPECT_EQ(word(a + 46), ys[n]);
                EXPECT_EQ(word(a + 24), 0);
                EXPECT_EQ(calls_of(kSetAnimation).size(), n == 0 ? 1u : 0u);
                EXPECT_EQ(calls_of(kAnimTick).size(), 1u);
                EXPECT_EQ(cpu_read32(o + 26), n < 3 ? kWalk : object_kind == 4 ? 0x104b84u : kFollow);
            }
            EXPECT_EQ(cpu_read32(o + 2), static_cast<uint32_t>(70 * 384 + 103));
            EXPECT_EQ(word(kGameState + 5100), object_kind == 4 ? 0 : 3);
            EXPECT_EQ(word(kGameState + 5570), object_kind == 4 ? 1 : 0);
            EXPECT_EQ(cpu_read8(a + 48), object_kind == 4 ? 5u : 0u);
        }
        // Left and down at once end facing down.
        scene();
        put_word(actor(2) + 30, 90);
        put_word(actor(2) + 32, 82);
        ASSERT_EQ(call(interpreted, kWalk, object(2)).fatal, "");
        EXPECT_EQ(word(actor(2) + 44), 96);
        EXPECT_EQ(word(actor(2) + 46), 82);
        EXPECT_EQ(word(actor(2) + 24), 2);
    });
}

void state(const Routine&, const Round&, Generator& gen) { random_scene(gen); }

void on_object(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(object(1 + gen.below(kActorCount - 1)));
    cpu.d[1] = static_cast<int32_t>(gen.below(6)) - 1;
    const uint32_t a = cpu_read32(static_cast<uint32_t>(cpu.d[0]) + 46);
    const uint32_t nexts[] = {kWordList, kChaseWalk, 0};
    cpu_write32(a + 8, nexts[gen.below(3)]);
}
void on_path_object(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(object(1 + gen.below(kActorCount - 1)));
    cpu.d[1] = static_cast<int32_t>(gen.any());
}
void on_code(Generator& gen) {
    cpu.d[0] = static_cast<int32_t>(actor(1 + gen.below(kActorCount - 1)));
    cpu.d[1] = static_cast<int8_t>(gen.below(256));
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "path_actors",
        .compared = compared(),
        .kernel = actor_world::kernel,
        .ready = install,
        .done = uninstall,
        .state = state,
        .routines = {{"delay_handler", on_object},
                     {"apply_path_code", on_code},
                     {"walk_to_target_handler", on_path_object},
                     {"follow_path_handler", on_path_object}},
        .rounds = 16,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .cases = {{"AStepPerCall", a_step_per_call},
                  {"TheEndOfThePath", the_end_of_the_path},
                  {"PathCodesTakeEffect", path_codes_take_effect},
                  {"PausesEndOnARoutine", pauses_end_on_a_routine},
                  {"TheWalkReachesItsTarget", the_walk_reaches_its_target}},
    };
    return table;
}

const UnitRegistration registration{unit};

}  // namespace path_actors_table
}  // namespace differential
