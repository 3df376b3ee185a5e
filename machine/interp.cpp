// The 68000 interpreter. One instruction at a time on the shared machine
// state: one tick per instruction, the budget test at taken backward
// branches, traps into the kernel, the front end's hooks, and native calls
// into translated code. Each opcode maps to a kind: the common forms (MOVE,
// CMP, ADD, SUB, TST, quick forms, branches, DBcc, BSR, RTS, register shifts)
// have bodies specialised at compile time that the run loop executes inline;
// the rest go through a table of handlers that decode the opcode's fields.
#include "machine/interp.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "machine/ops.h"

uint32_t interp_pc = 0;
uint32_t interp_leave = 0;
uint32_t interp_branch_taken = 0;

const uint32_t size_mask[4] = {0xFF, 0xFFFF, 0xFFFFFFFF, 0};
const uint32_t size_sign[4] = {0x80, 0x8000, 0x80000000, 0};
const uint32_t size_bytes[4] = {1, 2, 4, 0};

namespace {

// Forced inlining is for speed; unoptimised builds (the sanitizer runs) skip
// it, which keeps them quick to compile.
#ifdef __OPTIMIZE__
#define ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define ALWAYS_INLINE inline
#endif

template <int S>
constexpr uint32_t kMask = S == 0 ? 0xFF : S == 1 ? 0xFFFF : S == 2 ? 0xFFFFFFFF : 0;
template <int S>
constexpr uint32_t kSign = S == 0 ? 0x80 : S == 1 ? 0x8000 : S == 2 ? 0x80000000 : 0;
template <int S>
constexpr uint32_t kBytes = S == 0 ? 1 : S == 1 ? 2 : S == 2 ? 4 : 0;

[[noreturn]] __attribute__((noinline, cold)) void unsupported(uint32_t opcode, uint32_t at) {
    fatal_error("interpreter: unsupported opcode %04x at %06x", opcode, at & 0xFFFFFF);
}

ALWAYS_INLINE uint32_t sx8(uint32_t v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v))); }
ALWAYS_INLINE uint32_t sx16(uint32_t v) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v)));
}
ALWAYS_INLINE uint32_t dreg(uint32_t r) { return static_cast<uint32_t>(cpu.d[r]); }

// Words and longs in one host load or store and a byte swap. As everywhere,
// only the first byte's address is reduced to 24 bits: an access at the top
// of the space runs into the spare bytes after it.
ALWAYS_INLINE uint32_t load16(uint32_t address) {
    uint16_t v;
    std::memcpy(&v, emulated_memory + (address & kAddressMask), 2);
    return __builtin_bswap16(v);
}
ALWAYS_INLINE uint32_t load32(uint32_t address) {
    uint32_t v;
    std::memcpy(&v, emulated_memory + (address & kAddressMask), 4);
    return __builtin_bswap32(v);
}
ALWAYS_INLINE void store16(uint32_t address, uint32_t value) {
    uint16_t v = __builtin_bswap16(static_cast<uint16_t>(value));
    std::memcpy(emulated_memory + (address & kAddressMask), &v, 2);
}
ALWAYS_INLINE void store32(uint32_t address, uint32_t value) {
    uint32_t v = __builtin_bswap32(value);
    std::memcpy(emulated_memory + (address & kAddressMask), &v, 4);
}

ALWAYS_INLINE uint32_t fetch16(uint32_t& pc) {
    uint32_t v = load16(pc);
    pc += 2;
    return v;
}
ALWAYS_INLINE uint32_t fetch32(uint32_t& pc) {
    uint32_t v = load32(pc);
    pc += 4;
    return v;
}

// N and Z from a result, V and C cleared: one store over the four bytes.
static_assert(std::endian::native == std::endian::little);
template <int S>
ALWAYS_INLINE void logic_flags(uint32_t r) {
    uint32_t n = (r >> (kBytes<S> * 8 - 1)) & 1;
    uint32_t z = (r & kMask<S>) == 0;
    uint32_t packed = n | z << 8;
    std::memcpy(&cpu.flag_n, &packed, 4);
}

// Data register written by size: a byte or word changes only the low bits.
template <int S>
ALWAYS_INLINE void write_dreg(uint32_t r, uint32_t v) {
    if constexpr (S == 2)
        cpu.d[r] = static_cast<int32_t>(v);
    else
        cpu.d[r] = static_cast<int32_t>((dreg(r) & ~kMask<S>) | (v & kMask<S>));
}

template <int S>
ALWAYS_INLINE uint32_t mem_read(uint32_t address) {
    if constexpr (S == 0) return cpu_read8(address);
    else if constexpr (S == 1) return load16(address);
    else return load32(address);
}
template <int S>
ALWAYS_INLINE void mem_write(uint32_t address, uint32_t v) {
    if constexpr (S == 0) cpu_write8(address, v);
    else if constexpr (S == 1) store16(address, v);
    else store32(address, v);
}

// (A7)+ and -(A7) in byte size move A7 by 2 to keep the stack even.
template <int S>
ALWAYS_INLINE uint32_t step_bytes(uint32_t reg) {
    if constexpr (S == 0) return reg == 7 ? 2 : 1;
    else return kBytes<S>;
}

ALWAYS_INLINE uint32_t index_ea(uint32_t base, uint32_t& pc) {
    uint32_t ext = fetch16(pc);
    uint32_t r = ext >> 12;
    uint32_t index = r < 8 ? dreg(r) : cpu.a[r - 8];
    if (!(ext & 0x800)) index = sx16(index);
    return base + index + sx8(ext);
}

template <int S>
ALWAYS_INLINE bool decode(uint32_t mode, uint32_t reg, uint32_t& pc, InterpOperand& o) {
    switch (mode) {
    case 0: o.kind = 0; o.reg = reg; return true;
    case 1: o.kind = 1; o.reg = reg; return true;
    case 2: o.kind = 2; o.address = cpu.a[reg]; return true;
    case 3:
        o.kind = 2;
        o.address = cpu.a[reg];
        cpu.a[reg] += step_bytes<S>(reg);
        return true;
    case 4:
        cpu.a[reg] -= step_bytes<S>(reg);
        o.kind = 2;
        o.address = cpu.a[reg];
        return true;
    case 5: o.kind = 2; o.address = cpu.a[reg] + sx16(fetch16(pc)); return true;
    case 6: o.kind = 2; o.address = index_ea(cpu.a[reg], pc); return true;
    default:
        switch (reg) {
        case 0: o.kind = 2; o.address = sx16(fetch16(pc)); return true;
        case 1: o.kind = 2; o.address = fetch32(pc); return true;
        case 2: {
            uint32_t base = pc;
            o.kind = 2;
            o.address = base + sx16(fetch16(pc));
            return true;
        }
        case 3: {
            uint32_t base = pc;
            o.kind = 2;
            o.address = index_ea(base, pc);
            return true;
        }
        case 4:
            o.kind = 3;
            if constexpr (S == 2) o.immediate = fetch32(pc);
            else o.immediate = fetch16(pc) & kMask<S>;
            return true;
        default: return false;
        }
    }
}

template <int S>
ALWAYS_INLINE uint32_t operand_read(const InterpOperand& o) {
    switch (o.kind) {
    case 0: return dreg(o.reg) & kMask<S>;
    case 1: return cpu.a[o.reg] & kMask<S>;
    case 2: return mem_read<S>(o.address);
    default: return o.immediate;
    }
}

template <int S>
ALWAYS_INLINE void operand_write(const InterpOperand& o, uint32_t v) {
    switch (o.kind) {
    case 0: write_dreg<S>(o.reg, v); break;
    case 1:
        if constexpr (S == 2) cpu.a[o.reg] = v;
        else if constexpr (S == 1) cpu.a[o.reg] = sx16(v);
        else cpu.a[o.reg] = sx8(v);
        break;
    case 2: mem_write<S>(o.address, v); break;
    default: break;
    }
}

// Source operand read without building an operand record.
template <int S>
ALWAYS_INLINE uint32_t read_ea(uint32_t mode, uint32_t reg, uint32_t& pc, uint32_t op, uint32_t at) {
    switch (mode) {
    case 0: return dreg(reg) & kMask<S>;
    case 1: return cpu.a[reg] & kMask<S>;
    case 2: return mem_read<S>(cpu.a[reg]);
    case 3: {
        uint32_t address = cpu.a[reg];
        cpu.a[reg] += step_bytes<S>(reg);
        return mem_read<S>(address);
    }
    case 4: cpu.a[reg] -= step_bytes<S>(reg); return mem_read<S>(cpu.a[reg]);
    case 5: return mem_read<S>(cpu.a[reg] + sx16(fetch16(pc)));
    case 6: return mem_read<S>(index_ea(cpu.a[reg], pc));
    default: {
        InterpOperand o{};
        if (!decode<S>(mode, reg, pc, o)) unsupported(op, at);
        return operand_read<S>(o);
    }
    }
}

// Destination write of MOVE and Scc.
template <int S>
ALWAYS_INLINE void write_ea(uint32_t mode, uint32_t reg, uint32_t& pc, uint32_t v, uint32_t op, uint32_t at) {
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
    case 5: mem_write<S>(cpu.a[reg] + sx16(fetch16(pc)), v); return;
    case 6: mem_write<S>(index_ea(cpu.a[reg], pc), v); return;
    default:
        if (mode == 7 && reg == 0) {
            mem_write<S>(sx16(fetch16(pc)), v);
            return;
        }
        if (mode == 7 && reg == 1) {
            mem_write<S>(fetch32(pc), v);
            return;
        }
        unsupported(op, at);
    }
}

// A control address (LEA, PEA, JMP, JSR, MOVEM): memory modes without
// increment or decrement.
ALWAYS_INLINE uint32_t control_ea(uint32_t mode, uint32_t reg, uint32_t& pc, uint32_t op, uint32_t at) {
    InterpOperand o{};
    if (mode < 2 || mode == 3 || mode == 4 || !decode<3>(mode, reg, pc, o) || o.kind != 2) unsupported(op, at);
    return o.address;
}

// The four flag bytes N, Z, V, C in one store (X is the byte before them).
ALWAYS_INLINE void store_nzvc(uint32_t n, uint32_t z, uint32_t v, uint32_t c) {
    uint32_t packed = n | z << 8 | v << 16 | c << 24;
    std::memcpy(&cpu.flag_n, &packed, 4);
}

// Carry and borrow out of the operand size: with the operands masked, the
// sum or difference taken one bit wider holds them in its top bit.
template <int S>
ALWAYS_INLINE uint32_t add_flags(uint32_t a, uint32_t b, uint32_t carry, bool set_x) {
    constexpr uint32_t top = kBytes<S> * 8 - 1;
    a &= kMask<S>;
    b &= kMask<S>;
    uint64_t wide = static_cast<uint64_t>(a) + b + carry;
    uint32_t r = static_cast<uint32_t>(wide) & kMask<S>;
    uint32_t c = static_cast<uint32_t>(wide >> (top + 1)) & 1;
    uint32_t v = (((r ^ a) & (r ^ b)) >> top) & 1;
    store_nzvc((r >> top) & 1, r == 0, v, c);
    if (set_x) cpu.flag_x = static_cast<uint8_t>(c);
    return r;
}

template <int S>
ALWAYS_INLINE uint32_t sub_flags(uint32_t a, uint32_t b, uint32_t borrow, bool set_x) {
    constexpr uint32_t top = kBytes<S> * 8 - 1;
    a &= kMask<S>;
    b &= kMask<S>;
    uint32_t r = (a - b - borrow) & kMask<S>;
    uint32_t c = a < static_cast<uint64_t>(b) + borrow;
    uint32_t v = (((r ^ a) & (a ^ b)) >> top) & 1;
    store_nzvc((r >> top) & 1, r == 0, v, c);
    if (set_x) cpu.flag_x = static_cast<uint8_t>(c);
    return r;
}

// The sixteen conditions as bit masks over the flag combinations, indexed by
// N << 3 | Z << 2 | V << 1 | C.
constexpr bool condition_holds(uint32_t cc, uint32_t n, uint32_t z, uint32_t v, uint32_t c) {
    switch (cc) {
    case 0: return true;
    case 1: return false;
    case 2: return !c && !z;
    case 3: return c || z;
    case 4: return !c;
    case 5: return c;
    case 6: return !z;
    case 7: return z;
    case 8: return !v;
    case 9: return v;
    case 10: return !n;
    case 11: return n;
    case 12: return n == v;
    case 13: return n != v;
    case 14: return !z && n == v;
    default: return z || n != v;
    }
}
constexpr std::array<uint16_t, 16> kConditionMasks = [] {
    std::array<uint16_t, 16> masks{};
    for (uint32_t cc = 0; cc < 16; cc++)
        for (uint32_t i = 0; i < 16; i++)
            if (condition_holds(cc, i >> 3 & 1, i >> 2 & 1, i >> 1 & 1, i & 1)) masks[cc] |= 1u << i;
    return masks;
}();

// A condition known at compile time reads only the flags it needs.
template <uint32_t CC>
ALWAYS_INLINE bool condition_of() {
    if constexpr (CC == 0) return true;
    else if constexpr (CC == 1) return false;
    else if constexpr (CC == 2) return !(cpu.flag_c | cpu.flag_z);
    else if constexpr (CC == 3) return cpu.flag_c | cpu.flag_z;
    else if constexpr (CC == 4) return !cpu.flag_c;
    else if constexpr (CC == 5) return cpu.flag_c;
    else if constexpr (CC == 6) return !cpu.flag_z;
    else if constexpr (CC == 7) return cpu.flag_z;
    else if constexpr (CC == 8) return !cpu.flag_v;
    else if constexpr (CC == 9) return cpu.flag_v;
    else if constexpr (CC == 10) return !cpu.flag_n;
    else if constexpr (CC == 11) return cpu.flag_n;
    else if constexpr (CC == 12) return cpu.flag_n == cpu.flag_v;
    else if constexpr (CC == 13) return cpu.flag_n != cpu.flag_v;
    else if constexpr (CC == 14) return !cpu.flag_z && cpu.flag_n == cpu.flag_v;
    else return cpu.flag_z || cpu.flag_n != cpu.flag_v;
}

// The flag bytes are each 0 or 1: one multiply gathers the four bytes N, Z,
// V, C (little-endian in the loaded word) into bits 27-24 without carries.
ALWAYS_INLINE bool condition(uint32_t cc) {
    uint32_t flags;
    std::memcpy(&flags, &cpu.flag_n, 4);
    uint32_t index = (flags * 0x08040201u) >> 24 & 15;
    return kConditionMasks[cc & 15] >> index & 1;
}

// A jump: leaves the interpreter when the target is translated code.
ALWAYS_INLINE void jump_to(uint32_t& pc, uint32_t target) {
    pc = target;
    if (!interp_all && cpu_in_translated_range(target)) interp_leave = 1;
}

// Calls go through interp_call, which works on interp_pc.
ALWAYS_INLINE void call_to(uint32_t& pc, uint32_t target) {
    interp_pc = pc;
    interp_call(target);
    pc = interp_pc;
}

ALWAYS_INLINE void push32(uint32_t v) {
    cpu.a[7] -= 4;
    store32(cpu.a[7], v);
}
ALWAYS_INLINE uint32_t pop32() {
    uint32_t v = load32(cpu.a[7]);
    cpu.a[7] += 4;
    return v;
}

// ---- line 0: immediates, bit operations, MOVEP

void bit_operation(uint32_t type, uint32_t number, uint32_t mode, uint32_t reg, uint32_t& pc, uint32_t op,
                   uint32_t at) {
    if (mode == 0) {
        uint32_t bit = 1u << (number & 31);
        uint32_t v = dreg(reg);
        cpu.flag_z = (v & bit) == 0;
        switch (type) {
        case 1: cpu.d[reg] = static_cast<int32_t>(v ^ bit); break;
        case 2: cpu.d[reg] = static_cast<int32_t>(v & ~bit); break;
        case 3: cpu.d[reg] = static_cast<int32_t>(v | bit); break;
        default: break;
        }
        return;
    }
    InterpOperand o{};
    if (!decode<0>(mode, reg, pc, o)) unsupported(op, at);
    uint32_t bit = 1u << (number & 7);
    uint32_t v = operand_read<0>(o);
    cpu.flag_z = (v & bit) == 0;
    switch (type) {
    case 1: operand_write<0>(o, v ^ bit); break;
    case 2: operand_write<0>(o, v & ~bit); break;
    case 3: operand_write<0>(o, v | bit); break;
    default: break;
    }
}

void movep(uint32_t op, uint32_t& pc) {
    uint32_t dx = (op >> 9) & 7;
    uint32_t address = cpu.a[op & 7] + sx16(fetch16(pc));
    switch ((op >> 6) & 3) {
    case 0:
        write_dreg<1>(dx, cpu_read8(address) << 8 | cpu_read8(address + 2));
        break;
    case 1:
        cpu.d[dx] = static_cast<int32_t>(cpu_read8(address) << 24 | cpu_read8(address + 2) << 16 |
                                         cpu_read8(address + 4) << 8 | cpu_read8(address + 6));
        break;
    case 2:
        cpu_write8(address, dreg(dx) >> 8);
        cpu_write8(address + 2, dreg(dx));
        break;
    default:
        cpu_write8(address, dreg(dx) >> 24);
        cpu_write8(address + 2, dreg(dx) >> 16);
        cpu_write8(address + 4, dreg(dx) >> 8);
        cpu_write8(address + 6, dreg(dx));
        break;
    }
}

template <int S>
void immediate_operation(uint32_t kind, uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t imm = S == 2 ? fetch32(pc) : fetch16(pc) & kMask<S>;
    InterpOperand o{};
    if (!decode<S>((op >> 3) & 7, op & 7, pc, o)) unsupported(op, at);
    uint32_t d = operand_read<S>(o);
    uint32_t r;
    switch (kind) {
    case 0: r = d | imm; logic_flags<S>(r); break;
    case 1: r = d & imm; logic_flags<S>(r); break;
    case 2: r = sub_flags<S>(d, imm, 0, true); break;
    case 3: r = add_flags<S>(d, imm, 0, true); break;
    case 5: r = d ^ imm; logic_flags<S>(r); break;
    default: sub_flags<S>(d, imm, 0, false); return;  // CMPI
    }
    operand_write<S>(o, r);
}

void line0(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, size = (op >> 6) & 3;
    if (op & 0x100) {
        if (mode == 1) return movep(op, pc);
        return bit_operation(size, dreg((op >> 9) & 7), mode, reg, pc, op, at);
    }
    uint32_t kind = (op >> 9) & 7;
    if (kind == 4) {
        uint32_t number = fetch16(pc) & 0xFF;
        return bit_operation(size, number, mode, reg, pc, op, at);
    }
    if (kind == 7 || size == 3) unsupported(op, at);
    if ((op & 0x3F) == 0x3C && (kind == 0 || kind == 1 || kind == 5)) {
        if (size == 2) unsupported(op, at);
        uint32_t imm = fetch16(pc);
        uint32_t old = size == 0 ? cpu_ccr() : cpu_sr();
        uint32_t r = kind == 0 ? old | imm : kind == 1 ? old & imm : old ^ imm;
        if (size == 0) cpu_set_ccr(r);
        else cpu_set_sr(r);
        return;
    }
    switch (size) {
    case 0: return immediate_operation<0>(kind, op, pc, at);
    case 1: return immediate_operation<1>(kind, op, pc, at);
    default: return immediate_operation<2>(kind, op, pc, at);
    }
}

// ---- lines 1-3: MOVE and MOVEA

template <int S>
ALWAYS_INLINE void move(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t v = read_ea<S>((op >> 3) & 7, op & 7, pc, op, at);
    uint32_t dmode = (op >> 6) & 7, dreg_ = (op >> 9) & 7;
    if (dmode == 1) {
        cpu.a[dreg_] = S == 2 ? v : S == 1 ? sx16(v) : sx8(v);
        return;
    }
    write_ea<S>(dmode, dreg_, pc, v, op, at);
    logic_flags<S>(v);
}

// ---- line 4: miscellaneous

template <int S>
void unary_operation(uint32_t kind, uint32_t op, uint32_t& pc, uint32_t at) {
    InterpOperand o{};
    if (!decode<S>((op >> 3) & 7, op & 7, pc, o)) unsupported(op, at);
    switch (kind) {
    case 0: {  // NEGX
        uint32_t z = cpu.flag_z;
        uint32_t r = sub_flags<S>(0, operand_read<S>(o), cpu.flag_x, true);
        cpu.flag_z = r ? 0 : z;
        operand_write<S>(o, r);
        break;
    }
    case 1:  // CLR
        operand_write<S>(o, 0);
        logic_flags<S>(0);
        break;
    case 2: operand_write<S>(o, sub_flags<S>(0, operand_read<S>(o), 0, true)); break;  // NEG
    case 3: {  // NOT
        uint32_t r = ~operand_read<S>(o) & kMask<S>;
        logic_flags<S>(r);
        operand_write<S>(o, r);
        break;
    }
    default: logic_flags<S>(operand_read<S>(o)); break;  // TST
    }
}

void movem(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mask = fetch16(pc);
    uint32_t mode = (op >> 3) & 7, reg = op & 7;
    bool is_long = op & 0x40;
    uint32_t bytes = is_long ? 4 : 2;
    if (!(op & 0x400)) {  // registers to memory
        if (mode == 4) {
            uint32_t address = cpu.a[reg];
            for (uint32_t i = 0; i < 16; i++) {
                if (!(mask & (1u << i))) continue;
                uint32_t r = 15 - i;  // bit 0 is A7 in this mode
                uint32_t v = r < 8 ? dreg(r) : cpu.a[r - 8];
                address -= bytes;
                if (is_long) store32(address, v);
                else store16(address, v);
            }
            cpu.a[reg] = address;
            return;
        }
        uint32_t address = control_ea(mode, reg, pc, op, at);
        for (uint32_t r = 0; r < 16; r++) {
            if (!(mask & (1u << r))) continue;
            uint32_t v = r < 8 ? dreg(r) : cpu.a[r - 8];
            if (is_long) store32(address, v);
            else store16(address, v);
            address += bytes;
        }
        return;
    }
    // Memory to registers; words are sign-extended into whole registers.
    if (mode == 4) unsupported(op, at);
    uint32_t address = mode == 3 ? cpu.a[reg] : control_ea(mode, reg, pc, op, at);
    for (uint32_t r = 0; r < 16; r++) {
        if (!(mask & (1u << r))) continue;
        uint32_t v = is_long ? load32(address) : sx16(load16(address));
        if (r < 8) cpu.d[r] = static_cast<int32_t>(v);
        else cpu.a[r - 8] = v;
        address += bytes;
    }
    if (mode == 3) cpu.a[reg] = address;
}

void trap(uint32_t number, uint32_t& pc) {
    uint32_t code = fetch16(pc);
    interp_pc = pc;
    if (number == 0) {
        uint32_t result = machine_trap0(code, pc);
        if (result != pc) {
            pc = result;
            interp_leave = 1;
        }
        return;
    }
    uint32_t result = machine_user_trap(number, code, pc);
    pc = result;
    if (!interp_all && cpu_in_translated_range(result)) interp_leave = 1;
}

void line4_4e(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7;
    switch ((op >> 6) & 3) {
    case 2: {  // JSR
        uint32_t target = control_ea(mode, reg, pc, op, at);
        return call_to(pc, target);
    }
    case 3: {  // JMP; only the PC-relative forms can close a loop
        uint32_t target = control_ea(mode, reg, pc, op, at);
        if (mode == 7 && (reg == 2 || reg == 3)) interp_branch_taken = 1;
        return jump_to(pc, target);
    }
    case 1: break;
    default: unsupported(op, at);
    }
    switch ((op >> 3) & 7) {
    case 0:
    case 1: return trap(op & 15, pc);
    case 2: {  // LINK
        uint32_t displacement = sx16(fetch16(pc));
        push32(cpu.a[reg]);
        cpu.a[reg] = cpu.a[7];
        cpu.a[7] += displacement;
        return;
    }
    case 3: {  // UNLK
        cpu.a[7] = cpu.a[reg];
        uint32_t v = pop32();
        cpu.a[reg] = v;
        return;
    }
    case 6:
        switch (reg) {
        case 1: return;  // NOP
        case 5: return jump_to(pc, pop32());  // RTS
        case 7: {  // RTR
            uint32_t ccr = load16(cpu.a[7]);
            cpu.a[7] += 2;
            cpu_set_ccr(ccr);
            return jump_to(pc, pop32());
        }
        default: unsupported(op, at);
        }
    default: unsupported(op, at);
    }
}

void line4(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, size = (op >> 6) & 3;
    if (op & 0x100) {
        uint32_t dx = (op >> 9) & 7;
        if (size == 3) {  // LEA
            cpu.a[dx] = control_ea(mode, reg, pc, op, at);
            return;
        }
        if (size == 2) {  // CHK.W
            int32_t bound = static_cast<int16_t>(read_ea<1>(mode, reg, pc, op, at));
            int32_t value = static_cast<int16_t>(cpu.d[dx]);
            if (value < 0 || value > bound) {
                interp_pc = pc;
                fatal_cpu_exception(6, pc);
            }
            return;
        }
        unsupported(op, at);
    }
    uint32_t kind = (op >> 9) & 7;
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
        if (size != 3) {
            uint32_t k = kind == 5 ? 4 : kind;
            switch (size) {
            case 0: return unary_operation<0>(k, op, pc, at);
            case 1: return unary_operation<1>(k, op, pc, at);
            default: return unary_operation<2>(k, op, pc, at);
            }
        }
        switch (kind) {
        case 0: {  // MOVE from SR
            InterpOperand o{};
            if (!decode<1>(mode, reg, pc, o)) unsupported(op, at);
            operand_write<1>(o, cpu_sr());
            return;
        }
        case 2: cpu_set_ccr(read_ea<1>(mode, reg, pc, op, at)); return;  // MOVE to CCR
        case 3: cpu_set_sr(read_ea<1>(mode, reg, pc, op, at)); return;   // MOVE to SR
        case 5: {
            if (op == 0x4AFC) {
                interp_pc = pc;
                fatal_cpu_exception(4, at);
            }
            InterpOperand o{};  // TAS
            if (!decode<0>(mode, reg, pc, o)) unsupported(op, at);
            uint32_t v = operand_read<0>(o);
            logic_flags<0>(v);
            operand_write<0>(o, v | 0x80);
            return;
        }
        default: unsupported(op, at);
        }
    case 4:
        switch (size) {
        case 0: {  // NBCD
            InterpOperand o{};
            if (!decode<0>(mode, reg, pc, o)) unsupported(op, at);
            operand_write<0>(o, cpu_sbcd(0, operand_read<0>(o)));
            return;
        }
        case 1:
            if (mode == 0) {  // SWAP
                uint32_t v = dreg(reg);
                v = v >> 16 | v << 16;
                cpu.d[reg] = static_cast<int32_t>(v);
                logic_flags<2>(v);
                return;
            }
            push32(control_ea(mode, reg, pc, op, at));  // PEA
            return;
        case 2:
            if (mode == 0) {  // EXT.W
                uint32_t v = sx8(dreg(reg)) & 0xFFFF;
                write_dreg<1>(reg, v);
                logic_flags<1>(v);
                return;
            }
            return movem(op, pc, at);
        default:
            if (mode == 0) {  // EXT.L
                uint32_t v = sx16(dreg(reg));
                cpu.d[reg] = static_cast<int32_t>(v);
                logic_flags<2>(v);
                return;
            }
            return movem(op, pc, at);
        }
    case 6:
        if (size < 2) unsupported(op, at);
        return movem(op, pc, at);
    default: return line4_4e(op, pc, at);
    }
}

// ---- line 5: ADDQ, SUBQ, Scc, DBcc

template <int S>
void quick_operation(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t data = ((op >> 9) & 7) ? (op >> 9) & 7 : 8;
    InterpOperand o{};
    if (!decode<S>((op >> 3) & 7, op & 7, pc, o)) unsupported(op, at);
    uint32_t d = operand_read<S>(o);
    uint32_t r = op & 0x100 ? sub_flags<S>(d, data, 0, true) : add_flags<S>(d, data, 0, true);
    operand_write<S>(o, r);
}

ALWAYS_INLINE void line5(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, size = (op >> 6) & 3;
    if (size == 3) {
        uint32_t cc = (op >> 8) & 15;
        if (mode == 1) {  // DBcc
            uint32_t base = pc;
            uint32_t displacement = sx16(fetch16(pc));
            if (condition(cc)) return;
            uint32_t w = (dreg(reg) - 1) & 0xFFFF;
            write_dreg<1>(reg, w);
            if (w != 0xFFFF) {
                interp_branch_taken = 1;
                jump_to(pc, base + displacement);
            }
            return;
        }
        write_ea<0>(mode, reg, pc, condition(cc) ? 0xFF : 0, op, at);  // Scc
        return;
    }
    if (mode == 1) {  // to an address register: all 32 bits, no flags
        uint32_t data = ((op >> 9) & 7) ? (op >> 9) & 7 : 8;
        if (op & 0x100) cpu.a[reg] -= data;
        else cpu.a[reg] += data;
        return;
    }
    switch (size) {
    case 0: return quick_operation<0>(op, pc, at);
    case 1: return quick_operation<1>(op, pc, at);
    default: return quick_operation<2>(op, pc, at);
    }
}

// ---- line 6: branches

ALWAYS_INLINE void line6(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t displacement = sx8(op);
    if (displacement == 0) displacement = sx16(fetch16(pc));
    uint32_t target = at + 2 + displacement;
    uint32_t cc = (op >> 8) & 15;
    if (cc == 1) return call_to(pc, target);  // BSR
    if (condition(cc)) {
        interp_branch_taken = 1;
        jump_to(pc, target);
    }
}

// ---- lines 8, 9, 11, 12, 13: the two-operand arithmetic

enum class Alu { Or, And, Add, Sub, Eor };

template <Alu A, int S>
ALWAYS_INLINE uint32_t alu(uint32_t d, uint32_t s) {
    if constexpr (A == Alu::Or) { uint32_t r = (d | s) & kMask<S>; logic_flags<S>(r); return r; }
    else if constexpr (A == Alu::And) { uint32_t r = d & s & kMask<S>; logic_flags<S>(r); return r; }
    else if constexpr (A == Alu::Eor) { uint32_t r = (d ^ s) & kMask<S>; logic_flags<S>(r); return r; }
    else if constexpr (A == Alu::Add) return add_flags<S>(d, s, 0, true);
    else return sub_flags<S>(d, s, 0, true);
}

// <ea> op Dx -> Dx, or Dx op <ea> -> <ea> (bit 8 of the opcode).
template <Alu A, int S>
ALWAYS_INLINE void binary_operation(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, dx = (op >> 9) & 7;
    if (!(op & 0x100)) {
        uint32_t s = read_ea<S>(mode, reg, pc, op, at);
        write_dreg<S>(dx, alu<A, S>(dreg(dx), s));
        return;
    }
    if (mode == 0) {  // keeps the register form short (EOR Dx,Dy)
        write_dreg<S>(reg, alu<A, S>(dreg(reg), dreg(dx)));
        return;
    }
    InterpOperand o{};
    if (!decode<S>(mode, reg, pc, o)) unsupported(op, at);
    operand_write<S>(o, alu<A, S>(operand_read<S>(o), dreg(dx)));
}

template <Alu A>
ALWAYS_INLINE void binary_sized(uint32_t op, uint32_t& pc, uint32_t at) {
    switch ((op >> 6) & 3) {
    case 0: return binary_operation<A, 0>(op, pc, at);
    case 1: return binary_operation<A, 1>(op, pc, at);
    default: return binary_operation<A, 2>(op, pc, at);
    }
}

// ADDX and SUBX, register and -(An) forms.
template <bool Add, int S>
void extended_operation(uint32_t op) {
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    uint32_t z = cpu.flag_z;
    if (!(op & 8)) {
        uint32_t r = Add ? add_flags<S>(dreg(rx), dreg(ry), cpu.flag_x, true)
                         : sub_flags<S>(dreg(rx), dreg(ry), cpu.flag_x, true);
        cpu.flag_z = r ? 0 : z;
        write_dreg<S>(rx, r);
        return;
    }
    cpu.a[ry] -= step_bytes<S>(ry);
    uint32_t s = mem_read<S>(cpu.a[ry]);
    cpu.a[rx] -= step_bytes<S>(rx);
    uint32_t d = mem_read<S>(cpu.a[rx]);
    uint32_t r = Add ? add_flags<S>(d, s, cpu.flag_x, true) : sub_flags<S>(d, s, cpu.flag_x, true);
    cpu.flag_z = r ? 0 : z;
    mem_write<S>(cpu.a[rx], r);
}

// ABCD and SBCD, register and -(An) forms.
void bcd_operation(uint32_t op, bool add) {
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    if (!(op & 8)) {
        uint32_t r = add ? cpu_abcd(dreg(rx), dreg(ry)) : cpu_sbcd(dreg(rx), dreg(ry));
        write_dreg<0>(rx, r);
        return;
    }
    cpu.a[ry] -= step_bytes<0>(ry);
    uint32_t s = cpu_read8(cpu.a[ry]);
    cpu.a[rx] -= step_bytes<0>(rx);
    uint32_t d = cpu_read8(cpu.a[rx]);
    cpu_write8(cpu.a[rx], add ? cpu_abcd(d, s) : cpu_sbcd(d, s));
}

void line8(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, dx = (op >> 9) & 7;
    switch ((op >> 6) & 7) {
    case 3: {
        uint32_t divisor = read_ea<1>(mode, reg, pc, op, at);
        interp_pc = pc;
        return cpu_divu_w(static_cast<int>(dx), divisor, pc);
    }
    case 7: {
        uint32_t divisor = read_ea<1>(mode, reg, pc, op, at);
        interp_pc = pc;
        return cpu_divs_w(static_cast<int>(dx), divisor, pc);
    }
    case 4:
        if (mode <= 1) return bcd_operation(op, false);
        [[fallthrough]];
    default: return binary_sized<Alu::Or>(op, pc, at);
    }
}

template <bool Add>
ALWAYS_INLINE void add_sub_line(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, dx = (op >> 9) & 7;
    uint32_t opmode = (op >> 6) & 7;
    if (opmode == 3 || opmode == 7) {  // ADDA, SUBA: no flags
        uint32_t s = opmode == 3 ? sx16(read_ea<1>(mode, reg, pc, op, at)) : read_ea<2>(mode, reg, pc, op, at);
        if (Add) cpu.a[dx] += s;
        else cpu.a[dx] -= s;
        return;
    }
    if ((opmode & 4) && mode <= 1) {
        switch (opmode & 3) {
        case 0: return extended_operation<Add, 0>(op);
        case 1: return extended_operation<Add, 1>(op);
        default: return extended_operation<Add, 2>(op);
        }
    }
    return binary_sized < Add ? Alu::Add : Alu::Sub > (op, pc, at);
}

template <int S>
ALWAYS_INLINE void compare(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t s = read_ea<S>((op >> 3) & 7, op & 7, pc, op, at);
    sub_flags<S>(dreg((op >> 9) & 7), s, 0, false);
}

template <int S>
ALWAYS_INLINE void compare_memory(uint32_t op) {  // CMPM (Ay)+,(Ax)+
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    uint32_t s = mem_read<S>(cpu.a[ry]);
    cpu.a[ry] += step_bytes<S>(ry);
    uint32_t d = mem_read<S>(cpu.a[rx]);
    cpu.a[rx] += step_bytes<S>(rx);
    sub_flags<S>(d, s, 0, false);
}

ALWAYS_INLINE void line11(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, dx = (op >> 9) & 7;
    switch ((op >> 6) & 7) {
    case 0: return compare<0>(op, pc, at);
    case 1: return compare<1>(op, pc, at);
    case 2: return compare<2>(op, pc, at);
    case 3: sub_flags<2>(cpu.a[dx], sx16(read_ea<1>(mode, reg, pc, op, at)), 0, false); return;
    case 7: sub_flags<2>(cpu.a[dx], read_ea<2>(mode, reg, pc, op, at), 0, false); return;
    default:
        if (mode == 1) {
            switch ((op >> 6) & 3) {
            case 0: return compare_memory<0>(op);
            case 1: return compare_memory<1>(op);
            default: return compare_memory<2>(op);
            }
        }
        return binary_sized<Alu::Eor>(op, pc, at);
    }
}

void line12(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, dx = (op >> 9) & 7;
    switch ((op >> 6) & 7) {
    case 3: {  // MULU.W
        uint32_t r = (dreg(dx) & 0xFFFF) * read_ea<1>(mode, reg, pc, op, at);
        cpu.d[dx] = static_cast<int32_t>(r);
        logic_flags<2>(r);
        return;
    }
    case 7: {  // MULS.W
        int32_t s = static_cast<int16_t>(read_ea<1>(mode, reg, pc, op, at));
        uint32_t r = static_cast<uint32_t>(static_cast<int16_t>(cpu.d[dx]) * s);
        cpu.d[dx] = static_cast<int32_t>(r);
        logic_flags<2>(r);
        return;
    }
    case 4:
        if (mode <= 1) return bcd_operation(op, true);
        break;
    case 5:
        if (mode == 0) {
            std::swap(cpu.d[dx], cpu.d[reg]);
            return;
        }
        if (mode == 1) {
            std::swap(cpu.a[dx], cpu.a[reg]);
            return;
        }
        break;
    case 6:
        if (mode == 1) {
            uint32_t t = dreg(dx);
            cpu.d[dx] = static_cast<int32_t>(cpu.a[reg]);
            cpu.a[reg] = t;
            return;
        }
        break;
    default: break;
    }
    binary_sized<Alu::And>(op, pc, at);
}

// ---- line 14: shifts and rotates

ALWAYS_INLINE void line14(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t size = (op >> 6) & 3, direction = (op >> 8) & 1;
    if (size == 3) {  // memory word by one place
        uint32_t type = (op >> 9) & 7;
        if (type > 3) unsupported(op, at);
        InterpOperand o{};
        if (!decode<1>((op >> 3) & 7, op & 7, pc, o)) unsupported(op, at);
        uint32_t v = operand_read<1>(o);
        operand_write<1>(o, cpu_shift_table[(type * 2 + direction) * 3 + 1](v, 1));
        return;
    }
    uint32_t count = (op >> 9) & 7;
    if (op & 0x20) count = dreg(count) & 63;
    else if (count == 0) count = 8;
    uint32_t type = (op >> 3) & 3, reg = op & 7;
    uint32_t r = cpu_shift_table[(type * 2 + direction) * 3 + size](dreg(reg) & size_mask[size], count);
    cpu.d[reg] = static_cast<int32_t>((dreg(reg) & ~size_mask[size]) | r);
}

// Every instruction runs through one handler per opcode. The common forms
// have handlers specialised on their size and addressing modes, so running
// one is a single indirect call with no further decoding switch; the rest go
// through the general decoder.
using Handler = uint32_t (*)(uint32_t op, uint32_t pc);

uint32_t general_handler(uint32_t op, uint32_t pc) {
    uint32_t at = pc - 2;
    switch (op >> 12) {
    case 0: line0(op, pc, at); break;
    case 1: move<0>(op, pc, at); break;
    case 2: move<2>(op, pc, at); break;
    case 3: move<1>(op, pc, at); break;
    case 4: line4(op, pc, at); break;
    case 5: line5(op, pc, at); break;
    case 6: line6(op, pc, at); break;
    case 7: {
        uint32_t v = sx8(op);
        cpu.d[(op >> 9) & 7] = static_cast<int32_t>(v);
        logic_flags<2>(v);
        break;
    }
    case 8: line8(op, pc, at); break;
    case 9: add_sub_line<false>(op, pc, at); break;
    case 11: line11(op, pc, at); break;
    case 12: line12(op, pc, at); break;
    case 13: add_sub_line<true>(op, pc, at); break;
    case 14: line14(op, pc, at); break;
    default: unsupported(op, at);  // lines A and F
    }
    return pc;
}

template <int S, int SrcMode, int DstMode>
ALWAYS_INLINE uint32_t move_body(uint32_t op, uint32_t pc) {
    uint32_t at = pc - 2;
    uint32_t v = read_ea<S>(SrcMode, op & 7, pc, op, at);
    if constexpr (DstMode == 1) {
        cpu.a[(op >> 9) & 7] = S == 2 ? v : S == 1 ? sx16(v) : sx8(v);
    } else {
        write_ea<S>(DstMode, (op >> 9) & 7, pc, v, op, at);
        logic_flags<S>(v);
    }
    return pc;
}
template <int S, int SrcMode, int DstMode>
uint32_t move_handler(uint32_t op, uint32_t pc) {
    return move_body<S, SrcMode, DstMode>(op, pc);
}

template <Alu A, int S, int Mode>
ALWAYS_INLINE uint32_t binary_to_register_body(uint32_t op, uint32_t pc) {
    uint32_t at = pc - 2;
    uint32_t dx = (op >> 9) & 7;
    uint32_t v = read_ea<S>(Mode, op & 7, pc, op, at);
    write_dreg<S>(dx, alu<A, S>(dreg(dx), v));
    return pc;
}
template <Alu A, int S, int Mode>
uint32_t binary_to_register_handler(uint32_t op, uint32_t pc) {
    return binary_to_register_body<A, S, Mode>(op, pc);
}

template <int S, int Mode>
ALWAYS_INLINE uint32_t compare_body(uint32_t op, uint32_t pc) {
    uint32_t at = pc - 2;
    uint32_t v = read_ea<S>(Mode, op & 7, pc, op, at);
    sub_flags<S>(dreg((op >> 9) & 7), v, 0, false);
    return pc;
}
template <int S, int Mode>
uint32_t compare_handler(uint32_t op, uint32_t pc) {
    return compare_body<S, Mode>(op, pc);
}

template <int S, int Mode>
ALWAYS_INLINE uint32_t test_body(uint32_t op, uint32_t pc) {
    uint32_t at = pc - 2;
    logic_flags<S>(read_ea<S>(Mode, op & 7, pc, op, at));
    return pc;
}
template <int S, int Mode>
uint32_t test_handler(uint32_t op, uint32_t pc) {
    return test_body<S, Mode>(op, pc);
}

template <int S, int Mode>
ALWAYS_INLINE uint32_t quick_body(uint32_t op, uint32_t pc) {
    uint32_t data = ((op >> 9) & 7) ? (op >> 9) & 7 : 8;
    if constexpr (Mode == 1) {
        if (op & 0x100) cpu.a[op & 7] -= data;
        else cpu.a[op & 7] += data;
    } else if constexpr (Mode == 0) {
        uint32_t r = op & 0x100 ? sub_flags<S>(dreg(op & 7), data, 0, true) : add_flags<S>(dreg(op & 7), data, 0, true);
        write_dreg<S>(op & 7, r);
    } else {
        quick_operation<S>(op, pc, pc - 2);
    }
    return pc;
}
template <int S, int Mode>
uint32_t quick_handler(uint32_t op, uint32_t pc) {
    return quick_body<S, Mode>(op, pc);
}

template <bool Add, int S, int Mode>
uint32_t address_arithmetic_handler(uint32_t op, uint32_t pc) {
    uint32_t at = pc - 2;
    uint32_t v = S == 1 ? sx16(read_ea<1>(Mode, op & 7, pc, op, at)) : read_ea<2>(Mode, op & 7, pc, op, at);
    if (Add) cpu.a[(op >> 9) & 7] += v;
    else cpu.a[(op >> 9) & 7] -= v;
    return pc;
}

uint32_t dbcc_handler(uint32_t op, uint32_t pc) {
    line5(op, pc, pc - 2);
    return pc;
}
uint32_t branch_handler(uint32_t op, uint32_t pc) {
    line6(op, pc, pc - 2);
    return pc;
}
uint32_t moveq_handler(uint32_t op, uint32_t pc) {
    uint32_t v = sx8(op);
    cpu.d[(op >> 9) & 7] = static_cast<int32_t>(v);
    logic_flags<2>(v);
    return pc;
}
template <int S>
uint32_t compare_memory_handler(uint32_t op, uint32_t pc) {
    compare_memory<S>(op);
    return pc;
}

template <int S, size_t... I>
void fill_moves(Handler* table, std::index_sequence<I...>) {
    constexpr uint32_t line = S == 0 ? 1 : S == 1 ? 3 : 2;
    // Index bits 5-3 source mode, 2-0 destination mode.
    constexpr Handler handlers[] = {move_handler<S, I / 8, I % 8>...};
    for (uint32_t rest = 0; rest < 0x1000; rest++)
        table[line << 12 | rest] = handlers[((rest >> 3) & 7) * 8 + ((rest >> 6) & 7)];
}

template <template <int, int> class Family, size_t... M>
constexpr std::array<Handler, 24> by_size_and_mode(std::index_sequence<M...>) {
    return {Family<M / 8, M % 8>::handler...};
}
template <int S, int Mode>
struct CompareFamily { static constexpr Handler handler = compare_handler<S, Mode>; };
template <int S, int Mode>
struct TestFamily { static constexpr Handler handler = test_handler<S, Mode>; };
template <int S, int Mode>
struct QuickFamily { static constexpr Handler handler = quick_handler<S, Mode>; };
template <int S, int Mode>
struct OrFamily { static constexpr Handler handler = binary_to_register_handler<Alu::Or, S, Mode>; };
template <int S, int Mode>
struct AndFamily { static constexpr Handler handler = binary_to_register_handler<Alu::And, S, Mode>; };
template <int S, int Mode>
struct AddFamily { static constexpr Handler handler = binary_to_register_handler<Alu::Add, S, Mode>; };
template <int S, int Mode>
struct SubFamily { static constexpr Handler handler = binary_to_register_handler<Alu::Sub, S, Mode>; };
// Size 1 word (sign-extended), 2 long; index 0 unused.
template <int S, int Mode>
struct AddaFamily { static constexpr Handler handler = address_arithmetic_handler<true, S == 0 ? 1 : S, Mode>; };
template <int S, int Mode>
struct SubaFamily { static constexpr Handler handler = address_arithmetic_handler<false, S == 0 ? 1 : S, Mode>; };

struct HandlerTable {
    Handler handlers[65536];
    HandlerTable() {
        for (Handler& h : handlers) h = general_handler;
        fill_moves<0>(handlers, std::make_index_sequence<64>());
        fill_moves<1>(handlers, std::make_index_sequence<64>());
        fill_moves<2>(handlers, std::make_index_sequence<64>());
        constexpr auto seq = std::make_index_sequence<24>();
        constexpr auto compare = by_size_and_mode<CompareFamily>(seq);
        constexpr auto test = by_size_and_mode<TestFamily>(seq);
        constexpr auto quick = by_size_and_mode<QuickFamily>(seq);
        constexpr auto or_ = by_size_and_mode<OrFamily>(seq);
        constexpr auto and_ = by_size_and_mode<AndFamily>(seq);
        constexpr auto add = by_size_and_mode<AddFamily>(seq);
        constexpr auto sub = by_size_and_mode<SubFamily>(seq);
        constexpr auto adda = by_size_and_mode<AddaFamily>(seq);
        constexpr auto suba = by_size_and_mode<SubaFamily>(seq);
        for (uint32_t op = 0; op < 0x10000; op++) {
            uint32_t line = op >> 12, size = (op >> 6) & 3, mode = (op >> 3) & 7, opmode = (op >> 6) & 7;
            uint32_t index = size * 8 + mode;
            switch (line) {
            case 4:
                if ((op & 0xFF00) == 0x4A00 && size != 3) handlers[op] = test[index];
                break;
            case 5:
                if (size != 3) handlers[op] = quick[index];
                else if (mode == 1) handlers[op] = dbcc_handler;
                break;
            case 6: handlers[op] = branch_handler; break;
            case 7: handlers[op] = moveq_handler; break;
            case 8:
                if (opmode < 3) handlers[op] = or_[index];
                break;
            case 9:
            case 13:
                if (opmode < 3) handlers[op] = line == 9 ? sub[index] : add[index];
                else if (opmode == 3) handlers[op] = line == 9 ? suba[8 + mode] : adda[8 + mode];
                else if (opmode == 7) handlers[op] = line == 9 ? suba[16 + mode] : adda[16 + mode];
                break;
            case 11:
                if (opmode < 3) handlers[op] = compare[index];
                else if (opmode >= 4 && opmode <= 6 && mode == 1)
                    handlers[op] = size == 0 ? compare_memory_handler<0>
                                   : size == 1 ? compare_memory_handler<1> : compare_memory_handler<2>;
                break;
            case 12:
                if (opmode < 3) handlers[op] = and_[index];
                break;
            default: break;
            }
        }
    }
};

const HandlerTable handler_table;

// The forms that dominate real loops run inline in the run loop instead of
// through the handler table: each opcode maps to a small kind number, and a
// switch over the kinds keeps the program counter in a register and needs no
// call. Kind 0 goes to the handler table. The bodies are the handlers' own,
// so single steps (which go through the same switch) check them too.
constexpr uint32_t move_kind(uint32_t s, uint32_t src, uint32_t dst) { return 1 + s * 36 + src * 6 + dst; }
constexpr uint32_t compare_kind(uint32_t s, uint32_t mode) { return 109 + s * 8 + mode; }
constexpr uint32_t test_kind(uint32_t s, uint32_t mode) { return 133 + s * 8 + mode; }
constexpr uint32_t quick_kind(uint32_t s, uint32_t mode) { return 157 + s * 2 + mode; }
constexpr uint32_t compare_memory_kind(uint32_t s) { return 163 + s; }
constexpr uint32_t kBranchWord = 167, kBranchSubroutine = 168, kReturn = 170, kMoveQuick = 171;
constexpr uint32_t add_sub_kind(uint32_t add, uint32_t s, uint32_t mode) { return 172 + add * 24 + s * 8 + mode; }
constexpr uint32_t kShiftRegister = 220;
// Bcc.S and DBcc by condition (BSR has its own kind): 221-236 and 237-252.
constexpr uint32_t branch_short_kind(uint32_t cc) { return 221 + cc; }
constexpr uint32_t decrement_branch_kind(uint32_t cc) { return 237 + cc; }

struct FastKindTable {
    uint8_t kinds[65536] = {};
    FastKindTable() {
        for (uint32_t op = 0; op < 0x10000; op++) {
            uint32_t line = op >> 12, size = (op >> 6) & 3, mode = (op >> 3) & 7, opmode = (op >> 6) & 7;
            uint32_t kind = 0;
            switch (line) {
            case 1:
            case 2:
            case 3: {
                uint32_t s = line == 1 ? 0 : line == 3 ? 1 : 2, dst = (op >> 6) & 7;
                if (mode <= 5 && dst <= 5) kind = move_kind(s, mode, dst);
                break;
            }
            case 4:
                if ((op & 0xFF00) == 0x4A00 && size != 3) kind = test_kind(size, mode);
                else if (op == 0x4E75) kind = kReturn;
                break;
            case 5:
                if (size != 3 && mode <= 1) kind = quick_kind(size, mode);
                else if (size == 3 && mode == 1) kind = decrement_branch_kind((op >> 8) & 15);
                break;
            case 6:
                if (((op >> 8) & 15) == 1) kind = kBranchSubroutine;
                else kind = (op & 0xFF) ? branch_short_kind((op >> 8) & 15) : kBranchWord;
                break;
            case 7: kind = kMoveQuick; break;
            case 9:
            case 13:
                if (opmode < 3) kind = add_sub_kind(line == 13, size, mode);
                break;
            case 11:
                if (opmode < 3) kind = compare_kind(size, mode);
                else if (opmode >= 4 && opmode <= 6 && mode == 1) kind = compare_memory_kind(size);
                break;
            case 14:
                if (size != 3) kind = kShiftRegister;
                break;
            default: break;
            }
            kinds[op] = static_cast<uint8_t>(kind);
        }
    }
};

const FastKindTable fast_kinds;

// Loops that close through RTS, BSR, JSR or JMP make no budget test, and
// neither does a run straight on through memory, so a program could keep
// the host in one run for ever. Once the clock is this far past the
// deadline (more than a field and a half; loops with a budget test never
// get near it) such a run ends as if a budget test had found it.
constexpr int64_t kRunawayTicks = 1 << 17;

template <bool Run>
ALWAYS_INLINE bool runaway(uint32_t target, uint32_t at, bool& stop) {
    if constexpr (Run) {
        if (target <= at && cpu.clock - cpu.deadline >= kRunawayTicks) [[unlikely]] {
            cpu.slice_expired = 1;
            stop = true;
            return true;
        }
    }
    return false;
}

// A taken Bcc, BRA or DBcc. Inside a run the budget test is made here; a
// target in translated code ends the run at the next instruction's range
// test, with the same result as leaving now. A single step keeps the flags
// for its caller instead.
template <bool Run>
ALWAYS_INLINE uint32_t taken_branch(uint32_t target, uint32_t at, bool& stop) {
    if constexpr (Run) {
        if (target <= at && cpu.clock >= cpu.deadline) [[unlikely]] {
            cpu.slice_expired = 1;
            stop = true;
        }
    } else {
        interp_branch_taken = 1;
        if (!interp_all && cpu_in_translated_range(target)) interp_leave = 1;
    }
    return target;
}

template <bool Run, uint32_t CC>
ALWAYS_INLINE uint32_t branch_short(uint32_t op, uint32_t at, bool& stop) {
    if (!condition_of<CC>()) return at + 2;
    return taken_branch<Run>(at + 2 + sx8(op), at, stop);
}

template <bool Run, uint32_t CC>
ALWAYS_INLINE uint32_t decrement_branch(uint32_t op, uint32_t at, bool& stop) {
    if (condition_of<CC>()) return at + 4;
    uint32_t reg = op & 7;
    uint32_t w = (dreg(reg) - 1) & 0xFFFF;
    write_dreg<1>(reg, w);
    if (w == 0xFFFF) return at + 4;
    return taken_branch<Run>(at + 2 + sx16(load16(at + 2)), at, stop);
}

// Everything without a kind of its own goes through the handler table. In a
// run, interp_pc holds the instruction's address as call-outs expect, and the
// flags that the handler may set end the run as they should.
template <bool Run>
__attribute__((noinline)) uint32_t general_kind(uint32_t op, uint32_t at, bool& stop) {
    if constexpr (Run) interp_pc = at;
    uint32_t next = handler_table.handlers[op](op, at + 2);
    if constexpr (Run) {
        if (interp_branch_taken) {
            interp_branch_taken = 0;
            if (next <= at && cpu.clock >= cpu.deadline) {
                cpu.slice_expired = 1;
                stop = true;
                return next;
            }
        }
        if (interp_leave) stop = true;
        // Every instruction of this path counts, not only backward jumps: a
        // run through zeroed memory is all ORI.B #0,D0.
        else if (next != PC_ALREADY_SET) runaway<Run>(at, at, stop);
    }
    return next;
}

// The run loop's flag stays in a register: the out-of-line path reports
// through a flag of its own.
template <bool Run>
ALWAYS_INLINE uint32_t general_path(uint32_t op, uint32_t at, bool& stop) {
    bool general_stop = false;
    uint32_t next = general_kind<Run>(op, at, general_stop);
    if (general_stop) stop = true;
    return next;
}

// Executes the instruction `op` of kind K at `at` and returns the next
// address. With Run, `stop` is set when the run must end after it (budget
// expiry, a trap or call that redirects control).
template <bool Run, uint32_t K>
ALWAYS_INLINE uint32_t execute_kind(uint32_t op, uint32_t at, bool& stop) {
    uint32_t pc = at + 2;
    if constexpr (K >= move_kind(0, 0, 0) && K <= move_kind(2, 5, 5)) {
        constexpr uint32_t k = K - move_kind(0, 0, 0);
        return move_body<k / 36, k % 36 / 6, k % 6>(op, pc);
    } else if constexpr (K >= compare_kind(0, 0) && K <= compare_kind(2, 7)) {
        constexpr uint32_t k = K - compare_kind(0, 0);
        return compare_body<k / 8, k % 8>(op, pc);
    } else if constexpr (K >= test_kind(0, 0) && K <= test_kind(2, 7)) {
        constexpr uint32_t k = K - test_kind(0, 0);
        return test_body<k / 8, k % 8>(op, pc);
    } else if constexpr (K >= quick_kind(0, 0) && K <= quick_kind(2, 1)) {
        constexpr uint32_t k = K - quick_kind(0, 0);
        return quick_body<k / 2, k % 2>(op, pc);
    } else if constexpr (K >= compare_memory_kind(0) && K <= compare_memory_kind(2)) {
        compare_memory<K - compare_memory_kind(0)>(op);
        return pc;
    } else if constexpr (K >= add_sub_kind(0, 0, 0) && K <= add_sub_kind(1, 2, 7)) {
        constexpr uint32_t k = K - add_sub_kind(0, 0, 0);
        return binary_to_register_body<k / 24 ? Alu::Add : Alu::Sub, k % 24 / 8, k % 8>(op, pc);
    } else if constexpr (K == kMoveQuick) {
        return moveq_handler(op, pc);
    } else if constexpr (K == kShiftRegister) {
        line14(op, pc, at);
        return pc;
    } else if constexpr (K >= branch_short_kind(0) && K <= branch_short_kind(15) && K != branch_short_kind(1)) {
        return branch_short<Run, K - branch_short_kind(0)>(op, at, stop);
    } else if constexpr (K >= decrement_branch_kind(0) && K <= decrement_branch_kind(15)) {
        return decrement_branch<Run, K - decrement_branch_kind(0)>(op, at, stop);
    } else if constexpr (K == kBranchWord) {
        if (!condition(op >> 8)) return pc + 2;
        return taken_branch<Run>(pc + sx16(load16(pc)), at, stop);
    } else if constexpr (K == kBranchSubroutine) {
        uint32_t displacement = sx8(op), next = pc;
        if (displacement == 0) {
            displacement = sx16(load16(pc));
            next = pc + 2;
        }
        uint32_t target = pc + displacement;
        // A call into translated code is a native call: the general path.
        if (!interp_all && cpu_in_translated_range(target)) return general_path<Run>(op, at, stop);
        push32(next);
        runaway<Run>(target, at, stop);
        return target;
    } else if constexpr (K == kReturn) {
        uint32_t target = pop32();
        if constexpr (!Run) {
            if (!interp_all && cpu_in_translated_range(target)) interp_leave = 1;
        }
        runaway<Run>(target, at, stop);
        return target;
    } else {
        return general_path<Run>(op, at, stop);
    }
}

// Single steps go through the same kind bodies, one call per step.
using StepFunction = uint32_t (*)(uint32_t op, uint32_t at, bool& stop);
template <uint32_t K>
uint32_t step_kind(uint32_t op, uint32_t at, bool& stop) {
    return execute_kind<false, K>(op, at, stop);
}
template <size_t... K>
constexpr std::array<StepFunction, sizeof...(K)> step_functions(std::index_sequence<K...>) {
    return {step_kind<K>...};
}
constexpr auto kStepFunctions = step_functions(std::make_index_sequence<256>());

// Each run keeps the globals of the run it interrupts, also when a fatal
// error unwinds through it in a test.
struct SavedInterpState {
    uint32_t pc = interp_pc, leave = interp_leave, branch_taken = interp_branch_taken;
    ~SavedInterpState() {
        interp_pc = pc;
        interp_leave = leave;
        interp_branch_taken = branch_taken;
    }
};

}  // namespace

void interp_step() {
    bool stop = false;
    uint32_t op = load16(interp_pc);
    interp_pc = kStepFunctions[fast_kinds.kinds[op]](op, interp_pc, stop);
}

bool interp_decode_ea(uint32_t mode, uint32_t reg, uint32_t size, InterpOperand& operand) {
    uint32_t pc = interp_pc;
    bool ok;
    switch (size) {
    case 0: ok = decode<0>(mode, reg, pc, operand); break;
    case 1: ok = decode<1>(mode, reg, pc, operand); break;
    case 2: ok = decode<2>(mode, reg, pc, operand); break;
    default: ok = decode<3>(mode, reg, pc, operand); break;
    }
    interp_pc = pc;
    return ok;
}

uint32_t interp_index_ea(uint32_t base) {
    uint32_t pc = interp_pc;
    uint32_t address = index_ea(base, pc);
    interp_pc = pc;
    return address;
}

uint32_t interp_operand_read(const InterpOperand& operand, uint32_t size) {
    switch (size) {
    case 0: return operand_read<0>(operand);
    case 1: return operand_read<1>(operand);
    case 2: return operand_read<2>(operand);
    default: return 0;
    }
}

void interp_operand_write(const InterpOperand& operand, uint32_t size, uint32_t value) {
    switch (size) {
    case 0: return operand_write<0>(operand, value);
    case 1: return operand_write<1>(operand, value);
    case 2: return operand_write<2>(operand, value);
    default: return;
    }
}

uint32_t interp_add_flags(uint32_t a, uint32_t b, uint32_t size, uint32_t carry, bool set_x) {
    switch (size) {
    case 0: return add_flags<0>(a, b, carry, set_x);
    case 1: return add_flags<1>(a, b, carry, set_x);
    default: return add_flags<2>(a, b, carry, set_x);
    }
}

uint32_t interp_sub_flags(uint32_t a, uint32_t b, uint32_t size, uint32_t borrow, bool set_x) {
    switch (size) {
    case 0: return sub_flags<0>(a, b, borrow, set_x);
    case 1: return sub_flags<1>(a, b, borrow, set_x);
    default: return sub_flags<2>(a, b, borrow, set_x);
    }
}

bool interp_condition(uint32_t condition_code) { return condition(condition_code); }

void interp_call(uint32_t target) {
    uint32_t return_address = interp_pc;
    push32(return_address);
    if (!interp_all && cpu_in_translated_range(target)) {
        uint32_t result = dispatch_call_computed(target);
        interp_pc = return_address;
        if (result != return_address) {
            interp_pc = result;
            interp_leave = 1;
        }
        return;
    }
    interp_pc = target;
}

void interp_jump(uint32_t target) {
    uint32_t pc = interp_pc;
    jump_to(pc, target);
    interp_pc = pc;
}

// The hooked addresses lie inside the translated range (the table refuses
// others), so outside it one range test per instruction serves both.

// The run loop is threaded: every kind has its own copy of the code that
// fetches and dispatches the next instruction (the per-instruction range test,
// tick and fetch), which keeps the program counter in a register and gives
// each kind's indirect jump its own prediction. Kind labels are numbered
// 1000 + kind to keep the macro arithmetic decimal.
#define KIND_LABEL(N) kind_##N: {                              \
        bool stop = false;                                      \
        pc = execute_kind<true, N - 1000>(op, at, stop);        \
        if (stop) [[unlikely]] return pc;                       \
    }                                                           \
    DISPATCH();
#define KIND_ADDRESS(N) &&kind_##N,
#define KINDS_10(M, A, B) M(1##A##B##0) M(1##A##B##1) M(1##A##B##2) M(1##A##B##3) M(1##A##B##4) \
    M(1##A##B##5) M(1##A##B##6) M(1##A##B##7) M(1##A##B##8) M(1##A##B##9)
#define KINDS_100(M, A) KINDS_10(M, A, 0) KINDS_10(M, A, 1) KINDS_10(M, A, 2) KINDS_10(M, A, 3) \
    KINDS_10(M, A, 4) KINDS_10(M, A, 5) KINDS_10(M, A, 6) KINDS_10(M, A, 7) KINDS_10(M, A, 8) KINDS_10(M, A, 9)
#define ALL_KINDS(M) KINDS_100(M, 0) KINDS_100(M, 1) KINDS_10(M, 2, 0) KINDS_10(M, 2, 1) KINDS_10(M, 2, 2) \
    KINDS_10(M, 2, 3) KINDS_10(M, 2, 4) M(1250) M(1251) M(1252) M(1253) M(1254) M(1255)
#define DISPATCH()                                                                      \
    at = pc;                                                                            \
    if (at - kTranslatedStart < kTranslatedEnd - kTranslatedStart) [[unlikely]]        \
        goto translated;                                                                \
    cpu.clock++;                                                                        \
    op = load16(at);                                                                    \
    goto* kKindLabels[fast_kinds.kinds[op]]

uint32_t interp_run(uint32_t start) {
    static const void* const kKindLabels[256] = {ALL_KINDS(KIND_ADDRESS)};
    SavedInterpState saved;
    interp_leave = 0;
    interp_pc = start;
    interp_branch_taken = 0;
    uint32_t pc = start, at, op;
    DISPATCH();

translated:
    if (!interp_all) return at;
    cpu.clock++;
    if (machine_pc_hook && dispatch_is_hooked_pc(at)) {
        interp_pc = at;
        if (machine_pc_hook(at)) {
            pc = at + 4;
            if (interp_leave) return pc;
            DISPATCH();
        }
    }
    op = load16(at);
    goto* kKindLabels[fast_kinds.kinds[op]];

    ALL_KINDS(KIND_LABEL)
}

#undef KIND_LABEL
#undef KIND_ADDRESS
#undef KINDS_10
#undef KINDS_100
#undef ALL_KINDS
#undef DISPATCH
