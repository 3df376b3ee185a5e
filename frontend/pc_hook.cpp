// Stand-in until the per-field services that own the hook exist: it never
// skips an instruction. Tests watch or answer it through the override.
#include "frontend/pc_hook.h"

int (*front_pc_hook_override)(uint32_t address) = nullptr;

int front_pc_hook(uint32_t address) {
    if (front_pc_hook_override) return front_pc_hook_override(address);
    return 0;
}
