// The kernel's trap entries: TRAP #0 system calls and TRAP #1-15 user traps.
#pragma once
#include <cstdint>

// Runs system call `code`; `next` is the address after the code word.
// Returns `next` when the call completed (error as C=1, D1.w), otherwise the
// address to continue at or PC_ALREADY_SET.
uint32_t os9_trap0(uint32_t code, uint32_t next);

// TRAP #n (1-15) with function code `code`; returns the handler's entry.
uint32_t os9_user_trap(uint32_t trap, uint32_t code, uint32_t next);

// Tests of 68k code may answer traps themselves: when set, these are called
// instead of the kernel.
extern uint32_t (*os9_trap0_override)(uint32_t code, uint32_t next);
extern uint32_t (*os9_user_trap_override)(uint32_t trap, uint32_t code, uint32_t next);
