// The chase: the decision handler, the two walks and the search for the
// player's object's target. Callees of other units are stand-ins that log
// their arguments and answer from one list in call order (the random
// draws among them); the chase's own helpers and the library run.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/logged_standins.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace chase_behaviour_table {
namespace {

constexpr uint32_t kWalkX = 0x111fec, kWalkY = 0x11209e, kFind = 0x112152, kDecision = 0x11219e;
constexpr uint32_t kDelayHandler = 0x112d3e;
enum Callee : uint32_t {
    kRandom = 1,
    kSound,
    kChoice,
    kTryMove,
    kBox,
    kEdge,
    kDriver,
    kRestore,
    kTextCounter,
    kScreenOffset,
    kAnimTick
};
const std::vector<uint32_t> kCallees = {0x108ba2, 0x1077fe, 0x104070, 0x10437e, 0x111216, 0x110f0c,
                                        0x105ce8, 0x105412, 0x10b0aa, 0x110d92, 0x110dbc};

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kActor = 0x23000, kPlayer = 0x23100, kType = 0x23200, kObject = 0x23300, kAnimations = 0x23400,
                   kScene = 0x23800, kTargetType = 0x23a00, kOtherType = 0x23a40, kCounterRecord = 0x23a80,
                   kDataEnd = 0x24000;

int16_t word(uint32_t at) { return static_cast<int16_t>(cpu_read16(at)); }

// A chasing actor at (200, 100) of a type with 4 animations, facing 2,
// its object running the decision; the player at (200, 100).
void scene() {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_write32(kData + 0x28, kGameState);
    cpu_write32(kGameState + 5018, kPlayer);
    cpu_write16(kPlayer + 44, 200);
    cpu_write16(kPlayer + 46, 100);
    cpu_write32(kActor + 0, kType);
    cpu_write32(kActor + 4, kAnimations + 72 * 2);
    cpu_write32(kActor + 8, kCounterRecord);
    cpu_write32(kActor + 12, kObject);
    cpu_write16(kActor + 24, 2);
    cpu_write16(kActor + 38, 2);
    cpu_write16(kActor + 44, 200);
    cpu_write16(kActor + 46, 100);
    cpu_write32(kObject + 46, kActor);
    cpu_write32(kObject + 26, kDecision);
    cpu_write16(kType + 4, 4);
    cpu_write32(kType + 6, kAnimations);
    cpu_write16(kTargetType + 34, 1);
    cpu_write16(kOtherType + 34, 2);
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// A decision by distance and draws (the axis, the steps, the direction
// when far): the step period, the direction code, the steps, the facing
// and animation, the walk installed, and sound effect 1 on approach.
void decision_by_distance_and_draws() {
    struct Case {
        const char* name;
        int16_t x, y;
        uint16_t period;
        std::vector<uint32_t> draws;  // the answers in call order (the sound's too)
        bool sound;
        uint16_t period_after, code, steps;
        int16_t facing;  // -1: unchanged (2), animation too
        uint32_t walk;
    };
    const Case cases[] = {
        {"near, x, left of the target", 150, 100, 2, {0x7FFF, 0xF000, 0}, true, 1, 2, 12, 1, kWalkX},
        {"near, x, right of it", 250, 130, 1, {0x0000, 0x5FFF}, false, 1, 0, 4, 3, kWalkX},
        {"near, y, same place", 200, 100, 2, {0x8000, 0x3000, 0}, true, 1, 1, 0, -1, kWalkY},
        {"near, y, above", 200, 40, 1, {0xFFFF, 0x8000}, false, 1, 2, 8, 2, kWalkY},
        {"near, y, below", 190, 150, 1, {0x8000, 0x1000}, false, 1, 0, 0, 0, kWalkY},
        {"exactly 120 and 80", 80, 180, 1, {0x0000, 0x2000}, false, 1, 2, 0, 1, kWalkX},
        {"far across, x, toward smaller", 321, 100, 1, {0x0000, 0x3000, 0x7FFF}, false, 2, 0, 12, 3, kWalkX},
        {"far across, x, toward larger", 321, 100, 2, {0x0000, 0xF000, 0x8000}, false, 2, 2, 60, 1, kWalkX},
        {"far down, y, toward larger", 200, 181, 1, {0x8000, 0x1000, 0x8000}, false, 2, 2, 4, 2, kWalkY},
        {"far up, y, toward smaller", 200, 19, 1, {0x8000, 0x0000, 0x0000}, false, 2, 0, 0, 0, kWalkY},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene();
            cpu_write16(kActor + 44, static_cast<uint16_t>(c.x));
            cpu_write16(kActor + 46, static_cast<uint16_t>(c.y));
            cpu_write16(kActor + 38, c.period);
            cpu_write16(kActor + 50, 0x0503);
            logged::reset(c.draws);
            ASSERT_EQ(run(kDecision, interpreted, kObject, 0).fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), c.draws.size());
            for (size_t i = 0; i < log.size(); i++)
                if (!(c.sound && i == 2)) EXPECT_EQ(log[i].who, kRandom) << i;
            if (c.sound) EXPECT_EQ(logged::differs(log[2], kSound, 1, 0, {kActor}), "");
            EXPECT_EQ(cpu_read16(kActor + 38), c.period_after);
            EXPECT_EQ(cpu_read16(kActor + 50), c.code);
            EXPECT_EQ(cpu_read16(kActor + 42), c.steps);
            const int16_t facing = c.facing < 0 ? 2 : c.facing;
            EXPECT_EQ(word(kActor + 24), facing);
            EXPECT_EQ(cpu_read32(kActor + 4), kAnimations + 72u * static_cast<uint32_t>(facing));
            EXPECT_EQ(cpu_read32(kObject + 26), c.walk);
            EXPECT_EQ(cpu_read32(kObject + 34), 0u);
        }
    });
}

// The pause: possible only when the flag is clear, the type allows it and
// it is no text figure; taken on a draw of 1 (not for the player's own
// object): a second actor, the walk kept in +8, the delay handler for 10.
void pause_after_a_decision() {
    struct Case {
        const char* name;
        uint8_t flag, allows;
        uint16_t object_kind;
        uint32_t draw;  // the pause draw; 0xFFFFFFFF: none is made
        uint8_t flag_after;
        bool paused;
    };
    const Case cases[] = {
        {"draw 1: pause", 0, 1, 0, 0x4000, 1, true},      {"draw 1 at its top", 0, 1, 0, 0x7FFF, 1, true},
        {"draw 2: none", 0, 1, 0, 0x8000, 0, false},      {"draw 0: none", 0, 1, 0, 0x3FFF, 0, false},
        {"flag set: cleared", 1, 1, 0, 0xFFFFFFFF, 0, false},
        {"type without pauses", 0, 0, 0, 0xFFFFFFFF, 0, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene();
            cpu_write16(kActor + 44, 150);
            cpu_write16(kActor + 38, 1);
            cpu_write8(kActor + 49, c.flag);
            cpu_write8(kType + 42, c.allows);
            cpu_write16(kObject + 50, c.object_kind);
            std::vector<uint32_t> answers = {0, 0};
            if (c.draw != 0xFFFFFFFF) answers.push_back(c.draw);
            logged::reset(answers);
            ASSERT_EQ(run(kDecision, interpreted, kObject, 0).fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), answers.size() + (c.paused ? 1 : 0));
            if (c.paused) EXPECT_EQ(logged::differs(log.back(), kDriver, kActor, kType), "");
            EXPECT_EQ(cpu_read8(kActor + 49), c.flag_after);
            EXPECT_EQ(cpu_read32(kObject + 26), c.paused ? kDelayHandler : kWalkX);
            EXPECT_EQ(cpu_read32(kObject + 34), c.paused ? 10u : 0u);
            EXPECT_EQ(cpu_read32(kActor + 8), c.paused ? kWalkX : kCounterRecord);
        }
    });
}

// A text figure turns without changing its animation, takes no pause and
// hands its counter record on; the player's own object (kind 4) chases
// the first kind-1 actor with an object and goes back to the player's
// control when its value is 0, or starts the choice screen when no such
// actor is left.
void text_figures_and_the_players_object() {
    in_both_modes([&](bool interpreted) {
        scene();
        cpu_write16(kType + 34, 5);
        cpu_write8(kType + 42, 1);
        cpu_write16(kActor + 38, 1);
        cpu_write16(kActor + 44, 150);
        logged::reset({0, 0});
        ASSERT_EQ(run(kDecision, interpreted, kObject, 0).fatal, "");
        std::vector<logged::Call> log = logged::calls();
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(logged::differs(log[2], kTextCounter, kObject, kCounterRecord), "");
        EXPECT_EQ(word(kActor + 24), 1);
        EXPECT_EQ(cpu_read32(kActor + 4), kAnimations + 72 * 2);

        for (uint32_t value : {0u, 7u}) {
            SCOPED_TRACE(value);
            scene();
            cpu_write16(kObject + 50, 4);
            cpu_write8(kType + 42, 1);
            cpu_write32(kGameState + 6788, kScene);
            cpu_write16(kGameState + 6796, 3);
            cpu_write32(kScene + 0, kTargetType);  // no object
            cpu_write32(kScene + 54, kOtherType);
            cpu_write32(kScene + 54 + 12, 0x23F00);
            cpu_write32(kScene + 108, kTargetType);
            cpu_write32(kScene + 108 + 12, 0x23F40);
            cpu_write16(kScene + 108 + 44, 500);  // far across, toward larger
            cpu_write16(kScene + 108 + 46, 100);
            logged::reset({0, 0, 0x8000, 0x4000});
            ASSERT_EQ(run(kDecision, interpreted, kObject, value).fatal, "");
            log = logged::calls();
            ASSERT_EQ(log.size(), value == 0 ? 5u : 4u);  // no pause for kind 4
            if (value == 0) EXPECT_EQ(log.back().who, kRestore);
            EXPECT_EQ(cpu_read16(kActor + 50), 2);
            EXPECT_EQ(cpu_read16(kActor + 38), 2);
            EXPECT_EQ(cpu_read32(kObject + 26), kWalkX);
        }

        scene();
        cpu_write16(kObject + 50, 4);
        cpu_write32(kGameState + 6788, kScene);
        cpu_write16(kGameState + 6796, 1);
        cpu_write32(kScene + 0, kTargetType);
        cpu_write16(kActor + 50, 0x0102);
        logged::reset({0x8000});
        ASSERT_EQ(run(kDecision, interpreted, kObject, 0).fatal, "");
        log = logged::calls();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(logged::differs(log[1], kChoice, 0, log[1].d1), "");
        EXPECT_EQ(cpu_read32(kObject + 26), kDecision);
        EXPECT_EQ(cpu_read16(kActor + 50), 0);
    });
}

// The search: the first actor whose type is of kind 1 and that has an
// object, in table order.
void search_finds_the_first_kind1_actor() {
    struct Case {
        const char* name;
        int16_t count;
        std::vector<std::pair<uint32_t, uint32_t>> actors;  // type, object
        int found;
    };
    const Case cases[] = {
        {"second", 3, {{kTargetType, 0}, {kTargetType, 0x23F00}, {kTargetType, 0x23F40}}, 1},
        {"other kinds skipped", 3, {{kOtherType, 0x23F00}, {kType, 0x23F00}, {kTargetType, 0x23F40}}, 2},
        {"beyond the count", 2, {{kOtherType, 0x23F00}, {kTargetType, 0}, {kTargetType, 0x23F40}}, -1},
        {"none", 0, {{kTargetType, 0x23F00}}, -1},
        {"negative count", -1, {{kTargetType, 0x23F00}}, -1},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene();
            cpu_write32(kGameState + 6788, kScene);
            cpu_write16(kGameState + 6796, static_cast<uint16_t>(c.count));
            for (uint32_t i = 0; i < c.actors.size(); i++) {
                cpu_write32(kScene + 54 * i, c.actors[i].first);
                cpu_write32(kScene + 54 * i + 12, c.actors[i].second);
            }
            ASSERT_EQ(run(kFind, interpreted, 0x1234, 0x5678).fatal, "");
            EXPECT_EQ(static_cast<uint32_t>(cpu.d[0]), c.found < 0 ? 0 : kScene + 54u * c.found + 44);
        }
    });
}

// A walk's step: one per period, 6 pixels by the direction code, tested
// against the map and the box (the player's object) or the screen; the
// steps are counted and a refused move or the last step hands back.
void walk_steps_and_tests() {
    struct Case {
        const char* name;
        uint32_t entry;
        uint16_t object_kind, word50, steps;
        std::vector<uint32_t> answers;  // the move tests'
        int16_t x, y;
        bool hands_over;
    };
    const Case cases[] = {
        {"x, toward larger", kWalkX, 0, 0x0102, 5, {0}, 206, 100, false},
        {"x, refused by the edge", kWalkX, 0, 0x0100, 5, {1}, 194, 100, true},
        {"x, last step", kWalkX, 0, 0x0401, 5, {0}, 200, 100, true},
        {"x, player's object, box refuses", kWalkX, 4, 0x0002, 5, {0, 1}, 206, 100, true},
        {"y, toward smaller", kWalkY, 0, 0x0000, 5, {0}, 200, 94, false},
        {"y, player's object, map refuses", kWalkY, 4, 0x0002, 5, {2, 0}, 200, 106, true},
        {"code 15 moves by 84", kWalkX, 0, 0x000F, 5, {0}, 284, 100, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene();
            cpu_write16(kPlayer + 44, 1000);  // out of notice
            cpu_write16(kActor + 38, 1);
            cpu_write16(kObject + 50, c.object_kind);
            cpu_write32(kObject + 26, c.entry);
            cpu_write16(kActor + 50, c.word50);
            cpu_write16(kActor + 42, c.steps);
            logged::reset(c.answers);
            ASSERT_EQ(run(c.entry, interpreted, kObject, 0).fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            const int8_t direction = static_cast<int8_t>((c.word50 & 15) - 1);
            const uint32_t step = static_cast<uint32_t>(direction * 6);
            const bool x = c.entry == kWalkX;
            ASSERT_EQ(log.size(), c.answers.size() + 2);
            if (c.object_kind == 4) {
                EXPECT_EQ(logged::differs(log[0], kTryMove, kActor, x ? step : 0, {x ? 0 : step}), "");
                EXPECT_EQ(logged::differs(log[1], kBox, kActor + 44, kType, {x ? step : 0, x ? 0 : step}), "");
            } else {
                EXPECT_EQ(logged::differs(log[0], kEdge, kActor, x ? step : 0, {x ? 0 : step}), "");
            }
            EXPECT_EQ(logged::differs(log[log.size() - 2], kScreenOffset, kActor, kObject), "");
            EXPECT_EQ(logged::differs(log.back(), kAnimTick, kAnimations + 72 * 2, kObject), "");
            EXPECT_EQ(word(kActor + 44), c.x);
            EXPECT_EQ(word(kActor + 46), c.y);
            EXPECT_EQ(cpu_read8(kActor + 50), static_cast<uint8_t>((c.word50 >> 8) + 1));
            EXPECT_EQ(cpu_read32(kObject + 26), c.hands_over ? kDecision : c.entry);
        }
        // Period 2: every second call steps, the other returns at once.
        scene();
        cpu_write16(kPlayer + 44, 1000);
        cpu_write16(kActor + 50, 0x0002);
        cpu_write16(kActor + 42, 9);
        for (int call = 0; call < 4; call++) {
            logged::reset();
            ASSERT_EQ(run(kWalkX, interpreted, kObject, 0).fatal, "");
            EXPECT_EQ(logged::calls().size(), call % 2 ? 3u : 0u) << call;
        }
        EXPECT_EQ(word(kActor + 44), 212);
    });
}

// Generated states: positions near and far, both object kinds, the pause
// conditions, text figures, a small scene table and answers for the draws
// and tests.
void state(const Routine&, const Round&, Generator& g) {
    scene();
    cpu_write16(kActor + 44, static_cast<uint16_t>(200 + static_cast<int>(g.below(300)) - 150));
    cpu_write16(kActor + 46, static_cast<uint16_t>(100 + static_cast<int>(g.below(200)) - 100));
    cpu_write16(kActor + 36, static_cast<uint16_t>(g.below(3)));
    cpu_write16(kActor + 38, static_cast<uint16_t>(1 + g.below(2)));
    cpu_write16(kActor + 42, static_cast<uint16_t>(g.below(2) ? g.below(20) : g.any()));
    cpu_write8(kActor + 49, static_cast<uint8_t>(g.below(2)));
    cpu_write16(kActor + 50, static_cast<uint16_t>(g.below(2) ? g.below(3) | g.below(8) << 8 : g.any()));
    cpu_write16(kType + 34, static_cast<uint16_t>(g.below(3) ? 0 : 5));
    cpu_write8(kType + 42, static_cast<uint8_t>(g.below(2)));
    cpu_write16(kObject + 50, static_cast<uint16_t>(g.below(3) ? 0 : 4));
    cpu_write32(kGameState + 6788, kScene);
    cpu_write16(kGameState + 6796, static_cast<uint16_t>(static_cast<int>(g.below(6)) - 1));
    const uint32_t types[] = {kTargetType, kOtherType, kType};
    for (uint32_t i = 0; i < 5; i++) {
        cpu_write32(kScene + 54 * i, types[g.below(3)]);
        cpu_write32(kScene + 54 * i + 12, g.below(2) ? 0 : 0x23F00);
        cpu_write16(kScene + 54 * i + 44, static_cast<uint16_t>(g.below(400)));
        cpu_write16(kScene + 54 * i + 46, static_cast<uint16_t>(g.below(240)));
    }
    std::vector<uint32_t> answers;
    for (int i = 0; i < 12; i++) answers.push_back(g.below(3) ? g.below(0x10000) : g.below(3));
    logged::reset(answers);
}

void object_and_value(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? 0 : g.any());
}

bool ready(std::string& error) { return logged::place(kCallees, error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "chase_behaviour",
        .compared = {{kStackTop - 0x400, kStackTop}, {kGameState, kDataEnd}, {logged::kArea, logged::kAreaEnd}},
        .ready = ready,
        .state = state,
        .routines = {{"chase_walk_x", kWalkX, object_and_value},
                     {"chase_walk_y", kWalkY, object_and_value},
                     {"find_first_kind1_actor_position", kFind},
                     {"actor_behaviour_11219e", kDecision, object_and_value}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"DecisionByDistanceAndDraws", decision_by_distance_and_draws},
                  {"PauseAfterADecision", pause_after_a_decision},
                  {"TextFiguresAndThePlayersObject", text_figures_and_the_players_object},
                  {"SearchFindsTheFirstKind1Actor", search_finds_the_first_kind1_actor},
                  {"WalkStepsAndTests", walk_steps_and_tests}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace chase_behaviour_table
}  // namespace differential
