// The benchmarks' mixed loop (tests/data/routines/mixed_loop.s): its 68k code
// for the interpreter and the translator's output for it
// (mixed_loop_generated.cpp, which the build writes). The benchmark and the
// tests share both, so the figures compare the same work.
#pragma once
#include <cstdint>

#include "machine/dispatch.h"

// Where the translation lives; the code itself runs anywhere.
constexpr uint32_t kMixedLoopBase = 0x103000;
// The system call that ends the loop after its last outer pass.
constexpr uint32_t kMixedLoopEndCall = 0x77;

extern const uint16_t mixed_loop_code[36];

// Copies the code to `base` and fills the 128 source bytes the loop copies.
void mixed_loop_prepare(uint32_t base);

namespace translated {
uint32_t mixed_loop_outer(uint32_t entry);  // 0x103000
uint32_t mixed_loop_mix(uint32_t entry);    // 0x10303a
}  // namespace translated

extern const TranslatedUnit unit_mixed_loop;
