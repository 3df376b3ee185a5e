// The 68000 interpreter for code that has no translated routine (and all code
// with --interp).
#pragma once
#include <cstdint>

// Runs instructions from start until control leaves the interpreter; returns
// the next 68k address or PC_ALREADY_SET.
uint32_t interp_run(uint32_t start);

// The interpreter's own state; interp_run saves and restores it so runs nest.
extern uint32_t interp_pc;            // next instruction to interpret
extern uint32_t interp_leave;         // return to the caller after this instruction
extern uint32_t interp_branch_taken;  // set by taken branches that can close a loop

// Executes the one instruction at interp_pc (no tick, hook or budget test:
// interp_run does those).
void interp_step();
// JSR and BSR: pushes interp_pc and calls translated code natively, or goes
// on interpreting at the target.
void interp_call(uint32_t target);
