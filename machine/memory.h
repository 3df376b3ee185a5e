// The 68000 address space: 16 MB plus 16 spare bytes. Only the first byte's
// address of an access is reduced to 24 bits, so a word or long that starts at
// the top runs into the spare bytes instead of wrapping to address 0.
#pragma once
#include <cstdint>

constexpr uint32_t kAddressMask = 0xFFFFFF;
constexpr uint32_t kMemorySize = 0x1000000;
constexpr uint32_t kMemoryBlockSize = kMemorySize + 16;

extern uint8_t* emulated_memory;

// Allocates the zeroed block once; a failed allocation is fatal.
void cpu_memory_allocate();

inline uint8_t* cpu_host_address(uint32_t address) { return emulated_memory + (address & kAddressMask); }

inline uint32_t cpu_read8(uint32_t address) { return emulated_memory[address & kAddressMask]; }
inline uint32_t cpu_read16(uint32_t address) {
    const uint8_t* p = emulated_memory + (address & kAddressMask);
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}
inline uint32_t cpu_read32(uint32_t address) {
    const uint8_t* p = emulated_memory + (address & kAddressMask);
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}
inline void cpu_write8(uint32_t address, uint32_t value) {
    emulated_memory[address & kAddressMask] = static_cast<uint8_t>(value);
}
inline void cpu_write16(uint32_t address, uint32_t value) {
    uint8_t* p = emulated_memory + (address & kAddressMask);
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}
inline void cpu_write32(uint32_t address, uint32_t value) {
    uint8_t* p = emulated_memory + (address & kAddressMask);
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

// Copies between host buffers and emulated memory, reducing every byte's
// address to 24 bits, so no 68k address or length can reach outside the block.
void cpu_copy_to_memory(uint32_t address, const void* source, uint32_t length);
void cpu_copy_from_memory(void* destination, uint32_t address, uint32_t length);
void cpu_fill_memory(uint32_t address, uint8_t value, uint32_t length);
