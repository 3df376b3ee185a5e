// The pool all emulated-machine memory comes from: a first-fit free list over
// 0x140000-0xEFFFFF in 16-byte granules.
#pragma once
#include <cstdint>

constexpr uint32_t kPoolStart = 0x140000;
constexpr uint32_t kPoolEnd = 0xF00000;  // exclusive

struct FreeListNode {
    uint32_t start;
    uint32_t size;
    FreeListNode* next;
};

extern FreeListNode* free_list;
extern uint32_t mem_high_water;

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
