// The pool all emulated-machine memory comes from: a first-fit free list over
// 0x140000-0xEFFFFF in 16-byte granules.
#pragma once
#include <cstdint>

constexpr uint32_t kPoolStart = 0x140000;
constexpr uint32_t kPoolEnd = 0xF00000;  // exclusive

// One free range of the pool.
struct FreeListNode {
    uint32_t start;
    uint32_t size;  // a multiple of 16
};

// Free ranges that are returned once each are never adjacent (they merge),
// so each takes at least one granule and is followed by one in use.
constexpr uint32_t kMaxFreeRanges = (kPoolEnd - kPoolStart) / 32;

struct MemoryPoolState {
    uint32_t high_water;  // end of the highest allocation so far; never lowered
    uint32_t free_count;  // ranges in use at the front of free_list
    FreeListNode free_list[kMaxFreeRanges];  // in ascending order of start
};

extern MemoryPoolState mem_pool_state;

// One free range over the whole pool.
void mem_pool_reset();

// First-fit, zero-filled; 0 when nothing fits. `granted` gets the rounded size.
uint32_t mem_alloc(uint32_t size, uint32_t* granted = nullptr);
// Whether a block of `size` bytes (not rounded) would be found.
bool mem_can_alloc(uint64_t size);
// Returns a range; only the part inside the pool goes back on the list.
void mem_free(uint32_t address, uint32_t size);

uint32_t os9_f_srqmem(uint32_t after);
uint32_t os9_f_srqcmem(uint32_t after);
uint32_t os9_f_srtmem(uint32_t after);
