// The directory of known modules: lookup by name and what a new process
// needs from its module (header fields and the static data).
#pragma once
#include <cstdint>

struct ModuleDirEntry {
    char name[32];
    uint32_t address;
    uint32_t size;
    uint32_t link_count;
};
static_assert(sizeof(ModuleDirEntry) == 44);

constexpr int kModuleSlots = 32;

extern ModuleDirEntry module_directory[kModuleSlots];
extern uint32_t module_count;

void module_reset();
ModuleDirEntry* module_find(const char* name);
// A registered module gets its link count raised; loading from the disc is
// not available yet, so anything else is none.
ModuleDirEntry* module_link_or_load(const char* name);
ModuleDirEntry* module_register_block(uint32_t address, uint32_t size);
void module_init_static_data(uint32_t module, uint32_t data);

uint32_t os9_f_link(uint32_t after);
uint32_t os9_f_load(uint32_t after);
