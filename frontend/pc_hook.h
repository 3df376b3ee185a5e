// The front end's hook before the guarded instructions of the game's code;
// registered as the machine's PC hook at start. The game layer names each
// guarded instruction's handler (its `hook` records); the front end knows
// the handlers by those names: they record the sprite blitters' work for
// interpolation and implement the invincibility cheat.
#pragma once
#include <cstddef>
#include <cstdint>

// A handler of hooked instructions: non-zero skips the instruction.
struct FrontHookHandler {
    const char* name;
    int (*run)(uint32_t address);
};
extern const FrontHookHandler front_hook_handlers[];
extern const size_t front_hook_handler_count;

// Takes the registered game layer's hooked instructions, each with its
// handler; a name the front end does not know is fatal.
void front_use_game_hooks();

// Returns non-zero when the instruction at `address` must be skipped: the
// damage instruction for the player's actor while invincibility is on
// (field_state.invincible).
int front_pc_hook(uint32_t address);

// Gives the player's actor the game's maximum hit points (when the game has
// a main record and a player).
void front_refill_player_hit_points();
