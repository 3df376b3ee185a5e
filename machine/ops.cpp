/*
 * Computes the results and condition codes of the 68000's shifts, rotates, decimal add and
 * subtract, and word divisions. The shift and BCD routines take operands as plain values and
 * return the result, leaving the write-back to the caller, while the divisions read and write the
 * data register themselves. They all share the global `cpu` flags: extended rotates and BCD read X
 * as an input, so its value from earlier instructions must still be in place. Shift operands are
 * first cut to the operation's width, and the returned value has zeros above it.
 */
#include "machine/ops.h"

#include "machine/cpu_state.h"
#include "machine/dispatch.h"

namespace {

// Width 32 is handled apart because shifting a 32-bit value by 32 is undefined in C++.
constexpr uint32_t width_mask(uint32_t w) { return w == 32 ? 0xFFFFFFFFu : (1u << w) - 1; }

// `r` must already be cut to `w` bits: stray higher bits would keep Z clear for a zero result.
inline void set_nz(uint32_t r, uint32_t w) {
    cpu.flag_n = (r >> (w - 1)) & 1;
    cpu.flag_z = r == 0;
}

// Count 0 is common to the six kinds that do not rotate through X.
inline uint32_t zero_count(uint32_t v, uint32_t w) {
    // X is left alone: a shift by 0 clears C but keeps X, so `set_cx` can't be used here.
    cpu.flag_v = 0;
    cpu.flag_c = 0;
    set_nz(v, w);
    return v;
}

// For shifts that move at least one bit, and for BCD carries, where X is a copy of C. Plain
// rotates set C directly, since they don't touch X.
inline void set_cx(uint32_t bit) {
    cpu.flag_c = static_cast<uint8_t>(bit);
    cpu.flag_x = static_cast<uint8_t>(bit);
}

template <uint32_t W>
inline uint32_t asr(uint32_t value, uint32_t n) {
    uint32_t v = value & width_mask(W);
    if (n == 0) return zero_count(v, W);
    uint32_t sign = (v >> (W - 1)) & 1;
    uint32_t r;
    // From the full width on, only copies of the sign remain, and the last bit shifted out is the
    // sign too.
    if (n >= W) {
        r = sign ? width_mask(W) : 0;
        set_cx(sign);
    } else {
        r = v >> n;
        // Fills the vacated top bits with the sign. Byte 0x90 by 2: 0x24 after the shift, OR 0xC0,
        // gives 0xE4.
        if (sign) r |= width_mask(W) & ~(width_mask(W) >> n);
        set_cx((v >> (n - 1)) & 1);
    }
    cpu.flag_v = 0;
    set_nz(r, W);
    return r;
}

template <uint32_t W>
inline uint32_t lsr(uint32_t value, uint32_t n) {
    uint32_t v = value & width_mask(W);
    if (n == 0) return zero_count(v, W);
    uint32_t r;
    if (n < W) {
        r = v >> n;
        set_cx((v >> (n - 1)) & 1);
    } else {
        r = 0;
        // At exactly the width the last bit out is the old top bit; beyond it only zeros follow.
        set_cx(n == W ? (v >> (W - 1)) & 1 : 0);
    }
    cpu.flag_v = 0;
    set_nz(r, W);
    return r;
}

template <uint32_t W>
inline uint32_t lsl(uint32_t value, uint32_t n) {
    uint32_t v = value & width_mask(W);
    if (n == 0) return zero_count(v, W);
    uint32_t r;
    if (n < W) {
        r = (v << n) & width_mask(W);
        // The last bit out on the left is bit W - n of the operand: for a byte shifted by 3, bit
        // 5.
        set_cx((v >> (W - n)) & 1);
    } else {
        r = 0;
        set_cx(n == W ? v & 1 : 0);
    }
    cpu.flag_v = 0;
    set_nz(r, W);
    return r;
}

template <uint32_t W>
inline uint32_t ror(uint32_t value, uint32_t n) {
    uint32_t v = value & width_mask(W);
    if (n == 0) return zero_count(v, W);
    uint32_t k = n % W;
    // A multiple of the width leaves the value as it is, and skipping the shifts avoids an
    // undefined one by W = 32.
    uint32_t r = k ? ((v >> k) | (v << (W - k))) & width_mask(W) : v;
    // The last bit rotated out has landed in the top bit, so C is read from the result. This also
    // holds for a nonzero multiple of the width, where C is not cleared as it is for count 0.
    cpu.flag_c = (r >> (W - 1)) & 1;
    cpu.flag_v = 0;
    set_nz(r, W);
    return r;
}

template <uint32_t W>
inline uint32_t rol(uint32_t value, uint32_t n) {
    uint32_t v = value & width_mask(W);
    if (n == 0) return zero_count(v, W);
    uint32_t k = n % W;
    uint32_t r = k ? ((v << k) | (v >> (W - k))) & width_mask(W) : v;
    cpu.flag_c = r & 1;
    cpu.flag_v = 0;
    set_nz(r, W);
    return r;
}

// Rotates through X step by step: at most 32 steps, and rare in practice.
template <uint32_t W>
inline uint32_t roxr(uint32_t value, uint32_t n) {
    uint32_t v = value & width_mask(W);
    uint32_t x = cpu.flag_x;
    // X and the operand form a ring of W + 1 bits, so a byte is back in place after 9 steps. With
    // no steps left, C still takes the value of X.
    for (uint32_t i = n % (W + 1); i > 0; i--) {
        uint32_t out = v & 1;
        v = (v >> 1) | (x << (W - 1));
        x = out;
    }
    cpu.flag_x = static_cast<uint8_t>(x);
    cpu.flag_c = static_cast<uint8_t>(x);
    cpu.flag_v = 0;
    set_nz(v, W);
    return v;
}

template <uint32_t W>
inline uint32_t roxl(uint32_t value, uint32_t n) {
    uint32_t v = value & width_mask(W);
    uint32_t x = cpu.flag_x;
    for (uint32_t i = n % (W + 1); i > 0; i--) {
        uint32_t out = (v >> (W - 1)) & 1;
        // The left shift pushes a bit past the width, so the mask is needed here, unlike in
        // `roxr`.
        v = ((v << 1) | x) & width_mask(W);
        x = out;
    }
    cpu.flag_x = static_cast<uint8_t>(x);
    cpu.flag_c = static_cast<uint8_t>(x);
    cpu.flag_v = 0;
    set_nz(v, W);
    return v;
}

}  // namespace

// Differs from `lsl` only in V, which tells whether the sign changed at any step, not just between
// operand and result. Byte 0x40 by 1: `top_mask` is 0xC0, `top` is 0x40, so V is set and the
// result is 0x80.
uint32_t cpu_asl_generic(uint32_t value, uint32_t count, uint32_t width) {
    uint32_t mask = width_mask(width);
    uint32_t v = value & mask;
    if (count == 0) return zero_count(v, width);
    uint32_t r;
    if (count < width) {
        r = (v << count) & mask;
        set_cx((v >> (width - count)) & 1);
        // V: the count + 1 top bits of v were not all equal (the sign changed
        // at some step of the shift).
        uint32_t top_mask = count + 1 >= width ? mask : mask & ~(mask >> (count + 1));
        uint32_t top = v & top_mask;
        cpu.flag_v = top != 0 && top != top_mask;
    } else {
        r = 0;
        set_cx(count == width ? v & 1 : 0);
        // Zeros have replaced the whole operand, so any set bit passed through the sign position
        // and then gave way to a 0.
        cpu.flag_v = v != 0;
    }
    set_nz(r, width);
    return r;
}

uint32_t cpu_asr_b(uint32_t value, uint32_t count) { return asr<8>(value, count); }
uint32_t cpu_asr_w(uint32_t value, uint32_t count) { return asr<16>(value, count); }
uint32_t cpu_asr_l(uint32_t value, uint32_t count) { return asr<32>(value, count); }
uint32_t cpu_asl_b(uint32_t value, uint32_t count) { return cpu_asl_generic(value, count, 8); }
uint32_t cpu_asl_w(uint32_t value, uint32_t count) { return cpu_asl_generic(value, count, 16); }
uint32_t cpu_asl_l(uint32_t value, uint32_t count) { return cpu_asl_generic(value, count, 32); }
uint32_t cpu_lsr_b(uint32_t value, uint32_t count) { return lsr<8>(value, count); }
uint32_t cpu_lsr_w(uint32_t value, uint32_t count) { return lsr<16>(value, count); }
uint32_t cpu_lsr_l(uint32_t value, uint32_t count) { return lsr<32>(value, count); }
uint32_t cpu_lsl_b(uint32_t value, uint32_t count) { return lsl<8>(value, count); }
uint32_t cpu_lsl_w(uint32_t value, uint32_t count) { return lsl<16>(value, count); }
uint32_t cpu_lsl_l(uint32_t value, uint32_t count) { return lsl<32>(value, count); }
uint32_t cpu_roxr_b(uint32_t value, uint32_t count) { return roxr<8>(value, count); }
uint32_t cpu_roxr_w(uint32_t value, uint32_t count) { return roxr<16>(value, count); }
uint32_t cpu_roxr_l(uint32_t value, uint32_t count) { return roxr<32>(value, count); }
uint32_t cpu_roxl_b(uint32_t value, uint32_t count) { return roxl<8>(value, count); }
uint32_t cpu_roxl_w(uint32_t value, uint32_t count) { return roxl<16>(value, count); }
uint32_t cpu_roxl_l(uint32_t value, uint32_t count) { return roxl<32>(value, count); }
uint32_t cpu_ror_b(uint32_t value, uint32_t count) { return ror<8>(value, count); }
uint32_t cpu_ror_w(uint32_t value, uint32_t count) { return ror<16>(value, count); }
uint32_t cpu_ror_l(uint32_t value, uint32_t count) { return ror<32>(value, count); }
uint32_t cpu_rol_b(uint32_t value, uint32_t count) { return rol<8>(value, count); }
uint32_t cpu_rol_w(uint32_t value, uint32_t count) { return rol<16>(value, count); }
uint32_t cpu_rol_l(uint32_t value, uint32_t count) { return rol<32>(value, count); }

// Three sizes (byte, word, long) for each kind, right before left: an entry sits at kind * 3 +
// size, so `cpu_lsr_w` is 2 * 3 + 1 = 7. Reordering would make an index pick another operation.
const ShiftHelper cpu_shift_table[24] = {
    cpu_asr_b,  cpu_asr_w,  cpu_asr_l,  cpu_asl_b,  cpu_asl_w,  cpu_asl_l,  cpu_lsr_b,  cpu_lsr_w,
    cpu_lsr_l,  cpu_lsl_b,  cpu_lsl_w,  cpu_lsl_l,  cpu_roxr_b, cpu_roxr_w, cpu_roxr_l, cpu_roxl_b,
    cpu_roxl_w, cpu_roxl_l, cpu_ror_b,  cpu_ror_w,  cpu_ror_l,  cpu_rol_b,  cpu_rol_w,  cpu_rol_l,
};

// Adds packed decimal bytes with X. 0x75 + 0x48: `low` is 13, the sum 0xBD becomes 0xC3 with the
// digit correction, and past 0x99 another 0x60 leaves 0x23 with carry.
uint32_t cpu_abcd(uint32_t destination, uint32_t source) {
    uint32_t a = destination & 0xFF, b = source & 0xFF;
    uint32_t low = (a & 0x0F) + (b & 0x0F) + cpu.flag_x;
    uint32_t sum = (a & 0xF0) + (b & 0xF0) + low;
    if (low > 9) sum += 6;
    uint32_t carry = sum > 0x99;
    set_cx(carry);
    uint32_t r = (carry ? sum + 0x60 : sum) & 0xFF;
    // Z is only ever cleared, so after a chain of bytes it tells whether the whole number is zero,
    // provided it was set beforehand.
    if (r != 0) cpu.flag_z = 0;
    cpu.flag_n = r >> 7;
    cpu.flag_v = 0;
    return r;
}

uint32_t cpu_sbcd(uint32_t destination, uint32_t source) {
    // Signed, because borrows show up as negative values. 0x42 - 0x17: `low` is -5, `t` is 0x2B,
    // and taking off 6 gives 0x25.
    int32_t a = destination & 0xFF, b = source & 0xFF;
    int32_t low = (a & 0x0F) - (b & 0x0F) - cpu.flag_x;
    int32_t t = (a & 0xF0) - (b & 0xF0) + low;
    if (low < 0) t -= 6;
    uint32_t borrow = t < 0;
    set_cx(borrow);
    uint32_t r = static_cast<uint32_t>(borrow ? t - 0x60 : t) & 0xFF;
    if (r != 0) cpu.flag_z = 0;
    cpu.flag_n = r >> 7;
    cpu.flag_v = 0;
    return r;
}

// The operand register keeps its old value on overflow; C was already cleared by the caller.
static void division_overflow() {
    cpu.flag_n = 1;
    cpu.flag_z = 0;
    cpu.flag_v = 1;
}

void cpu_divs_w(int reg, uint32_t divisor, uint32_t address) {
    int32_t s = static_cast<int16_t>(divisor);
    // Exception 5 is the 68000's zero divide. The code below relies on this call not returning.
    if (s == 0) fatal_cpu_exception(5, address);
    int32_t dividend = cpu.d[reg & 7];
    cpu.flag_c = 0;
    // Must come before the division: this quotient doesn't fit 32 bits, which is undefined in C++.
    if (dividend == INT32_MIN && s == -1) return division_overflow();
    int32_t q = dividend / s;
    int32_t rem = dividend % s;
    if (q < -32768 || q > 32767) return division_overflow();
    // Remainder in the high word, quotient in the low one. The remainder takes the dividend's
    // sign: -7 / 2 stores 0xFFFFFFFD, remainder -1 and quotient -3.
    cpu.d[reg & 7] = static_cast<int32_t>((static_cast<uint32_t>(rem) & 0xFFFF) << 16 |
                                          (static_cast<uint32_t>(q) & 0xFFFF));
    cpu.flag_n = (q >> 15) & 1;
    cpu.flag_z = (q & 0xFFFF) == 0;
    cpu.flag_v = 0;
}

void cpu_divu_w(int reg, uint32_t divisor, uint32_t address) {
    uint32_t s = divisor & 0xFFFF;
    if (s == 0) fatal_cpu_exception(5, address);
    uint32_t dividend = static_cast<uint32_t>(cpu.d[reg & 7]);
    cpu.flag_c = 0;
    uint32_t q = dividend / s;
    uint32_t rem = dividend % s;
    if (q > 0xFFFF) return division_overflow();
    // Needs no masks: the quotient was checked and the remainder is below a 16-bit divisor. 100000
    // / 3 stores 0x00018235, and N is set from bit 15 though the quotient is unsigned.
    cpu.d[reg & 7] = static_cast<int32_t>(rem << 16 | q);
    cpu.flag_n = (q >> 15) & 1;
    cpu.flag_z = q == 0;
    cpu.flag_v = 0;
}
