// The contact routine of the scene's actors: by the contact kind of the
// actor's type and the actor's own kind, a touching actor is collected,
// runs its script 1, becomes the carrier, spawns an object or hurts the
// player (sound, knock-back, damage through the invincibility hook, health
// icons). The callees of other parts are logged stand-ins; the contact
// tests, the walk with its checks and the damage run as built.
#include <gtest/gtest.h>

#include "frontend/field_services.h"
#include "frontend/pc_hook.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "tests/translated/both_modes.h"
#include "tests/translated/differential/actor_scene.h"
#include "tests/translated/differential/logged_standins.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace player_contact_table {
namespace {

using namespace actor_scene;

constexpr uint32_t kContact = 0x111768, kBlocked = 0x11149a;
enum Callee : uint32_t { kCollect = 1, kScript, kCarrier, kSpawn, kSound, kHealth };
const std::vector<uint32_t> kCallees = {0x10293c, 0x100856, 0x1125e8, 0x10613e, 0x1077fe, 0x10307a};

bool ready(std::string& error) {
    if (!logged::place(kCallees, error)) return false;
    clear();
    return true;
}

void state(const Routine&, const Round&, Generator& g) {
    generate(g);
    logged::reset();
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
    logged::reset();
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

// What a contact does by the kinds and the game's state.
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
         .callees = {kCollect}},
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
            EXPECT_EQ(logged::callees(), c.callees);
            const uint32_t p = actor(0), a = actor(1);
            for (const logged::Call& call : logged::calls()) {
                switch (call.who) {
                    case kScript: EXPECT_EQ(logged::differs(call, kScript, 1, a), ""); break;
                    case kSound: EXPECT_EQ(logged::differs(call, kSound, 0, 1, {p}), ""); break;
                    case kHealth: break;
                    default: EXPECT_EQ(call.d0, a); break;
                }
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
    // The hook as the other tests of this process found it is put back after.
    const auto hook_before = machine_pc_hook;
    machine_pc_hook = front_pc_hook;
    front_use_game_hooks();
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
            EXPECT_EQ(logged::callees(), (std::vector<uint32_t>{kSound, kHealth}));
        }
    });
    field_state.invincible = 0;
    machine_pc_hook = hook_before;
}

std::vector<MemoryRange> memory() {
    std::vector<MemoryRange> ranges = compared();
    ranges.push_back({logged::kArea, logged::kAreaEnd});
    return ranges;
}

}  // namespace

const Unit& unit() {
    static const Unit table = {
        .name = "player_contact",
        .compared = memory(),
        .ready = ready,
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
