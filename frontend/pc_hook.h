// The front end's hook before the guarded instructions of the game's code;
// registered as the machine's PC hook at start.
#pragma once
#include <cstdint>

// Returns non-zero when the instruction at `address` must be skipped.
int front_pc_hook(uint32_t address);
