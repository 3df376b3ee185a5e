// The kernel's trap entries: TRAP #0 system calls and TRAP #1-15 user traps.
#pragma once
#include <cstdint>

// Runs system call `code`; `next` is the address after the code word.
// Returns `next` when the call completed (error as C=1, D1.w), otherwise the
// address to continue at or PC_ALREADY_SET.
uint32_t os9_trap0(uint32_t code, uint32_t next);

// TRAP #n (1-15) with function code `code`; returns the handler's entry.
uint32_t os9_user_trap(uint32_t trap, uint32_t code, uint32_t next);

// Registers the kernel's trap entries and its deadline work as the machine's
// hooks (boot, and the kernel's tests).
void os9_install_machine_hooks();
