// The shared actor utilities: the screen offset, the animation tick (with
// step_object_counter as built), the damage of a hit with the
// invincibility cheat at its hooked subtraction, the drawing priority from
// the priority boxes and the screen-edge and terrain test.
#include <gtest/gtest.h>

#include "frontend/field_services.h"
#include "frontend/pc_hook.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scene.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace actor_records_table {
namespace {

using namespace actor_scene;

constexpr uint32_t kScreenOffset = 0x110d92, kAnimTick = 0x110dbc, kTakeHit = 0x110e14, kDrawPriority = 0x110e72,
                   kEdgeTest = 0x110f0c;

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

void state(const Routine&, const Round&, Generator& g) { generate(g); }

uint32_t some_actor(Generator& g) {
    const uint32_t i = g.below(kActorCount);
    cpu_write32(actor(i) + 12, object(i));
    return i;
}
void offset_arguments(Generator& g) {
    const uint32_t i = some_actor(g);
    cpu.d[0] = static_cast<int32_t>(actor(i));
    cpu.d[1] = static_cast<int32_t>(object(i));
}
void tick_arguments(Generator& g) {
    const uint32_t i = some_actor(g);
    cpu.d[0] = static_cast<int32_t>(cpu_read32(actor(i) + 4));
    cpu.d[1] = static_cast<int32_t>(object(i));
}
void hit_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(actor(g.below(kActorCount)));
    cpu.d[1] = static_cast<int32_t>(actor(g.below(kActorCount)));
}
void priority_arguments(Generator& g) { cpu.d[0] = static_cast<int32_t>(actor(g.below(kActorCount))); }
void edge_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(actor(some_actor(g)));
    cpu.d[1] = static_cast<int32_t>(g.below(9)) - 4;
    Generator::push(g.below(4) ? static_cast<uint32_t>(static_cast<int>(g.below(9)) - 4) : g.any());
}

// Attack less defence, never below 0, plus the bonus on a class match
// (also after the clamp); hit points never left negative; nothing written
// when the damage is 0 or less. D0 keeps the byte last read.
void take_hit_damage() {
    struct Case {
        const char* name;
        int attack, defence, target_class, bonus_class, bonus, hit_points, after;
        uint32_t d0;
    };
    const Case cases[] = {
        {"defence above attack", 10, 12, 1, 2, 3, 50, 50, 2},
        {"class match after the clamp", 10, 12, 2, 2, 3, 50, 47, 3},
        {"plain damage", 14, 4, 0, 1, 5, 50, 40, 1},
        {"damage and bonus", 14, 4, 1, 1, 5, 50, 35, 5},
        {"hit points held at 0", 13, 5, 0, 3, 0, 5, 0, 3},
        {"negative class never matches", 10, 2, -1, 255, 9, 50, 42, 255},
        {"negative hit points untouched without damage", 3, 3, 0, 1, 0, -4, -4, 1},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            const uint32_t target = actor(1), attacker = actor(2);
            const uint32_t target_type = cpu_read32(target), attacker_type = cpu_read32(attacker);
            put_word(attacker_type + 18, c.attack);
            put_word(target_type + 16, c.defence);
            put_word(target_type + 38, c.target_class);
            cpu_write8(attacker_type + 40, static_cast<uint8_t>(c.bonus_class));
            cpu_write8(attacker_type + 41, static_cast<uint8_t>(c.bonus));
            put_word(target + 34, c.hit_points);
            const Snapshot end = run(kTakeHit, interpreted, target, attacker);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(word(target + 34), c.after);
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.d0);
        }
    });
}

// The invincibility cheat at the hooked subtraction: the player keeps its
// hit points, any other actor is damaged, and switching the cheat on (F5)
// refills the player.
void invincibility_spares_the_player() {
    // The hook as the other tests of this process found it is put back after.
    const auto hook_before = machine_pc_hook;
    machine_pc_hook = front_pc_hook;
    front_use_game_hooks();
    in_both_modes([&](bool interpreted) {
        const struct {
            const char* name;
            int invincible;
            uint32_t target;
            int after;
        } cases[] = {
            {"cheat off: the player is hit", 0, 0, 42},
            {"cheat on: the player is spared", 1, 0, 50},
            {"cheat on: another actor is hit", 1, 3, 42},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            const uint32_t target = actor(c.target), attacker = actor(2);
            put_word(cpu_read32(attacker) + 18, 8);
            field_state.invincible = c.invincible;
            const Snapshot end = run(kTakeHit, interpreted, target, attacker);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(word(target + 34), c.after);
        }
        put_word(actor(0) + 34, 7);
        front_refill_player_hit_points();
        EXPECT_EQ(word(actor(0) + 34), 60) << "the maximum hit points of GameState+5106";
    });
    field_state.invincible = 0;
    machine_pc_hook = hook_before;
}

// Three calls per frame over four frames: the frame moves on every third
// call and wraps; the image number is rewritten on every call.
void anim_tick_frames() {
    in_both_modes([&](bool interpreted) {
        clear();
        const uint32_t a = actor(1), o = object(1), r = anim(1);
        put_word(r + 16, 4);
        put_word(r + 20, 3);
        const int frames[] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0};
        for (int call = 0; call < 13; call++) {
            SCOPED_TRACE(call);
            cpu_write16(o + 38, 0xEEEE);
            const Snapshot end = run(kAnimTick, interpreted, r, o);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), a);
            EXPECT_EQ(static_cast<int8_t>(cpu_read8(a + 28)), frames[call]);
            EXPECT_EQ(word(o + 38), 16 + frames[call]) << "the frame's image";
        }
    });
}

// The screen area's margins (x + width up to 374, y + height up to 230,
// x and y from 10) and the terrain codes under the two probes.
void edge_test_margins_and_terrain() {
    struct Case {
        const char* name;
        int x, y, probe_dx, kind;
        uint8_t code;
        uint32_t result;
    };
    const Case cases[] = {
        {"x + width 374", 354, 50, 0, 0, 0, 0},     {"x + width 375", 355, 50, 0, 0, 0, 1},
        {"x 10 and y 10", 10, 10, 0, 0, 0, 0},      {"y 9", 20, 9, 0, 0, 0, 1},
        {"x 9", 9, 20, 0, 0, 0, 1},                 {"y + height 231", 20, 201, 0, 0, 0, 1},
        {"code 5 stops kind 4", 100, 100, 0, 4, 5, 2}, {"code 6", 100, 100, 0, 0, 6, 2},
        {"code 127 passes kind 4", 100, 100, 0, 4, 127, 0}, {"code 128 never stops", 100, 100, 0, 0, 128, 0},
        {"odd probe dx", 100, 100, 3, 0, 6, 2},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            const uint32_t a = actor(1), t = cpu_read32(a), o = object(1);
            put_word(t + 34, c.kind);
            put_word(t + 22, c.probe_dx);
            put_word(t + 24, 7);
            put_word(t + 26, 0);
            put_word(t + 28, 0);
            put_word(a + 44, c.x);
            put_word(a + 46, c.y);
            // The code lies under probe 0 only (its dx made even).
            cpu_write8(kBackground + 384 * (c.y + 7) + c.x + (c.probe_dx & ~1), c.code);
            const Snapshot end = run(kEdgeTest, interpreted, a, 3, {0xFFFF0002});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.result);
            EXPECT_EQ(word(a + 44), c.result ? c.x - 3 : c.x);
            EXPECT_EQ(word(a + 46), c.result ? c.y - 2 : c.y);
            EXPECT_EQ(cpu_read32(o + 2), static_cast<uint32_t>(384 * c.y + c.x)) << "the offset of the moved place";
            const bool probed = c.result != 1;
            EXPECT_EQ(word(t + 22), probed ? (c.probe_dx & ~1) : c.probe_dx);
        }
    });
}

// The first reference point inside a box decides (boxes in table order
// for each point, edges inclusive); a value of -1 is as no box.
void draw_priority_boxes() {
    struct Box {
        int left, top, right, bottom, value;
    };
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        int32_t result;
    };
    // The actor at (100, 100) with reference points (0, 0), (10, 20), (30, 40).
    const Case cases[] = {
        {"no box", {}, -1},
        {"no box holds a point", {{0, 0, 99, 99, 5}, {131, 141, 200, 200, 6}}, -1},
        {"on the right and bottom edges", {{50, 50, 100, 100, 7}}, 7},
        {"value -1", {{100, 100, 100, 100, -1}}, -1},
        {"priority 0x0102", {{90, 90, 110, 110, 0x0102}}, 0x0102},
        {"point 0 before point 1", {{110, 120, 110, 120, 1}, {0, 0, 5, 5, 2}, {0, 0, 5, 5, 3}, {100, 100, 100, 100, 4}},
         4},
        {"later point", {{130, 140, 130, 140, 9}}, 9},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            const uint32_t a = actor(1), r = cpu_read32(a + 4);
            put_word(a + 44, 100);
            put_word(a + 46, 100);
            const int points[3][2] = {{0, 0}, {10, 20}, {30, 40}};
            for (int k = 0; k < 3; k++) {
                put_word(r + 24 + 4 * k, points[k][0]);
                put_word(r + 26 + 4 * k, points[k][1]);
            }
            cpu_write16(kBoxCount, static_cast<uint16_t>(c.boxes.size()));
            for (size_t b = 0; b < c.boxes.size(); b++) {
                const uint32_t at = kBoxes + 10 * static_cast<uint32_t>(b);
                put_word(at, c.boxes[b].left);
                put_word(at + 2, c.boxes[b].top);
                put_word(at + 4, c.boxes[b].right);
                put_word(at + 6, c.boxes[b].bottom);
                put_word(at + 8, c.boxes[b].value);
            }
            const Snapshot end = run(kDrawPriority, interpreted, a);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], c.result);
        }
    });
}

bool ready(std::string&) {
    clear();
    return true;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "actor_records",
        .compared = compared(),
        .ready = ready,
        .state = state,
        .routines = {{"actor_screen_offset", kScreenOffset, offset_arguments},
                     {"actor_anim_tick", kAnimTick, tick_arguments},
                     {"actor_take_hit", kTakeHit, hit_arguments},
                     {"actor_draw_priority", kDrawPriority, priority_arguments},
                     {"actor_edge_test", kEdgeTest, edge_arguments}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .calls = {{.name = "screen offset above the screen",
                   .entry = kScreenOffset,
                   .d0 = actor(5),
                   .d1 = object(5),
                   .memory = {{actor(5) + 44, std::string("\x00\x0a\xff\xff", 4)}},
                   .result = 0xFFFFFE8A,
                   .gives = {{object(5) + 2, std::string("\xff\xff\xfe\x8a", 4)}}}},
        .cases = {{"TakeHitDamage", take_hit_damage},
                  {"InvincibilitySparesThePlayer", invincibility_spares_the_player},
                  {"AnimTickFrames", anim_tick_frames},
                  {"EdgeTestMarginsAndTerrain", edge_test_margins_and_terrain},
                  {"DrawPriorityBoxes", draw_priority_boxes}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace actor_records_table
}  // namespace differential
