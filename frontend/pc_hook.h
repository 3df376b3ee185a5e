// The front end's hook before the guarded instructions of the game's code.
#pragma once
#include <cstdint>

// The eight hooked 68k addresses.
constexpr uint32_t kHookedPcList[8] = {0x110E5A, 0x117454, 0x117482, 0x117640,
                                       0x117932, 0x1179A4, 0x117CEA, 0x117D44};

inline bool front_is_hooked_pc(uint32_t address) {
    if (address < 0x110E5A || address > 0x117D44) return false;
    for (uint32_t hooked : kHookedPcList)
        if (hooked == address) return true;
    return false;
}

// Returns non-zero when the instruction at `address` must be skipped.
int front_pc_hook(uint32_t address);

// Tests may watch or answer the hook: when set, it is called instead.
extern int (*front_pc_hook_override)(uint32_t address);
