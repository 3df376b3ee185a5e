// The first-fit free list of the emulated machine's memory pool.
#include "os9/memory_pool.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/syscall.h"

// Empty until boot: the free list is large, so it is not written into the
// program's initialised data.
MemoryPoolState mem_pool_state;

namespace {

uint32_t granules(uint32_t size) { return (size + 15) & ~15u; }

void remove_range(uint32_t index) {
    MemoryPoolState& pool = mem_pool_state;
    std::memmove(&pool.free_list[index], &pool.free_list[index + 1],
                 (pool.free_count - index - 1) * sizeof pool.free_list[0]);
    pool.free_count -= 1;
}

}  // namespace

void mem_pool_reset() {
    mem_pool_state.high_water = kPoolStart;
    mem_pool_state.free_count = 1;
    mem_pool_state.free_list[0] = FreeListNode{kPoolStart, kPoolEnd - kPoolStart};
}

uint32_t mem_alloc(uint32_t size, uint32_t* granted) {
    MemoryPoolState& pool = mem_pool_state;
    uint32_t n = granules(size);
    if (n == 0) n = 16;
    uint32_t index = 0;
    while (index < pool.free_count && pool.free_list[index].size < n) index++;
    if (index == pool.free_count) return 0;
    FreeListNode& node = pool.free_list[index];
    uint32_t address = node.start;
    node.start += n;
    node.size -= n;
    if (node.size == 0) remove_range(index);
    cpu_fill_memory(address, 0, n);
    if (address + n > pool.high_water) pool.high_water = address + n;
    if (granted) *granted = n;
    return address;
}

bool mem_can_alloc(uint64_t size) {
    uint64_t n = (size + 15) & ~uint64_t{15};
    if (n == 0) n = 16;
    for (uint32_t i = 0; i < mem_pool_state.free_count; i++)
        if (mem_pool_state.free_list[i].size >= n) return true;
    return false;
}

void mem_free(uint32_t address, uint32_t size) {
    MemoryPoolState& pool = mem_pool_state;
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
    // Only blocks returned twice can fill the list; such a return is lost.
    if (pool.free_count == kMaxFreeRanges) {
        log_message(1, "memory pool: free list full, %x bytes at %06x not returned", n, address);
        return;
    }

    uint32_t index = 0;
    while (index < pool.free_count && pool.free_list[index].start < address) index++;
    std::memmove(&pool.free_list[index + 1], &pool.free_list[index],
                 (pool.free_count - index) * sizeof pool.free_list[0]);
    pool.free_list[index] = FreeListNode{address, n};
    pool.free_count += 1;
    // One pass from the front: each range takes in the ranges that follow it directly.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < pool.free_count; i++) {
        const FreeListNode range = pool.free_list[i];
        if (kept > 0 && pool.free_list[kept - 1].start + pool.free_list[kept - 1].size == range.start)
            pool.free_list[kept - 1].size += range.size;
        else
            pool.free_list[kept++] = range;
    }
    pool.free_count = kept;
}

static uint32_t srqmem(uint32_t after, bool coloured) {
    uint32_t size = static_cast<uint32_t>(cpu.d[0]);
    if (size == 0xFFFFFFFFu) size = 0x40000;
    uint32_t granted = 0;
    uint32_t address = mem_alloc(size, &granted);
    if (log_state.level >= 2) {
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
