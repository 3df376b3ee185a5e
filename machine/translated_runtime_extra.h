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
    // A low word that is not 0 decrements without a borrow out of it, so the
    // whole register can be decremented; 0 becomes 0xFFFF and ends the loop.
    if (reg & 0xFFFFu) {
        reg -= 1;
        return true;
    }
    reg |= 0xFFFFu;
    return false;
}

// The same accesses from a memory base the routine keeps in a local: a store
// into emulated memory may alias the global pointer, which would otherwise be
// reloaded after every store.
inline uint32_t rt_load8(const uint8_t* mem, uint32_t address) { return mem[address & kAddressMask]; }
inline uint32_t rt_load16(const uint8_t* mem, uint32_t address) {
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t value;
        std::memcpy(&value, mem + (address & kAddressMask), 2);
        return __builtin_bswap16(value);
    } else {
        const uint8_t* p = mem + (address & kAddressMask);
        return static_cast<uint32_t>(p[0]) << 8 | p[1];
    }
}
inline uint32_t rt_load32(const uint8_t* mem, uint32_t address) {
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t value;
        std::memcpy(&value, mem + (address & kAddressMask), 4);
        return __builtin_bswap32(value);
    } else {
        const uint8_t* p = mem + (address & kAddressMask);
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
               static_cast<uint32_t>(p[2]) << 8 | p[3];
    }
}
inline void rt_store8(uint8_t* mem, uint32_t address, uint32_t value) {
    mem[address & kAddressMask] = static_cast<uint8_t>(value);
}
inline void rt_store16(uint8_t* mem, uint32_t address, uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t swapped = __builtin_bswap16(static_cast<uint16_t>(value));
        std::memcpy(mem + (address & kAddressMask), &swapped, 2);
    } else {
        uint8_t* p = mem + (address & kAddressMask);
        p[0] = static_cast<uint8_t>(value >> 8);
        p[1] = static_cast<uint8_t>(value);
    }
}
inline void rt_store32(uint8_t* mem, uint32_t address, uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t swapped = __builtin_bswap32(value);
        std::memcpy(mem + (address & kAddressMask), &swapped, 4);
    } else {
        uint8_t* p = mem + (address & kAddressMask);
        p[0] = static_cast<uint8_t>(value >> 24);
        p[1] = static_cast<uint8_t>(value >> 16);
        p[2] = static_cast<uint8_t>(value >> 8);
        p[3] = static_cast<uint8_t>(value);
    }
}
