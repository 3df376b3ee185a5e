// The 68000's operations and condition codes as pure functions: operands in,
// result and flags out, nothing stored into the machine state. The
// interpreter, the runtime of translated routines and the translator's
// generated code all compute with these, so each rule is written once.
//
// Each operation says which flags it writes; the others come back as 0 and
// must not be stored. Operations that keep a flag (X of the shifts by 0, Z of
// ADDX) take the flags before the instruction.
#pragma once
#include <cstdint>

#include "machine/dispatch.h"

// The five condition codes, in the order of the machine state's flag bytes.
struct Flags {
    uint8_t x, n, z, v, c;
};

// A result masked to its size, and the flags the operation produced.
struct OpResult {
    uint32_t value;
    Flags flags;
};

// The operations are small and always inlined: a result that the caller
// takes apart then never stays in memory.
#ifdef __OPTIMIZE__
#define CPU_INLINE __attribute__((always_inline))
#else
#define CPU_INLINE
#endif

// Sizes as the 68000 encodes them (index 3: none).
constexpr int kByte = 0, kWord = 1, kLong = 2;
inline constexpr uint32_t size_mask[4] = {0xFF, 0xFFFF, 0xFFFFFFFF, 0};
inline constexpr uint32_t size_bytes[4] = {1, 2, 4, 0};

CPU_INLINE constexpr uint32_t cpu_sext_b(uint32_t v) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v)));
}
CPU_INLINE constexpr uint32_t cpu_sext_w(uint32_t v) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v)));
}

// A byte or word result replaces only the low bits of a data register.
template <int S>
CPU_INLINE constexpr uint32_t cpu_merge(uint32_t reg, uint32_t value) {
    return (reg & ~size_mask[S]) | (value & size_mask[S]);
}

// ---- Condition-code byte -------------------------------------------------

// X bit 4, N bit 3, Z bit 2, V bit 1, C bit 0.
CPU_INLINE constexpr uint32_t cpu_ccr_of(Flags f) { return f.x << 4 | f.n << 3 | f.z << 2 | f.v << 1 | f.c; }

// Flags from 0/1 values.
CPU_INLINE constexpr Flags cpu_make_flags(uint32_t x, uint32_t n, uint32_t z, uint32_t v, uint32_t c) {
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(n), static_cast<uint8_t>(z), static_cast<uint8_t>(v),
            static_cast<uint8_t>(c)};
}
CPU_INLINE constexpr Flags cpu_flags_of(uint32_t ccr) {
    return {static_cast<uint8_t>(ccr >> 4 & 1), static_cast<uint8_t>(ccr >> 3 & 1), static_cast<uint8_t>(ccr >> 2 & 1),
            static_cast<uint8_t>(ccr >> 1 & 1), static_cast<uint8_t>(ccr & 1)};
}

// ---- The sixteen conditions of Bcc, DBcc and Scc -------------------------

enum Condition : uint32_t {
    CC_T, CC_F, CC_HI, CC_LS, CC_CC, CC_CS, CC_NE, CC_EQ, CC_VC, CC_VS, CC_PL, CC_MI, CC_GE, CC_LT, CC_GT, CC_LE
};

CPU_INLINE constexpr bool cpu_condition(uint32_t cc, Flags f) {
    switch (cc & 15) {
    case CC_T: return true;
    case CC_F: return false;
    case CC_HI: return !f.c && !f.z;
    case CC_LS: return f.c || f.z;
    case CC_CC: return !f.c;
    case CC_CS: return f.c;
    case CC_NE: return !f.z;
    case CC_EQ: return f.z;
    case CC_VC: return !f.v;
    case CC_VS: return f.v;
    case CC_PL: return !f.n;
    case CC_MI: return f.n;
    case CC_GE: return f.n == f.v;
    case CC_LT: return f.n != f.v;
    case CC_GT: return !f.z && f.n == f.v;
    default: return f.z || f.n != f.v;
    }
}

// Scc: 0xFF when the condition holds, else 0.
CPU_INLINE constexpr uint32_t cpu_scc(bool holds) { return holds ? 0xFF : 0x00; }

// DBcc once its condition is false: the low word of the register counts
// down; true when the branch is taken (the word did not become -1).
CPU_INLINE constexpr bool cpu_dbra(uint32_t& reg) {
    // A low word that is not 0 decrements without a borrow out of it, so the
    // whole register can be decremented; 0 becomes 0xFFFF and ends the loop.
    if (reg & 0xFFFFu) {
        reg -= 1;
        return true;
    }
    reg |= 0xFFFFu;
    return false;
}

// ---- Arithmetic and logic --------------------------------------------------

template <int S>
CPU_INLINE constexpr uint32_t cpu_msb(uint32_t v) {
    return v >> (8 * size_bytes[S] - 1) & 1;
}

// MOVE, MOVEQ, TST, CLR, AND, OR, EOR, NOT: N and Z from the result, V = C
// = 0. Writes N Z V C.
template <int S>
CPU_INLINE constexpr OpResult cpu_logic(uint32_t r) {
    r &= size_mask[S];
    return {r, cpu_make_flags(0, cpu_msb<S>(r), r == 0, 0, 0)};
}

namespace cpu_detail {

// d + s + carry with the carry out of the operand size: with the operands
// masked, the sum taken one bit wider holds it in its top bit.
template <int S>
CPU_INLINE constexpr OpResult add_with_carry(uint32_t d, uint32_t s, uint32_t carry) {
    d &= size_mask[S];
    s &= size_mask[S];
    uint64_t wide = static_cast<uint64_t>(d) + s + carry;
    uint32_t r = static_cast<uint32_t>(wide) & size_mask[S];
    uint32_t c = static_cast<uint32_t>(wide >> (8 * size_bytes[S]) & 1);
    return {r, cpu_make_flags(c, cpu_msb<S>(r), r == 0, cpu_msb<S>((r ^ d) & (r ^ s)), c)};
}

template <int S>
CPU_INLINE constexpr OpResult subtract_with_borrow(uint32_t d, uint32_t s, uint32_t borrow) {
    d &= size_mask[S];
    s &= size_mask[S];
    uint32_t r = (d - s - borrow) & size_mask[S];
    uint32_t c = d < static_cast<uint64_t>(s) + borrow;
    return {r, cpu_make_flags(c, cpu_msb<S>(r), r == 0, cpu_msb<S>((r ^ d) & (d ^ s)), c)};
}

}  // namespace cpu_detail

// ADD, ADDI, ADDQ: d + s. Writes all five, X = C.
template <int S>
CPU_INLINE constexpr OpResult cpu_add(uint32_t d, uint32_t s) {
    return cpu_detail::add_with_carry<S>(d, s, 0);
}

// SUB, SUBI, SUBQ: d - s; NEG is 0 - s. Writes all five, X = C.
template <int S>
CPU_INLINE constexpr OpResult cpu_sub(uint32_t d, uint32_t s) {
    return cpu_detail::subtract_with_borrow<S>(d, s, 0);
}

// CMP, CMPI, CMPM, CMPA: the flags of d - s. Writes N Z V C.
template <int S>
CPU_INLINE constexpr OpResult cpu_cmp(uint32_t d, uint32_t s) {
    OpResult r = cpu_detail::subtract_with_borrow<S>(d, s, 0);
    r.flags.x = 0;
    return r;
}

// ADDX, SUBX and NEGX (0 - s): X comes in; a non-zero result clears Z, a
// zero one leaves it. Writes all five.
template <int S>
CPU_INLINE constexpr OpResult cpu_addx(uint32_t d, uint32_t s, Flags in) {
    OpResult r = cpu_detail::add_with_carry<S>(d, s, in.x);
    r.flags.z = r.flags.z && in.z;
    return r;
}
template <int S>
CPU_INLINE constexpr OpResult cpu_subx(uint32_t d, uint32_t s, Flags in) {
    OpResult r = cpu_detail::subtract_with_borrow<S>(d, s, in.x);
    r.flags.z = r.flags.z && in.z;
    return r;
}

// MULU.W and MULS.W: the 32-bit product of the low words. Writes N Z V C.
CPU_INLINE constexpr OpResult cpu_mulu(uint32_t d, uint32_t s) { return cpu_logic<kLong>((d & 0xFFFF) * (s & 0xFFFF)); }
CPU_INLINE constexpr OpResult cpu_muls(uint32_t d, uint32_t s) {
    return cpu_logic<kLong>(static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(d)) *
                                                  static_cast<int16_t>(s)));
}

// EXT.W, EXT.L and SWAP of a whole data register. Writes N Z V C.
CPU_INLINE constexpr OpResult cpu_ext_w(uint32_t d) {
    OpResult r = cpu_logic<kWord>(cpu_sext_b(d));
    r.value = cpu_merge<kWord>(d, r.value);
    return r;
}
CPU_INLINE constexpr OpResult cpu_ext_l(uint32_t d) { return cpu_logic<kLong>(cpu_sext_w(d)); }
CPU_INLINE constexpr OpResult cpu_swap(uint32_t d) { return cpu_logic<kLong>(d << 16 | d >> 16); }

// TAS: the flags of the byte, which is returned with bit 7 set. Writes N Z V C.
CPU_INLINE constexpr OpResult cpu_tas(uint32_t byte) {
    OpResult r = cpu_logic<kByte>(byte);
    r.value |= 0x80;
    return r;
}

// BTST, BCHG, BCLR, BSET: Z is set when the tested bit was 0. A data
// register's bit number counts modulo 32 (kLong), a memory byte's modulo 8
// (kByte). The result is the value to write back (BTST: unchanged). Writes Z.
namespace cpu_detail {
template <int S>
CPU_INLINE constexpr uint32_t bit_of(uint32_t number) {
    return 1u << (number & (S == kLong ? 31 : 7));
}
}  // namespace cpu_detail
template <int S>
CPU_INLINE constexpr OpResult cpu_btst(uint32_t v, uint32_t number) {
    return {v, cpu_make_flags(0, 0, (v & cpu_detail::bit_of<S>(number)) == 0, 0, 0)};
}
template <int S>
CPU_INLINE constexpr OpResult cpu_bchg(uint32_t v, uint32_t number) {
    return {v ^ cpu_detail::bit_of<S>(number), cpu_btst<S>(v, number).flags};
}
template <int S>
CPU_INLINE constexpr OpResult cpu_bclr(uint32_t v, uint32_t number) {
    return {v & ~cpu_detail::bit_of<S>(number), cpu_btst<S>(v, number).flags};
}
template <int S>
CPU_INLINE constexpr OpResult cpu_bset(uint32_t v, uint32_t number) {
    return {v | cpu_detail::bit_of<S>(number), cpu_btst<S>(v, number).flags};
}

// CHK.W: the low word of the register below 0 or above the bound (both
// signed) is exception 6; otherwise nothing changes, the flags included.
CPU_INLINE constexpr bool cpu_chk_traps(uint32_t reg, uint32_t bound) {
    int32_t value = static_cast<int16_t>(reg);
    return value < 0 || value > static_cast<int16_t>(bound);
}

// ---- Decimal arithmetic ----------------------------------------------------

// ABCD (destination + source + X) and SBCD (destination - source - X; NBCD
// is 0 - source): X comes in; C = X = the decimal carry or borrow; Z is
// cleared by a non-zero result only; V = 0. Writes all five.
CPU_INLINE constexpr OpResult cpu_abcd(uint32_t destination, uint32_t source, Flags in) {
    uint32_t a = destination & 0xFF, b = source & 0xFF;
    uint32_t low = (a & 0x0F) + (b & 0x0F) + in.x;
    uint32_t sum = (a & 0xF0) + (b & 0xF0) + low;
    if (low > 9) sum += 6;
    uint32_t carry = sum > 0x99;
    uint32_t r = (carry ? sum + 0x60 : sum) & 0xFF;
    return {r, cpu_make_flags(carry, r >> 7, r == 0 && in.z, 0, carry)};
}
CPU_INLINE constexpr OpResult cpu_sbcd(uint32_t destination, uint32_t source, Flags in) {
    int32_t a = destination & 0xFF, b = source & 0xFF;
    int32_t low = (a & 0x0F) - (b & 0x0F) - in.x;
    int32_t t = (a & 0xF0) - (b & 0xF0) + low;
    if (low < 0) t -= 6;
    uint32_t borrow = t < 0;
    uint32_t r = static_cast<uint32_t>(borrow ? t - 0x60 : t) & 0xFF;
    return {r, cpu_make_flags(borrow, r >> 7, r == 0 && in.z, 0, borrow)};
}

// ---- Shifts and rotates ------------------------------------------------------

// All of them take the operand (only its low 8, 16 or 32 bits count), the
// count (an immediate 1-8, or a register's value modulo 64) and the flags
// before the instruction (for X). Each writes all five flags.
namespace cpu_detail {

template <uint32_t W>
CPU_INLINE constexpr uint32_t mask() {
    return W == 32 ? 0xFFFFFFFFu : (1u << W) - 1;
}
template <uint32_t W>
CPU_INLINE constexpr OpResult done(uint32_t r, uint32_t x, uint32_t v, uint32_t c) {
    return {r, cpu_make_flags(x, r >> (W - 1) & 1, r == 0, v, c)};
}
// A count of 0: V = C = 0, X kept (for all kinds but ROXL and ROXR).
template <uint32_t W>
CPU_INLINE constexpr OpResult unshifted(uint32_t v, Flags in) {
    return done<W>(v, in.x, 0, 0);
}

template <uint32_t W>
CPU_INLINE constexpr OpResult asr(uint32_t value, uint32_t n, Flags in) {
    uint32_t v = value & mask<W>();
    if (n == 0) return unshifted<W>(v, in);
    uint32_t sign = v >> (W - 1) & 1;
    if (n >= W) return done<W>(sign ? mask<W>() : 0, sign, 0, sign);
    uint32_t r = v >> n;
    if (sign) r |= mask<W>() & ~(mask<W>() >> n);
    uint32_t out = v >> (n - 1) & 1;
    return done<W>(r, out, 0, out);
}

template <uint32_t W>
CPU_INLINE constexpr OpResult lsr(uint32_t value, uint32_t n, Flags in) {
    uint32_t v = value & mask<W>();
    if (n == 0) return unshifted<W>(v, in);
    uint32_t out = n < W ? v >> (n - 1) & 1 : n == W ? v >> (W - 1) & 1 : 0;
    return done<W>(n < W ? v >> n : 0, out, 0, out);
}

template <uint32_t W>
CPU_INLINE constexpr OpResult lsl(uint32_t value, uint32_t n, Flags in) {
    uint32_t v = value & mask<W>();
    if (n == 0) return unshifted<W>(v, in);
    uint32_t out = n < W ? v >> (W - n) & 1 : n == W ? v & 1 : 0;
    return done<W>(n < W ? (v << n) & mask<W>() : 0, out, 0, out);
}

// ASL is LSL with V: set when the sign changed at some step of the shift,
// that is when the count + 1 top bits of the operand were not all equal.
template <uint32_t W>
CPU_INLINE constexpr OpResult asl(uint32_t value, uint32_t n, Flags in) {
    OpResult r = lsl<W>(value, n, in);
    uint32_t v = value & mask<W>();
    if (n == 0) return r;
    uint32_t overflow;
    if (n >= W) {
        overflow = v != 0;
    } else {
        uint32_t top_mask = n + 1 >= W ? mask<W>() : mask<W>() & ~(mask<W>() >> (n + 1));
        uint32_t top = v & top_mask;
        overflow = top != 0 && top != top_mask;
    }
    r.flags.v = static_cast<uint8_t>(overflow);
    return r;
}

template <uint32_t W>
CPU_INLINE constexpr OpResult ror(uint32_t value, uint32_t n, Flags in) {
    uint32_t v = value & mask<W>();
    if (n == 0) return unshifted<W>(v, in);
    uint32_t k = n % W;
    uint32_t r = k ? ((v >> k) | (v << (W - k))) & mask<W>() : v;
    return done<W>(r, in.x, 0, r >> (W - 1) & 1);
}

template <uint32_t W>
CPU_INLINE constexpr OpResult rol(uint32_t value, uint32_t n, Flags in) {
    uint32_t v = value & mask<W>();
    if (n == 0) return unshifted<W>(v, in);
    uint32_t k = n % W;
    uint32_t r = k ? ((v << k) | (v >> (W - k))) & mask<W>() : v;
    return done<W>(r, in.x, 0, r & 1);
}

// Rotates through X step by step: at most 32 steps, and rare in practice.
template <uint32_t W>
CPU_INLINE constexpr OpResult roxr(uint32_t value, uint32_t n, Flags in) {
    uint32_t v = value & mask<W>();
    uint32_t x = in.x;
    for (uint32_t i = n % (W + 1); i > 0; i--) {
        uint32_t out = v & 1;
        v = (v >> 1) | (x << (W - 1));
        x = out;
    }
    return done<W>(v, x, 0, x);
}

template <uint32_t W>
CPU_INLINE constexpr OpResult roxl(uint32_t value, uint32_t n, Flags in) {
    uint32_t v = value & mask<W>();
    uint32_t x = in.x;
    for (uint32_t i = n % (W + 1); i > 0; i--) {
        uint32_t out = v >> (W - 1) & 1;
        v = ((v << 1) | x) & mask<W>();
        x = out;
    }
    return done<W>(v, x, 0, x);
}

}  // namespace cpu_detail

#define CPU_SHIFT_HELPERS(kind)                                                 \
    CPU_INLINE constexpr OpResult cpu_##kind##_b(uint32_t v, uint32_t n, Flags in) { \
        return cpu_detail::kind<8>(v, n, in);                                   \
    }                                                                           \
    CPU_INLINE constexpr OpResult cpu_##kind##_w(uint32_t v, uint32_t n, Flags in) { \
        return cpu_detail::kind<16>(v, n, in);                                  \
    }                                                                           \
    CPU_INLINE constexpr OpResult cpu_##kind##_l(uint32_t v, uint32_t n, Flags in) { \
        return cpu_detail::kind<32>(v, n, in);                                  \
    }
CPU_SHIFT_HELPERS(asr)
CPU_SHIFT_HELPERS(asl)
CPU_SHIFT_HELPERS(lsr)
CPU_SHIFT_HELPERS(lsl)
CPU_SHIFT_HELPERS(roxr)
CPU_SHIFT_HELPERS(roxl)
CPU_SHIFT_HELPERS(ror)
CPU_SHIFT_HELPERS(rol)
#undef CPU_SHIFT_HELPERS

// Indexed by (type * 2 + direction) * 3 + size: type 0 AS, 1 LS, 2 ROX, 3 RO;
// direction 0 right, 1 left; size 0 byte, 1 word, 2 long.
using ShiftHelper = OpResult (*)(uint32_t value, uint32_t count, Flags in);
inline constexpr ShiftHelper cpu_shift_table[24] = {
    cpu_asr_b,  cpu_asr_w,  cpu_asr_l,  cpu_asl_b,  cpu_asl_w,  cpu_asl_l,  cpu_lsr_b,  cpu_lsr_w,
    cpu_lsr_l,  cpu_lsl_b,  cpu_lsl_w,  cpu_lsl_l,  cpu_roxr_b, cpu_roxr_w, cpu_roxr_l, cpu_roxl_b,
    cpu_roxl_w, cpu_roxl_l, cpu_ror_b,  cpu_ror_w,  cpu_ror_l,  cpu_rol_b,  cpu_rol_w,  cpu_rol_l,
};

// ---- Word division ---------------------------------------------------------

// DIVS.W and DIVU.W of a whole data register by a word: the register's new
// value (remainder in the high word, quotient in the low word; unchanged on
// overflow). Division by zero is fatal, naming `address`. Writes N Z V C.
namespace cpu_detail {
CPU_INLINE constexpr OpResult division_overflow(uint32_t dividend) { return {dividend, cpu_make_flags(0, 1, 0, 1, 0)}; }
}  // namespace cpu_detail

CPU_INLINE inline OpResult cpu_divs_w(uint32_t dividend, uint32_t divisor, uint32_t address) {
    int32_t s = static_cast<int16_t>(divisor);
    if (s == 0) fatal_cpu_exception(5, address);
    int32_t d = static_cast<int32_t>(dividend);
    if (d == INT32_MIN && s == -1) return cpu_detail::division_overflow(dividend);
    int32_t q = d / s;
    int32_t rem = d % s;
    if (q < -32768 || q > 32767) return cpu_detail::division_overflow(dividend);
    uint32_t value = (static_cast<uint32_t>(rem) & 0xFFFF) << 16 | (static_cast<uint32_t>(q) & 0xFFFF);
    return {value, cpu_make_flags(0, q >> 15 & 1, (q & 0xFFFF) == 0, 0, 0)};
}

CPU_INLINE inline OpResult cpu_divu_w(uint32_t dividend, uint32_t divisor, uint32_t address) {
    uint32_t s = divisor & 0xFFFF;
    if (s == 0) fatal_cpu_exception(5, address);
    uint32_t q = dividend / s;
    uint32_t rem = dividend % s;
    if (q > 0xFFFF) return cpu_detail::division_overflow(dividend);
    return {rem << 16 | q, cpu_make_flags(0, q >> 15 & 1, q == 0, 0, 0)};
}
