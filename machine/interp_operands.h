// The interpreter's effective addresses: fetching extension words, decoding
// an addressing mode into an operand, and reading and writing operands and
// the stack. Everything is inline: the run loop and the executors specialise
// it by size and mode at compile time.
#pragma once
#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/ops.h"

// Forced inlining is for speed; unoptimised builds (the sanitizer runs) skip
// it, which keeps them quick to compile.
#ifdef __OPTIMIZE__
#define INTERP_INLINE inline __attribute__((always_inline))
#else
#define INTERP_INLINE inline
#endif

namespace interp_detail {

// A decoded effective address.
struct Operand {
    uint32_t kind;  // 0 data register, 1 address register, 2 memory, 3 immediate
    uint32_t reg;
    uint32_t address;
    uint32_t immediate;
};

INTERP_INLINE uint32_t dreg(uint32_t r) { return static_cast<uint32_t>(cpu.d[r]); }

INTERP_INLINE uint32_t fetch16(uint32_t& pc) {
    uint32_t v = cpu_read16(pc);
    pc += 2;
    return v;
}
INTERP_INLINE uint32_t fetch32(uint32_t& pc) {
    uint32_t v = cpu_read32(pc);
    pc += 4;
    return v;
}

// Data register written by size: a byte or word changes only the low bits.
template <int S>
INTERP_INLINE void write_dreg(uint32_t r, uint32_t v) {
    cpu.d[r] = static_cast<int32_t>(cpu_merge<S>(dreg(r), v));
}

template <int S>
INTERP_INLINE uint32_t mem_read(uint32_t address) {
    if constexpr (S == kByte) return cpu_read8(address);
    else if constexpr (S == kWord) return cpu_read16(address);
    else return cpu_read32(address);
}
template <int S>
INTERP_INLINE void mem_write(uint32_t address, uint32_t v) {
    if constexpr (S == kByte) cpu_write8(address, v);
    else if constexpr (S == kWord) cpu_write16(address, v);
    else cpu_write32(address, v);
}

// (A7)+ and -(A7) in byte size move A7 by 2 to keep the stack even.
template <int S>
INTERP_INLINE uint32_t step_bytes(uint32_t reg) {
    if constexpr (S == kByte) return reg == 7 ? 2 : 1;
    else return size_bytes[S];
}

INTERP_INLINE uint32_t index_ea(uint32_t base, uint32_t& pc) {
    uint32_t ext = fetch16(pc);
    uint32_t r = ext >> 12;
    uint32_t index = r < 8 ? dreg(r) : cpu.a[r - 8];
    if (!(ext & 0x800)) index = cpu_sext_w(index);
    return base + index + cpu_sext_b(ext);
}

// The opcode table admits only addressing modes that exist, so decoding
// cannot fail here.
template <int S>
INTERP_INLINE Operand decode(uint32_t mode, uint32_t reg, uint32_t& pc) {
    switch (mode) {
    case 0: return {0, reg, 0, 0};
    case 1: return {1, reg, 0, 0};
    case 2: return {2, 0, cpu.a[reg], 0};
    case 3: {
        uint32_t address = cpu.a[reg];
        cpu.a[reg] += step_bytes<S>(reg);
        return {2, 0, address, 0};
    }
    case 4: cpu.a[reg] -= step_bytes<S>(reg); return {2, 0, cpu.a[reg], 0};
    case 5: return {2, 0, cpu.a[reg] + cpu_sext_w(fetch16(pc)), 0};
    case 6: return {2, 0, index_ea(cpu.a[reg], pc), 0};
    default:
        switch (reg) {
        case 0: return {2, 0, cpu_sext_w(fetch16(pc)), 0};
        case 1: return {2, 0, fetch32(pc), 0};
        case 2: {
            uint32_t base = pc;
            return {2, 0, base + cpu_sext_w(fetch16(pc)), 0};
        }
        case 3: {
            uint32_t base = pc;
            return {2, 0, index_ea(base, pc), 0};
        }
        default:
            if constexpr (S == kLong) return {3, 0, 0, fetch32(pc)};
            else return {3, 0, 0, fetch16(pc) & size_mask[S]};
        }
    }
}

template <int S>
INTERP_INLINE uint32_t operand_read(const Operand& o) {
    switch (o.kind) {
    case 0: return dreg(o.reg) & size_mask[S];
    case 1: return cpu.a[o.reg] & size_mask[S];
    case 2: return mem_read<S>(o.address);
    default: return o.immediate;
    }
}

template <int S>
INTERP_INLINE void operand_write(const Operand& o, uint32_t v) {
    switch (o.kind) {
    case 0: write_dreg<S>(o.reg, v); break;
    case 1: cpu.a[o.reg] = S == kLong ? v : S == kWord ? cpu_sext_w(v) : cpu_sext_b(v); break;
    case 2: mem_write<S>(o.address, v); break;
    default: break;
    }
}

// Source operand read without building an operand record.
template <int S>
INTERP_INLINE uint32_t read_ea(uint32_t mode, uint32_t reg, uint32_t& pc) {
    switch (mode) {
    case 0: return dreg(reg) & size_mask[S];
    case 1: return cpu.a[reg] & size_mask[S];
    case 2: return mem_read<S>(cpu.a[reg]);
    case 3: {
        uint32_t address = cpu.a[reg];
        cpu.a[reg] += step_bytes<S>(reg);
        return mem_read<S>(address);
    }
    case 4: cpu.a[reg] -= step_bytes<S>(reg); return mem_read<S>(cpu.a[reg]);
    case 5: return mem_read<S>(cpu.a[reg] + cpu_sext_w(fetch16(pc)));
    case 6: return mem_read<S>(index_ea(cpu.a[reg], pc));
    default: return operand_read<S>(decode<S>(mode, reg, pc));
    }
}

// Destination write of MOVE and Scc (data alterable modes).
template <int S>
INTERP_INLINE void write_ea(uint32_t mode, uint32_t reg, uint32_t& pc, uint32_t v) {
    switch (mode) {
    case 0: write_dreg<S>(reg, v); return;
    case 2: mem_write<S>(cpu.a[reg], v); return;
    case 3: {
        uint32_t address = cpu.a[reg];
        cpu.a[reg] += step_bytes<S>(reg);
        mem_write<S>(address, v);
        return;
    }
    case 4: cpu.a[reg] -= step_bytes<S>(reg); mem_write<S>(cpu.a[reg], v); return;
    case 5: mem_write<S>(cpu.a[reg] + cpu_sext_w(fetch16(pc)), v); return;
    case 6: mem_write<S>(index_ea(cpu.a[reg], pc), v); return;
    default: mem_write<S>(reg == 0 ? cpu_sext_w(fetch16(pc)) : fetch32(pc), v); return;
    }
}

// A control address (LEA, PEA, JMP, JSR, MOVEM).
INTERP_INLINE uint32_t control_ea(uint32_t mode, uint32_t reg, uint32_t& pc) {
    return decode<kLong>(mode, reg, pc).address;
}

INTERP_INLINE void push32(uint32_t v) {
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], v);
}
INTERP_INLINE uint32_t pop32() {
    uint32_t v = cpu_read32(cpu.a[7]);
    cpu.a[7] += 4;
    return v;
}

}  // namespace interp_detail
