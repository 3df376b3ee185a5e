// The 68000 address space: 16 MB plus 16 spare bytes. Only the first byte's
// address of an access is reduced to 24 bits, so a word or long that starts at
// the top runs into the spare bytes instead of wrapping to address 0.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

constexpr uint32_t kAddressMask = 0xFFFFFF;
constexpr uint32_t kMemorySize = 0x1000000;
constexpr uint32_t kMemoryBlockSize = kMemorySize + 16;

extern uint8_t* emulated_memory;

// Allocates the zeroed block once; a failed allocation is fatal.
void cpu_memory_allocate();

// Every access of 68k code, the kernel and the devices: the first byte's
// address reduced to 24 bits, big-endian, no alignment. A word or long is one
// host load or store and a byte swap. The forms with an explicit base serve
// code that keeps the base in a local: a store into emulated memory may alias
// the global pointer, which would otherwise be reloaded after every store.
inline uint32_t cpu_load8(const uint8_t* memory, uint32_t address) { return memory[address & kAddressMask]; }
inline uint32_t cpu_load16(const uint8_t* memory, uint32_t address) {
    uint16_t value;
    std::memcpy(&value, memory + (address & kAddressMask), 2);
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap16(value);
    return value;
}
inline uint32_t cpu_load32(const uint8_t* memory, uint32_t address) {
    uint32_t value;
    std::memcpy(&value, memory + (address & kAddressMask), 4);
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap32(value);
    return value;
}
inline void cpu_store8(uint8_t* memory, uint32_t address, uint32_t value) {
    memory[address & kAddressMask] = static_cast<uint8_t>(value);
}
inline void cpu_store16(uint8_t* memory, uint32_t address, uint32_t value) {
    uint16_t v = static_cast<uint16_t>(value);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap16(v);
    std::memcpy(memory + (address & kAddressMask), &v, 2);
}
inline void cpu_store32(uint8_t* memory, uint32_t address, uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap32(value);
    std::memcpy(memory + (address & kAddressMask), &value, 4);
}

inline uint32_t cpu_read8(uint32_t address) { return cpu_load8(emulated_memory, address); }
inline uint32_t cpu_read16(uint32_t address) { return cpu_load16(emulated_memory, address); }
inline uint32_t cpu_read32(uint32_t address) { return cpu_load32(emulated_memory, address); }
inline void cpu_write8(uint32_t address, uint32_t value) { cpu_store8(emulated_memory, address, value); }
inline void cpu_write16(uint32_t address, uint32_t value) { cpu_store16(emulated_memory, address, value); }
inline void cpu_write32(uint32_t address, uint32_t value) { cpu_store32(emulated_memory, address, value); }

// Copies between host buffers and emulated memory, reducing every byte's
// address to 24 bits, so no 68k address or length can reach outside the block.
void cpu_copy_to_memory(uint32_t address, const void* source, uint32_t length);
void cpu_copy_from_memory(void* destination, uint32_t address, uint32_t length);
void cpu_fill_memory(uint32_t address, uint8_t value, uint32_t length);
// Copies within emulated memory with the result of a byte loop in ascending
// order: where the destination lies a few bytes above the source, the bytes
// already copied are read again and the first ones repeat.
void cpu_copy_within_memory(uint32_t destination, uint32_t source, uint32_t length);
