// Stand-in until the per-field services that own the hook exist: it never
// skips an instruction.
#include "frontend/pc_hook.h"

int front_pc_hook(uint32_t) { return 0; }
