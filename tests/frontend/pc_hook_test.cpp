// The invincibility cheat at the hooked damage instruction, run through the
// machine's hook in translated code and on the interpreter; the refill of the
// player's hit points; the game layer's hooks and the front end's handlers
// found by name, both ways.
#include "frontend/field_services.h"
#include "frontend/pc_hook.h"

#include <cstring>
#include <set>
#include <string>

#include "harness/m68k_harness.h"
#include "machine/dispatch.h"
#include "machine/game_layer.h"
#include "machine/memory.h"
#include "tests/machine/test_routines.h"
#include "translated/game_layer.h"

namespace {

// The instruction the game layer hooks with `handler` (the first such).
uint32_t hooked_with(const char* handler) {
    for (size_t i = 0; i < translated_game_layer.hook_count; i++)
        if (std::strcmp(translated_game_layer.hooks[i].handler, handler) == 0) return translated_game_layer.hooks[i].address;
    ADD_FAILURE() << "no hook with " << handler;
    return 0;
}

constexpr uint32_t kGame = 0x150000;
constexpr uint32_t kPlayer = 0x160000;
constexpr uint32_t kOther = 0x160100;

struct PcHookTest : HarnessTest {
    void SetUp() override {
        harness_reset({&unit_test_routines});
        harness_answer_hook = front_pc_hook;
    }
    void TearDown() override {
        front_field_services_reset();
        HarnessTest::TearDown();
    }
    // The game's main record with its player and maximum hit points; the
    // player and another actor with 100 hit points each.
    static void make_game(uint32_t game_pointer, uint32_t player) {
        cpu_write32(kGameStatePointer, game_pointer);
        cpu_write32(kGame + kGameStatePlayer, player);
        cpu_write16(kGame + kGameStateMaxHitPoints, 0x1234);
        cpu_write16(kPlayer + kActorHitPoints, 100);
        cpu_write16(kOther + kActorHitPoints, 100);
    }
};

TEST_F(PcHookTest, InvincibilitySparesOnlyThePlayer) {
    const struct {
        const char* what;
        int invincible;
        uint32_t game, player, a2;
        uint16_t hit_points_after;
    } cases[] = {
        {"off: the player is hit", 0, kGame, kPlayer, kPlayer, 70},
        {"on: the player is spared", 1, kGame, kPlayer, kPlayer, 100},
        {"on: another actor is hit", 1, kGame, kPlayer, kOther, 70},
        {"on, no game record yet", 1, 0, kPlayer, kPlayer, 70},
        {"on, the game has no player", 1, kGame, 0, kOther, 70},
    };
    // hook_guard.s lies at the damage instruction.
    const uint32_t damage = hooked_with("player_damage");
    ASSERT_TRUE(harness_load_assembly("hook_guard.s", damage));
    for (int interpreted = 0; interpreted <= 1; interpreted++) {
        dispatch_state.interp_all = static_cast<uint32_t>(interpreted);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (interpreted ? ", interpreted" : ", translated"));
            make_game(c.game, c.player);
            field_state.invincible = c.invincible;
            cpu.a[2] = c.a2;
            cpu.d[5] = 30;
            harness_call(damage);
            EXPECT_EQ(cpu_read16(c.a2 + kActorHitPoints), c.hit_points_after);
        }
    }
    dispatch_state.interp_all = 0;
}

TEST_F(PcHookTest, RefillGivesThePlayerTheMaximumWhenThereIsOne) {
    const struct {
        const char* what;
        uint32_t game, player;
        uint16_t player_after;
    } cases[] = {
        {"game and player", kGame, kPlayer, 0x1234},
        {"no game record", 0, kPlayer, 100},
        {"no player", kGame, 0, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make_game(c.game, c.player);
        front_refill_player_hit_points();
        EXPECT_EQ(cpu_read16(kPlayer + kActorHitPoints), c.player_after);
        EXPECT_EQ(cpu_read16(kOther + kActorHitPoints), 100);
        EXPECT_EQ(cpu_read16(kActorHitPoints), 0) << "nothing written through a null actor";
    }
}

// Every hooked instruction of the game names a handler the front end has,
// and every handler of the front end serves some instruction; a layer that
// names an unknown handler is refused when the front end takes its hooks.
using PcHookHandlers = HarnessTest;

TEST_F(PcHookHandlers, TheGameLayerAndTheFrontEndNameTheSameHandlers) {
    harness_reset({});
    std::set<std::string> named, known;
    for (size_t i = 0; i < translated_game_layer.hook_count; i++) named.insert(translated_game_layer.hooks[i].handler);
    for (size_t i = 0; i < front_hook_handler_count; i++) known.insert(front_hook_handlers[i].name);
    EXPECT_EQ(named, known);

    const PcHookSite sites[] = {{0x100100, 0x100100, "no_such_handler"}};
    GameLayer other = translated_game_layer;
    other.hooks = sites;
    other.hook_count = 1;
    machine_register_game(other);
    const std::string message = harness_fatal_message([] { front_use_game_hooks(); });
    translated_register_game();
    front_use_game_hooks();
    EXPECT_NE(message.find("hooks the instruction at 100100 with 'no_such_handler'"), std::string::npos) << message;
}

}  // namespace
