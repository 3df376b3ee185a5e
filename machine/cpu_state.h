// The one 68000 machine state shared by translated code, the interpreter and
// the kernel. Its byte layout is fixed: process slots and snapshot payloads
// copy the block as it stands.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "machine/ops.h"

struct CpuState {
    int32_t d[8];           // D0-D7
    uint32_t a[8];          // A0-A7; A7 is the only stack pointer
    uint32_t pc;            // next 68k address between two dispatches
    uint8_t flag_x;         // condition codes, each 0 or 1
    uint8_t flag_n;
    uint8_t flag_z;
    uint8_t flag_v;
    uint8_t flag_c;
    uint8_t sr_system;      // high byte of the status register
    uint8_t reserved0[6];
    int64_t clock;          // emulated clock in ticks (one per instruction)
    int64_t deadline;       // clock value of the next deadline work
    uint32_t slice_expired; // set by a budget test that found clock >= deadline
    uint32_t reserved1;
};

static_assert(sizeof(CpuState) == 104);
static_assert(offsetof(CpuState, d) == 0);
static_assert(offsetof(CpuState, a) == 32);
static_assert(offsetof(CpuState, pc) == 64);
static_assert(offsetof(CpuState, flag_x) == 68);
static_assert(offsetof(CpuState, flag_n) == 69);
static_assert(offsetof(CpuState, flag_z) == 70);
static_assert(offsetof(CpuState, flag_v) == 71);
static_assert(offsetof(CpuState, flag_c) == 72);
static_assert(offsetof(CpuState, sr_system) == 73);
static_assert(offsetof(CpuState, clock) == 80);
static_assert(offsetof(CpuState, deadline) == 88);
static_assert(offsetof(CpuState, slice_expired) == 96);

extern CpuState cpu;

// Result of 68k code meaning "the program counter is already stored".
constexpr uint32_t PC_ALREADY_SET = 0xFFFFFFFEu;

// The five flag bytes as one value, and back. N, Z, V and C lie side by
// side, so most instructions store them in one go.
static_assert(offsetof(CpuState, flag_c) - offsetof(CpuState, flag_x) == sizeof(Flags) - 1);
static_assert(std::endian::native == std::endian::little);
inline Flags cpu_load_flags() { return {cpu.flag_x, cpu.flag_n, cpu.flag_z, cpu.flag_v, cpu.flag_c}; }
inline void cpu_store_nzvc(Flags f) {
    uint32_t packed = f.n | f.z << 8 | f.v << 16 | f.c << 24;
    std::memcpy(&cpu.flag_n, &packed, 4);
}
inline void cpu_store_flags(Flags f) {
    cpu.flag_x = f.x;
    cpu_store_nzvc(f);
}

// MOVE's flag rule on the machine state (MOVEQ, TST, CLR and the logic
// operations too): N and Z from the value, V and C cleared, X kept.
template <int S>
inline void cpu_set_move_flags(uint32_t value) {
    cpu_store_nzvc(cpu_logic<S>(value).flags);
}

// The condition-code byte: X bit 4, N bit 3, Z bit 2, V bit 1, C bit 0.
inline uint8_t cpu_ccr() { return static_cast<uint8_t>(cpu_ccr_of(cpu_load_flags())); }
inline void cpu_set_ccr(uint32_t ccr) { cpu_store_flags(cpu_flags_of(ccr)); }
// The full status register: system byte high, condition codes low.
inline uint16_t cpu_sr() { return static_cast<uint16_t>(cpu.sr_system << 8 | cpu_ccr()); }
inline void cpu_set_sr(uint32_t sr) {
    cpu.sr_system = (sr >> 8) & 0xA7;
    cpu_set_ccr(sr);
}
