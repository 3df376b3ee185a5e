// The runtime of translated routines: every routine of the program module is
// written in the same shape with these helpers and nothing else.
//
// Canonical shape (68k source on the right):
//
//   uint32_t sum_words(uint32_t entry) {
//       switch (entry) {
//           RT_ENTRY(11c0a0);
//           RT_ENTRY(11c0a2);
//           RT_ENTRY(11c0a8);
//           default: fatal_bad_entry(entry, 0x11c0a0);
//       }
//   L_11c0a0:
//       RT_TICKS(1);
//       cpu.d[0] = rt_logic_l(0);                          // moveq #0,d0
//   L_11c0a2:
//       RT_TICKS(2);
//       cpu.d[0] = rt_add_l(cpu.d[0], cpu.d[1]);           // add.l d1,d0
//       if (rt_dbra(2)) RT_BACK_BRANCH(11c0a2);            // dbf d2,L_11c0a2
//   L_11c0a8:
//       RT_TICKS(3);
//       RT_CALL(other_routine, 0x11c200, 0x11c0ac);        // bsr other_routine
//   L_11c0ac:
//       RT_TICKS(1);
//       RT_RTS();                                          // rts
//   }
//
// Rules the shape keeps:
// - the switch lists every entry label; any other entry is fatal;
// - each block starts at a label L_<address> and first adds its whole
//   instruction count to the clock, so every call-out sees a current clock;
// - a taken backward branch goes through RT_BACK_BRANCH (the budget test),
//   a forward branch is a plain goto;
// - every call compares the callee's result with its return address and
//   returns anything else at once, so no native frame outlives a blocked
//   call, a process switch or a signal delivery;
// - a block's temporaries live inside braces, so the gotos never cross them.
//
// The routines of the program module are generated from their 68k source by
// tools/m68k_translate.py in this shape with one refinement for speed: the
// registers, flags, clock and deadline a routine uses live in locals, written
// back to `cpu` before every call-out and exit and read again after it, and
// only the flags that some later instruction can read are computed.
#pragma once
#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "machine/ops.h"

// ---- Entry switch, clock and control flow -------------------------------

// `case 0x11c0a2: goto L_11c0a2;` from the address written once, in hex
// without prefix, so the case and the label cannot disagree.
#define RT_ENTRY(hex) \
    case 0x##hex:     \
        goto L_##hex

#define RT_TICKS(n) (cpu.clock += (n))

// A taken branch to a label at or before the branch: the budget test. When
// the deadline has passed the routine returns the label, to be entered there
// again after the deadline work.
#define RT_BACK_BRANCH(hex)                   \
    do {                                      \
        if (cpu.clock >= cpu.deadline) {      \
            cpu.slice_expired = 1;            \
            return 0x##hex;                   \
        }                                     \
        goto L_##hex;                         \
    } while (0)

#define RT_RTS() return rt_pop32()

// BSR or JSR to a fixed routine start.
#define RT_CALL(routine, target, ret)             \
    do {                                          \
        rt_push32(ret);                           \
        uint32_t rt_result_ = (routine)(target);  \
        if (rt_result_ != (ret)) return rt_result_; \
    } while (0)

// JSR through a jump-table slot addressed from A6, translated as a direct
// call: valid only while A6 still holds the value the slot was resolved with.
#define RT_CALL_JT(routine, target, ret, jsr_address)                         \
    do {                                                                      \
        if (cpu.a[6] != expected_a6) fatal_register_changed(6, jsr_address);  \
        RT_CALL(routine, target, ret);                                        \
    } while (0)

// JSR to an address computed at run time. The target is computed before the
// return address is pushed, as the 68000 does (JSR 4(A7) and the like).
#define RT_CALL_COMPUTED(target, ret)                       \
    do {                                                    \
        uint32_t rt_target_ = (target);                     \
        rt_push32(ret);                                     \
        uint32_t rt_result_ = dispatch_call_computed(rt_target_); \
        if (rt_result_ != (ret)) return rt_result_;         \
    } while (0)

// Call of a routine that is a single RTS, carried out in line.
#define RT_CALL_RTS_ONLY(ret)                       \
    do {                                            \
        rt_push32(ret);                             \
        RT_TICKS(1);                                \
        uint32_t rt_result_ = rt_pop32();           \
        if (rt_result_ != (ret)) return rt_result_; \
    } while (0)

// TRAP #0 in its own block: the call continues at `next` when complete.
#define RT_TRAP0(code, next)                                \
    do {                                                    \
        uint32_t rt_result_ = machine_trap0((code), (next));    \
        if (rt_result_ != (next)) return rt_result_;        \
    } while (0)

// TRAP #1-15 always leaves: the handler's entry comes back.
#define RT_USER_TRAP(n, code, next) return machine_user_trap((n), (code), (next))

// Guards a hooked instruction: `RT_HOOK(0x110e5a) { ...instruction... }`
// runs it unless the front end's hook asks to skip it.
#define RT_HOOK(address) if (!machine_pc_hook || machine_pc_hook(address) == 0)

// ---- Stack ---------------------------------------------------------------

inline void rt_push32(uint32_t value) {
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], value);
}
inline void rt_push16(uint32_t value) {
    cpu.a[7] -= 2;
    cpu_write16(cpu.a[7], value);
}
inline uint32_t rt_pop32() {
    uint32_t value = cpu_read32(cpu.a[7]);
    cpu.a[7] += 4;
    return value;
}
inline uint32_t rt_pop16() {
    uint32_t value = cpu_read16(cpu.a[7]);
    cpu.a[7] += 2;
    return value;
}

// ---- Register merges -----------------------------------------------------

// A byte or word result replaces only the low bits of a data register.
inline void rt_dset_b(int n, uint32_t value) {
    cpu.d[n] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[n]) & 0xFFFFFF00u) | (value & 0xFFu));
}
inline void rt_dset_w(int n, uint32_t value) {
    cpu.d[n] = static_cast<int32_t>((static_cast<uint32_t>(cpu.d[n]) & 0xFFFF0000u) | (value & 0xFFFFu));
}
inline uint32_t rt_dget(int n) { return static_cast<uint32_t>(cpu.d[n]); }
// A word written to an address register is sign-extended.
inline uint32_t rt_sext_w(uint32_t value) { return static_cast<uint32_t>(static_cast<int16_t>(value)); }
inline uint32_t rt_sext_b(uint32_t value) { return static_cast<uint32_t>(static_cast<int8_t>(value)); }

// ---- Condition codes -----------------------------------------------------

namespace rt_detail {
template <unsigned Bits>
struct Size {
    static constexpr uint32_t mask = Bits == 32 ? 0xFFFFFFFFu : (1u << Bits) - 1;
    static constexpr uint32_t sign = 1u << (Bits - 1);
};

template <unsigned Bits>
inline void set_nz(uint32_t r) {
    cpu.flag_n = (r & Size<Bits>::sign) != 0;
    cpu.flag_z = (r & Size<Bits>::mask) == 0;
}

template <unsigned Bits>
inline uint32_t logic(uint32_t r) {
    r &= Size<Bits>::mask;
    set_nz<Bits>(r);
    cpu.flag_v = 0;
    cpu.flag_c = 0;
    return r;
}

// a + b + carry with C, V, N and Z; X too when asked.
template <unsigned Bits>
inline uint32_t add(uint32_t a, uint32_t b, uint32_t carry, bool set_x) {
    constexpr uint32_t mask = Size<Bits>::mask, sign = Size<Bits>::sign;
    a &= mask;
    b &= mask;
    uint32_t r = (a + b + carry) & mask;
    cpu.flag_c = ((((a | b) & ~r) | (a & b)) & sign) != 0;
    cpu.flag_v = (((r ^ a) & (r ^ b)) & sign) != 0;
    if (set_x) cpu.flag_x = cpu.flag_c;
    cpu.flag_n = (r & sign) != 0;
    return r;
}

// a - b - borrow with C, V, N (not Z); X too when asked.
template <unsigned Bits>
inline uint32_t sub(uint32_t a, uint32_t b, uint32_t borrow, bool set_x) {
    constexpr uint32_t mask = Size<Bits>::mask, sign = Size<Bits>::sign;
    a &= mask;
    b &= mask;
    uint32_t r = (a - b - borrow) & mask;
    cpu.flag_c = ((((r | b) & ~a) | (b & r)) & sign) != 0;
    cpu.flag_v = (((r ^ a) & (a ^ b)) & sign) != 0;
    if (set_x) cpu.flag_x = cpu.flag_c;
    cpu.flag_n = (r & sign) != 0;
    return r;
}
}  // namespace rt_detail

// The flag classes, one function per class and size; each returns the result
// masked to its size. The first operand is the destination.
#define RT_DEFINE_SIZED(suffix, bits)                                                                      \
    /* MOVE, MOVEQ, CLR, TST, AND, OR, EOR, NOT, EXT, SWAP: N and Z, V = C = 0 */                           \
    inline uint32_t rt_logic_##suffix(uint32_t r) { return rt_detail::logic<bits>(r); }                    \
    /* ADD, ADDI, ADDQ: all five, X = C */                                                                 \
    inline uint32_t rt_add_##suffix(uint32_t d, uint32_t s) {                                              \
        uint32_t r = rt_detail::add<bits>(d, s, 0, true);                                                  \
        cpu.flag_z = r == 0;                                                                               \
        return r;                                                                                          \
    }                                                                                                      \
    /* SUB, SUBI, SUBQ: destination minus source, all five, X = C */                                       \
    inline uint32_t rt_sub_##suffix(uint32_t d, uint32_t s) {                                              \
        uint32_t r = rt_detail::sub<bits>(d, s, 0, true);                                                  \
        cpu.flag_z = r == 0;                                                                               \
        return r;                                                                                          \
    }                                                                                                      \
    /* NEG: 0 minus the operand */                                                                         \
    inline uint32_t rt_neg_##suffix(uint32_t v) { return rt_sub_##suffix(0, v); }                          \
    /* CMP, CMPI, CMPM: N, Z, V, C of destination minus source; X kept */                                  \
    inline void rt_cmp_##suffix(uint32_t d, uint32_t s) {                                                  \
        uint32_t r = rt_detail::sub<bits>(d, s, 0, false);                                                 \
        cpu.flag_z = r == 0;                                                                               \
    }                                                                                                      \
    /* ADDX, SUBX, NEGX: with X in, X = C, Z cleared by a non-zero result only */                          \
    inline uint32_t rt_addx_##suffix(uint32_t d, uint32_t s) {                                             \
        uint32_t r = rt_detail::add<bits>(d, s, cpu.flag_x, true);                                         \
        if (r != 0) cpu.flag_z = 0;                                                                        \
        return r;                                                                                          \
    }                                                                                                      \
    inline uint32_t rt_subx_##suffix(uint32_t d, uint32_t s) {                                             \
        uint32_t r = rt_detail::sub<bits>(d, s, cpu.flag_x, true);                                         \
        if (r != 0) cpu.flag_z = 0;                                                                        \
        return r;                                                                                          \
    }                                                                                                      \
    inline uint32_t rt_negx_##suffix(uint32_t v) { return rt_subx_##suffix(0, v); }

RT_DEFINE_SIZED(b, 8)
RT_DEFINE_SIZED(w, 16)
RT_DEFINE_SIZED(l, 32)
#undef RT_DEFINE_SIZED

// CMPA.W compares the whole register with the sign-extended word.
inline void rt_cmpa_w(uint32_t an, uint32_t s) { rt_cmp_l(an, rt_sext_w(s)); }

// BTST, BCHG, BCLR, BSET: only Z (the bit was 0). A register operand uses the
// bit number modulo 32 (_l), a memory byte modulo 8 (_b). Each returns the
// value to write back (BTST: unchanged).
#define RT_DEFINE_BITS(suffix, modulo)                                                      \
    inline uint32_t rt_btst_##suffix(uint32_t v, uint32_t n) {                              \
        cpu.flag_z = ((v >> (n % (modulo))) & 1) == 0;                                      \
        return v;                                                                           \
    }                                                                                       \
    inline uint32_t rt_bset_##suffix(uint32_t v, uint32_t n) {                              \
        return rt_btst_##suffix(v, n) | (1u << (n % (modulo)));                             \
    }                                                                                       \
    inline uint32_t rt_bclr_##suffix(uint32_t v, uint32_t n) {                              \
        return rt_btst_##suffix(v, n) & ~(1u << (n % (modulo)));                            \
    }                                                                                       \
    inline uint32_t rt_bchg_##suffix(uint32_t v, uint32_t n) {                              \
        return rt_btst_##suffix(v, n) ^ (1u << (n % (modulo)));                             \
    }
RT_DEFINE_BITS(b, 8)
RT_DEFINE_BITS(l, 32)
#undef RT_DEFINE_BITS

// TAS on a memory byte: N and Z from the byte, V = C = 0, then bit 7 set.
inline void rt_tas(uint32_t address) {
    uint32_t v = rt_logic_b(cpu_read8(address));
    cpu_write8(address, v | 0x80);
}

// MULS.W and MULU.W: the 32-bit product of the low words, N and Z, V = C = 0.
inline uint32_t rt_muls(uint32_t d, uint32_t s) {
    int32_t product = static_cast<int32_t>(static_cast<int16_t>(d)) * static_cast<int16_t>(s);
    return rt_logic_l(static_cast<uint32_t>(product));
}
inline uint32_t rt_mulu(uint32_t d, uint32_t s) { return rt_logic_l((d & 0xFFFF) * (s & 0xFFFF)); }

// EXT.W, EXT.L and SWAP set N and Z from the result and clear V and C.
inline uint32_t rt_ext_w(uint32_t d) { return (d & 0xFFFF0000u) | rt_logic_w(rt_sext_b(d)); }
inline uint32_t rt_ext_l(uint32_t d) { return rt_logic_l(rt_sext_w(d)); }
inline uint32_t rt_swap(uint32_t d) { return rt_logic_l(d << 16 | d >> 16); }

// ---- The sixteen condition tests -----------------------------------------

inline bool rt_t() { return true; }
inline bool rt_f() { return false; }
inline bool rt_hi() { return !cpu.flag_c && !cpu.flag_z; }
inline bool rt_ls() { return cpu.flag_c || cpu.flag_z; }
inline bool rt_cc() { return !cpu.flag_c; }
inline bool rt_cs() { return cpu.flag_c; }
inline bool rt_ne() { return !cpu.flag_z; }
inline bool rt_eq() { return cpu.flag_z; }
inline bool rt_vc() { return !cpu.flag_v; }
inline bool rt_vs() { return cpu.flag_v; }
inline bool rt_pl() { return !cpu.flag_n; }
inline bool rt_mi() { return cpu.flag_n; }
inline bool rt_ge() { return cpu.flag_n == cpu.flag_v; }
inline bool rt_lt() { return cpu.flag_n != cpu.flag_v; }
inline bool rt_gt() { return !cpu.flag_z && cpu.flag_n == cpu.flag_v; }
inline bool rt_le() { return cpu.flag_z || cpu.flag_n != cpu.flag_v; }

// The same tests by their 68000 number (the condition field of Bcc).
inline bool rt_condition(int condition) {
    switch (condition & 15) {
        case 0: return rt_t();
        case 1: return rt_f();
        case 2: return rt_hi();
        case 3: return rt_ls();
        case 4: return rt_cc();
        case 5: return rt_cs();
        case 6: return rt_ne();
        case 7: return rt_eq();
        case 8: return rt_vc();
        case 9: return rt_vs();
        case 10: return rt_pl();
        case 11: return rt_mi();
        case 12: return rt_ge();
        case 13: return rt_lt();
        case 14: return rt_gt();
        default: return rt_le();
    }
}

// Scc: 0xFF when the condition holds, else 0.
inline uint32_t rt_scc(bool condition) { return condition ? 0xFF : 0x00; }

// The decrement of DBcc once its condition is false: true when the branch is
// taken (the low word of Dn did not become -1).
inline bool rt_dbra(int n) {
    uint32_t word = (rt_dget(n) - 1) & 0xFFFF;
    rt_dset_w(n, word);
    return word != 0xFFFF;
}
