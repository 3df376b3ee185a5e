// Memory access for generated translated code: the same rule as
// cpu_read16/32 and cpu_write16/32 (first byte's address reduced to 24 bits,
// big-endian, the rest of the value in the following bytes, which the 16
// spare bytes keep inside the block), but as one host load or store. A store
// through the byte pointer may alias any object, so four byte stores make the
// compiler reload the machine state four times; one store does it once.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "machine/memory.h"

inline uint32_t rt_read16(uint32_t address) {
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t value;
        std::memcpy(&value, emulated_memory + (address & kAddressMask), 2);
        return __builtin_bswap16(value);
    } else {
        return cpu_read16(address);
    }
}
inline uint32_t rt_read32(uint32_t address) {
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t value;
        std::memcpy(&value, emulated_memory + (address & kAddressMask), 4);
        return __builtin_bswap32(value);
    } else {
        return cpu_read32(address);
    }
}
inline void rt_write16(uint32_t address, uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t swapped = __builtin_bswap16(static_cast<uint16_t>(value));
        std::memcpy(emulated_memory + (address & kAddressMask), &swapped, 2);
    } else {
        cpu_write16(address, value);
    }
}
inline void rt_write32(uint32_t address, uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t swapped = __builtin_bswap32(value);
        std::memcpy(emulated_memory + (address & kAddressMask), &swapped, 4);
    } else {
        cpu_write32(address, value);
    }
}

// DBcc's decrement on a register held in a local: true when the branch is
// taken (the low word did not become -1).
inline bool rt_dbf(uint32_t& reg) {
    uint32_t word = (reg - 1) & 0xFFFF;
    reg = (reg & 0xFFFF0000u) | word;
    return word != 0xFFFF;
}
