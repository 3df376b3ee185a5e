// The 68000 interpreter for code that has no translated routine (and all code
// with --interp).
#pragma once
#include <cstdint>

// Runs instructions from start until control leaves the interpreter; returns
// the next 68k address or PC_ALREADY_SET. Runs keep their state in locals,
// so they nest (interpreted code calls translated code, which calls the
// interpreter, and so on).
uint32_t interp_run(uint32_t start);

// One instruction, for tests and tools that step through code: no tick, hook
// or budget test (interp_run does those).
struct InterpStep {
    uint32_t next;      // the next instruction's address, or PC_ALREADY_SET
    bool leave;         // control leaves the interpreter here: a jump or call
                        // into translated code, a trap that redirects
    bool branch_taken;  // a taken branch that can close a loop
};
InterpStep interp_step(uint32_t pc);
