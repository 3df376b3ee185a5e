// The 68000 interpreter for code that has no translated routine (and all code
// with --interp).
#pragma once
#include <cstdint>

// Runs instructions from start until control leaves the interpreter; returns
// the next 68k address or PC_ALREADY_SET.
uint32_t interp_run(uint32_t start);
