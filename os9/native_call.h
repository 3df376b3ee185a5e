// Nested runs of 68k code on the kernel's behalf, ended by the F$NatRet stub.
#pragma once
#include <cstdint>

constexpr uint32_t kMaxNestedCalls = 64;

struct NativeCallState {
    uint32_t drvsub_module;  // the installed driver subroutine module, 0 when none
    // Nested calls running (none between slices) and the stop word of each
    // level, the innermost last.
    uint32_t nested_depth;
    uint32_t stop_words[kMaxNestedCalls];
};

extern NativeCallState native_call_state;

// No nested call and no driver subroutine module.
void native_call_reset();

constexpr uint32_t kNatRetStub = 0xF00000;
constexpr uint32_t kProcessSystemStack = 0xF10000;
constexpr uint32_t kSystemRoutineStack = 0xF18000;

// Runs the routine until it returns to the stub. Registers are the caller's
// to save and restore. Nesting deeper than kMaxNestedCalls is fatal.
void proc_call_68k(uint32_t routine, bool system_routine);

uint32_t os9_f_natret(uint32_t after);
uint32_t os9_f_tlink(uint32_t after);
