// The machine's calls into the layers above it. The kernel registers its trap
// entries and its deadline work when it starts, the front end its hook before
// the guarded instructions; the machine never includes either.
#pragma once
#include <cstdint>

extern uint32_t (*machine_trap0)(uint32_t code, uint32_t next);                   // the kernel's TRAP #0 entry (os9_trap0)
extern uint32_t (*machine_user_trap)(uint32_t trap, uint32_t code, uint32_t next); // TRAP #1-15 (os9_user_trap)
extern int (*machine_deadline)();                                                  // the deadline work (clock_on_deadline)
extern int (*machine_pc_hook)(uint32_t address);                                   // before a hooked instruction; null: never skip
