// The first-fit free list of the emulated machine's memory pool.
#include "os9/memory_pool.h"

#include <algorithm>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"

FreeListNode* free_list = nullptr;
uint32_t mem_high_water = kPoolStart;

void mem_pool_reset() {
    while (free_list) {
        FreeListNode* next = free_list->next;
        delete free_list;
        free_list = next;
    }
    free_list = new FreeListNode{kPoolStart, kPoolEnd - kPoolStart, nullptr};
    mem_high_water = kPoolStart;
}

static uint32_t granules(uint32_t size) { return (size + 15) & ~15u; }

uint32_t mem_alloc(uint32_t size, uint32_t* granted) {
    uint32_t n = granules(size);
    if (n == 0) n = 16;
    FreeListNode** link = &free_list;
    while (*link && (*link)->size < n) link = &(*link)->next;
    FreeListNode* node = *link;
    if (!node) return 0;
    uint32_t address = node->start;
    node->start += n;
    node->size -= n;
    if (node->size == 0) {
        *link = node->next;
        delete node;
    }
    cpu_fill_memory(address, 0, n);
    if (address + n > mem_high_water) mem_high_water = address + n;
    if (granted) *granted = n;
    return address;
}

bool mem_can_alloc(uint64_t size) {
    uint64_t n = (size + 15) & ~uint64_t{15};
    if (n == 0) n = 16;
    for (const FreeListNode* node = free_list; node; node = node->next)
        if (node->size >= n) return true;
    return false;
}

void mem_free(uint32_t address, uint32_t size) {
    if (address == 0) return;
    uint32_t n = granules(size);
    if (n == 0) return;
    // Only pool memory goes back on the list: a return that reaches below or
    // above it must never let a later request hand out (and zero) the
    // module, the system area or memory outside the host block.
    uint64_t start = std::max<uint64_t>(address, kPoolStart);
    uint64_t end = std::min<uint64_t>(uint64_t{address} + n, kPoolEnd);
    if (start >= end) return;
    address = static_cast<uint32_t>(start);
    n = static_cast<uint32_t>(end - start);

    FreeListNode** link = &free_list;
    while (*link && (*link)->start < address) link = &(*link)->next;
    *link = new FreeListNode{address, n, *link};
    for (FreeListNode* node = free_list; node; node = node->next) {
        while (node->next && node->next->start == node->start + node->size) {
            FreeListNode* merged = node->next;
            node->size += merged->size;
            node->next = merged->next;
            delete merged;
        }
    }
}

static uint32_t srqmem(uint32_t after, bool coloured) {
    uint32_t size = static_cast<uint32_t>(cpu.d[0]);
    if (size == 0xFFFFFFFFu) size = 0x40000;
    uint32_t granted = 0;
    uint32_t address = mem_alloc(size, &granted);
    if (log_level >= 2) {
        if (coloured)
            log_message(2, "F$SRqCMem %x type %x -> %06x", size, cpu.d[1], address);
        else
            log_message(2, "F$SRqMem %x -> %06x", size, address);
    }
    if (address == 0) return os9_fail(E_NoRam, after);
    cpu.d[0] = static_cast<int32_t>(granted);
    cpu.a[2] = address;
    return os9_ok(after);
}

uint32_t os9_f_srqmem(uint32_t after) { return srqmem(after, false); }
uint32_t os9_f_srqcmem(uint32_t after) { return srqmem(after, true); }

uint32_t os9_f_srtmem(uint32_t after) {
    mem_free(cpu.a[2], static_cast<uint32_t>(cpu.d[0]));
    return os9_ok(after);
}
