// The shots of scene actors: a shot claims one of the eight projectile
// slots and a list object, takes the projectile type that its shooter's
// type embeds, starts centred on the shooter, is aimed at the player or
// sent along the shooter's facing, and is dropped unheard when its start is
// not clear; the removal routine frees object and slot. The aim at the
// player runs as it is (its products and quotients through the library's
// own routines); so does every other callee outside the unit (the slot
// claim, the pool, the handler, the edge test on a background, the plane
// offset, the list and the sound, whose attenuation a scripted kernel
// takes), watched.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace projectiles_table {
namespace {

constexpr uint32_t kAim = 0x105a9e, kRelease = 0x105c46, kSetSpeed = 0x105c74, kSpawn = 0x105ce8;
enum Callee : uint32_t {
    kClaim = 1,
    kAlloc,
    kActorHandler,
    kEdge,
    kFree,
    kOffset,
    kPushFront,
    kSound,
};
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("claim_free_slot54"), catalogue::entry_of("alloc_pool_object"),
        catalogue::entry_of("set_actor_handler"), catalogue::entry_of("actor_edge_test"),
        catalogue::entry_of("free_pool_object"),  catalogue::entry_of("actor_screen_offset"),
        catalogue::entry_of("list_push_front"),   catalogue::entry_of("play_sound_effect")};
    return all;
}

constexpr uint32_t kData = kModuleA6 - 0x8000;
constexpr uint32_t kGameStateCell = kData + 0x28;
constexpr uint32_t kDirectionTable = kData + 0x1032;
// The routine addresses the module's data holds, as tokens.
constexpr uint32_t kStandardDraw = 0x00D0166C, kStandardStrike = 0x00D01822, kSecondDraw = 0x00D01828,
                   kAlongHandler = 0x00D018FA, kAimedHandler = 0x00D01900;
constexpr uint32_t kGameState = 0x20000, kSlots = kGameState + 8536;
constexpr uint32_t kList = 0x23000, kShooter = 0x23100, kType = 0x23200, kObject = 0x23400,
                   kAnimations = 0x23500, kShotAnimations = 0x23800, kPlayer = 0x23A00, kPlayerType = 0x23B00,
                   kDataEnd = 0x23C00;
constexpr uint32_t kShotType = kType + 46;
// The background the edge test reads and the scene's sound table.
constexpr uint32_t kBackground = 0x40000, kBackgroundEnd = kBackground + 384 * 240;
constexpr uint32_t kSceneSounds = kGameState + 9000, kSceneBank = 0x70000;
// The direction table's steps of our own, 0 up, 1 right, 2 down, 3 left.
constexpr int16_t kSteps[4][2] = {{0, -3}, {5, 0}, {0, 7}, {-2, 0}};

uint32_t slot(uint32_t i) { return kSlots + 54 * i; }
int16_t word_at(uint32_t at) { return static_cast<int16_t>(cpu_read16(at)); }

// A shooter at (100, 60) facing right, its type 33 wide and 47 high with
// four animations; the projectile type it embeds 8 wide and 5 high with
// four; the player 20 x 30 at (300, 20), its centre (310, 35); the eight
// slots free; the list empty with kObject alone in its pool; an empty
// background; random elsewhere.
void scene(Generator& g) {
    cpu_fill_memory(kGameState, 0, 10000);
    for (uint32_t at = kList; at < kDataEnd; at += 4) cpu_write32(at, g.any());
    cpu_write32(kList + 24, 0);
    cpu_write32(kList + 28, 0);
    cpu_write32(kList + 32, kObject);
    cpu_write32(kObject + 56, 0);
    for (uint32_t k = 0; k < 4; k++) cpu_write16(kShotType + 22 + 2 * k, 0);  // the terrain probes at the corner
    cpu_fill_memory(kBackground, 0, kBackgroundEnd - kBackground);
    cpu_write32(kGameState + 4792, kBackground);
    cpu_write32(kGameState + 6942, kSceneSounds);
    cpu_write32(kGameState + 6958, kSceneBank);
    cpu_write32(kSceneSounds, 0x40);
    cpu_write32(kGameStateCell, kGameState);
    cpu_write32(kGameState + 178, kList);
    cpu_write32(kGameState + 5018, kPlayer);
    cpu_write32(kShooter + 0, kType);
    cpu_write16(kShooter + 24, 1);
    cpu_write16(kShooter + 44, 100);
    cpu_write16(kShooter + 46, 60);
    cpu_write16(kType + 0, 47);
    cpu_write16(kType + 2, 33);
    cpu_write16(kType + 4, 4);
    cpu_write32(kType + 6, kAnimations);
    cpu_write16(kShotType + 0, 5);
    cpu_write16(kShotType + 2, 8);
    cpu_write16(kShotType + 4, 4);
    cpu_write32(kShotType + 6, kShotAnimations);
    cpu_write32(kObject + 46, slot(2));
    cpu_write32(kPlayer + 0, kPlayerType);
    cpu_write16(kPlayer + 44, 300);
    cpu_write16(kPlayer + 46, 20);
    cpu_write16(kPlayerType + 0, 30);
    cpu_write16(kPlayerType + 2, 20);
    const std::pair<uint32_t, uint32_t> routines[] = {{0x166C, kStandardDraw},
                                                      {0x1822, kStandardStrike},
                                                      {0x1828, kSecondDraw},
                                                      {0x18FA, kAlongHandler},
                                                      {0x1900, kAimedHandler}};
    for (const auto& [offset, value] : routines) cpu_write32(kData + offset, value);
    for (uint32_t d = 0; d < 4; d++) {
        cpu_write16(kDirectionTable + 4 * d, static_cast<uint16_t>(kSteps[d][0]));
        cpu_write16(kDirectionTable + 4 * d + 2, static_cast<uint16_t>(kSteps[d][1]));
    }
}

Snapshot run(uint32_t entry, bool interpreted, uint32_t d0, uint32_t d1 = 0) {
    call_state(d0, d1, {});
    return run_call(entry, interpreted);
}

// One shot from start to end, by the shooter's number of animations and
// what the scene gives: no free slot (nothing happens), no object in the
// pool (the slot goes back), a start on blocking terrain (object and slot
// go back, no sound), and the shots that fly, aimed (fewer than four
// animations) or along the facing. The calls, their order and arguments,
// and the slot's fields are checked against what the shot must be.
void a_shot_from_claim_to_sound() {
    struct Case {
        const char* name;
        uint16_t animations;
        bool slot, object;
        bool blocked;  // terrain code 5 under the shot's start
    };
    const Case cases[] = {
        {"all eight in use", 4, false, false, false},   {"no object left", 4, true, false, false},
        {"aimed, start not clear", 3, true, true, true}, {"along, start not clear", 4, true, true, true},
        {"aimed: three animations", 3, true, true, false}, {"along: four animations", 4, true, true, false},
        {"along: many animations", 9, true, true, false},  {"aimed: one animation", 1, true, true, false},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(1);
            scene(g);
            cpu_write16(kType + 4, c.animations);
            const uint32_t p = slot(5);
            // Slots 0 to 4 in use; 5 free, or it and the rest in use too.
            for (uint32_t i = 0; i < 8; i++) cpu_write16(slot(i) + 38, i < 5 || !c.slot ? 1 : 0);
            for (uint32_t at = p; at < p + 54; at += 2)
                if (at != p + 38) cpu_write16(at, 0x5A5A);
            if (!c.object) cpu_write32(kList + 32, 0);
            // The shot starts at (112, 81): its probes' corner.
            if (c.blocked) cpu_write8(kBackground + 384 * 81 + 112, 5);
            const uint16_t kind_before = cpu_read16(kShotType + 34);
            std::vector<uint8_t> before(10000);
            for (uint32_t i = 0; i < 10000; i++) before[i] = cpu_read8(kGameState + i);
            const bool aimed = c.animations < 4;
            call_watch::clear();
            ASSERT_EQ(run(kSpawn, interpreted, kShooter, kType).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_GE(log.size(), 1u);
            EXPECT_EQ(call_watch::differs(log[0], kClaim, kSlots, 8), "");
            if (!c.slot) {
                EXPECT_EQ(log.size(), 1u);
                for (uint32_t i = 0; i < 10000; i++) ASSERT_EQ(cpu_read8(kGameState + i), before[i]) << i;
                EXPECT_EQ(cpu_read16(kShotType + 34), kind_before);
                continue;
            }
            ASSERT_GE(log.size(), 2u);
            EXPECT_EQ(call_watch::differs(log[1], kAlloc, kList, kStandardDraw,
                                          {kStandardStrike, kSecondDraw, 0, kRelease, 0, p, 2}),
                      "");
            EXPECT_EQ(cpu_read32(p + 12), c.object ? kObject : 0);
            if (!c.object) {
                EXPECT_EQ(log.size(), 2u);
                EXPECT_EQ(word_at(p + 38), 0);
                EXPECT_EQ(cpu_read16(p + 44), 0x5A5A);  // nothing else of the shot is set
                continue;
            }
            // The projectile: its type, first animation record, centre on
            // the shooter's centre (odd sizes halve downwards), strike kind.
            EXPECT_EQ(cpu_read32(p + 0), kShotType);
            const uint32_t record = aimed ? kShotAnimations : kShotAnimations + 72 * 1;
            EXPECT_EQ(cpu_read32(p + 4), record);
            EXPECT_EQ(cpu_read32(p + 16), record);
            EXPECT_EQ(cpu_read32(p + 20), record);
            EXPECT_EQ(word_at(p + 44), 100 + 16 - 4);
            EXPECT_EQ(word_at(p + 46), 60 + 23 - 2);
            EXPECT_EQ(word_at(kShotType + 34), 4);
            EXPECT_EQ(word_at(p + 26), 50);
            size_t next = 2;
            if (aimed) {
                EXPECT_EQ(word_at(p + 30), 112 * 16);
                EXPECT_EQ(word_at(p + 32), 81 * 16);
                // From the shot's centre (116, 83) to the player's (310, 35):
                // 194 right, 48 up, q = 768 / (3104 / 16) = 3.
                EXPECT_EQ(word_at(p + 50), 72 - 3);
                EXPECT_EQ(word_at(p + 42), -(3 * 3 + 8));
            } else {
                EXPECT_EQ(word_at(p + 50), 2 * kSteps[1][0]);
                EXPECT_EQ(word_at(p + 42), 2 * kSteps[1][1]);
                EXPECT_EQ(cpu_read16(p + 30), 0x5A5A);
                EXPECT_EQ(cpu_read16(p + 32), 0x5A5A);
            }
            ASSERT_GT(log.size(), next + 2);
            EXPECT_EQ(call_watch::differs(log[next++], kActorHandler, kObject, aimed ? kAimedHandler : kAlongHandler,
                                          {p}),
                      "");
            EXPECT_EQ(cpu_read32(kObject + 26), aimed ? kAimedHandler : kAlongHandler);
            EXPECT_EQ(call_watch::differs(log[next++], kEdge, p, 0, {0}), "");
            EXPECT_EQ(call_watch::differs(log[next++], kOffset, p, kObject), "") << "the edge test's own";
            if (c.blocked) {
                ASSERT_EQ(log.size(), next + 1);
                EXPECT_EQ(call_watch::differs(log[next], kFree, kList, kObject), "");
                EXPECT_EQ(cpu_read32(kList + 32), kObject) << "back in the pool";
                EXPECT_EQ(cpu_read32(kList + 28), 0u) << "nothing listed";
                EXPECT_EQ(word_at(p + 38), 0);
                continue;
            }
            ASSERT_EQ(log.size(), next + 3);
            EXPECT_EQ(call_watch::differs(log[next], kOffset, p, kObject), "");
            EXPECT_EQ(call_watch::differs(log[next + 1], kPushFront, kList, kObject), "");
            EXPECT_EQ(call_watch::differs(log[next + 2], kSound, 1, 0, {kShooter}), "");
            EXPECT_EQ(cpu_read32(kList + 28), kObject) << "listed first";
            EXPECT_EQ(cpu_read32(kObject + 2), static_cast<uint32_t>(384 * 81 + 112));
            EXPECT_EQ(cpu_read32(kGameState + 6978), kSceneBank + 8 + 0x40) << "the shot's sound pending";
            EXPECT_EQ(word_at(p + 38), 1);
        }
    });
}

// The aim from a mover's centre at a target's: the mover (the projectile
// type, 8 x 5) centred at (200, 100), the target (the player's type,
// 20 x 30) centred the case's pixels away. Along an axis the speed is 64;
// otherwise 72 - q along the larger difference and 3q + 8 along the
// smaller, q = 16 x smaller / larger (rounded down), equal differences
// counting as mainly vertical; the signs follow the differences. Centres
// are 16-bit sums: a target whose x plus half its width passes 32767 lies
// far to the left. Equal centres leave both speeds as they were.
void aim_by_centres() {
    struct Case {
        const char* name;
        int16_t target_x, target_y;  // the target's top left corner
        int16_t x_speed, y_speed;
    };
    constexpr int16_t kX = 200 - 10, kY = 100 - 15, kKept = 0x1234;
    const Case cases[] = {
        {"straight below", kX, kY + 40, 0, 64},
        {"straight above", kX, kY - 1, 0, -64},
        {"straight right", kX + 3, kY, 64, 0},
        {"straight left", kX - 90, kY, -64, 0},
        {"diagonal down right", kX + 7, kY + 7, 56, 56},
        {"diagonal up left", kX - 7, kY - 7, -56, -56},
        {"diagonal down left", kX - 25, kY + 25, -56, 56},
        {"diagonal up right", kX + 25, kY - 25, 56, -56},
        {"one pixel off the horizontal", kX + 32, kY + 1, 72, 8},
        {"one pixel off, left and up", kX - 32, kY - 1, -72, -8},
        {"half as far down as right", kX + 32, kY + 16, 64, 32},
        {"mainly down: exchanged", kX + 16, kY + 32, 32, 64},
        {"mainly up and left: exchanged", kX - 16, kY - 32, -32, -64},
        {"one pixel off the vertical", kX + 1, kY + 32, 8, 72},
        {"q rounds down", kX + 48, kY + 20, 72 - 6, 3 * 6 + 8},
        {"far apart", 30000, kY - 1, 72, -8},
        {"centre sum past 32767", 32760, kY, -64, 0},
        {"equal centres", kX, kY, kKept, kKept},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Generator g(4);
            scene(g);
            const uint32_t m = slot(3);
            cpu_write32(m + 0, kShotType);
            cpu_write16(m + 44, 200 - 4);
            cpu_write16(m + 46, 100 - 2);
            cpu_write16(m + 50, kKept);
            cpu_write16(m + 42, kKept);
            cpu_write16(kPlayer + 44, static_cast<uint16_t>(c.target_x));
            cpu_write16(kPlayer + 46, static_cast<uint16_t>(c.target_y));
            call_watch::clear();
            ASSERT_EQ(run(kAim, interpreted, m, kPlayer).fatal, "");
            EXPECT_TRUE(call_watch::calls().empty());
            EXPECT_EQ(word_at(m + 50), c.x_speed);
            EXPECT_EQ(word_at(m + 42), c.y_speed);
        }
    });
}

// The speed along a facing is twice the table's step; a projectile type
// with more than one animation shows the record of the facing (72 bytes
// each), one with a single animation keeps the record it has.
void speed_and_record_by_facing() {
    struct Case {
        uint16_t facing, animations;
    };
    const Case cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {3, 2}, {2, 1}, {0, 1}, {1, 0}};
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.facing * 100 + c.animations);
            Generator g(2);
            scene(g);
            const uint32_t p = slot(0);
            cpu_write32(p + 0, kShotType);
            cpu_write32(p + 4, 0x00C0FFEE);
            cpu_write32(p + 16, 0x00C0FFEE);
            cpu_write32(p + 20, 0x00C0FFEE);
            cpu_write16(kShotType + 4, c.animations);
            cpu_write16(kShooter + 24, c.facing);
            call_watch::clear();
            ASSERT_EQ(run(kSetSpeed, interpreted, p, kShooter).fatal, "");
            EXPECT_TRUE(call_watch::calls().empty());
            EXPECT_EQ(word_at(p + 50), 2 * kSteps[c.facing][0]);
            EXPECT_EQ(word_at(p + 42), 2 * kSteps[c.facing][1]);
            const uint32_t record = c.animations > 1 ? kShotAnimations + 72 * c.facing : 0x00C0FFEE;
            EXPECT_EQ(cpu_read32(p + 4), record);
            EXPECT_EQ(cpu_read32(p + 16), record);
            EXPECT_EQ(cpu_read32(p + 20), record);
        }
    });
}

// The removal routine gives the object (out of the list, state 8) back to
// the pool and frees the slot that the object names, whatever else the
// slot holds.
void release_frees_object_and_slot() {
    in_both_modes([&](bool interpreted) {
        for (uint32_t i : {0u, 2u, 7u}) {
            SCOPED_TRACE(i);
            Generator g(3);
            scene(g);
            const uint32_t p = slot(i);
            for (uint32_t at = p; at < p + 54; at += 2) cpu_write16(at, 0x5A5A);
            cpu_write16(p + 38, 1);
            cpu_write32(p + 12, kObject);
            cpu_write32(kObject + 46, p);
            cpu_write16(kObject, 8);
            cpu_write32(kList + 32, 0);
            call_watch::clear();
            ASSERT_EQ(run(kRelease, interpreted, kObject).fatal, "");
            const std::vector<call_watch::Call> log = call_watch::calls();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(call_watch::differs(log[0], kFree, kList, kObject), "");
            EXPECT_EQ(cpu_read32(kList + 32), kObject);
            EXPECT_EQ(cpu_read16(kObject), 0);
            EXPECT_EQ(word_at(p + 38), 0);
            EXPECT_EQ(cpu_read32(p + 12), 0u);
            EXPECT_EQ(cpu_read16(p + 36), 0x5A5A);
            EXPECT_EQ(cpu_read16(p + 40), 0x5A5A);
        }
    });
}

// Generated states: facings, numbers of animations at their turning
// points, odd and negative sizes and places; the pool with its object or
// empty, the object's state, and blocking terrain here and there.
void state(const Routine&, const Round&, Generator& g) {
    scene(g);
    cpu_write16(kShooter + 24, static_cast<uint16_t>(g.below(4)));
    cpu_write16(kShooter + 44, static_cast<uint16_t>(g.below(3) ? g.below(400) : g.any()));
    cpu_write16(kShooter + 46, static_cast<uint16_t>(g.below(3) ? g.below(250) : g.any()));
    cpu_write16(kType + 0, static_cast<uint16_t>(g.below(3) ? g.below(64) : g.any()));
    cpu_write16(kType + 2, static_cast<uint16_t>(g.below(3) ? g.below(64) : g.any()));
    cpu_write16(kType + 4, static_cast<uint16_t>(g.below(7)));
    cpu_write16(kShotType + 0, static_cast<uint16_t>(g.below(3) ? g.below(16) : g.any()));
    cpu_write16(kShotType + 2, static_cast<uint16_t>(g.below(3) ? g.below(16) : g.any()));
    cpu_write16(kShotType + 4, static_cast<uint16_t>(g.below(4)));
    for (uint32_t i = 0; i < 8; i++) cpu_write16(slot(i) + 38, static_cast<uint16_t>(g.below(2)));
    cpu_write32(kObject + 46, slot(g.below(8)));
    if (g.below(4) == 0) cpu_write32(kList + 32, 0);
    cpu_write16(kObject, static_cast<uint16_t>(g.below(2) ? 8 : g.below(3)));
    for (int n = 0; n < 8; n++) {
        const uint32_t x = 8 * g.below(48), y = 8 * g.below(30);
        for (uint32_t dy = 0; dy < 8; dy++) cpu_fill_memory(kBackground + 384 * (y + dy) + x, 5, 8);
    }
    call_watch::clear();
}

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x8E) return os9_ok(next);  // the sound driver's attenuation
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(E_UnkSvc, next);
}

void shooter_and_type(Generator&) {
    cpu.d[0] = static_cast<int32_t>(kShooter);
    cpu.d[1] = static_cast<int32_t>(kType);
}
void projectile_and_shooter(Generator& g) {
    const uint32_t p = slot(g.below(8));
    cpu_write32(p, kShotType);
    cpu.d[0] = static_cast<int32_t>(p);
    cpu.d[1] = static_cast<int32_t>(kShooter);
}
void object_in_d0(Generator&) { cpu.d[0] = static_cast<int32_t>(kObject); }
// A projectile aimed at the player: places and sizes anywhere, often near.
void mover_and_target(Generator& g) {
    const uint32_t p = slot(g.below(8));
    cpu_write32(p, kShotType);
    const auto near = [&](int base) {
        return static_cast<uint16_t>(g.below(2) ? base + static_cast<int>(g.below(80)) - 40 : g.any());
    };
    cpu_write16(p + 44, near(100));
    cpu_write16(p + 46, near(100));
    cpu_write16(kPlayer + 44, near(100));
    cpu_write16(kPlayer + 46, g.below(4) ? cpu_read16(p + 46) : near(100));
    cpu_write16(kPlayerType + 0, static_cast<uint16_t>(g.below(3) ? g.below(64) : g.any()));
    cpu_write16(kPlayerType + 2, static_cast<uint16_t>(g.below(3) ? g.below(64) : g.any()));
    cpu.d[0] = static_cast<int32_t>(p);
    cpu.d[1] = static_cast<int32_t>(kPlayer);
}

bool ready(std::string& error) { return call_watch::watch_calls(callees(), error); }

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "projectiles",
        .compared = {{kStackTop - 0x400, kStackTop},
                     {kGameState, kDataEnd},
                     {call_watch::kArea, call_watch::kAreaEnd},
                     {kData, kData + 0x1C00}},
        .kernel = kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"aim_speed_at_actor", kAim, mover_and_target},
                     {"release_projectile", kRelease, object_in_d0},
                     {"set_speed_from_direction", kSetSpeed, projectile_and_shooter},
                     {"spawn_actor_projectile", kSpawn, shooter_and_type}},
        .rounds = 40,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"AShotFromClaimToSound", a_shot_from_claim_to_sound},
                  {"AimByCentres", aim_by_centres},
                  {"SpeedAndRecordByFacing", speed_and_record_by_facing},
                  {"ReleaseFreesObjectAndSlot", release_frees_object_and_slot}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace projectiles_table
}  // namespace differential
