// Nested runs of 68k code on the kernel's behalf, ended by the F$NatRet stub.
#pragma once
#include <cstdint>

extern volatile uint32_t* nested_stop_flag;

constexpr uint32_t kNatRetStub = 0xF00000;
constexpr uint32_t kProcessSystemStack = 0xF10000;
constexpr uint32_t kSystemRoutineStack = 0xF18000;

// Runs the routine until it returns to the stub. Registers are the caller's
// to save and restore.
void proc_call_68k(uint32_t routine, bool system_routine);

uint32_t os9_f_natret(uint32_t after);
uint32_t os9_f_tlink(uint32_t after);
