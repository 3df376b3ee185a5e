// Moving actors and their contacts: the play-area box test, the walk of
// single steps with its check routine (blocked_by_solid_actor, watched),
// the player's body box and the hotspots on the player's colours, the
// point-in-box test and the blocking solid actors.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scene.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace actor_contacts_table {
namespace {

using namespace actor_scene;

constexpr uint32_t kBoxTest = 0x111216, kStep = 0x111278, kBodyTest = 0x1112f8, kTouch = 0x1113be,
                   kPointInBox = 0x111444, kBlocked = 0x11149a;
constexpr uint32_t kCorner = 0x23980, kSize = 0x23990;  // a position and a size for point_in_box

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// The walk's check routine, watched.
bool ready(std::string& error) {
    clear();
    return call_watch::watch_calls({kBlocked}, error);
}

// The walk's check bounded (the play-area box first) or not.
void state(const Routine&, const Round&, Generator& g) {
    generate(g);
    call_watch::clear();
    cpu_write32(kBoundedMoveCheck, g.below(2) ? kBlocked : 0);
}

uint32_t small(Generator& g, int low, int high) {
    return static_cast<uint32_t>(low + static_cast<int>(g.below(static_cast<uint32_t>(high - low + 1))));
}
void box_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(actor(g.below(kActorCount)) + 44);
    Generator::push(small(g, -4, 4));
    Generator::push(small(g, -4, 4));
}
void step_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(actor(g.below(kActorCount)));
    cpu.d[1] = static_cast<int32_t>(g.below(4));
    Generator::push(kBlocked);
    Generator::push(small(g, -1, 6));
}
void body_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(actor(g.below(kActorCount)));
    cpu.d[1] = static_cast<int32_t>(g.below(8));
    // The player near the actors now and then.
    put_word(actor(0) + 44, small(g, 0, 360));
    put_word(actor(0) + 46, small(g, 0, 200));
}
void touch_arguments(Generator& g) {
    const uint32_t i = g.below(kActorCount);
    cpu_write32(actor(i) + 12, object(i));
    cpu_write32(object(i) + 2, 384 * small(g, 0, 180) + small(g, 0, 330));
    cpu.d[0] = static_cast<int32_t>(actor(i));
    cpu.d[1] = static_cast<int32_t>(kBackground);
}
void point_arguments(Generator& g) {
    put_word(kCorner, small(g, -20, 100));
    put_word(kCorner + 2, small(g, -20, 100));
    put_word(kSize, small(g, -5, 60));
    put_word(kSize + 2, small(g, -5, 60));
    cpu.d[0] = static_cast<int32_t>(g.below(4) ? small(g, -30, 170) : g.any());
    cpu.d[1] = static_cast<int32_t>(g.below(4) ? small(g, -30, 170) : g.any());
    Generator::push(kSize);
    Generator::push(kCorner);
}
void blocked_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(actor(g.below(kActorCount)));
    cpu.d[1] = static_cast<int32_t>(small(g, -4, 4));
    Generator::push(small(g, -4, 4));
}

// The walk: no steps move nothing and call nothing (D0 the address of x);
// the check's first non-zero answer ends it with the steps made so far
// (blocked_by_solid_actor answers 1 and takes its step back); with the
// bounded check the play-area box comes first and takes its step back
// itself, and the check is not called for that step.
void step_walks() {
    struct Case {
        const char* name;
        int32_t steps;
        bool bounded, solid;  // solid: a solid actor whose box the right edge meets at x 88
        uint32_t result;
        int x, checks;
    };
    // Actor 1 (20 wide, 30 high) at (80, 100) walks right (direction 1:
    // +4, 0); the play area ends at x 90 (its right edge inside); the solid
    // actor 3 stands at (105, 95).
    const Case cases[] = {
        {"no steps", 0, false, false, actor(1) + 44, 80, 0},
        {"negative count", -2, false, false, actor(1) + 44, 80, 0},
        {"all steps", 3, false, false, 0, 92, 3},
        {"the check stops at step 2", 3, false, true, 1, 84, 2},
        {"the play area stops at step 3", 5, true, false, 1, 88, 2},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            call_watch::clear();
            cpu_write32(kBoundedMoveCheck, c.bounded ? kBlocked : 0);
            put_word(kGameState + 5590, 90);
            put_word(actor(1) + 44, 80);
            if (c.solid) {
                put_word(actor(3) + 26, 4);
                put_word(actor(3) + 44, 105);
                put_word(actor(3) + 46, 95);
            }
            const Snapshot end = run(kStep, interpreted, actor(1), 1, {static_cast<uint32_t>(c.steps), kBlocked});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.result);
            EXPECT_EQ(word(actor(1) + 44), c.x);
            EXPECT_EQ(word(actor(1) + 46), 100);
            const std::vector<call_watch::Call> calls = call_watch::calls();
            ASSERT_EQ(static_cast<int>(calls.size()), c.checks);
            for (const call_watch::Call& call : calls) EXPECT_EQ(call_watch::differs(call, 1, actor(1), 4, {0}), "");
        }
    });
}

// The play-area box: its edges are inside; each side rejects and takes
// the move back.
void box_edges() {
    struct Case {
        const char* name;
        int x, y;
        uint32_t result;
    };
    const Case cases[] = {
        {"top left corner", 10, 10, 0}, {"bottom right corner", 340, 200, 0}, {"right of it", 341, 50, 1},
        {"above it", 50, 9, 1},         {"below it", 50, 201, 1},            {"left of it", 9, 50, 1},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            put_word(actor(1) + 44, c.x);
            put_word(actor(1) + 46, c.y);
            const Snapshot end = run(kBoxTest, interpreted, actor(1) + 44, 0, {0x10000 - 3, 5});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.result);
            EXPECT_EQ(word(actor(1) + 44), c.result ? c.x + 3 : c.x);
            EXPECT_EQ(word(actor(1) + 46), c.result ? c.y - 5 : c.y);
        }
    });
}

// A hotspot touches the player only on the player's colours (24 to 71)
// and strictly inside the body box: from x + 22 to x + width - 20 and from
// y + 12 to y + height - 14 (both bounds outside). No hotspots: no touch.
void hotspots_touch_the_body() {
    struct Case {
        const char* name;
        int hotspots, dx, dy;
        uint8_t colour;
        uint32_t body, touch;
    };
    // The player at (100, 50), 60 wide and 40 high: the body box runs from
    // x 123 to 139 and y 63 to 75; actor 1 at (100, 50) too.
    const Case cases[] = {
        {"inside", 1, 30, 20, 40, 1, 1},       {"no hotspots", 0, 30, 20, 40, 1, 0},
        {"colour 23", 1, 30, 20, 23, 1, 0},    {"colour 72", 1, 30, 20, 72, 1, 0},
        {"colour 24", 1, 30, 20, 24, 1, 1},    {"colour 71", 1, 30, 20, 71, 1, 1},
        {"on the left bound", 1, 22, 20, 40, 0, 0}, {"on the right bound", 1, 40, 20, 40, 0, 0},
        {"on the top bound", 1, 30, 12, 40, 0, 0},  {"on the bottom bound", 1, 30, 26, 40, 0, 0},
        {"the last of three", 3, 30, 20, 40, 1, 1},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            const uint32_t a = actor(1), r = cpu_read32(a + 4);
            put_word(cpu_read32(actor(0)) + 0, 40);
            put_word(cpu_read32(actor(0)) + 2, 60);
            put_word(actor(0) + 44, 100);
            put_word(actor(0) + 46, 50);
            put_word(a + 44, 100);
            put_word(a + 46, 50);
            cpu_write32(object(1) + 2, 384 * 50 + 100);
            put_word(r + 22, c.hotspots);
            for (int k = 0; k < 3; k++) {
                put_word(r + 36 + 4 * k, k == c.hotspots - 1 ? c.dx : 0);
                put_word(r + 38 + 4 * k, k == c.hotspots - 1 ? c.dy : 0);
            }
            cpu_write8(kBackground + 384 * (50 + c.dy) + 100 + c.dx, c.colour);
            const uint32_t last = c.hotspots ? static_cast<uint32_t>(c.hotspots - 1) : 0;
            EXPECT_EQ(static_cast<uint32_t>(run(kBodyTest, interpreted, a, last).cpu.d[0]), c.hotspots ? c.body : 0u);
            const Snapshot end = run(kTouch, interpreted, a, kBackground);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.touch);
        }
    });
}

// The point-in-box test counts all four edges as inside.
void point_in_box_edges() {
    struct Case {
        int x, y;
        uint32_t inside;
    };
    // The box at (10, 20), 30 wide and 40 high.
    const Case cases[] = {{10, 20, 1}, {40, 60, 1}, {9, 20, 0}, {10, 19, 0}, {41, 30, 0}, {20, 61, 0}, {25, 40, 1}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
            clear();
            put_word(kCorner, 10);
            put_word(kCorner + 2, 20);
            put_word(kSize, 40);
            put_word(kSize + 2, 30);
            const Snapshot end = run(kPointInBox, interpreted, static_cast<uint32_t>(c.x), static_cast<uint32_t>(c.y),
                                     {kCorner, kSize});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.inside);
        }
    });
}

// Only a corner of the moving actor inside a solid actor's box (kind 4,
// with an object, not the actor itself) blocks and takes the move back.
void solid_actors_block() {
    struct Case {
        const char* name;
        int x, y, kind;
        bool object, itself;
        uint32_t blocked;
    };
    // Actor 1 (20 wide, 30 high) moves; actor 2 is 20 by 30 at (100, 100).
    const Case cases[] = {
        {"bottom right corner inside", 80, 70, 4, true, false, 1},
        {"top left corner on the edge", 120, 130, 4, true, false, 1},
        {"apart", 121, 100, 4, true, false, 0},
        {"not solid", 90, 90, 3, true, false, 0},
        {"no object", 90, 90, 4, false, false, 0},
        {"itself", 90, 90, 4, true, true, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            clear();
            put_word(kGameState + 6796, 3);
            const uint32_t mover = actor(1), solid = actor(2);
            put_word(solid + 26, c.kind);
            put_word(solid + 44, 100);
            put_word(solid + 46, 100);
            if (!c.object) cpu_write32(solid + 12, 0);
            put_word(mover + 26, c.itself ? 4 : 0);
            if (c.itself) put_word(solid + 26, 0);
            put_word(mover + 44, c.x);
            put_word(mover + 46, c.y);
            const Snapshot end = run(kBlocked, interpreted, mover, 2, {0xFFFFFFFF});
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(end.cpu.d[0]), c.blocked);
            EXPECT_EQ(word(mover + 44), c.blocked ? c.x - 2 : c.x);
            EXPECT_EQ(word(mover + 46), c.blocked ? c.y + 1 : c.y);
        }
    });
}

// A solid actor between the corners of a larger mover does not block it.
void small_solid_between_corners() {
    in_both_modes([&](bool interpreted) {
        clear();
        put_word(kGameState + 6796, 3);
        put_word(actor(2) + 26, 4);
        put_word(actor(2) + 44, 100);
        put_word(actor(2) + 46, 100);
        put_word(type(2) + 0, 4);
        put_word(type(2) + 2, 4);
        put_word(type(1) + 0, 60);
        put_word(type(1) + 2, 60);
        put_word(actor(1) + 44, 80);
        put_word(actor(1) + 46, 80);
        const Snapshot end = run(kBlocked, interpreted, actor(1), 1, {1});
        ASSERT_EQ(end.fatal, "");
        EXPECT_EQ(end.cpu.d[0], 0);
        EXPECT_EQ(word(actor(1) + 44), 80);
    });
}

std::vector<MemoryRange> memory() {
    std::vector<MemoryRange> ranges = compared();
    ranges.push_back({call_watch::kArea, call_watch::kAreaEnd});
    return ranges;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "actor_contacts",
        .compared = memory(),
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"test_gs5586_box", kBoxTest, box_arguments},
                     {"step_actor_in_direction", kStep, step_arguments},
                     {"hotspot_in_player_body", kBodyTest, body_arguments},
                     {"actor_hotspots_touch_player", kTouch, touch_arguments},
                     {"point_in_box", kPointInBox, point_arguments},
                     {"blocked_by_solid_actor", kBlocked, blocked_arguments}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"StepWalks", step_walks},
                  {"BoxEdges", box_edges},
                  {"HotspotsTouchTheBody", hotspots_touch_the_body},
                  {"PointInBoxEdges", point_in_box_edges},
                  {"SolidActorsBlock", solid_actors_block},
                  {"SmallSolidBetweenCorners", small_solid_between_corners}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace actor_contacts_table
}  // namespace differential
