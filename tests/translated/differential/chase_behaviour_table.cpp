// The chase: the decision handler, the two walks and the search for the
// player's object's target. Every callee runs as it is and the ones of
// other units are watched: the random draws come from the game's generator
// with a seed the test chooses, the move tests read the screen area, the
// box and the scene's map, the sound, the choice screen's start and the
// player's action run on a scene machine whose kernel answers them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential/scene_machine.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace chase_behaviour_table {
namespace {

using call_watch::Call;
using call_watch::differs;

constexpr uint32_t kWalkX = 0x111fec, kWalkY = 0x11209e, kFind = 0x112152, kDecision = 0x11219e;
constexpr uint32_t kDelayHandler = 0x112d3e, kTextHandler = 0x10b0e4, kFadeToChoice = 0x103fea;
// The watched callees, numbered in this order.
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
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("next_random"),        catalogue::entry_of("play_sound_effect"),
        catalogue::entry_of("start_choice_screen_sequence"), catalogue::entry_of("try_move_actor"),
        catalogue::entry_of("test_gs5586_box"),    catalogue::entry_of("actor_edge_test"),
        catalogue::entry_of("spawn_actor_projectile"), catalogue::entry_of("start_player_action"),
        catalogue::entry_of("set_actor_handler_10b0e4"), catalogue::entry_of("actor_screen_offset"),
        catalogue::entry_of("actor_anim_tick")};
    return all;
}

constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kActor = 0x23000, kPlayer = 0x23100, kType = 0x23200, kObject = 0x23300, kAnimations = 0x23400,
                   kScene = 0x23800, kTargetType = 0x23a00, kOtherType = 0x23a40, kCounterRecord = 0x23a80,
                   kSceneSounds = 0x23b00, kSoundBank = 0x23b40, kTimerList = 0x23c00, kDataEnd = 0x24000;
// The scene's map (one byte a pixel, 384 a line), read only: a margin
// above it for moves past the top.
constexpr uint32_t kMap = 0x41000, kMapEnd = kMap + 384 * 260;
constexpr uint32_t kAudioPath = 0x43, kEffectOffset = 0x40;
constexpr uint8_t kEffectSectors = 3;

int16_t word(uint32_t at) { return static_cast<int16_t>(cpu_read16(at)); }
uint32_t gs(uint32_t offset) { return kGameState + offset; }

// The game's generator: the seed word at GameState+6912 and what one draw
// makes of it.
constexpr uint32_t kSeed = kGameState + 6912;
uint16_t next_seed(uint16_t seed) { return static_cast<uint16_t>(seed * 0x04B05731u + 1); }

// A draw as the decision reads it: the value shifted right by `shift` is `top`.
struct Draw {
    int shift;
    uint32_t top;
};
// A seed whose next draws are `draws`, and the seed after them.
std::pair<uint16_t, uint16_t> seed_for(const std::vector<Draw>& draws) {
    for (uint32_t s = 0; s < 0x10000; s++) {
        uint16_t seed = static_cast<uint16_t>(s);
        bool fits = true;
        for (const Draw& d : draws) {
            seed = next_seed(seed);
            fits = fits && (static_cast<uint32_t>(seed) >> d.shift) == d.top;
        }
        if (fits) return {static_cast<uint16_t>(s), seed};
    }
    ADD_FAILURE() << "no seed gives these draws";
    return {0, 0};
}
// Seeds the generator for `draws`; the seed they leave.
uint16_t seed_draws(const std::vector<Draw>& draws) {
    const auto [seed, after] = seed_for(draws);
    cpu_write16(kSeed, seed);
    return after;
}

// A chasing actor at (200, 100) of a type with 4 animations, facing 2,
// its object running the decision; the player at (200, 100), its action
// running (a hand-back to the player's control returns at once). The
// screen area (10, 10)-(374, 230) and the box (0, 0)-(374, 230) hold every
// place of the walks; the map is clear. Every projectile slot is taken, so
// a pause's second actor is not spawned; the scene's effect 0 lies at
// kEffectOffset in its bank; the timer task's list is kTimerList.
void scene() {
    cpu_fill_memory(kGameState, 0, kDataEnd - kGameState);
    cpu_fill_memory(kMap - 384 * 16, 0, kMapEnd - kMap + 384 * 16);
    scene_machine::make(kGameState);
    cpu_write32(gs(178), kTimerList);
    cpu_write32(gs(4792), kMap);
    cpu_write16(gs(5100), 1);
    cpu_write16(gs(5586), 0);
    cpu_write16(gs(5588), 0);
    cpu_write16(gs(5590), 374);
    cpu_write16(gs(5592), 230);
    cpu_write32(gs(6914), kAudioPath);
    cpu_write32(gs(6942), kSceneSounds);
    cpu_write32(gs(6958), kSoundBank);
    cpu_write32(kSceneSounds, kEffectOffset);
    cpu_write8(kSceneSounds + 5, kEffectSectors);
    for (uint32_t slot = 0; slot < 8; slot++) cpu_write16(gs(8536 + 54 * slot + 38), 1);
    cpu_write32(gs(5018), kPlayer);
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
    call_watch::clear();
}

// The map's cell under the point (x, y).
void map_cell(int x, int y, uint8_t code) {
    cpu_write8(static_cast<uint32_t>(static_cast<int32_t>(kMap) + 384 * y + x), code);
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0, const std::vector<uint32_t>& stack = {}) {
    call_state(d0, d1, stack);
    return run_call(entry, interpreted);
}

size_t count(const std::vector<Call>& log, uint32_t who) {
    size_t n = 0;
    for (const Call& c : log) n += c.who == who;
    return n;
}

// A decision by distance and draws (the axis, the steps, the direction
// when far): the step period, the direction code, the steps, the facing
// and animation, the walk installed, and sound effect 1 on approach (the
// scene's effect 0, recorded as pending). The generator is drawn exactly
// as often as the decision needs.
void decision_by_distance_and_draws() {
    struct Case {
        const char* name;
        int16_t x, y;
        uint16_t period;
        std::vector<Draw> draws;  // axis, steps, direction when far
        bool sound;
        uint16_t period_after, code, steps;
        int16_t facing;  // -1: unchanged (2), animation too
        uint32_t walk;
    };
    const Case cases[] = {
        {"near, x, left of the target", 150, 100, 2, {{15, 0}, {12, 15}}, true, 1, 2, 12, 1, kWalkX},
        {"near, x, right of it", 250, 130, 1, {{15, 0}, {12, 5}}, false, 1, 0, 4, 3, kWalkX},
        {"near, y, same place", 200, 100, 2, {{15, 1}, {12, 3}}, true, 1, 1, 0, -1, kWalkY},
        {"near, y, above", 200, 40, 1, {{15, 1}, {12, 8}}, false, 1, 2, 8, 2, kWalkY},
        {"near, y, below", 190, 150, 1, {{15, 1}, {12, 1}}, false, 1, 0, 0, 0, kWalkY},
        {"exactly 120 and 80", 80, 180, 1, {{15, 0}, {12, 2}}, false, 1, 2, 0, 1, kWalkX},
        {"far across, x, toward smaller", 321, 100, 1, {{15, 0}, {12, 3}, {15, 0}}, false, 2, 0, 12, 3, kWalkX},
        {"far across, x, toward larger", 321, 100, 2, {{15, 0}, {12, 15}, {15, 1}}, false, 2, 2, 60, 1, kWalkX},
        {"far down, y, toward larger", 200, 181, 1, {{15, 1}, {12, 1}, {15, 1}}, false, 2, 2, 4, 2, kWalkY},
        {"far up, y, toward smaller", 200, 19, 1, {{15, 1}, {12, 0}, {15, 0}}, false, 2, 0, 0, 0, kWalkY},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene();
            cpu_write16(kActor + 44, static_cast<uint16_t>(c.x));
            cpu_write16(kActor + 46, static_cast<uint16_t>(c.y));
            cpu_write16(kActor + 38, c.period);
            cpu_write16(kActor + 50, 0x0503);
            const uint16_t after = seed_draws(c.draws);
            ASSERT_EQ(run(kDecision, interpreted, kObject, 0).fatal, "");
            const std::vector<Call> log = call_watch::calls();
            EXPECT_EQ(count(log, kRandom), c.draws.size());
            EXPECT_EQ(cpu_read16(kSeed), after);
            const std::vector<Call> sounds = call_watch::calls_of(kSound);
            ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u);
            if (c.sound) {
                EXPECT_EQ(differs(sounds[0], kSound, 1, 0, {kActor}), "");
            }
            EXPECT_EQ(cpu_read32(gs(6978)), c.sound ? kSoundBank + 8 + kEffectOffset : 0u);
            EXPECT_EQ(cpu_read8(gs(6982)), c.sound ? kEffectSectors : 0u);
            EXPECT_EQ(log.size(), c.draws.size() + (c.sound ? 1 : 0));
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
// object): the second actor asked for (every slot taken here, so none
// comes), the walk kept in +8, the delay handler for 10.
void pause_after_a_decision() {
    struct Case {
        const char* name;
        uint8_t flag, allows;
        uint16_t object_kind;
        int pause_top;  // the pause draw shifted right by 12; -1: none is made
        uint8_t flag_after;
        bool paused;
    };
    const Case cases[] = {
        {"draw 1: pause", 0, 1, 0, 4, 1, true},        {"draw 1 at its top", 0, 1, 0, 7, 1, true},
        {"draw 2: none", 0, 1, 0, 8, 0, false},        {"draw 0: none", 0, 1, 0, 3, 0, false},
        {"flag set: cleared", 1, 1, 0, -1, 0, false},  {"type without pauses", 0, 0, 0, -1, 0, false},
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
            std::vector<Draw> draws = {{15, 0}, {12, 0}};
            if (c.pause_top >= 0) draws.push_back({12, static_cast<uint32_t>(c.pause_top)});
            const uint16_t after = seed_draws(draws);
            ASSERT_EQ(run(kDecision, interpreted, kObject, 0).fatal, "");
            const std::vector<Call> log = call_watch::calls();
            EXPECT_EQ(cpu_read16(kSeed), after);
            ASSERT_EQ(log.size(), draws.size() + (c.paused ? 1 : 0));
            if (c.paused) {
                EXPECT_EQ(differs(log.back(), kDriver, kActor, kType), "");
            }
            EXPECT_EQ(cpu_read8(kActor + 49), c.flag_after);
            EXPECT_EQ(cpu_read32(kObject + 26), c.paused ? kDelayHandler : kWalkX);
            EXPECT_EQ(cpu_read32(kObject + 34), c.paused ? 10u : 0u);
            EXPECT_EQ(cpu_read32(kActor + 8), c.paused ? kWalkX : kCounterRecord);
            for (uint32_t slot = 0; slot < 8; slot++) EXPECT_EQ(cpu_read16(gs(8536 + 54 * slot + 38)), 1u) << slot;
        }
    });
}

// A text figure turns without changing its animation, takes no pause and
// hands its counter record on: the walk stays until the counter reaches
// its limit, then the text figure's handler takes over. The player's own
// object (kind 4) chases the first kind-1 actor with an object and goes
// back to the player's control when its value is 0, or starts the choice
// screen when no such actor is left.
void text_figures_and_the_players_object() {
    in_both_modes([&](bool interpreted) {
        for (const uint16_t counted : {0, 2}) {
            SCOPED_TRACE(counted);
            scene();
            cpu_write16(kType + 34, 5);
            cpu_write8(kType + 42, 1);
            cpu_write16(kActor + 38, 1);
            cpu_write16(kActor + 44, 150);
            cpu_write16(kCounterRecord + 12, 3);
            cpu_write16(kCounterRecord + 14, counted);
            const uint16_t after = seed_draws({{15, 0}, {12, 0}});
            ASSERT_EQ(run(kDecision, interpreted, kObject, 0).fatal, "");
            const std::vector<Call> log = call_watch::calls();
            EXPECT_EQ(cpu_read16(kSeed), after);
            ASSERT_EQ(log.size(), 3u);
            EXPECT_EQ(differs(log[2], kTextCounter, kObject, kCounterRecord), "");
            EXPECT_EQ(word(kActor + 24), 1);
            EXPECT_EQ(cpu_read32(kActor + 4), kAnimations + 72 * 2);
            const bool limit = counted + 1 >= 3;
            EXPECT_EQ(cpu_read16(kCounterRecord + 14), limit ? 0u : counted + 1u);
            EXPECT_EQ(cpu_read32(kObject + 26), limit ? kTextHandler : kWalkX);
            EXPECT_EQ(cpu_read32(kObject + 34), limit ? kActor : 0u);
        }

        for (uint32_t value : {0u, 7u}) {
            SCOPED_TRACE(value);
            scene();
            cpu_write16(kObject + 50, 4);
            cpu_write8(kType + 42, 1);
            cpu_write32(gs(6788), kScene);
            cpu_write16(gs(6796), 3);
            cpu_write32(kScene + 0, kTargetType);  // no object
            cpu_write32(kScene + 54, kOtherType);
            cpu_write32(kScene + 54 + 12, 0x23F00);
            cpu_write32(kScene + 108, kTargetType);
            cpu_write32(kScene + 108 + 12, 0x23F40);
            cpu_write16(kScene + 108 + 44, 500);  // far across, toward larger
            cpu_write16(kScene + 108 + 46, 100);
            // A pause draw of 1, which kind 4 does not take.
            const uint16_t after = seed_draws({{15, 0}, {12, 0}, {15, 1}, {14, 1}});
            ASSERT_EQ(run(kDecision, interpreted, kObject, value).fatal, "");
            const std::vector<Call> log = call_watch::calls();
            EXPECT_EQ(cpu_read16(kSeed), after);
            EXPECT_EQ(count(log, kRandom), 4u);
            ASSERT_EQ(log.size(), value == 0 ? 5u : 4u);
            if (value == 0) {
                EXPECT_EQ(log.back().who, kRestore);
            }
            EXPECT_EQ(cpu_read16(kActor + 50), 2);
            EXPECT_EQ(cpu_read16(kActor + 38), 2);
            EXPECT_EQ(cpu_read8(kActor + 49), 0u);
            EXPECT_EQ(cpu_read32(kObject + 26), kWalkX);
        }

        scene();
        cpu_write16(kObject + 50, 4);
        cpu_write32(gs(6788), kScene);
        cpu_write16(gs(6796), 1);
        cpu_write32(kScene + 0, kTargetType);
        cpu_write16(kActor + 50, 0x0102);
        cpu_write32(gs(6396), 0x10ABCD);
        const uint16_t after = seed_draws({{15, 1}});
        ASSERT_EQ(run(kDecision, interpreted, kObject, 0).fatal, "");
        const std::vector<Call> log = call_watch::calls();
        EXPECT_EQ(cpu_read16(kSeed), after);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(differs(log[1], kChoice, 0, log[1].d1), "");
        // The play stopped and the timer task's last run asks for the fade
        // to the choice screen with argument 0.
        EXPECT_EQ(cpu_read32(gs(6396)), 0u);
        EXPECT_EQ(cpu_read32(gs(6776)), 1u);
        EXPECT_EQ(cpu_read32(kTimerList + 62), kFadeToChoice);
        EXPECT_EQ(cpu_read32(kTimerList + 66), 0u);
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
            cpu_write32(gs(6788), kScene);
            cpu_write16(gs(6796), static_cast<uint16_t>(c.count));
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
// against the map and the box (the player's object) or the screen area and
// the map; a refused step is taken back. The steps are counted, the actor
// placed and animated, and a refused move or the last step hands back.
void walk_steps_and_tests() {
    enum Refusal { kNone, kScreenEdge, kTerrain, kBoxEdge, kMapCell };
    struct Case {
        const char* name;
        uint32_t entry;
        uint16_t object_kind, word50, steps;
        int16_t x0, y0;
        Refusal refusal;
        bool hands_over;
    };
    const Case cases[] = {
        {"x, toward larger", kWalkX, 0, 0x0102, 5, 200, 100, kNone, false},
        {"x, refused by the screen's edge", kWalkX, 0, 0x0100, 5, 14, 100, kScreenEdge, true},
        {"x, refused by the terrain", kWalkX, 0, 0x0100, 5, 200, 100, kTerrain, true},
        {"x, last step", kWalkX, 0, 0x0401, 5, 200, 100, kNone, true},
        {"x, player's object, box refuses", kWalkX, 4, 0x0002, 5, 200, 100, kBoxEdge, true},
        {"y, toward smaller", kWalkY, 0, 0x0000, 5, 200, 100, kNone, false},
        {"y, player's object, map refuses", kWalkY, 4, 0x0002, 5, 200, 100, kMapCell, true},
        {"y, player's object, free", kWalkY, 4, 0x0000, 5, 200, 100, kNone, false},
        {"code 15 moves by 84", kWalkX, 0, 0x000F, 5, 200, 100, kNone, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            scene();
            cpu_write16(kPlayer + 44, 1000);  // out of notice
            cpu_write16(kActor + 38, 1);
            cpu_write16(kActor + 44, static_cast<uint16_t>(c.x0));
            cpu_write16(kActor + 46, static_cast<uint16_t>(c.y0));
            cpu_write16(kObject + 50, c.object_kind);
            cpu_write32(kObject + 26, c.entry);
            cpu_write16(kActor + 50, c.word50);
            cpu_write16(kActor + 42, c.steps);
            const int8_t direction = static_cast<int8_t>((c.word50 & 15) - 1);
            const int step = direction * 6;
            const bool x = c.entry == kWalkX;
            const int x1 = c.x0 + (x ? step : 0), y1 = c.y0 + (x ? 0 : step);
            if (c.refusal == kTerrain || c.refusal == kMapCell) map_cell(x1, y1, 5);
            if (c.refusal == kBoxEdge) cpu_write16(gs(5590), static_cast<uint16_t>(x1 - 1));
            ASSERT_EQ(run(c.entry, interpreted, kObject, 0).fatal, "");
            const std::vector<Call> log = call_watch::calls();
            const uint32_t dx = static_cast<uint32_t>(x ? step : 0), dy = static_cast<uint32_t>(x ? 0 : step);
            if (c.object_kind == 4) {
                // The map test places the actor first; the box test follows it.
                ASSERT_EQ(log.size(), 5u);
                EXPECT_EQ(differs(log[0], kTryMove, kActor, dx, {dy}), "");
                EXPECT_EQ(differs(log[1], kScreenOffset, kActor, kObject), "");
                EXPECT_EQ(differs(log[2], kBox, kActor + 44, kType, {dx, dy}), "");
            } else {
                ASSERT_EQ(log.size(), 4u);
                EXPECT_EQ(differs(log[0], kEdge, kActor, dx, {dy}), "");
                EXPECT_EQ(differs(log[1], kScreenOffset, kActor, kObject), "");
            }
            EXPECT_EQ(differs(log[log.size() - 2], kScreenOffset, kActor, kObject), "");
            EXPECT_EQ(differs(log.back(), kAnimTick, kAnimations + 72 * 2, kObject), "");
            const bool refused = c.refusal != kNone;
            const int xe = refused ? c.x0 : x1, ye = refused ? c.y0 : y1;
            EXPECT_EQ(word(kActor + 44), xe);
            EXPECT_EQ(word(kActor + 46), ye);
            EXPECT_EQ(cpu_read32(kObject + 2), static_cast<uint32_t>(ye * 384 + xe));
            EXPECT_EQ(cpu_read8(kActor + 50), static_cast<uint8_t>((c.word50 >> 8) + 1));
            EXPECT_EQ(cpu_read32(kObject + 26), c.hands_over ? kDecision : c.entry);
        }
        // Period 2: every second call steps, the other returns at once.
        scene();
        cpu_write16(kPlayer + 44, 1000);
        cpu_write16(kActor + 50, 0x0002);
        cpu_write16(kActor + 42, 9);
        for (int call = 0; call < 4; call++) {
            call_watch::clear();
            ASSERT_EQ(run(kWalkX, interpreted, kObject, 0).fatal, "");
            EXPECT_EQ(call_watch::calls().size(), call % 2 ? 4u : 0u) << call;
        }
        EXPECT_EQ(word(kActor + 44), 212);
    });
}

// Generated states: positions near and far, both object kinds, the pause
// conditions, text figures and their counters, a small scene table, the
// generator's seed, now and then terrain next to the actor and a narrower
// box.
void state(const Routine&, const Round&, Generator& g) {
    scene();
    const int x = 200 + static_cast<int>(g.below(300)) - 150, y = 100 + static_cast<int>(g.below(200)) - 100;
    cpu_write16(kActor + 44, static_cast<uint16_t>(x));
    cpu_write16(kActor + 46, static_cast<uint16_t>(y));
    cpu_write16(kActor + 36, static_cast<uint16_t>(g.below(3)));
    cpu_write16(kActor + 38, static_cast<uint16_t>(1 + g.below(2)));
    cpu_write16(kActor + 42, static_cast<uint16_t>(g.below(2) ? g.below(20) : g.any()));
    cpu_write8(kActor + 49, static_cast<uint8_t>(g.below(2)));
    cpu_write16(kActor + 50, static_cast<uint16_t>(g.below(2) ? g.below(3) | g.below(8) << 8 : g.any()));
    cpu_write16(kType + 34, static_cast<uint16_t>(g.below(3) ? 0 : 5));
    cpu_write8(kType + 42, static_cast<uint8_t>(g.below(2)));
    cpu_write16(kObject + 50, static_cast<uint16_t>(g.below(3) ? 0 : 4));
    cpu_write16(kCounterRecord + 12, static_cast<uint16_t>(g.below(4)));
    cpu_write16(kCounterRecord + 14, static_cast<uint16_t>(g.below(4)));
    cpu_write32(gs(6788), kScene);
    cpu_write16(gs(6796), static_cast<uint16_t>(static_cast<int>(g.below(6)) - 1));
    const uint32_t types[] = {kTargetType, kOtherType, kType};
    for (uint32_t i = 0; i < 5; i++) {
        cpu_write32(kScene + 54 * i, types[g.below(3)]);
        cpu_write32(kScene + 54 * i + 12, g.below(2) ? 0 : 0x23F00);
        cpu_write16(kScene + 54 * i + 44, static_cast<uint16_t>(g.below(400)));
        cpu_write16(kScene + 54 * i + 46, static_cast<uint16_t>(g.below(240)));
    }
    cpu_write16(kSeed, static_cast<uint16_t>(g.any()));
    for (int n = static_cast<int>(g.below(4)); n > 0; n--) {
        const int codes[] = {5, 5, 6, 7, 1};
        map_cell(x + 6 * (static_cast<int>(g.below(3)) - 1), y + 6 * (static_cast<int>(g.below(3)) - 1),
                 static_cast<uint8_t>(codes[g.below(5)]));
    }
    if (g.below(4) == 0) cpu_write16(gs(5590), static_cast<uint16_t>(x + static_cast<int>(g.below(12)) - 6));
}

void object_and_value(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(kObject);
    cpu.d[1] = static_cast<int32_t>(g.below(2) ? 0 : g.any());
}

bool ready(std::string& error) { return call_watch::watch_calls(callees(), error); }

std::vector<MemoryRange> compared() {
    return scene_machine::compared({{kStackTop - 0x400, kStackTop}, {kGameState, kDataEnd}});
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "chase_behaviour",
        .compared = compared(),
        .kernel = scene_machine::kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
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
