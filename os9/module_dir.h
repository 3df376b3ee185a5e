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

struct ModuleState {
    ModuleDirEntry directory[kModuleSlots];
    uint32_t count;  // entries in use from the front; entries are never removed
};

extern ModuleState module_state;

// Reads a whole file of the disc by its bare name, for modules loaded on
// demand: 0 with a new buffer (free it with std::free), -1 when there is no
// such file or it cannot be read. The disc layer's reader, registered at
// start; without one no module is loaded from the disc.
extern int (*module_read_disc_file)(const char* name, uint8_t** bytes, uint32_t* size);

void module_reset();
ModuleDirEntry* module_find(const char* name);
// A registered module gets its link count raised; otherwise the disc file of
// that name is loaded into the pool and its modules registered. None when
// that fails; `error` then says why (216 not found or unreadable, 207 no
// room in the pool).
ModuleDirEntry* module_link_or_load(const char* name, uint32_t* error = nullptr);
ModuleDirEntry* module_register_block(uint32_t address, uint32_t size);
void module_init_static_data(uint32_t module, uint32_t data);

uint32_t os9_f_link(uint32_t after);
uint32_t os9_f_load(uint32_t after);
