#include "frontend/pc_hook.h"

#include "frontend/field_services.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "video/sprite_tracker.h"

// The player's actor, 0 when the game has none yet.
static uint32_t player_actor() {
    const uint32_t game = cpu_read32(kGameStatePointer);
    return game == 0 ? 0 : cpu_read32(game + kGameStatePlayer);
}

int front_pc_hook(uint32_t address) {
    sprite_hook_record(address);
    if (address != kDamageInstruction || !field_state.invincible || cpu.a[2] == 0) return 0;
    // Only the player is spared; damage to every other actor goes through.
    return cpu.a[2] == player_actor() ? 1 : 0;
}

void front_refill_player_hit_points() {
    const uint32_t game = cpu_read32(kGameStatePointer);
    if (game == 0) return;
    const uint32_t actor = cpu_read32(game + kGameStatePlayer);
    if (actor == 0) return;
    cpu_write16(actor + kActorHitPoints, cpu_read16(game + kGameStateMaxHitPoints));
}
