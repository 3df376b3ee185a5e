// What a landed hit does to a scene actor: the knock-back decision, the
// recoil and the handler of the actor's kind after it, the hit protection's
// countdown, the countdown that finishes a defeated actor's object, the
// defeat's effects (one, or a burst for kind 5) and the two removal
// routines. Every callee runs as built, watched: the sound (a scripted
// kernel takes its attenuation), the step with the data's check routine,
// the handler, the pool and the list (the pool holds the effect objects a
// test gives it), the actor's script and the random generator, whose draws
// the test computes from the seed it sets.
#include <gtest/gtest.h>

#include <algorithm>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/actor_scripts.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace actor_hits_table {
namespace {

constexpr uint32_t kKnockback = 0x1059fa, kCounter = 0x105a6a, kRecoil = 0x105ee0, kRelease = 0x105fb0,
                   kRearm = 0x106002, kFinish = 0x106058, kClamp = 0x106160, kDefeat = 0x10619a;
constexpr uint32_t kDrawEffect = 0x105e50, kEraseEffect = 0x105e96, kAnimateEffect = 0x1060a0,
                   kReleaseEffect = 0x1060cc, kDelayedStart = 0x1060ee;
enum Callee : uint32_t {
    kSound = 1,
    kStep,
    kActorHandler,
    kFree,
    kScript,
    kAlloc,
    kAppend,
    kRandom,
};
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("play_sound_effect"), catalogue::entry_of("step_actor_in_direction"),
        catalogue::entry_of("set_actor_handler"), catalogue::entry_of("free_pool_object"),
        catalogue::entry_of("run_actor_script"),  catalogue::entry_of("alloc_pool_object"),
        catalogue::entry_of("list_append"),       catalogue::entry_of("next_random")};
    return all;
}

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
// The routine addresses the module's data holds, as tokens.
constexpr uint32_t kStandardDraw = 0x00D0166C, kStandardStrike = 0x00D01822, kKind2Handler = 0x00D018B2,
                   kKind0Handler = 0x00D018DC, kKind9Handler = 0x00D018E8, kKind1Handler = 0x00D018F4;
// The recoil's step check, which runs: the solid-actor test.
constexpr uint32_t kStepCheck = catalogue::entry_of("blocked_by_solid_actor");
constexpr uint32_t kFirstSource = 0x00AA5110, kSecondSource = 0x00AA5624;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kList = 0x23000, kActor = 0x23100, kType = 0x23200, kAttackerType = 0x23300, kObject = 0x23400,
                   kEffects = 0x23500, kDataEnd = kEffects + 60 * 24;
constexpr uint32_t kXCell = 0x23480, kYCell = 0x23482;
// The type's script and the global sound table (in the attacker type's
// unused room), the progress record the script marks (in GameState).
constexpr uint32_t kScripts = 0x23340, kSounds = 0x233C0, kProgress = kGameState + 9200, kGlobalBank = 0x70000;
constexpr uint32_t kSeed = 0x1234;

uint32_t effect(uint32_t i) { return kEffects + 60 * i; }
int16_t actor_word(uint32_t offset) { return static_cast<int16_t>(cpu_read16(kActor + offset)); }
uint8_t actor_byte(uint32_t offset) { return cpu_read8(kActor + offset); }

// A scene actor of kind 3 at (100, 50), its type 32 wide and 48 high,
// with its object; the data area's routine addresses; random elsewhere.
void scene(Generator& g) {
    cpu_fill_memory(kGameState, 0, 10000);
    for (uint32_t at = kList; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 178, kList);
    cpu_write32(kGameState + 5110, kFirstSource);
    cpu_write32(kGameState + 5624, kSecondSource);
    cpu_write16(kGameState + 5000, 3);
    cpu_write32(kActor + 0, kType);
    cpu_write32(kActor + 12, kObject);
    cpu_write16(kActor + 26, 3);
    cpu_write16(kActor + 44, 100);
    cpu_write16(kActor + 46, 50);
    cpu_write16(kActor + 50, 0);
    cpu_write16(kActor + 40, 0);
    cpu_write16(kType + 0, 48);
    cpu_write16(kType + 2, 32);
    cpu_write16(kType + 34, 0);
    cpu_write16(kType + 38, 0);
    cpu_write8(kType + 43, 0);
    cpu_write32(kObject + 46, kActor);
    const std::pair<uint32_t, uint32_t> routines[] = {
        {0x166C, kStandardDraw}, {0x1822, kStandardStrike}, {0x18B2, kKind2Handler}, {0x18DC, kKind0Handler},
        {0x18E8, kKind9Handler}, {0x18F4, kKind1Handler},   {0x18EE, kStepCheck}};
    for (const auto& [offset, value] : routines) cpu_write32(kData + offset, value);
    cpu_write32(kData + 0x18EE, kStepCheck);
    cpu_write32(kData + 0x0F46, 0x00000077);
    // The list empty and its pool too; no scene actors to block a step.
    cpu_write32(kList + 24, 0);
    cpu_write32(kList + 28, 0);
    cpu_write32(kList + 32, 0);
    cpu_write32(kType + 10, kScripts);
    put_script_set(kScripts, kMarkCommand);
    cpu_write32(kGameState + 6908, kProgress);
    cpu_write32(kGameState + 6938, kSounds);
    cpu_write32(kGameState + 6954, kGlobalBank);
    for (uint32_t n = 0; n < 6; n++) cpu_write32(kSounds + 6 * n, 0x100 * n);
    cpu_write16(kGameState + 6912, kSeed);
    call_watch::clear();
}

// The pool holding effect objects 0 to count - 1, the first first.
void pool(uint32_t count) {
    cpu_write32(kList + 32, count ? effect(0) : 0);
    for (uint32_t i = 0; i < count; i++) cpu_write32(effect(i) + 56, i + 1 < count ? effect(i + 1) : 0);
}

// The random generator's draws from the seed, as the routine computes
// them: the low word of seed * 0x5731 + 1.
std::vector<uint32_t> draws(uint32_t count) {
    std::vector<uint32_t> all;
    uint32_t seed = kSeed;
    for (uint32_t i = 0; i < count; i++) all.push_back(seed = (seed * 0x04B05731u + 1) & 0xFFFF);
    return all;
}

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x8E) return os9_ok(next);  // the sound driver's attenuation
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(E_UnkSvc, next);
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

// The knock-back: a type of class 0 is pushed by every attacker, one of
// class k only by attack class k (the high byte of the attacker type's
// +40); the steps are 3 less the resistance, taken as a byte; any other
// hit only marks +38 and sounds effect 5.
void knockback_by_class_and_resistance() {
    struct Case {
        const char* name;
        uint16_t type_class, attack;
        int8_t resistance;
        bool pushed;
        int16_t steps;
    };
    const Case cases[] = {
        {"class 0 takes any", 0, 0x0507, 0, true, 3},       {"class 2 by attack 2", 2, 0x02FF, 1, true, 2},
        {"class 2 not by attack 3", 2, 0x0302, 0, false, 0}, {"class 2 not by the low byte", 2, 0x0002, 0, false, 0},
        {"resistance 3: no step", 0, 0, 3, true, 0},         {"resistance 5: -2 steps", 0, 0, 5, true, -2},
        {"negative resistance", 0, 0, -4, true, 7},          {"resistance wraps as a byte", 0, 0, -126, true, -127},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(1);
            scene(g);
            cpu_write16(kType + 38, c.type_class);
            cpu_write8(kType + 43, static_cast<uint8_t>(c.resistance));
            cpu_write16(kAttackerType + 40, c.attack);
            cpu_write16(kActor + 38, 0);
            cpu_write16(kActor + 40, 0x1234);
            cpu_write8(kActor + 53, 0x56);
            call_watch::clear();
            const Snapshot end = run(kKnockback, interpreted, kActor, kAttackerType, {0xFFFFFF03, 3});
            ASSERT_EQ(end.fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_watch::differs(log[0], kSound, 0, c.pushed ? 4 : 5, {kActor}), "");
            EXPECT_EQ(actor_word(38), c.pushed ? 0 : 1);
            EXPECT_EQ(actor_word(40), c.pushed ? c.steps : 0x1234);
            EXPECT_EQ(actor_byte(53), c.pushed ? 3 : 0x56);
            EXPECT_EQ(cpu_read32(kGameState + 6978), kGlobalBank + 0x100 * (c.pushed ? 4u : 5u)) << "the sound pending";
        }
    });
}

// A recoil of 5 ticks by kind: the phase counter steps (from above 3 to
// 0), the actor is pushed while steps are left (a negative count pushes on
// every tick), the handler comes back with one tick less, and the last
// tick restores the standard routines and installs the kind's handler.
void recoil_ends_by_kind() {
    struct Case {
        const char* name;
        uint16_t kind;
        int16_t steps, phase;
        uint32_t handler;
        bool value_is_actor, keeps_struck, protected_;
        int pushes;
    };
    const Case cases[] = {
        {"kind 2", 2, 3, 0, kKind2Handler, false, false, false, 3},
        {"kind 1 keeps its flag", 1, 3, 1, kKind1Handler, false, true, false, 3},
        {"kind 0", 0, 0, 3, kKind0Handler, true, false, false, 0},
        {"kind 5: its saved routine", 5, 1, 7, 0x00C0FFEE, true, false, true, 1},
        {"kind 9 too", 9, -2, 2, 0x00C0FFEE, true, false, true, 5},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(2);
            scene(g);
            cpu_write16(kActor + 26, c.kind);
            cpu_write16(kActor + 40, static_cast<uint16_t>(c.steps));
            cpu_write16(kActor + 50, static_cast<uint16_t>(c.phase));
            cpu_write8(kActor + 53, 1);
            cpu_write8(kActor + 48, 1);
            cpu_write8(kActor + 52, 0);
            cpu_write32(kActor + 30, 0x00C0FFEE);
            int pushes = 0;
            int16_t phase = c.phase;
            for (uint32_t k = 5; k >= 1; k--) {
                SCOPED_TRACE(k);
                call_watch::clear();
                const Snapshot end = run(kRecoil, interpreted, kObject, k);
                ASSERT_EQ(end.fatal, "");
                phase = static_cast<int16_t>(phase + 1 > 3 ? 0 : phase + 1);
                EXPECT_EQ(actor_word(50), phase);
                std::vector<call_watch::Call> log = call_watch::calls();
                const bool pushed = !log.empty() && log[0].who == kStep;
                if (pushed) {
                    EXPECT_EQ(call_watch::differs(log[0], kStep, kActor, 1, {5, kStepCheck}), "");
                    log.erase(log.begin());
                    pushes++;
                }
                ASSERT_EQ(log.size(), 1u);
                if (k > 1) {
                    EXPECT_EQ(call_watch::differs(log[0], kActorHandler, kObject, kRecoil, {k - 1}), "");
                    continue;
                }
                EXPECT_EQ(call_watch::differs(log[0], kActorHandler, kObject, c.handler, {c.value_is_actor ? kActor : 0}),
                          "");
                EXPECT_EQ(cpu_read32(kObject + 14), kStandardDraw);
                EXPECT_EQ(cpu_read32(kObject + 18), kStandardStrike);
            }
            EXPECT_EQ(pushes, c.pushes);
            EXPECT_EQ(actor_word(40), static_cast<int16_t>(c.steps - c.pushes));
            EXPECT_EQ(actor_byte(48), c.keeps_struck ? 1 : 0);
            EXPECT_EQ(actor_byte(52), c.protected_ ? 1 : 0);
            EXPECT_EQ(actor_byte(53), c.protected_ ? 14 : 1);
        }
    });
}

// Hit protection counts down; at 0 it ends, or for kind 5 takes the byte
// at data+0x0F49.
void protection_counts_down() {
    struct Case {
        uint8_t count;
        uint16_t kind;
        uint8_t count_after, flag_after;
    };
    const Case cases[] = {{14, 3, 13, 0xAA}, {1, 5, 0, 0xAA}, {0, 3, 0, 0}, {0, 5, 0, 0x77}, {0xFF, 0, 0xFE, 0xAA}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.count * 100 + c.kind);
            Generator g(3);
            scene(g);
            cpu_write8(kActor + 53, c.count);
            cpu_write8(kActor + 52, 0xAA);
            cpu_write16(kActor + 26, c.kind);
            call_watch::clear();
            ASSERT_EQ(run(kCounter, interpreted, kActor).fatal, "");
            EXPECT_EQ(actor_byte(53), c.count_after);
            EXPECT_EQ(actor_byte(52), c.flag_after);
            EXPECT_TRUE(call_watch::calls().empty());
        }
    });
}

// A countdown of k runs the handler k times, the last finishing the
// object; 1, 0 or a negative count finish it at once.
void countdown_finishes_the_object() {
    in_both_modes([](bool interpreted) {
        for (const int32_t start : {4, 1, 0, -3}) {
            SCOPED_TRACE(start);
            Generator g(4);
            scene(g);
            cpu_write16(kObject, 1);
            int32_t k = start;
            for (int run_number = 1;; run_number++) {
                call_watch::clear();
                ASSERT_EQ(run(kFinish, interpreted, kObject, static_cast<uint32_t>(k)).fatal, "");
                EXPECT_EQ(actor_word(50), run_number % 4);
                const std::vector<call_watch::Call> log = call_watch::calls();
                if (k - 1 < 1) {
                    EXPECT_TRUE(log.empty());
                    EXPECT_EQ(cpu_read16(kObject), 2u);
                    EXPECT_EQ(run_number, start > 1 ? start : 1);
                    break;
                }
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(call_watch::differs(log[0], kActorHandler, kObject, kFinish, {static_cast<uint32_t>(k - 1)}), "");
                EXPECT_EQ(cpu_read16(kObject), 1u);
                k--;
            }
        }
    });
}

// Releasing: the object (out of the list, state 8) back to the pool, the
// actor without it, its script 0 run, and for strike kind 1 the current slot entry's counter one
// less (below 0 too).
void release_counts_down_the_slot() {
    struct Case {
        uint16_t strike_kind;
        int16_t counter, after;
    };
    const Case cases[] = {{1, 5, 4}, {1, 0, -1}, {2, 5, 5}, {0, 5, 5}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.strike_kind * 100 + c.counter);
            Generator g(5);
            scene(g);
            cpu_write16(kType + 34, c.strike_kind);
            for (uint32_t i = 0; i < 32; i++) cpu_write16(kGameState + 4874 + 4 * i, 9);
            cpu_write16(kGameState + 4874 + 4 * 3, static_cast<uint16_t>(c.counter));
            cpu_write16(kObject, 8);
            call_watch::clear();
            ASSERT_EQ(run(kRelease, interpreted, kObject).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 2u);
            EXPECT_EQ(call_watch::differs(log[0], kFree, kList, kObject), "");
            EXPECT_EQ(call_watch::differs(log[1], kScript, 0, kActor), "");
            EXPECT_EQ(cpu_read32(kActor + 12), 0u);
            EXPECT_EQ(cpu_read32(kList + 32), kObject) << "in the pool";
            EXPECT_EQ(cpu_read16(kProgress + kMarkedOffset), kMarkValue) << "the script ran";
            for (uint32_t i = 0; i < 32; i++)
                EXPECT_EQ(static_cast<int16_t>(cpu_read16(kGameState + 4874 + 4 * i)), i == 3 ? c.after : 9) << i;
            EXPECT_EQ(cpu_read16(kGameState + 4872 + 4 * 3), 0u);
        }
    });
}

// Re-arming: the standard routines again; kinds 9 and 0 get their
// handlers with the actor as value, any other is released at its next end.
void rearm_by_kind() {
    struct Case {
        uint16_t kind;
        uint32_t handler;  // 0: none installed
    };
    const Case cases[] = {{9, kKind9Handler}, {0, kKind0Handler}, {3, 0}, {5, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.kind);
            Generator g(6);
            scene(g);
            cpu_write16(kActor + 26, c.kind);
            cpu_write32(kObject + 30, 0x00106002);
            call_watch::clear();
            ASSERT_EQ(run(kRearm, interpreted, kObject).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            EXPECT_EQ(cpu_read32(kObject + 14), kStandardDraw);
            EXPECT_EQ(cpu_read32(kObject + 18), kStandardStrike);
            if (c.handler) {
                ASSERT_EQ(log.size(), 1u);
                EXPECT_EQ(call_watch::differs(log[0], kActorHandler, kObject, c.handler, {kActor}), "");
                EXPECT_EQ(cpu_read32(kObject + 30), 0x00106002u);
            } else {
                EXPECT_TRUE(log.empty());
                EXPECT_EQ(cpu_read32(kObject + 30), kRelease);
            }
        }
    });
}

// The ordinary defeat: the actor's object finishes after 4 ticks, and one
// effect is centred on the actor, clamped to the screen; without a free
// object there is no effect.
void ordinary_defeat_centres_one_effect() {
    struct Case {
        const char* name;
        int16_t x, y, width, height;
        bool pool;
        int16_t effect_x, effect_y;
    };
    const Case cases[] = {
        {"centred", 100, 50, 32, 48, true, 100, 58},   {"top left", 0, 0, 8, 8, true, 0, 0},
        {"right edge", 380, 100, 32, 32, true, 364, 100}, {"bottom", 50, 210, 32, 32, true, 50, 200},
        {"odd width", 11, 21, 5, 7, true, 0, 8},       {"no free object", 100, 50, 32, 48, false, 0, 0},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(7);
            scene(g);
            cpu_write16(kActor + 44, static_cast<uint16_t>(c.x));
            cpu_write16(kActor + 46, static_cast<uint16_t>(c.y));
            cpu_write16(kType + 2, static_cast<uint16_t>(c.width));
            cpu_write16(kType + 0, static_cast<uint16_t>(c.height));
            pool(c.pool ? 1 : 0);
            call_watch::clear();
            ASSERT_EQ(run(kDefeat, interpreted, kActor).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), c.pool ? 3u : 2u);
            EXPECT_EQ(call_watch::differs(log[0], kActorHandler, kObject, kFinish, {4}), "");
            EXPECT_EQ(call_watch::differs(log[1], kAlloc, kList, kDrawEffect,
                                      {0, kEraseEffect, kAnimateEffect, kReleaseEffect, 0, kFirstSource, 6}),
                      "");
            if (!c.pool) continue;
            EXPECT_EQ(call_watch::differs(log[2], kAppend, kList, effect(0)), "");
            EXPECT_EQ(cpu_read32(effect(0) + 2), static_cast<uint32_t>(c.effect_y * 384 + c.effect_x));
            EXPECT_EQ(cpu_read32(kList + 24), effect(0)) << "appended";
        }
    });
}

// The burst of kind 5: up to twenty effects, their sources alternating
// from the first, each at the actor's centre plus an even offset of -32 to
// +30 from a random number (x first), clamped, starting after a delay of
// the third number >> 11; the first empty pool ends it; the actor's object
// finishes after 14 ticks either way. The draws are the generator's from
// the seed.
void burst_scatters_effects() {
    in_both_modes([](bool interpreted) {
        for (const uint32_t made : {20u, 3u, 0u}) {
            SCOPED_TRACE(made);
            Generator g(8);
            scene(g);
            cpu_write16(kActor + 26, 5);
            cpu_write16(kActor + 44, 340);  // the centre at (356, 74): x clamps now and then
            cpu_write16(kActor + 46, 50);
            const std::vector<uint32_t> randoms = draws(3 * made);
            pool(made);  // then the pool is empty (unless all twenty were made)
            call_watch::clear();
            ASSERT_EQ(run(kDefeat, interpreted, kActor).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            const size_t expected = 6 * made + (made < 20 ? 1 : 0) + 1;
            ASSERT_EQ(log.size(), expected);
            for (uint32_t i = 0; i < made; i++) {
                SCOPED_TRACE(i);
                const call_watch::Call* c = &log[6 * i];
                EXPECT_EQ(call_watch::differs(c[0], kAlloc, kList, 0,
                                          {0, 0, 0, kReleaseEffect, 0, i % 2 ? kSecondSource : kFirstSource, 6}),
                          "");
                EXPECT_EQ(call_watch::differs(c[1], kAppend, kList, effect(i)), "");
                const int x = std::clamp(356 + static_cast<int>(randoms[3 * i] & 0x3E) - 32, 0, 364);
                const int y = std::clamp(74 + static_cast<int>(randoms[3 * i + 1] & 0x3E) - 32, 0, 200);
                EXPECT_EQ(cpu_read32(effect(i) + 2), static_cast<uint32_t>(y * 384 + x));
                EXPECT_EQ(call_watch::differs(c[5], kActorHandler, effect(i), kDelayedStart, {randoms[3 * i + 2] >> 11}), "");
            }
            EXPECT_EQ(call_watch::differs(log.back(), kActorHandler, kObject, kFinish, {14}), "");
        }
    });
}

// The clamp: y to 0..200 first, then x to 0..364.
void clamp_keeps_the_corner_on_screen() {
    struct Case {
        int16_t x, y, x_after, y_after;
    };
    const Case cases[] = {{-1, -1, 0, 0},     {0, 0, 0, 0},       {364, 200, 364, 200}, {365, 201, 364, 200},
                          {-32768, 32767, 0, 200}, {32767, -32768, 364, 0}, {100, 50, 100, 50}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.x * 100000 + c.y);
            Generator g(9);
            scene(g);
            cpu_write16(kXCell, static_cast<uint16_t>(c.x));
            cpu_write16(kYCell, static_cast<uint16_t>(c.y));
            call_watch::clear();
            ASSERT_EQ(run(kClamp, interpreted, kXCell, kYCell).fatal, "");
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kXCell)), c.x_after);
            EXPECT_EQ(static_cast<int16_t>(cpu_read16(kYCell)), c.y_after);
        }
    });
}

// Generated states: kinds, classes, counts and places near their turning
// points; the pool answers objects or runs out.
void state(const Routine&, const Round&, Generator& g) {
    scene(g);
    const uint16_t kinds[] = {0, 1, 2, 5, 9, 3};
    cpu_write16(kActor + 26, kinds[g.below(6)]);
    cpu_write16(kActor + 40, static_cast<uint16_t>(static_cast<int>(g.below(6)) - 2));
    cpu_write16(kActor + 50, static_cast<uint16_t>(g.below(3) ? g.below(5) : g.any()));
    cpu_write8(kActor + 53, static_cast<uint8_t>(g.below(3) ? g.below(3) : g.any()));
    cpu_write16(kActor + 44, static_cast<uint16_t>(static_cast<int>(g.below(400)) - 20));
    cpu_write16(kActor + 46, static_cast<uint16_t>(static_cast<int>(g.below(250)) - 20));
    cpu_write16(kType + 34, static_cast<uint16_t>(g.below(3)));
    cpu_write16(kType + 38, static_cast<uint16_t>(g.below(3)));
    cpu_write8(kType + 43, static_cast<uint8_t>(static_cast<int>(g.below(8)) - 2));
    cpu_write16(kAttackerType + 40, static_cast<uint16_t>(g.below(3) << 8 | g.below(256)));
    cpu_write16(kGameState + 5000, static_cast<uint16_t>(g.below(32)));
    cpu_write16(kXCell, static_cast<uint16_t>(static_cast<int>(g.below(420)) - 30));
    cpu_write16(kYCell, static_cast<uint16_t>(static_cast<int>(g.below(260)) - 30));
    pool(g.below(3) ? g.below(24) : 0);
    cpu_write16(kObject, static_cast<uint16_t>(g.below(2) ? 8 : g.below(3)));
    cpu_write16(kGameState + 6912, static_cast<uint16_t>(g.any()));
    call_watch::clear();
}

void actor_in_d0(Generator&) { cpu.d[0] = static_cast<int32_t>(kActor); }
void object_and_ticks(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(static_cast<int>(g.below(12)) - 2);
}
void object_in_d0(Generator&) { cpu.d[0] = static_cast<int32_t>(kObject); }
void knockback_arguments(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kActor);
    cpu.d[1] = static_cast<int32_t>(kAttackerType);
    Generator::push(g.below(2) ? 3 : g.any());
    Generator::push(g.below(4));
}
void clamp_arguments(Generator&) {
    cpu.d[0] = static_cast<int32_t>(kXCell);
    cpu.d[1] = static_cast<int32_t>(kYCell);
}

bool ready(std::string& error) { return call_watch::watch_calls(callees(), error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "actor_hits",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kData, kData + 0x1C00}},
        .kernel = kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"apply_hit_knockback", kKnockback, knockback_arguments},
                     {"step_object_counter", kCounter, actor_in_d0},
                     {"recoil_countdown_handler", kRecoil, object_and_ticks},
                     {"release_actor_object", kRelease, object_in_d0},
                     {"rearm_actor_object", kRearm, object_in_d0},
                     {"finish_after_countdown", kFinish, object_and_ticks},
                     {"clamp_effect_position", kClamp, clamp_arguments},
                     {"defeat_actor", kDefeat, actor_in_d0}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"KnockbackByClassAndResistance", knockback_by_class_and_resistance},
                  {"RecoilEndsByKind", recoil_ends_by_kind},
                  {"ProtectionCountsDown", protection_counts_down},
                  {"CountdownFinishesTheObject", countdown_finishes_the_object},
                  {"ReleaseCountsDownTheSlot", release_counts_down_the_slot},
                  {"RearmByKind", rearm_by_kind},
                  {"OrdinaryDefeatCentresOneEffect", ordinary_defeat_centres_one_effect},
                  {"BurstScattersEffects", burst_scatters_effects},
                  {"ClampKeepsTheCornerOnScreen", clamp_keeps_the_corner_on_screen}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace actor_hits_table
}  // namespace differential
