// The 68000's register and stack transfers: LINK, UNLK, PEA, MOVEM, MOVEP
// and EXG. They work on registers the caller holds (the machine state's, or
// a translated routine's locals) and a memory base, so the interpreter, the
// generated code and the declared changes all carry them out with these and
// each rule is written once. None of them reads or writes a flag.
//
// Registers are passed by reference where the instruction writes them; the
// forms that take the same register twice (LINK A7, UNLK A7, MOVEM with An
// in its own list) give the 68000's result.
#pragma once
#include <bit>
#include <cstdint>

#include "machine/memory.h"
#include "machine/ops.h"

// LINK An,#d: An is pushed with its value before the instruction (for A7
// too), takes the new A7, and A7 moves by the sign-extended displacement.
CPU_INLINE inline void cpu_link(uint8_t* memory, uint32_t& a7, uint32_t& an, uint32_t displacement) {
    const uint32_t saved = an;
    a7 -= 4;
    cpu_store32(memory, a7, saved);
    an = a7;
    a7 += displacement;
}

// UNLK An: A7 takes An, then An is popped (UNLK A7 ends with the popped value).
CPU_INLINE inline void cpu_unlk(const uint8_t* memory, uint32_t& a7, uint32_t& an) {
    a7 = an;
    const uint32_t saved = cpu_load32(memory, a7);
    a7 += 4;
    an = saved;
}

// PEA: the effective address, computed before A7 moves (PEA 4(A7)), is pushed.
CPU_INLINE inline void cpu_pea(uint8_t* memory, uint32_t& a7, uint32_t address) {
    a7 -= 4;
    cpu_store32(memory, a7, address);
}

// EXG: the two whole registers trade values (a data register and an
// address register as well).
template <class X, class Y>
CPU_INLINE inline void cpu_exg(X& x, Y& y) {
    const X old = x;
    x = static_cast<X>(y);
    y = static_cast<Y>(old);
}

// ---- MOVEM ---------------------------------------------------------------

// One register of a MOVEM at `address` (reduced on its own): a word store
// takes the register's low word; a word load is sign-extended into the
// whole register, data registers too.
template <int S>
CPU_INLINE inline void cpu_movem_put(uint8_t* memory, uint32_t address, uint32_t value) {
    if constexpr (S == kLong) cpu_store32(memory, address, value);
    else cpu_store16(memory, address, value);
}
template <int S>
CPU_INLINE inline uint32_t cpu_movem_get(const uint8_t* memory, uint32_t address) {
    if constexpr (S == kLong) return cpu_load32(memory, address);
    else return cpu_sext_w(cpu_load16(memory, address));
}

// Registers to consecutive addresses upward, in MOVEM's order (D0-D7, then
// A0-A7), as the control modes store them.
template <int S, class... Values>
CPU_INLINE inline void cpu_movem_store(uint8_t* memory, uint32_t address, Values... values) {
    ((cpu_movem_put<S>(memory, address, static_cast<uint32_t>(values)), address += size_bytes[S]), ...);
}

// The -(An) mode: the registers end just below An in the same order upward
// (the 68000 writes them downward from A7 to D0), and An takes the lowest
// address. The values are taken before An moves: An in its own list is
// stored with its value before the instruction.
template <int S, class... Values>
CPU_INLINE inline void cpu_movem_store_predecrement(uint8_t* memory, uint32_t& an, Values... values) {
    const uint32_t base = an - size_bytes[S] * static_cast<uint32_t>(sizeof...(Values));
    cpu_movem_store<S>(memory, base, values...);
    an = base;
}

// Memory to registers from consecutive addresses upward, in MOVEM's order.
template <int S, class... Registers>
CPU_INLINE inline void cpu_movem_load(const uint8_t* memory, uint32_t address, Registers&... registers) {
    ((registers = static_cast<Registers>(cpu_movem_get<S>(memory, address)), address += size_bytes[S]), ...);
}

// The (An)+ mode: An ends after the last register, also when it was in the
// list and loaded itself.
template <int S, class... Registers>
CPU_INLINE inline void cpu_movem_load_postincrement(const uint8_t* memory, uint32_t& an, Registers&... registers) {
    const uint32_t base = an;
    cpu_movem_load<S>(memory, base, registers...);
    an = base + size_bytes[S] * static_cast<uint32_t>(sizeof...(Registers));
}

// The forms for code that reads the register mask at run time (the
// interpreter): bit 0 of the mask is D0 up to bit 15 for A7, over a register
// file in that order. Each returns the address after the last register.
template <int S>
inline uint32_t cpu_movem_store_mask(uint8_t* memory, uint32_t address, uint32_t mask, const uint32_t (&registers)[16]) {
    for (uint32_t r = 0; r < 16; r++)
        if (mask >> r & 1) {
            cpu_movem_put<S>(memory, address, registers[r]);
            address += size_bytes[S];
        }
    return address;
}
template <int S>
inline uint32_t cpu_movem_load_mask(const uint8_t* memory, uint32_t address, uint32_t mask, uint32_t (&registers)[16]) {
    for (uint32_t r = 0; r < 16; r++)
        if (mask >> r & 1) {
            registers[r] = cpu_movem_get<S>(memory, address);
            address += size_bytes[S];
        }
    return address;
}
// The -(An) mode's mask runs the other way (bit 0 for A7); this gives it in
// register order, and the bytes the registers take below An.
CPU_INLINE constexpr uint32_t cpu_movem_predecrement_mask(uint32_t mask) {
    uint32_t ordered = 0;
    for (uint32_t r = 0; r < 16; r++) ordered |= (mask >> r & 1) << (15 - r);
    return ordered;
}
template <int S>
CPU_INLINE constexpr uint32_t cpu_movem_bytes(uint32_t mask) {
    return size_bytes[S] * static_cast<uint32_t>(std::popcount(mask & 0xFFFFu));
}

// ---- MOVEP ---------------------------------------------------------------

// MOVEP Dx,d(Ay): the register's bytes, the most significant first, at
// every other address, each address reduced on its own.
template <int S>
CPU_INLINE inline void cpu_movep_store(uint8_t* memory, uint32_t address, uint32_t value) {
    constexpr uint32_t count = S == kLong ? 4 : 2;
    for (uint32_t k = 0; k < count; k++) cpu_store8(memory, address + 2 * k, value >> (8 * (count - 1 - k)));
}

// MOVEP d(Ay),Dx: the bytes gathered the same way; a word replaces only the
// low word of the register. Returns the register's new value.
template <int S>
CPU_INLINE inline uint32_t cpu_movep_load(const uint8_t* memory, uint32_t address, uint32_t reg) {
    constexpr uint32_t count = S == kLong ? 4 : 2;
    uint32_t value = 0;
    for (uint32_t k = 0; k < count; k++) value = value << 8 | cpu_load8(memory, address + 2 * k);
    return S == kLong ? value : cpu_merge<kWord>(reg, value);
}
