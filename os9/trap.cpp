// Placeholder trap entry until the kernel lands: every call is unknown.
#include "os9/trap.h"

#include "frontend/log.h"
#include "machine/cpu_state.h"

uint32_t (*os9_trap0_override)(uint32_t code, uint32_t next) = nullptr;
uint32_t (*os9_user_trap_override)(uint32_t trap, uint32_t code, uint32_t next) = nullptr;

uint32_t os9_trap0(uint32_t code, uint32_t next) {
    if (os9_trap0_override) return os9_trap0_override(code, next);
    cpu.flag_c = 1;
    cpu.d[1] = (cpu.d[1] & ~0xFFFF) | 208;  // E$UnkSvc
    return next;
}

uint32_t os9_user_trap(uint32_t trap, uint32_t code, uint32_t next) {
    if (os9_user_trap_override) return os9_user_trap_override(trap, code, next);
    fatal_error("no handler for trap %u function %04x at %06x", trap, code, next);
}
