// Animation selection and the simple actor handlers: the animate, wander
// and patrol handlers and the two steps of a chase walk. The actor
// utilities, the random generator, the sound and the text figure's
// counter are stand-ins that log their arguments and answer from a list;
// mul32, int_abs and set_actor_handler are the library's own.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/logged_standins.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace actor_handlers_table {
namespace {

constexpr uint32_t kSetAnimation = 0x111d68, kAnimate = 0x111db2, kWander = 0x111dea, kPatrol = 0x111e88,
                   kNotice = 0x111f08, kCount = 0x111f8a, kDecision = 0x11219e;
enum Callee : uint32_t { kAnimTick = 1, kScreenOffset, kEdgeTest, kRandom, kSound, kTextCounter };
const std::vector<uint32_t> kCallees = {0x110dbc, 0x110d92, 0x110f0c, 0x108ba2, 0x1077fe, 0x10b0aa};

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kWanderDirections = kData + 0x1042;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kActor = 0x23000, kPlayer = 0x23100, kType = 0x23200, kObject = 0x23300, kPatrolTable = 0x23400,
                   kCounterRecord = 0x23480, kAnimations = 0x23500, kDataEnd = 0x24000;
const int16_t kDirections[4][2] = {{3, 0}, {0, -2}, {-3, 0}, {0, 2}};

int16_t word(uint32_t at) { return static_cast<int16_t>(cpu_read16(at)); }

// An actor of a type with 5 animations (frame 0 of animation n shows
// image 10 + n), its object, the player at (200, 100), a patrol table.
void scene() {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_write32(kData + 0x28, kGameState);
    cpu_write32(kGameState + 5018, kPlayer);
    cpu_write16(kPlayer + 44, 200);
    cpu_write16(kPlayer + 46, 100);
    cpu_write32(kActor + 0, kType);
    cpu_write32(kActor + 4, kAnimations);
    cpu_write32(kActor + 12, kObject);
    cpu_write32(kObject + 46, kActor);
    cpu_write16(kType + 4, 5);
    cpu_write32(kType + 6, kAnimations);
    for (uint32_t n = 0; n < 6; n++) cpu_write8(kAnimations + 72 * n, static_cast<uint8_t>(10 + n));
    cpu_write16(kPatrolTable + 0, 4);
    cpu_write16(kPatrolTable + 2, 1);
    cpu_write16(kPatrolTable + 4, 0xFFFC);
    cpu_write16(kPatrolTable + 6, 0xFFFF);
    for (uint32_t i = 0; i < 4; i++) {
        cpu_write16(kWanderDirections + 4 * i, static_cast<uint16_t>(kDirections[i][0]));
        cpu_write16(kWanderDirections + 4 * i + 2, static_cast<uint16_t>(kDirections[i][1]));
    }
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// A number below the type's count selects that animation from frame 0
// (the current one restarts); others change nothing.
void set_animation_within_the_type() {
    struct Case {
        int32_t number;
        bool changes;
    };
    const Case cases[] = {{0, true}, {4, true}, {2, true}, {5, false}, {6, false}, {0x10000, false}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number);
            scene();
            cpu_write32(kActor + 4, kAnimations + 72 * 2);
            cpu_write16(kActor + 24, 2);
            cpu_write8(kActor + 28, 3);
            cpu_write16(kObject + 38, 77);
            cpu_write16(kObject + 40, 2);
            ASSERT_EQ(run(kSetAnimation, interpreted, kActor, static_cast<uint32_t>(c.number)).fatal, "");
            const uint32_t n = c.changes ? static_cast<uint32_t>(c.number) : 2;
            EXPECT_EQ(cpu_read32(kActor + 4), kAnimations + 72 * n);
            EXPECT_EQ(cpu_read8(kActor + 28), c.changes ? 0 : 3);
            EXPECT_EQ(word(kObject + 38), c.changes ? static_cast<int16_t>(10 + n) : 77);
            EXPECT_EQ(word(kActor + 24), static_cast<int16_t>(n));
            EXPECT_EQ(word(kObject + 40), 2);  // the tick counter stays
        }
    });
}

// The animate handler ticks the current animation; a text figure (type
// kind 5) also counts towards its hand-over with its counter record.
void animate_counts_text_figures() {
    in_both_modes([&](bool interpreted) {
        for (uint16_t kind : {0, 5, 4}) {
            SCOPED_TRACE(kind);
            scene();
            cpu_write16(kType + 34, kind);
            cpu_write32(kActor + 8, kCounterRecord);
            logged::reset();
            ASSERT_EQ(run(kAnimate, interpreted, kObject, 0xDEAD).fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), kind == 5 ? 2u : 1u);
            EXPECT_EQ(logged::differs(log[0], kAnimTick, kAnimations, kObject), "");
            if (kind == 5) EXPECT_EQ(logged::differs(log[1], kTextCounter, kObject, kCounterRecord), "");
        }
    });
}

// Both movers add their velocity and let the edge test judge the move;
// on a refusal the wanderer draws one of the four table directions and the
// patroller turns to its other table entry. Then the offset and a tick.
void movers_turn_on_a_refused_move() {
    struct Case {
        const char* name;
        uint32_t entry;
        uint32_t refused, random;
        int16_t direction_before, dx, dy, direction_after;
    };
    const Case cases[] = {
        {"wander accepted", kWander, 0, 0, 0, 5, -1, 0},
        {"wander refused, random 6", kWander, 1, 6, 0, kDirections[2][0], kDirections[2][1], 0},
        {"wander refused, random 0xFFFD", kWander, 2, 0xFFFD, 0, kDirections[1][0], kDirections[1][1], 0},
        {"patrol accepted", kPatrol, 0, 0, 0, 5, -1, 0},
        {"patrol refused from 0", kPatrol, 1, 0, 0, -4, -1, 1},
        {"patrol refused from 1", kPatrol, 2, 0, 1, 4, 1, 0},
        {"patrol refused from 7", kPatrol, 1, 0, 7, 4, 1, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene();
            cpu_write32(kActor + 8, kPatrolTable);
            cpu_write16(kActor + 24, static_cast<uint16_t>(c.direction_before));
            cpu_write16(kActor + 30, 5);
            cpu_write16(kActor + 32, 0xFFFF);
            cpu_write16(kActor + 44, 100);
            cpu_write16(kActor + 46, 50);
            logged::reset({c.refused, c.random});
            ASSERT_EQ(run(c.entry, interpreted, kObject, kActor).fatal, "");
            std::vector<logged::Call> log = logged::calls();
            const bool draws = c.entry == kWander && c.refused;
            ASSERT_EQ(log.size(), draws ? 4u : 3u);
            EXPECT_EQ(logged::differs(log[0], kEdgeTest, kActor, 5, {0xFFFFFFFF}), "");
            EXPECT_EQ(word(kActor + 44), 105);  // the stand-in takes nothing back
            EXPECT_EQ(word(kActor + 46), 49);
            if (draws) EXPECT_EQ(log[1].who, kRandom);
            EXPECT_EQ(logged::differs(log[log.size() - 2], kScreenOffset, kActor, kObject), "");
            EXPECT_EQ(logged::differs(log.back(), kAnimTick, kAnimations, kObject), "");
            EXPECT_EQ(word(kActor + 30), c.dx);
            EXPECT_EQ(word(kActor + 32), c.dy);
            if (c.entry == kPatrol) EXPECT_EQ(word(kActor + 24), c.direction_after);
        }
    });
}

// Nearer than 120 across and 80 up or down the walk turns fast: period 1,
// the steps halved, sound effect 1 unless the object is in mode 4.
void notice_within_the_near_box() {
    struct Case {
        const char* name;
        int16_t x, y;
        uint16_t mode;
        bool near;
    };
    const Case cases[] = {
        {"119 across", 81, 100, 0, true},  {"120 across", 80, 100, 0, false}, {"120 the other way", 320, 100, 0, false},
        {"79 down", 200, 179, 0, true},    {"80 up", 200, 20, 0, false},      {"same place", 200, 100, 0, true},
        {"mode 4: no sound", 190, 90, 4, true}, {"far both ways", -30000, 30000, 0, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene();
            cpu_write16(kActor + 44, static_cast<uint16_t>(c.x));
            cpu_write16(kActor + 46, static_cast<uint16_t>(c.y));
            cpu_write16(kObject + 50, c.mode);
            cpu_write16(kActor + 38, 2);
            cpu_write16(kActor + 42, 0x8009);
            logged::reset();
            ASSERT_EQ(run(kNotice, interpreted, kActor).fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            const bool sound = c.near && c.mode != 4;
            ASSERT_EQ(log.size(), sound ? 1u : 0u);
            if (sound) EXPECT_EQ(logged::differs(log[0], kSound, 1, 0, {kActor}), "");
            EXPECT_EQ(cpu_read16(kActor + 38), c.near ? 1 : 2);
            EXPECT_EQ(cpu_read16(kActor + 42), c.near ? 0x4004 : 0x8009);  // a logical halving
        }
    });
}

// The steps done count in the high byte of +50 (the direction stays in
// the low byte); the decision comes back when they reach +42, unsigned,
// or the walk was stopped.
void count_hands_back_to_the_decision() {
    struct Case {
        const char* name;
        uint16_t word50, steps;
        uint32_t stop;
        uint16_t word50_after;
        bool hands_over;
    };
    const Case cases[] = {
        {"first of 3", 0x0002, 3, 0, 0x0102, false},   {"third of 3", 0x0202, 3, 0, 0x0302, true},
        {"0 steps", 0x0001, 0, 0, 0x0101, true},       {"stopped", 0x0000, 9, 0xFFFF0001, 0x0100, true},
        {"stop in the high word only", 0x0000, 9, 0x00010000, 0x0100, false},
        {"127 done", 0x7F00, 200, 0, 0x8000, false},   {"127 done of 128", 0x7F00, 128, 0, 0x8000, true},
        {"255 wraps", 0xFF02, 1, 0, 0x0002, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene();
            cpu_write32(kObject + 26, 0x111fec);
            cpu_write32(kObject + 34, 0x1234);
            cpu_write16(kActor + 50, c.word50);
            cpu_write16(kActor + 42, c.steps);
            logged::reset();
            ASSERT_EQ(run(kCount, interpreted, kObject, kActor, {kAnimations + 72, c.stop}).fatal, "");
            const std::vector<logged::Call> log = logged::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(logged::differs(log[0], kScreenOffset, kActor, kObject), "");
            EXPECT_EQ(logged::differs(log[1], kAnimTick, kAnimations + 72, kObject), "");
            EXPECT_EQ(cpu_read16(kActor + 50), c.word50_after);
            EXPECT_EQ(cpu_read32(kObject + 26), c.hands_over ? kDecision : 0x111fecu);
            EXPECT_EQ(cpu_read32(kObject + 34), c.hands_over ? 0u : 0x1234u);
        }
    });
}

// Generated states: positions around the near box and the screen, random
// velocities, modes, counters and answers.
void state(const Routine&, const Round&, Generator& g) {
    scene();
    cpu_write32(kActor + 8, g.below(2) ? kPatrolTable : kCounterRecord);
    cpu_write16(kType + 34, static_cast<uint16_t>(g.below(3) ? 5 * g.below(2) : g.below(8)));
    cpu_write16(kType + 4, static_cast<uint16_t>(g.below(7)));
    cpu_write16(kActor + 24, static_cast<uint16_t>(g.below(3)));
    cpu_write8(kActor + 28, static_cast<uint8_t>(g.below(8)));
    cpu_write16(kActor + 30, static_cast<uint16_t>(static_cast<int>(g.below(13)) - 6));
    cpu_write16(kActor + 32, static_cast<uint16_t>(static_cast<int>(g.below(13)) - 6));
    cpu_write16(kActor + 38, static_cast<uint16_t>(1 + g.below(2)));
    cpu_write16(kActor + 42, static_cast<uint16_t>(g.below(2) ? g.below(20) : g.any()));
    cpu_write16(kActor + 44, static_cast<uint16_t>(200 + static_cast<int>(g.below(300)) - 150));
    cpu_write16(kActor + 46, static_cast<uint16_t>(100 + static_cast<int>(g.below(200)) - 100));
    cpu_write16(kActor + 50, static_cast<uint16_t>(g.any()));
    cpu_write16(kObject + 50, static_cast<uint16_t>(g.below(2) ? 4 : g.below(8)));
    cpu_write16(kObject + 38, static_cast<uint16_t>(g.any()));
    std::vector<uint32_t> answers;
    for (int i = 0; i < 8; i++) answers.push_back(g.below(2) ? 0 : g.any());
    logged::reset(answers);
}

void actor_and_number(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kActor);
    cpu.d[1] = static_cast<int32_t>(g.below(4) ? g.below(8) : g.any());
}
void object_and_actor(Generator&) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(kActor);
}
void actor_only(Generator&) { cpu.d[0] = static_cast<int32_t>(kActor); }
void count_arguments(Generator& g) {
    object_and_actor(g);
    Generator::push(g.below(2) ? 0 : g.any());
    Generator::push(kAnimations + 72 * g.below(5));
}

bool ready(std::string& error) { return logged::place(kCallees, error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "actor_handlers",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {logged::kArea, logged::kAreaEnd},
                     {kData, kData + 0x1100}},
        .ready = ready,
        .state = state,
        .routines = {{"actor_set_animation", kSetAnimation, actor_and_number},
                     {"actor_animate_handler", kAnimate, object_and_actor},
                     {"actor_wander_handler", kWander, object_and_actor},
                     {"actor_patrol_handler", kPatrol, object_and_actor},
                     {"actor_notice_player", kNotice, actor_only},
                     {"actor_count_and_hand_over", kCount, count_arguments}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"SetAnimationWithinTheType", set_animation_within_the_type},
                  {"AnimateCountsTextFigures", animate_counts_text_figures},
                  {"MoversTurnOnARefusedMove", movers_turn_on_a_refused_move},
                  {"NoticeWithinTheNearBox", notice_within_the_near_box},
                  {"CountHandsBackToTheDecision", count_hands_back_to_the_decision}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace actor_handlers_table
}  // namespace differential
