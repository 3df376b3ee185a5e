/*
 * Owns the emulated address space and moves blocks of bytes through it. The block must be
 * allocated before a copy or fill of nonzero length. Each loop masks the address and cuts its run
 * at the 16 MB end, so a block operation wraps to address 0 and never touches the spare bytes.
 */
#include "machine/memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/log.h"

uint8_t* emulated_memory = nullptr;

void cpu_memory_allocate() {
    // A repeated call keeps the block and its contents.
    if (emulated_memory) return;
    emulated_memory = static_cast<uint8_t*>(std::calloc(kMemoryBlockSize, 1));
    if (!emulated_memory) fatal_error("cannot allocate %u bytes of emulated memory", kMemoryBlockSize);
}

void cpu_copy_to_memory(uint32_t address, const void* source, uint32_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    while (length > 0) {
        uint32_t start = address & kAddressMask;
        // Five bytes at 0xFFFFFE go as a run of 2, then a run of 3 from address 0.
        uint32_t run = kMemorySize - start;
        if (run > length) run = length;
        std::memcpy(emulated_memory + start, bytes, run);
        bytes += run;
        address += run;
        length -= run;
    }
}

void cpu_copy_from_memory(void* destination, uint32_t address, uint32_t length) {
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    while (length > 0) {
        uint32_t start = address & kAddressMask;
        uint32_t run = kMemorySize - start;
        if (run > length) run = length;
        std::memcpy(bytes, emulated_memory + start, run);
        bytes += run;
        address += run;
        length -= run;
    }
}

void cpu_fill_memory(uint32_t address, uint8_t value, uint32_t length) {
    while (length > 0) {
        uint32_t start = address & kAddressMask;
        uint32_t run = kMemorySize - start;
        if (run > length) run = length;
        std::memset(emulated_memory + start, value, run);
        address += run;
        length -= run;
    }
}

void cpu_copy_within_memory(uint32_t destination, uint32_t source, uint32_t length) {
    // How far the destination runs ahead of the source, round the address
    // space. A run no longer than that reads nothing that it writes itself.
    const uint32_t ahead = (destination - source) & kAddressMask;
    // Nothing would change, and a zero distance would make every run below 0 bytes long, so the
    // loop would never end.
    if (ahead == 0) return;
    while (length > 0) {
        uint32_t to = destination & kAddressMask;
        uint32_t from = source & kAddressMask;
        // With the destination 2 above the source and a length of 6, three runs of 2 repeat the
        // first two bytes.
        uint32_t run = std::min({length, ahead, kMemorySize - to, kMemorySize - from});
        // A destination just below the source makes `ahead` nearly 16 MB, so one run can overlap
        // itself, which memcpy does not allow.
        std::memmove(emulated_memory + to, emulated_memory + from, run);
        destination += run;
        source += run;
        length -= run;
    }
}
