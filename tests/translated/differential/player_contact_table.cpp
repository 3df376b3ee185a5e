// The contact routine of the scene's actors: by the contact kind of the
// actor's type and the actor's own kind, a touching actor is collected,
// runs its script 1, becomes the carrier, spawns an object or hurts the
// player (sound, knock-back, damage through the invincibility hook, health
// icons). Every callee runs as built; the contact's own callees are
// watched, and a scripted kernel takes the sound's attenuation.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/field_services.h"
#include "frontend/pc_hook.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scene.h"
#include "os9/syscall.h"
#include "tests/translated/call_watch.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace player_contact_table {
namespace {

using namespace actor_scene;

constexpr uint32_t kContact = 0x111768, kBlocked = 0x11149a;
enum Callee : uint32_t { kCollect = 1, kScript, kCarrier, kSpawn, kSound, kHealth };
const std::vector<uint32_t>& callees() {
    static const std::vector<uint32_t> all = {
        catalogue::entry_of("collect_pickup"),           catalogue::entry_of("run_actor_script"),
        catalogue::entry_of("setup_carrier_path_actor"), catalogue::entry_of("spawn_object_from_state"),
        catalogue::entry_of("play_sound_effect"),        catalogue::entry_of("update_health_icons")};
    return all;
}

// The scripts' one command marks progress word 7; the global sound table
// (in the free room before the progress record), three health icons, and
// actor 1's path word list starting at (60, 70).
constexpr uint32_t kCommand = kMarkCommand, kMarkedWord = kProgress + kMarkedOffset;
constexpr uint32_t kSounds = 0x238C0, kPath = kBoxes + 0x80;
void game_parts() {
    scripts(kCommand);
    cpu_write32(kGameState + 6938, kSounds);
    cpu_write32(kGameState + 6954, 0x70000);
    for (uint32_t n = 0; n < 4; n++) cpu_write32(kSounds + 6 * n, 0x100 * n);
    put_word(kGameState + 7850, 3);
    cpu_write32(actor(1) + 8, kPath);
    put_word(kPath, 60);
    put_word(kPath + 2, 70);
    cpu_write32(kPath + 10, 0x0000ABCD);
}

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x8E) return os9_ok(next);  // the sound driver's attenuation
    ADD_FAILURE() << "unexpected system call " << code;
    return os9_fail(E_UnkSvc, next);
}

bool ready(std::string& error) {
    clear();
    game_parts();
    return call_watch::watch_calls(callees(), error);
}

void state(const Routine&, const Round&, Generator& g) {
    generate(g);
    game_parts();
    cpu_write32(kGameState + 6978, g.below(2) ? 0 : g.any());
    call_watch::clear();
    cpu_write32(kBoundedMoveCheck, kBlocked);
    cpu_write8(kGameState + 5094, static_cast<uint8_t>(g.below(3) ? 0 : 1));
    cpu_write32(kGameState + 5582, g.below(2) ? 0 : actor(3));
    put_word(kProgress + 124, static_cast<int>(g.below(2)));
    put_word(kGameState + 5088, g.below(3) ? 0 : 1);
    put_word(kGameState + 5100, g.below(3) ? 0 : 1);
    // Actor 1 on the player, its hotspots on the player's colours now and then.
    put_word(actor(1) + 26, g.below(2) ? static_cast<int>(g.below(7)) : 50);
    put_word(actor(0) + 44, 100);
    put_word(actor(0) + 46, 50);
    put_word(cpu_read32(actor(0)) + 0, 40);
    put_word(cpu_read32(actor(0)) + 2, 60);
    put_word(actor(1) + 44, 100);
    put_word(actor(1) + 46, 50);
    cpu_write32(actor(1) + 12, object(1));
    cpu_write32(object(1) + 2, 384 * 50 + 100);
    const uint32_t r = cpu_read32(actor(1) + 4);
    put_word(r + 22, 1);
    put_word(r + 36, 30);
    put_word(r + 38, 20);
    cpu_write8(kBackground + 384 * 70 + 130, static_cast<uint8_t>(g.below(3) ? 40 : 0));
}

void object_and_picture(Generator& g) {
    cpu.d[0] = static_cast<int32_t>(object(g.below(3) ? 1 : 1 + g.below(kActorCount - 1)));
    cpu.d[1] = static_cast<int32_t>(kBackground);
}

// Actor 1 touches the player (its hotspot on colour 40 inside the body);
// the player at (100, 50), facing nothing in particular; actor 1 faces
// right, its attack 12 against the player's defence 0.
void touching_scene(int contact_kind, int actor_kind) {
    clear();
    game_parts();
    call_watch::clear();
    cpu_write32(kBoundedMoveCheck, kBlocked);
    const uint32_t p = actor(0), a = actor(1), t = cpu_read32(a), r = cpu_read32(a + 4);
    put_word(cpu_read32(p) + 0, 40);
    put_word(cpu_read32(p) + 2, 60);
    put_word(p + 44, 100);
    put_word(p + 46, 50);
    put_word(p + 42, 9);
    put_word(a + 44, 100);
    put_word(a + 46, 50);
    put_word(a + 24, 1);
    put_word(a + 26, actor_kind);
    put_word(t + 34, contact_kind);
    put_word(t + 18, 12);
    cpu_write32(object(1) + 2, 384 * 50 + 100);
    put_word(r + 22, 1);
    put_word(r + 36, 30);
    put_word(r + 38, 20);
    cpu_write8(kBackground + 384 * 70 + 130, 40);
}

// What a contact does by the kinds and the game's state: a pickup of kind
// 6 counts 10 at +5610 and sounds global effect 3 from the actor; a script
// marks its progress word; a carrier is set and starts its path; a harm
// sounds global effect 1 from the player, whose 38 hit points then show
// as a full icon and a half.
void contact_by_kind() {
    struct Case {
        const char* name;
        int contact_kind, actor_kind;
        bool touching = true, recovering = false, carrier_set = false, progress = true;
        int busy_5088 = 0, busy_5100 = 0;
        std::vector<uint32_t> callees;
        bool hurt = false;
    };
    const Case cases[] = {
        {.name = "no contact", .contact_kind = 1, .actor_kind = 3, .touching = false, .callees = {}},
        {.name = "a pickup, while recovering", .contact_kind = 2, .actor_kind = 6, .recovering = true,
         .callees = {kCollect, kSound}},
        {.name = "kind 3 scripted and harmful", .contact_kind = 1, .actor_kind = 3, .callees = {kScript, kSound, kHealth},
         .hurt = true},
        {.name = "kind 1 scripted only", .contact_kind = 0, .actor_kind = 1, .callees = {kScript}},
        {.name = "kind 1 scripted while recovering", .contact_kind = 5, .actor_kind = 1, .recovering = true,
         .callees = {kScript}},
        {.name = "a carrier", .contact_kind = 3, .actor_kind = 6, .callees = {kCarrier}},
        {.name = "a carrier is set already", .contact_kind = 3, .actor_kind = 6, .carrier_set = true, .callees = {}},
        {.name = "a harmful carrier hurts", .contact_kind = 4, .actor_kind = 6, .callees = {kSound, kHealth}, .hurt = true},
        {.name = "recovering: no harm", .contact_kind = 5, .actor_kind = 0, .recovering = true, .callees = {}},
        {.name = "kind 50 spawns", .contact_kind = 4, .actor_kind = 50, .callees = {kSpawn}},
        {.name = "no spawn without progress", .contact_kind = 4, .actor_kind = 50, .progress = false,
         .callees = {kSound, kHealth}, .hurt = true},
        {.name = "no spawn while 5088 is set", .contact_kind = 4, .actor_kind = 50, .busy_5088 = 1,
         .callees = {kSound, kHealth}, .hurt = true},
        {.name = "no spawn while 5100 is set", .contact_kind = 4, .actor_kind = 50, .busy_5100 = 1,
         .callees = {kSound, kHealth}, .hurt = true},
        {.name = "contact kind 5 hurts", .contact_kind = 5, .actor_kind = 0, .callees = {kSound, kHealth}, .hurt = true},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            touching_scene(c.contact_kind, c.actor_kind);
            if (!c.touching) cpu_write8(kBackground + 384 * 70 + 130, 0);
            cpu_write8(kGameState + 5094, c.recovering ? 1 : 0);
            if (c.carrier_set) cpu_write32(kGameState + 5582, actor(3));
            put_word(kProgress + 124, c.progress ? 1 : 0);
            put_word(kGameState + 5088, c.busy_5088);
            put_word(kGameState + 5100, c.busy_5100);
            call_state(object(1), kBackground);
            const Snapshot end = run_call(kContact, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(call_watch::callees(), c.callees);
            const uint32_t p = actor(0), a = actor(1);
            const bool collects = !c.callees.empty() && c.callees[0] == kCollect;
            for (const call_watch::Call& call : call_watch::calls()) {
                switch (call.who) {
                    case kScript: EXPECT_EQ(call_watch::differs(call, kScript, 1, a), ""); break;
                    case kSound:
                        EXPECT_EQ(collects ? call_watch::differs(call, kSound, 0, 3, {a})
                                           : call_watch::differs(call, kSound, 0, 1, {p}),
                                  "");
                        break;
                    case kHealth: break;
                    default: EXPECT_EQ(call.d0, a); break;
                }
            }
            const auto called = [&](uint32_t who) {
                return std::find(c.callees.begin(), c.callees.end(), who) != c.callees.end();
            };
            EXPECT_EQ(word(kGameState + 5610), collects ? 10 : 0);
            EXPECT_EQ(word(kMarkedWord), called(kScript) ? 0x0BEE : 0);
            EXPECT_EQ(cpu_read32(kGameState + 5582), called(kCarrier) ? a : c.carrier_set ? actor(3) : 0u);
            if (called(kCarrier)) {
                EXPECT_EQ(word(a + 44), 60);
                EXPECT_EQ(word(a + 46), 70);
            }
            if (called(kSound)) {
                EXPECT_EQ(cpu_read32(kGameState + 6978), 0x70000u + 0x100 * (collects ? 3 : 1));
            }
            if (called(kHealth)) {
                EXPECT_EQ(word(kGameState + 7002 + 38), 2);
                EXPECT_EQ(word(kGameState + 7062 + 38), 1);
                EXPECT_EQ(word(kGameState + 7122 + 38), 0);
            }
            EXPECT_EQ(word(p + 34), c.hurt ? 38 : 50);
            EXPECT_EQ(word(p + 44), c.hurt ? 108 : 100) << "knocked back two steps along the actor's direction";
            EXPECT_EQ(word(p + 42), c.hurt ? 0 : 9);
            EXPECT_EQ(cpu_read8(kGameState + 5094), c.hurt || c.recovering ? 1 : 0);
        }
    });
}

// The knock-back stops at the play area's edge, the damage is dealt all
// the same; with the invincibility cheat on, the player's hit points stay
// while the knock-back and the rest still happen.
void knock_back_and_the_cheat() {
    // The hook as the other tests of this process found it is put back
    // after; the calls are watched under the front end's hook.
    call_watch::stop_watching();
    const auto hook_before = machine_pc_hook;
    machine_pc_hook = front_pc_hook;
    front_use_game_hooks();
    std::string error;
    ASSERT_TRUE(call_watch::watch_calls(callees(), error)) << error;
    struct Case {
        const char* name;
        int right_edge, invincible, x, hit_points;
    };
    const Case cases[] = {
        {"two steps", 340, 0, 108, 38},
        {"the play area ends after one", 106, 0, 104, 38},
        {"invincible", 340, 1, 108, 50},
    };
    in_both_modes([&](bool interpreted) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            touching_scene(1, 0);
            put_word(kGameState + 5590, c.right_edge);
            field_state.invincible = c.invincible;
            call_state(object(1), kBackground);
            const Snapshot end = run_call(kContact, interpreted);
            ASSERT_EQ(end.fatal, "");
            EXPECT_EQ(word(actor(0) + 44), c.x);
            EXPECT_EQ(word(actor(0) + 34), c.hit_points);
            EXPECT_EQ(call_watch::callees(), (std::vector<uint32_t>{kSound, kHealth}));
        }
    });
    field_state.invincible = 0;
    call_watch::stop_watching();
    machine_pc_hook = hook_before;
    ASSERT_TRUE(call_watch::watch_calls(callees(), error)) << error;
}

std::vector<MemoryRange> memory() {
    std::vector<MemoryRange> ranges = compared();
    ranges.push_back({call_watch::kArea, call_watch::kAreaEnd});
    return ranges;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_contact",
        .compared = memory(),
        .kernel = kernel,
        .ready = ready,
        .done = call_watch::stop_watching,
        .state = state,
        .routines = {{"actor_player_contact", kContact, object_and_picture}},
        .rounds = 60,
        .sweep_rounds = 3,
        .sweep_points = 80,
        .fatal_is_a_fault = true,
        .cases = {{"ContactByKind", contact_by_kind}, {"KnockBackAndTheCheat", knock_back_and_the_cheat}},
    };
    return table;
}

// The suite finds the table by this registration.
const UnitRegistration registration{unit};

}  // namespace player_contact_table
}  // namespace differential
