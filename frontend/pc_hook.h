// The front end's hook before the guarded instructions of the game's code;
// registered as the machine's PC hook at start. It records the sprite
// blitters' work for interpolation and implements the invincibility cheat.
#pragma once
#include <cstdint>

// The instruction that subtracts damage from an actor's hit points.
constexpr uint32_t kDamageInstruction = 0x110E5A;

// The game's data the cheat reads and writes: the pointer to its main record
// and, in that record, the player's actor and the maximum hit points; an
// actor's hit points.
constexpr uint32_t kGameStatePointer = 0x140028;
constexpr uint32_t kGameStatePlayer = 0x139A;
constexpr uint32_t kGameStateMaxHitPoints = 0x13F2;
constexpr uint32_t kActorHitPoints = 0x22;

// Returns non-zero when the instruction at `address` must be skipped: the
// damage instruction for the player's actor while invincibility is on
// (field_state.invincible).
int front_pc_hook(uint32_t address);

// Gives the player's actor the game's maximum hit points (when the game has
// a main record and a player).
void front_refill_player_hit_points();
