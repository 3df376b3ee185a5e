// Animation selection and the simple actor handlers: the animate, wander
// and patrol handlers and the two steps of a chase walk. Every callee runs
// as built, watched: the actor utilities on a small background, the random
// generator from a seed the test chooses, the sound (whose attenuation a
// scripted kernel takes) and the text figure's counter.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace actor_handlers_table {
namespace {

constexpr uint32_t kSetAnimation = 0x111d68, kAnimate = 0x111db2, kWander = 0x111dea, kPatrol = 0x111e88,
                   kNotice = 0x111f08, kCount = 0x111f8a, kDecision = 0x11219e;
enum Callee : uint32_t { kAnimTick = 1, kScreenOffset, kEdgeTest, kRandom, kSound, kTextCounter };

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kWanderDirections = kData + 0x1042;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kActor = 0x23000, kPlayer = 0x23100, kType = 0x23200, kObject = 0x23300, kPatrolTable = 0x23400,
                   kCounterRecord = 0x23480, kAnimations = 0x23500, kSceneSounds = 0x23F00, kDataEnd = 0x24000;
constexpr uint32_t kBackground = 0x40000, kBackgroundEnd = kBackground + 384 * 240;
constexpr uint32_t kSceneBank = 0x60000, kSoundOffset = 0x1200;
const int16_t kDirections[4][2] = {{3, 0}, {0, -2}, {-3, 0}, {0, 2}};

int16_t word(uint32_t at) { return static_cast<int16_t>(cpu_read16(at)); }

// The kernel: the sound driver's attenuation (I$SetStt) succeeds and is
// kept in `heard`.
uint32_t heard = 0;
uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x8E) {
        heard = static_cast<uint32_t>(cpu.d[3]);
        return os9_ok(next);
    }
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(E_UnkSvc, next);
}

// The seed that makes next_random give `value`: the generator keeps the
// low word of seed * 0x5731 + 1, and 0x5731 is odd, so it has an inverse.
uint16_t seed_for(uint16_t value) {
    uint32_t inverse = 0x5731;
    for (int k = 0; k < 4; k++) inverse = inverse * (2 - 0x5731 * inverse);
    return static_cast<uint16_t>((value - 1u) * inverse);
}

// An actor of a type with 5 animations (frame 0 of animation n shows
// image 10 + n), its object, the player at (200, 100), a patrol table.
void scene() {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_write32(kData + 0x28, kGameState);
    cpu_write32(kGameState + 5018, kPlayer);
    cpu_fill_memory(kBackground, 0, kBackgroundEnd - kBackground);
    cpu_write32(kGameState + 4792, kBackground);
    // Scene effect 0 at kSoundOffset in the scene's bank.
    cpu_write32(kGameState + 6942, kSceneSounds);
    cpu_write32(kGameState + 6958, kSceneBank);
    cpu_write32(kSceneSounds, kSoundOffset);
    cpu_write8(kSceneSounds + 5, 2);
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
            cpu_write16(kCounterRecord + 12, 5);  // the limit of its runs
            call_watch::clear();
            ASSERT_EQ(run(kAnimate, interpreted, kObject, 0xDEAD).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), kind == 5 ? 2u : 1u);
            EXPECT_EQ(call_watch::differs(log[0], kAnimTick, kAnimations, kObject), "");
            EXPECT_EQ(word(kObject + 38), 10) << "the frame's image";
            if (kind == 5) { EXPECT_EQ(call_watch::differs(log[1], kTextCounter, kObject, kCounterRecord), ""); }
            EXPECT_EQ(word(kCounterRecord + 14), kind == 5 ? 1 : 0) << "the text figure's runs";
        }
    });
}

// Both movers add their velocity and let the edge test judge the move,
// which takes it back when it leaves the screen area (y 10 at the least)
// or meets blocking terrain (code 5 under the actor); on a refusal the
// wanderer draws one of the four table directions (the random value's low
// two bits) and the patroller turns to its other table entry. Then the
// offset and a tick.
void movers_turn_on_a_refused_move() {
    struct Case {
        const char* name;
        uint32_t entry;
        uint32_t refused;  // 1: off the screen area, 2: on blocking terrain
        uint16_t random;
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
            const int16_t y = c.refused == 1 ? 10 : 50;
            cpu_write16(kActor + 44, 100);
            cpu_write16(kActor + 46, static_cast<uint16_t>(y));
            if (c.refused == 2) cpu_write8(kBackground + 384 * 49 + 105, 5);
            cpu_write16(kGameState + 6912, seed_for(c.random));
            call_watch::clear();
            ASSERT_EQ(run(c.entry, interpreted, kObject, kActor).fatal, "");
            std::vector<call_watch::Call> log = call_watch::calls();
            const bool draws = c.entry == kWander && c.refused;
            ASSERT_EQ(log.size(), draws ? 5u : 4u);
            EXPECT_EQ(call_watch::differs(log[0], kEdgeTest, kActor, 5, {0xFFFFFFFF}), "");
            EXPECT_EQ(call_watch::differs(log[1], kScreenOffset, kActor, kObject), "") << "the edge test's own";
            const int16_t x_after = c.refused ? 100 : 105, y_after = c.refused ? y : 49;
            EXPECT_EQ(word(kActor + 44), x_after);
            EXPECT_EQ(word(kActor + 46), y_after);
            if (draws) {
                EXPECT_EQ(log[2].who, kRandom);
                EXPECT_EQ(cpu_read16(kGameState + 6912), c.random) << "the seed moved on";
            }
            EXPECT_EQ(call_watch::differs(log[log.size() - 2], kScreenOffset, kActor, kObject), "");
            EXPECT_EQ(cpu_read32(kObject + 2), static_cast<uint32_t>(384 * y_after + x_after));
            EXPECT_EQ(call_watch::differs(log.back(), kAnimTick, kAnimations, kObject), "");
            EXPECT_EQ(word(kActor + 30), c.dx);
            EXPECT_EQ(word(kActor + 32), c.dy);
            if (c.entry == kPatrol) { EXPECT_EQ(word(kActor + 24), c.direction_after); }
        }
    });
}

// Nearer than 120 across and 80 up or down the walk turns fast: period 1,
// the steps halved, sound effect 1 unless the object is in mode 4: the
// scene's effect 0, pending, attenuated by the actor's place (192 - x over
// 8, in the low byte right of the centre, the high byte left of it).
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
            call_watch::clear();
            heard = 0xFFFFFFFF;
            ASSERT_EQ(run(kNotice, interpreted, kActor).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            const bool sound = c.near && c.mode != 4;
            ASSERT_EQ(log.size(), sound ? 1u : 0u);
            if (sound) {
                EXPECT_EQ(call_watch::differs(log[0], kSound, 1, 0, {kActor}), "");
                EXPECT_EQ(cpu_read32(kGameState + 6978), kSceneBank + 8 + kSoundOffset);
                EXPECT_EQ(cpu_read8(kGameState + 6982), 2);
                const int d = 192 - c.x;
                EXPECT_EQ(heard, d < 0 ? static_cast<uint32_t>(-d) >> 3 : static_cast<uint32_t>(d >> 3) << 8);
            } else {
                EXPECT_EQ(cpu_read32(kGameState + 6978), 0u);
            }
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
            call_watch::clear();
            ASSERT_EQ(run(kCount, interpreted, kObject, kActor, {kAnimations + 72, c.stop}).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(call_watch::differs(log[0], kScreenOffset, kActor, kObject), "");
            EXPECT_EQ(call_watch::differs(log[1], kAnimTick, kAnimations + 72, kObject), "");
            EXPECT_EQ(word(kObject + 38), 11) << "the second animation's image";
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
    cpu_write16(kCounterRecord + 12, static_cast<uint16_t>(g.below(4)));
    cpu_write16(kCounterRecord + 14, static_cast<uint16_t>(g.below(4)));
    cpu_write16(kType + 2, static_cast<uint16_t>(g.below(40)));
    cpu_write16(kType + 0, static_cast<uint16_t>(g.below(60)));
    cpu_write16(kGameState + 6912, static_cast<uint16_t>(g.any()));
    cpu_write16(kGameState + 6984, static_cast<uint16_t>(g.below(4) == 0));
    // Blocking terrain in a few blocks of 8 x 8.
    for (int n = 0; n < 6; n++) {
        const uint32_t x = 8 * g.below(48), y = 8 * g.below(30);
        for (uint32_t dy = 0; dy < 8; dy++) cpu_fill_memory(kBackground + 384 * (y + dy) + x, 5 + g.below(2), 8);
    }
    call_watch::clear();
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

bool ready(std::string& error) {
    return call_watch::watch_calls(
        {catalogue::entry_of("actor_anim_tick"), catalogue::entry_of("actor_screen_offset"),
         catalogue::entry_of("actor_edge_test"), catalogue::entry_of("next_random"),
         catalogue::entry_of("play_sound_effect"), catalogue::entry_of("set_actor_handler_10b0e4")},
        error);
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "actor_handlers",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kData, kData + 0x1100}},
        .kernel = kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
