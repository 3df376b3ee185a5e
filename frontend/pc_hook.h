// The front end's hook before the guarded instructions of the game's code.
#pragma once
#include <cstdint>

// The eight hooked 68k addresses.
constexpr uint32_t kHookedPcList[8] = {0x110E5A, 0x117454, 0x117482, 0x117640,
                                       0x117932, 0x1179A4, 0x117CEA, 0x117D44};

// Returns non-zero when the instruction at `address` must be skipped.
int front_pc_hook(uint32_t address);
