/*
 * Runs a handler in front of chosen instructions of the game's code and tells the caller whether
 * to skip them. front_use_game_hooks pairs the sites listed by the game layer with handlers by
 * name and fills the table that front_pc_hook searches by address; before that call the table is
 * empty and nothing is skipped. The player is found afresh in game memory at each use, through the
 * game pointer and then the player pointer, where 0 at either step means there is none yet.
 */
#include "frontend/pc_hook.h"

#include <cstring>
#include <vector>

#include "base/log.h"
#include "frontend/field_services.h"
#include "machine/cpu_state.h"
#include "machine/game_layer.h"
#include "machine/memory.h"
#include "translated/game_layer.h"
#include "video/sprite_tracker.h"

namespace {

// The player's actor, 0 when the game has none yet.
uint32_t player_actor() {
    const uint32_t game = cpu_read32(kGameStatePointer);
    return game == 0 ? 0 : cpu_read32(game + kGameStatePlayer);
}

// The subtraction of damage from an actor's hit points (A2 the actor).
int player_damage(uint32_t) {
    // A2 of 0 is turned away first: without a player player_actor also gives 0, and the two would
    // compare as equal.
    if (!field_state.invincible || cpu.a[2] == 0) return 0;
    // Only the player is spared; damage to every other actor goes through.
    return cpu.a[2] == player_actor() ? 1 : 0;
}

int sprite_draw(uint32_t address) {
    sprite_hook_record(address, kSpriteDraw);
    return 0;
}

int sprite_clean_copy(uint32_t address) {
    sprite_hook_record(address, kSpriteClean);
    return 0;
}

struct HookSite {
    uint32_t address;
    int (*run)(uint32_t address);
};

std::vector<HookSite>& sites() {
    static std::vector<HookSite> table;
    return table;
}

}  // namespace

const FrontHookHandler front_hook_handlers[] = {
    {"player_damage", player_damage},
    {"sprite_draw", sprite_draw},
    {"sprite_clean_copy", sprite_clean_copy},
};
const size_t front_hook_handler_count = sizeof front_hook_handlers / sizeof front_hook_handlers[0];

void front_use_game_hooks() {
    const GameLayer& game = machine_game();
    // Emptied first, so that a repeated call replaces the table instead of adding to it.
    sites().clear();
    for (size_t i = 0; i < game.hook_count; i++) {
        const PcHookSite& site = game.hooks[i];
        const FrontHookHandler* handler = nullptr;
        for (size_t h = 0; h < front_hook_handler_count; h++)
            if (std::strcmp(front_hook_handlers[h].name, site.handler) == 0) handler = &front_hook_handlers[h];
        if (!handler)
            fatal_error("%s hooks the instruction at %06x with '%s', a handler the front end does not have",
                        game.name, site.address, site.handler);
        sites().push_back({site.address, handler->run});
    }
}

int front_pc_hook(uint32_t address) {
    // Sites are tried in the game layer's order, and the first with this address decides.
    for (const HookSite& site : sites())
        if (site.address == address) return site.run(address);
    return 0;
}

void front_refill_player_hit_points() {
    const uint32_t game = cpu_read32(kGameStatePointer);
    if (game == 0) return;
    const uint32_t actor = cpu_read32(game + kGameStatePlayer);
    if (actor == 0) return;
    cpu_write16(actor + kActorHitPoints, cpu_read16(game + kGameStateMaxHitPoints));
}
