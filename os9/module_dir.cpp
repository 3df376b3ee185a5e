// The module directory: registration of modules found in memory, lookup by
// name (letter case ignored) and a module's static data for a new process.
#include "os9/module_dir.h"

#include <cstdlib>
#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/memory_pool.h"
#include "os9/syscall.h"

// Keeps a table of the modules known in emulated memory and fills it by walking the module headers
// found in a block. A name is first looked for in the table; for a miss, the file comes through
// module_read_disc_file, is copied into pool memory and is registered there. The F$Link and F$Load
// handlers put the entry that results into the registers the caller reads. Setting up static data
// is a separate step that works from the module header alone and leaves the table as it is.
ModuleState module_state;
int (*module_read_disc_file)(const char* name, uint8_t** bytes, uint32_t* size) = nullptr;

void module_reset() { std::memset(&module_state, 0, sizeof module_state); }

// Only A to Z are folded. The loop ends at the first terminator, so the last comparison refuses a
// name that is merely the start of the other: "abc" against "abcd" compares 0 with 'd'.
static bool module_name_equal(const char* a, const char* b) {
    for (; *a && *b; a++, b++) {
        char ca = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a + 32) : *a;
        char cb = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b + 32) : *b;
        if (ca != cb) return false;
    }
    return *a == *b;
}

ModuleDirEntry* module_find(const char* name) {
    for (uint32_t i = 0; i < module_state.count && i < kModuleSlots; i++)
        if (module_name_equal(module_state.directory[i].name, name)) return &module_state.directory[i];
    return nullptr;
}

ModuleDirEntry* module_link_or_load(const char* name, uint32_t* error) {
    // Set before the lookup, so it also stands for a missing reader, a failed read, an empty file
    // and a file that holds no module; only a full pool replaces it.
    if (error) *error = E_PathNotFound;
    ModuleDirEntry* entry = module_find(name);
    if (entry) {
        entry->link_count += 1;
        return entry;
    }
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (!module_read_disc_file || module_read_disc_file(name, &bytes, &size) != 0 || !bytes) return nullptr;
    // An empty file must not reach mem_alloc, which would turn a request for 0 bytes into a
    // 16-byte block.
    uint32_t address = size == 0 ? 0 : mem_alloc(size);
    if (address == 0) {
        std::free(bytes);
        if (size != 0) {
            log_message(1, "no memory for module '%s' (%u bytes)", name, size);
            if (error) *error = E_NoRam;
        }
        return nullptr;
    }
    cpu_copy_to_memory(address, bytes, size);
    std::free(bytes);
    // The new entry starts with a link count of 1, so the caller holds one link whether the module
    // was known or loaded. The entry returned is the first in the file, whatever name its header
    // gives.
    return module_register_block(address, size);
}

ModuleDirEntry* module_register_block(uint32_t address, uint32_t size) {
    ModuleDirEntry* first = nullptr;
    // At least 48 bytes must remain for another header: in a 100-byte block whose first module is
    // 60 long, 60 + 48 passes 100 and the walk ends. The 64-bit offset keeps a huge size field
    // from wrapping back into the block.
    for (uint64_t offset = 0; offset + 48 <= size;) {
        uint32_t m = address + static_cast<uint32_t>(offset);
        if (cpu_read16(m) != 0x4AFC) break;
        if (module_state.count >= kModuleSlots) fatal_error("module directory full");
        ModuleDirEntry& e = module_state.directory[module_state.count++];
        std::memset(&e, 0, sizeof e);
        os9_read_name(m + cpu_read32(m + 0x0C), e.name, sizeof e.name);
        e.address = m;
        e.size = cpu_read32(m + 4);
        e.link_count = 1;
        if (!first) first = &e;
        log_message(1, "module '%s' at %06x size %x type %02x", e.name, m, e.size, cpu_read8(m + 0x12));
        // A zero size would leave the offset where it is and register the same module until the
        // directory is full.
        if (e.size == 0) break;
        offset += e.size;
    }
    return first;
}

// The initial values must be copied before the reference lists are applied, because those add a
// base address to longs already in the data area. A zero offset in the header skips the step it
// belongs to.
void module_init_static_data(uint32_t module, uint32_t data) {
    uint32_t init_offset = cpu_read32(module + 0x40);
    if (init_offset != 0) {
        uint32_t block = module + init_offset;
        uint32_t destination = data + cpu_read32(block);
        uint32_t count = cpu_read32(block + 4);
        // As a byte loop through 24-bit addresses; a count beyond the
        // address space would only repeat it.
        if (count > kMemorySize) count = kMemorySize;
        cpu_copy_within_memory(destination, block + 8, count);
    }
    uint32_t refs_offset = cpu_read32(module + 0x44);
    if (refs_offset == 0) return;
    uint32_t at = module + refs_offset;
    // The first list holds references into the module, the second references into the data area;
    // the second starts right behind the zero count that ends the first, so `at` carries over.
    for (int list = 0; list < 2; list++) {
        uint32_t add = list == 0 ? module : data;
        // A list that has not ended once round the address space never will:
        // the walk stops there.
        for (uint32_t walked = 0; walked < kMemorySize;) {
            uint32_t high = cpu_read16(at);
            uint32_t count = cpu_read16(at + 2);
            at += 4;
            walked += 4 + 2 * count;
            if (count == 0) break;
            for (uint32_t i = 0; i < count; i++) {
                // A group shares one upper address byte: with high 1, count 2 and words 0x0010 and
                // 0x0020, the longs at data + 0x10010 and data + 0x10020 are adjusted.
                uint32_t target = data + ((high & 0xFF) << 16 | cpu_read16(at));
                cpu_write32(target, cpu_read32(target) + add);
                at += 2;
            }
        }
    }
}

static uint32_t module_link_result(const ModuleDirEntry* e, uint32_t after) {
    cpu.a[1] = e->address + cpu_read32(e->address + 0x30);
    cpu.a[2] = e->address;
    cpu.d[0] = static_cast<int32_t>(cpu_read16(e->address + 0x12));
    cpu.d[1] = static_cast<int32_t>(cpu_read16(e->address + 0x14));
    return os9_ok(after);
}

uint32_t os9_f_link(uint32_t after) {
    char name[64];
    os9_read_name(cpu.a[0], name, sizeof name);
    ModuleDirEntry* e = module_find(name);
    if (!e) {
        log_message(1, "F$Link '%s' failed", name);
        return os9_fail(E_ModuleNotFound, after);
    }
    e->link_count += 1;
    log_message(1, "F$Link '%s' -> %06x", name, e->address);
    return module_link_result(e, after);
}

uint32_t os9_f_load(uint32_t after) {
    char name[64];
    os9_read_name(cpu.a[0], name, sizeof name);
    // Only the part after the last slash is looked up, so "/cd/CMDS/play" asks for "play".
    const char* file = std::strrchr(name, '/');
    uint32_t error = E_PathNotFound;
    ModuleDirEntry* e = module_link_or_load(file ? file + 1 : name, &error);
    if (!e) {
        log_message(1, "F$Load '%s' failed", name);
        return os9_fail(error, after);
    }
    log_message(1, "F$Load '%s' -> %06x", name, e->address);
    return module_link_result(e, after);
}
