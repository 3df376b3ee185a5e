// A striker's strike points against the scene's actors: which actor a
// point finds (strictly inside its box, taking part, of strike kind 1 or
// 5, first in table order), which point decides, and what a strike does to
// the actor found (damage, knock-back, recoil, hit script or defeat).
// Every callee runs as built, watched: the hit (no damage here: attack and
// defence are equal), the knock-back with its sound, the handler, the
// type's script, the defeat (the list's pool is empty, so no effects), the
// pickup (the types drop none) and the sound, whose attenuation a scripted
// kernel takes.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scripts.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace player_strike_table {
namespace {

using call_watch::Call;
enum Callee : uint32_t { kTakeHit = 1, kKnockback, kActorHandler, kRunScript, kDefeatActor, kSpawnChild, kSoundEffect };
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("actor_take_hit"),   catalogue::entry_of("apply_hit_knockback"),
        catalogue::entry_of("set_actor_handler"), catalogue::entry_of("run_actor_script"),
        catalogue::entry_of("defeat_actor"),     catalogue::entry_of("spawn_child_object"),
        catalogue::entry_of("play_sound_effect")};
    return all;
}

constexpr uint32_t kAtPoint = 0x1055aa, kUnderPoints = 0x10562e, kStrike = 0x105688;
constexpr uint32_t kRecoilHandler = 0x105ee0;
constexpr uint32_t kGameStateCell = kModuleA6 - 0x7fd8, kStruckDrawCell = kModuleA6 - 0x8000 + 0x188E;
constexpr uint32_t kGameState = 0x20000;
constexpr uint32_t kTable = 0x23000, kTypes = 0x23100, kStriker = 0x23300, kStrikerType = 0x23380,
                   kRecord = 0x23400, kStrikerObject = 0x23500, kObjects = 0x23600, kDataEnd = 0x23800;
// The types' script, the global and the scene's sound table (in the room
// after the objects), the timer list with an empty pool and the progress
// record.
constexpr uint32_t kScripts = 0x23700, kSounds = 0x23780, kSceneSounds = 0x237C0;
constexpr uint32_t kList = 0x23800, kProgress = 0x23900, kMoreEnd = 0x23A00;
constexpr uint32_t kGlobalBank = 0x70000, kSceneBank = 0x74000;
constexpr uint32_t kActors = 4;

uint32_t actor(uint32_t k) { return kTable + 54 * k; }
uint32_t type(uint32_t k) { return kTypes + 0x40 * k; }
uint32_t object(uint32_t k) { return kObjects + 0x40 * k; }
int16_t word(uint32_t at) { return static_cast<int16_t>(cpu_read16(at)); }

// The scene: actor 0 takes no part, actor 1 has strike kind 3, both over
// actor 2 (kind 1, at 10,10, 20 wide and 30 high); actor 3 (kind 5, at
// 15,15, the same size) overlaps actor 2. Each has its list object and 50
// hit points. The striker stands at 0,0 facing 1, its animation without
// strike points; its attack equals every type's defence, and no type drops
// a pickup. Random elsewhere in the tables.
void scene(Generator& g) {
    cpu_fill_memory(kGameState, 0, kTable - kGameState);
    for (uint32_t at = kTable; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    cpu_fill_memory(kList, 0, kMoreEnd - kList);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 178, kList);
    cpu_write32(kGameState + 6908, kProgress);
    put_script_set(kScripts, kMarkCommand);
    cpu_write32(kGameState + 6938, kSounds);
    cpu_write32(kGameState + 6954, kGlobalBank);
    cpu_write32(kGameState + 6942, kSceneSounds);
    cpu_write32(kGameState + 6958, kSceneBank);
    for (uint32_t n = 0; n < 6; n++) {
        cpu_write32(kSounds + 6 * n, 0x100 * n);
        cpu_write32(kSceneSounds + 6 * n, 0x200 * n);
    }
    cpu_write16(kStrikerType + 18, 7);        // attack
    cpu_write16(kStrikerType + 40, 0xFF00);   // bonus class 255 (none), attack class -1
    cpu_write32(kGameState + 6788, kTable);
    cpu_write16(kGameState + 6796, kActors);
    const uint16_t kinds[] = {1, 3, 1, 5};
    const int16_t places[] = {10, 10, 10, 15};
    for (uint32_t k = 0; k < kActors; k++) {
        cpu_write32(actor(k), type(k));
        cpu_write32(actor(k) + 12, k == 0 ? 0 : object(k));
        cpu_write16(actor(k) + 26, kinds[k]);
        cpu_write16(actor(k) + 34, 50);
        cpu_write16(actor(k) + 44, static_cast<uint16_t>(places[k]));
        cpu_write16(actor(k) + 46, static_cast<uint16_t>(places[k]));
        cpu_write8(actor(k) + 48, 0);
        cpu_write8(actor(k) + 52, 0);
        cpu_write16(type(k), 30);
        cpu_write16(type(k) + 2, 20);
        cpu_write16(type(k) + 34, kinds[k]);
        cpu_write32(type(k) + 10, kScripts);
        cpu_write16(type(k) + 16, 7);  // defence
        cpu_write16(type(k) + 36, 0);  // no pickup
        cpu_write16(type(k) + 38, 0);  // knock-back class 0: knocked back
        cpu_write8(type(k) + 43, 1);   // resistance
    }
    cpu_write32(kStriker, kStrikerType);
    cpu_write32(kStriker + 4, kRecord);
    cpu_write16(kStriker + 24, 1);
    cpu_write16(kStriker + 44, 0);
    cpu_write16(kStriker + 46, 0);
    cpu_write16(kRecord + 22, 0);
    cpu_write32(kStrikerObject + 46, kStriker);
    call_watch::clear();
}

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x8E) return os9_ok(next);  // the sound driver's attenuation
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(E_UnkSvc, next);
}

// The striker's strike points (offsets from its place at x, y).
void points(const std::vector<std::pair<int16_t, int16_t>>& list, int16_t x = 0, int16_t y = 0) {
    cpu_write16(kStriker + 44, static_cast<uint16_t>(x));
    cpu_write16(kStriker + 46, static_cast<uint16_t>(y));
    cpu_write16(kRecord + 22, static_cast<uint16_t>(list.size()));
    for (uint32_t i = 0; i < list.size(); i++) {
        cpu_write16(kRecord + 36 + 4 * i, static_cast<uint16_t>(list[i].first));
        cpu_write16(kRecord + 38 + 4 * i, static_cast<uint16_t>(list[i].second));
    }
}

bool ready(std::string& error) {
    Generator g(7);
    scene(g);
    return call_watch::watch_calls(callees(), error);
}

std::string be16(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

// The striker's animation with the points given, from its place at 5,6.
std::vector<Bytes> record_with(std::vector<std::pair<int, int>> list, int count) {
    std::vector<Bytes> memory = {{kStriker + 44, be16(5) + be16(6)}, {kRecord + 22, be16(count)}};
    std::string pts;
    for (const auto& p : list) pts += be16(p.first - 5) + be16(p.second - 6);
    if (!pts.empty()) memory.push_back({kRecord + 36, pts});
    return memory;
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0 = 0) {
    call_state(d0, 0);
    return run_call(entry, interpreted);
}

// A strike that finds an actor it may not strike, or none: 0, no call, the
// actors untouched.
void strike_without_target_changes_nothing() {
    struct Case {
        const char* name;
        uint32_t marked_at;  // 0: no mark
    };
    const Case cases[] = {{"no actor under the points", 0},
                          {"struck already", actor(2) + 48},
                          {"protected", actor(2) + 52}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(8);
            scene(g);
            if (c.marked_at) {
                cpu_write8(c.marked_at, 1);
                points({{11, 11}});
            } else {
                points({{100, 100}, {10, 10}});
            }
            std::vector<uint8_t> before(kDataEnd - kTable);
            cpu_copy_from_memory(before.data(), kTable, static_cast<uint32_t>(before.size()));
            const Snapshot end = run(kStrike, interpreted, kStrikerObject);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], 0);
            EXPECT_TRUE(call_watch::calls().empty());
            std::vector<uint8_t> after(before.size());
            cpu_copy_from_memory(after.data(), kTable, static_cast<uint32_t>(after.size()));
            EXPECT_EQ(after, before);
        }
    });
}

// A strike on the actor found: the hit, its marks cleared and its struck
// draw routine, its place (kind 1) or handler (kind 5) kept, the knock-back
// by the striker's facing, the recoil (5 ticks, 10 for strike kind 5), then
// the hit script while hit points are left, else the defeat, the child
// object and the sound that object's result selects; last the mark and no
// strike routine.
void strike_hits_the_actor_found() {
    struct Case {
        const char* name;
        uint32_t target;
        int16_t hit_points;
        uint16_t facing;
        bool defeated;
    };
    const Case cases[] = {
        {"kind 1 with hit points left", 2, 1, 1, false},
        {"kind 1 at exactly 0", 2, 0, 3, true},
        {"kind 5 below 0", 3, -4, 0, true},
        {"kind 5 with hit points left", 3, 30, 2, false},
        {"facing sign-extended", 2, 5, 0x8001, false},
    };
    constexpr uint32_t kOldHandler = 0x12345678, kFinishAfterCountdown = 0x106058;
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(9);
            scene(g);
            const uint32_t t = actor(c.target), o = object(c.target);
            points(c.target == 2 ? std::vector<std::pair<int16_t, int16_t>>{{11, 11}}
                                 : std::vector<std::pair<int16_t, int16_t>>{{34, 44}});
            cpu_write16(kStriker + 24, c.facing);
            cpu_write16(t + 34, static_cast<uint16_t>(c.hit_points));
            cpu_write16(t + 38, 9);
            cpu_write16(t + 50, 9);
            cpu_write32(t + 30, 0xAAAAAAAA);
            cpu_write32(o + 26, kOldHandler);
            cpu_write32(o + 18, 0x5555);
            call_watch::clear();
            const Snapshot end = run(kStrike, interpreted, kStrikerObject);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(end.cpu.d[0], 1);
            EXPECT_EQ(cpu_read16(t + 38), 0);
            EXPECT_EQ(cpu_read16(t + 50), 0);
            EXPECT_EQ(cpu_read32(o + 14), cpu_read32(kStruckDrawCell));
            EXPECT_EQ(cpu_read32(o + 18), 0u);
            EXPECT_EQ(cpu_read8(t + 48), 1);
            const bool kind5 = c.target == 3;
            EXPECT_EQ(cpu_read32(t + 30), kind5 ? kOldHandler : 0x000A000Au);  // kind 1: x, y = 10, 10
            const std::vector<Call> log = call_watch::calls();
            // The hit, the knock-back and its sound (global effect 4), the
            // recoil; then the script, or the defeat with the countdown of
            // its object (4 ticks, 14 for kind 5: no effect object to be
            // had), the pickup and the sound its result (the actor: no
            // pickup dropped) selects, scene effect 5.
            ASSERT_EQ(log.size(), c.defeated ? 8u : 5u);
            EXPECT_EQ(call_watch::differs(log[0], kTakeHit, t, kStriker), "");
            const uint32_t facing = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(c.facing)));
            EXPECT_EQ(call_watch::differs(log[1], kKnockback, t, kStrikerType, {facing, 3}), "");
            EXPECT_EQ(call_watch::differs(log[2], kSoundEffect, 0, 4, {t}), "");
            EXPECT_EQ(word(t + 40), 3 - 1) << "knocked back 3 steps less the resistance";
            EXPECT_EQ(cpu_read8(t + 53), c.facing & 0xFF);
            EXPECT_EQ(call_watch::differs(log[3], kActorHandler, o, kRecoilHandler, {kind5 ? 10u : 5u}), "");
            EXPECT_EQ(word(t + 34), c.hit_points) << "no damage";
            if (!c.defeated) {
                EXPECT_EQ(call_watch::differs(log[4], kRunScript, 3, t), "");
                EXPECT_EQ(word(kProgress + kMarkedOffset), static_cast<int16_t>(kMarkValue)) << "the script ran";
                EXPECT_EQ(cpu_read32(o + 26), kRecoilHandler);
                EXPECT_EQ(cpu_read32(kGameState + 6978), kGlobalBank + 0x400);
                continue;
            }
            EXPECT_EQ(call_watch::differs(log[4], kDefeatActor, t, log[4].d1), "");
            EXPECT_EQ(call_watch::differs(log[5], kActorHandler, o, kFinishAfterCountdown, {kind5 ? 14u : 4u}), "");
            EXPECT_EQ(cpu_read32(o + 26), kFinishAfterCountdown);
            EXPECT_EQ(call_watch::differs(log[6], kSpawnChild, t, log[6].d1), "");
            EXPECT_EQ(call_watch::differs(log[7], kSoundEffect, t, 5, {t}), "");
            EXPECT_EQ(cpu_read32(kGameState + 6978), kSceneBank + 8 + 0x200 * 5);
        }
    });
}

// Generated states: the scene with marks and hit points at random and up to
// nine points near the actors' edges.
void state(const Routine&, const Round&, Generator& g) {
    scene(g);
    for (uint32_t k = 0; k < kActors; k++) {
        cpu_write8(actor(k) + 48, static_cast<uint8_t>(g.below(4) == 0));
        cpu_write8(actor(k) + 52, static_cast<uint8_t>(g.below(4) == 0));
        cpu_write16(actor(k) + 34, static_cast<uint16_t>(static_cast<int>(g.below(5)) - 2));
    }
    std::vector<std::pair<int16_t, int16_t>> list;
    const uint32_t n = g.below(10);
    for (uint32_t i = 0; i < n; i++)
        list.push_back({static_cast<int16_t>(8 + g.below(30)), static_cast<int16_t>(8 + g.below(40))});
    points(list);
    if (g.below(4) == 0) cpu_write16(kRecord + 22, static_cast<uint16_t>(-static_cast<int>(g.below(3))));
}

void point_near_actors(Generator& g) {
    cpu.d[0] = static_cast<int32_t>((g.any() & 0xFFFF0000u) | (8 + g.below(30)));
    cpu.d[1] = static_cast<int32_t>((g.any() & 0xFFFF0000u) | (8 + g.below(40)));
}
void striker(Generator&) { cpu.d[0] = static_cast<int32_t>(kStriker); }
void striker_object(Generator&) { cpu.d[0] = static_cast<int32_t>(kStrikerObject); }

}  // namespace

const Unit& unit() {
    const uint32_t a2 = actor(2), a3 = actor(3);
    static const Unit table = {
        .name = "player_strike",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState + 6780, kGameState + 6800},
                     {kTable, kDataEnd},
                     {kGameState, kTable},
                     {kList, kMoreEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kModuleA6 - 0x8000, kModuleA6 - 0x6400}},
        .kernel = kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"find_actor_at_point", kAtPoint, point_near_actors},
                     {"find_actor_under_strike_points", kUnderPoints, striker},
                     {"strike_scene_actor", kStrike, striker_object}},
        .rounds = 40,
        .sweep_rounds = 3,
        .fatal_is_a_fault = true,
        .calls =
            {
                // The box is open: x < px < x + width, y < py < y + height.
                {"PointInsideFindsFirstStrikeable", kAtPoint, 11, 11, {}, {}, a2},
                {"PointOnLeftEdge", kAtPoint, 10, 20, {}, {}, 0},
                {"PointOnTopEdge", kAtPoint, 20, 10, {}, {}, 0},
                {"PointOnRightEdgeFindsTheNext", kAtPoint, 30, 20, {}, {}, a3},
                {"PointOnBottomEdge", kAtPoint, 12, 40, {}, {}, 0},
                {"OverlapGoesToTableOrder", kAtPoint, 29, 39, {}, {}, a2},
                {"SecondActorAlone", kAtPoint, 34, 44, {}, {}, a3},
                {"SecondActorRightEdge", kAtPoint, 35, 44, {}, {}, 0},
                {"NegativePoint", kAtPoint, 0xFFFB, 0xFFFB, {}, {}, 0},
                {"OnlyLowWordsCount", kAtPoint, 0x7FFF0011, 0x8000000B, {}, {}, a2},
                {"NoPoints", kUnderPoints, kStriker, 0, {}, record_with({}, 0), 0},
                {"NegativePointCount", kUnderPoints, kStriker, 0, {}, record_with({{11, 11}}, -1), 0},
                {"FirstPointOverAnActorDecides", kUnderPoints, kStriker, 0, {},
                 record_with({{100, 100}, {34, 44}, {11, 11}}, 3), a3},
                {"PointsBeyondTheCountNotRead", kUnderPoints, kStriker, 0, {},
                 record_with({{100, 100}, {11, 11}}, 1), 0},
                {"NoPointHits", kUnderPoints, kStriker, 0, {}, record_with({{0, 0}, {10, 40}, {35, 20}}, 3), 0},
            },
        .cases = {{"StrikeWithoutTargetChangesNothing", strike_without_target_changes_nothing},
                  {"StrikeHitsTheActorFound", strike_hits_the_actor_found}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace player_strike_table
}  // namespace differential
