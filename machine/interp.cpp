// Placeholder until the interpreter lands.
#include "machine/interp.h"

#include "frontend/log.h"
#include "machine/memory.h"

uint32_t interp_run(uint32_t start) {
    fatal_error("interpreter: unsupported opcode %04x at %06x", cpu_read16(start), start & 0xFFFFFF);
}
