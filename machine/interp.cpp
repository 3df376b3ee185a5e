// The 68000 interpreter. One instruction at a time on the shared machine
// state: one tick per instruction, the budget test at taken backward
// branches, traps into the kernel, the front end's hooks, and native calls
// into translated code. The opcode table (machine/opcodes.cpp) classifies
// every opcode word; from it each opcode gets a handler and a kind. The
// common forms (MOVE, CMP, ADD, SUB, TST, quick forms, branches, DBcc, BSR,
// RTS, register shifts) have kinds whose bodies, specialised at compile time,
// the run loop executes inline; the rest go through their handlers. Results
// and flags come from the operations of machine/ops.h.
#include "machine/interp.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/dispatch_hybrid.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "machine/opcodes.h"
#include "machine/ops.h"
#include "machine/transfer_ops.h"

uint32_t interp_pc = 0;
uint32_t interp_leave = 0;
uint32_t interp_branch_taken = 0;

namespace {

// Forced inlining is for speed; unoptimised builds (the sanitizer runs) skip
// it, which keeps them quick to compile.
#ifdef __OPTIMIZE__
#define ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define ALWAYS_INLINE inline
#endif

// A decoded effective address.
struct Operand {
    uint32_t kind;  // 0 data register, 1 address register, 2 memory, 3 immediate
    uint32_t reg;
    uint32_t address;
    uint32_t immediate;
};

// The dump that follows shows the machine at the failing instruction.
[[noreturn]] __attribute__((noinline, cold)) void unsupported(uint32_t opcode, uint32_t at) {
    cpu.pc = at & 0xFFFFFF;
    fatal_error("interpreter: unsupported opcode %04x at %06x", opcode, at & 0xFFFFFF);
}

ALWAYS_INLINE uint32_t dreg(uint32_t r) { return static_cast<uint32_t>(cpu.d[r]); }

ALWAYS_INLINE uint32_t fetch16(uint32_t& pc) {
    uint32_t v = cpu_read16(pc);
    pc += 2;
    return v;
}
ALWAYS_INLINE uint32_t fetch32(uint32_t& pc) {
    uint32_t v = cpu_read32(pc);
    pc += 4;
    return v;
}

// Flags of a result: N, Z, V and C in one store, X beside them when the
// operation writes it.
// The fields are read one by one: a copy of the flags as a whole would keep
// the result in memory in the run loop.
ALWAYS_INLINE void set_nzvc(const OpResult& r) {
    uint32_t packed = r.flags.n | r.flags.z << 8 | r.flags.v << 16 | r.flags.c << 24;
    std::memcpy(&cpu.flag_n, &packed, 4);
}
ALWAYS_INLINE void set_all_flags(const OpResult& r) {
    cpu.flag_x = r.flags.x;
    set_nzvc(r);
}
template <int S>
ALWAYS_INLINE uint32_t logic(uint32_t r) {
    OpResult result = cpu_logic<S>(r);
    set_nzvc(result);
    return result.value;
}

// Data register written by size: a byte or word changes only the low bits.
template <int S>
ALWAYS_INLINE void write_dreg(uint32_t r, uint32_t v) {
    cpu.d[r] = static_cast<int32_t>(cpu_merge<S>(dreg(r), v));
}

template <int S>
ALWAYS_INLINE uint32_t mem_read(uint32_t address) {
    if constexpr (S == kByte) return cpu_read8(address);
    else if constexpr (S == kWord) return cpu_read16(address);
    else return cpu_read32(address);
}
template <int S>
ALWAYS_INLINE void mem_write(uint32_t address, uint32_t v) {
    if constexpr (S == kByte) cpu_write8(address, v);
    else if constexpr (S == kWord) cpu_write16(address, v);
    else cpu_write32(address, v);
}

// (A7)+ and -(A7) in byte size move A7 by 2 to keep the stack even.
template <int S>
ALWAYS_INLINE uint32_t step_bytes(uint32_t reg) {
    if constexpr (S == kByte) return reg == 7 ? 2 : 1;
    else return size_bytes[S];
}

ALWAYS_INLINE uint32_t index_ea(uint32_t base, uint32_t& pc) {
    uint32_t ext = fetch16(pc);
    uint32_t r = ext >> 12;
    uint32_t index = r < 8 ? dreg(r) : cpu.a[r - 8];
    if (!(ext & 0x800)) index = cpu_sext_w(index);
    return base + index + cpu_sext_b(ext);
}

// The opcode table admits only addressing modes that exist, so decoding
// cannot fail here.
template <int S>
ALWAYS_INLINE Operand decode(uint32_t mode, uint32_t reg, uint32_t& pc) {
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
ALWAYS_INLINE uint32_t operand_read(const Operand& o) {
    switch (o.kind) {
    case 0: return dreg(o.reg) & size_mask[S];
    case 1: return cpu.a[o.reg] & size_mask[S];
    case 2: return mem_read<S>(o.address);
    default: return o.immediate;
    }
}

template <int S>
ALWAYS_INLINE void operand_write(const Operand& o, uint32_t v) {
    switch (o.kind) {
    case 0: write_dreg<S>(o.reg, v); break;
    case 1: cpu.a[o.reg] = S == kLong ? v : S == kWord ? cpu_sext_w(v) : cpu_sext_b(v); break;
    case 2: mem_write<S>(o.address, v); break;
    default: break;
    }
}

// Source operand read without building an operand record.
template <int S>
ALWAYS_INLINE uint32_t read_ea(uint32_t mode, uint32_t reg, uint32_t& pc) {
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
ALWAYS_INLINE void write_ea(uint32_t mode, uint32_t reg, uint32_t& pc, uint32_t v) {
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
ALWAYS_INLINE uint32_t control_ea(uint32_t mode, uint32_t reg, uint32_t& pc) {
    return decode<kLong>(mode, reg, pc).address;
}

// The sixteen conditions as bit masks over the flag combinations, indexed by
// N << 3 | Z << 2 | V << 1 | C.
constexpr std::array<uint16_t, 16> kConditionMasks = [] {
    std::array<uint16_t, 16> masks{};
    for (uint32_t cc = 0; cc < 16; cc++)
        for (uint32_t i = 0; i < 16; i++) {
            Flags f = {0, static_cast<uint8_t>(i >> 3 & 1), static_cast<uint8_t>(i >> 2 & 1),
                       static_cast<uint8_t>(i >> 1 & 1), static_cast<uint8_t>(i & 1)};
            if (cpu_condition(cc, f)) masks[cc] |= 1u << i;
        }
    return masks;
}();

// A condition known at compile time reads only the flags it needs.
template <uint32_t CC>
ALWAYS_INLINE bool condition_of() {
    return cpu_condition(CC, cpu_load_flags());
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
    if (dispatch_leaves_interpreter(target)) interp_leave = 1;
}

// Calls go through interp_call, which works on interp_pc.
ALWAYS_INLINE void call_to(uint32_t& pc, uint32_t target) {
    interp_pc = pc;
    interp_call(target);
    pc = interp_pc;
}

ALWAYS_INLINE void push32(uint32_t v) {
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], v);
}
ALWAYS_INLINE uint32_t pop32() {
    uint32_t v = cpu_read32(cpu.a[7]);
    cpu.a[7] += 4;
    return v;
}

// ---- The operations that take their size from the opcode ------------------

// Runs F<S>(op, pc, at) for the size in bits 7-6.
#define BY_SIZE(F, ...)                                  \
    switch ((op >> 6) & 3) {                             \
    case 0: return F<kByte>(__VA_ARGS__);                \
    case 1: return F<kWord>(__VA_ARGS__);                \
    default: return F<kLong>(__VA_ARGS__);               \
    }

// ORI, ANDI, SUBI, ADDI, EORI, CMPI; a byte immediate is the low byte of its word.
template <int S>
void immediate_operation(uint32_t op, uint32_t& pc) {
    uint32_t imm = S == kLong ? fetch32(pc) : fetch16(pc) & size_mask[S];
    Operand o = decode<S>((op >> 3) & 7, op & 7, pc);
    uint32_t d = operand_read<S>(o);
    switch ((op >> 9) & 7) {
    case 0: operand_write<S>(o, logic<S>(d | imm)); break;
    case 1: operand_write<S>(o, logic<S>(d & imm)); break;
    case 5: operand_write<S>(o, logic<S>(d ^ imm)); break;
    case 2: {
        OpResult r = cpu_sub<S>(d, imm);
        set_all_flags(r);
        operand_write<S>(o, r.value);
        break;
    }
    case 3: {
        OpResult r = cpu_add<S>(d, imm);
        set_all_flags(r);
        operand_write<S>(o, r.value);
        break;
    }
    default: set_nzvc(cpu_cmp<S>(d, imm)); break;  // CMPI
    }
}
void exec_immediate(uint32_t op, uint32_t& pc, uint32_t) { BY_SIZE(immediate_operation, op, pc) }

// ORI, ANDI, EORI to CCR (byte) and to SR (word).
void exec_status_immediate(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t imm = fetch16(pc);
    bool whole = op & 0x40;
    uint32_t old = whole ? cpu_sr() : cpu_ccr();
    uint32_t kind = (op >> 9) & 7;
    uint32_t r = kind == 0 ? old | imm : kind == 1 ? old & imm : old ^ imm;
    if (whole) cpu_set_sr(r);
    else cpu_set_ccr(r);
}

// BTST, BCHG, BCLR, BSET with the bit number in an extension word (its low
// byte) or in Dx (bit 8 set).
template <int S>
void bit_operation_on(uint32_t op, uint32_t number, uint32_t& pc) {
    Operand o = decode<S>((op >> 3) & 7, op & 7, pc);
    uint32_t v = S == kLong ? dreg(o.reg) : operand_read<S>(o);
    OpResult r;
    switch ((op >> 6) & 3) {
    case 0: r = cpu_btst<S>(v, number); break;
    case 1: r = cpu_bchg<S>(v, number); break;
    case 2: r = cpu_bclr<S>(v, number); break;
    default: r = cpu_bset<S>(v, number); break;
    }
    cpu.flag_z = r.flags.z;
    if ((op >> 6) & 3) {
        if constexpr (S == kLong) cpu.d[o.reg] = static_cast<int32_t>(r.value);
        else operand_write<S>(o, r.value);
    }
}
void exec_bit(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t number = op & 0x100 ? dreg((op >> 9) & 7) : fetch16(pc) & 0xFF;
    if ((op & 0x38) == 0) bit_operation_on<kLong>(op, number, pc);
    else bit_operation_on<kByte>(op, number, pc);
}

// MOVEP: bits 7-6 give the direction and size.
void exec_movep(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t dx = (op >> 9) & 7;
    uint32_t address = cpu.a[op & 7] + cpu_sext_w(fetch16(pc));
    switch ((op >> 6) & 3) {
    case 0: cpu.d[dx] = static_cast<int32_t>(cpu_movep_load<kWord>(emulated_memory, address, dreg(dx))); break;
    case 1: cpu.d[dx] = static_cast<int32_t>(cpu_movep_load<kLong>(emulated_memory, address, dreg(dx))); break;
    case 2: cpu_movep_store<kWord>(emulated_memory, address, dreg(dx)); break;
    default: cpu_movep_store<kLong>(emulated_memory, address, dreg(dx)); break;
    }
}

// ---- MOVE and MOVEA

template <int S>
void move(uint32_t op, uint32_t& pc) {
    uint32_t v = read_ea<S>((op >> 3) & 7, op & 7, pc);
    uint32_t dmode = (op >> 6) & 7, dreg_ = (op >> 9) & 7;
    if (dmode == 1) {
        cpu.a[dreg_] = S == kLong ? v : cpu_sext_w(v);
        return;
    }
    write_ea<S>(dmode, dreg_, pc, v);
    logic<S>(v);
}

// ---- line 4

// NEGX, CLR, NEG, NOT, TST.
template <int S>
void unary_operation(uint32_t op, uint32_t& pc) {
    Operand o = decode<S>((op >> 3) & 7, op & 7, pc);
    switch ((op >> 9) & 7) {
    case 0: {  // NEGX
        OpResult r = cpu_subx<S>(0, operand_read<S>(o), cpu_load_flags());
        set_all_flags(r);
        operand_write<S>(o, r.value);
        break;
    }
    case 1: operand_write<S>(o, logic<S>(0)); break;  // CLR
    case 2: {                                         // NEG
        OpResult r = cpu_sub<S>(0, operand_read<S>(o));
        set_all_flags(r);
        operand_write<S>(o, r.value);
        break;
    }
    case 3: operand_write<S>(o, logic<S>(~operand_read<S>(o))); break;  // NOT
    default: logic<S>(operand_read<S>(o)); break;                       // TST
    }
}
void exec_unary(uint32_t op, uint32_t& pc, uint32_t) { BY_SIZE(unary_operation, op, pc) }

void exec_move_from_sr(uint32_t op, uint32_t& pc, uint32_t) {
    operand_write<kWord>(decode<kWord>((op >> 3) & 7, op & 7, pc), cpu_sr());
}
void exec_move_to_ccr(uint32_t op, uint32_t& pc, uint32_t) { cpu_set_ccr(read_ea<kWord>((op >> 3) & 7, op & 7, pc)); }
void exec_move_to_sr(uint32_t op, uint32_t& pc, uint32_t) { cpu_set_sr(read_ea<kWord>((op >> 3) & 7, op & 7, pc)); }

// CHK.W: Dx below 0 or above the bound is exception 6 at the address after it.
void exec_chk(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t bound = read_ea<kWord>((op >> 3) & 7, op & 7, pc);
    if (cpu_chk_traps(dreg((op >> 9) & 7), bound)) {
        interp_pc = pc;
        fatal_cpu_exception(6, pc);
    }
}

void exec_lea(uint32_t op, uint32_t& pc, uint32_t) { cpu.a[(op >> 9) & 7] = control_ea((op >> 3) & 7, op & 7, pc); }
void exec_pea(uint32_t op, uint32_t& pc, uint32_t) {
    cpu_pea(emulated_memory, cpu.a[7], control_ea((op >> 3) & 7, op & 7, pc));
}

void exec_nbcd(uint32_t op, uint32_t& pc, uint32_t) {
    Operand o = decode<kByte>((op >> 3) & 7, op & 7, pc);
    OpResult r = cpu_sbcd(0, operand_read<kByte>(o), cpu_load_flags());
    set_all_flags(r);
    operand_write<kByte>(o, r.value);
}

void exec_swap(uint32_t op, uint32_t&, uint32_t) {
    OpResult r = cpu_swap(dreg(op & 7));
    set_nzvc(r);
    cpu.d[op & 7] = static_cast<int32_t>(r.value);
}
void exec_ext(uint32_t op, uint32_t&, uint32_t) {
    OpResult r = op & 0x40 ? cpu_ext_l(dreg(op & 7)) : cpu_ext_w(dreg(op & 7));
    set_nzvc(r);
    cpu.d[op & 7] = static_cast<int32_t>(r.value);
}

// MOVEM on the machine's registers, D0-D7 and A0-A7 side by side in the
// state block as the mask numbers them.
static_assert(offsetof(CpuState, d) == 0 && offsetof(CpuState, a) == 8 * sizeof(uint32_t));
template <int S>
void movem(uint32_t op, uint32_t& pc) {
    uint32_t mask = fetch16(pc);
    uint32_t mode = (op >> 3) & 7, reg = op & 7;
    uint32_t registers[16];
    std::memcpy(registers, &cpu, sizeof registers);
    if (!(op & 0x400)) {  // registers to memory
        if (mode == 4) {
            mask = cpu_movem_predecrement_mask(mask);
            const uint32_t base = cpu.a[reg] - cpu_movem_bytes<S>(mask);
            cpu_movem_store_mask<S>(emulated_memory, base, mask, registers);
            cpu.a[reg] = base;
        } else {
            cpu_movem_store_mask<S>(emulated_memory, control_ea(mode, reg, pc), mask, registers);
        }
        return;
    }
    const uint32_t address = mode == 3 ? cpu.a[reg] : control_ea(mode, reg, pc);
    const uint32_t end = cpu_movem_load_mask<S>(emulated_memory, address, mask, registers);
    std::memcpy(&cpu, registers, sizeof registers);
    if (mode == 3) cpu.a[reg] = end;
}
void exec_movem(uint32_t op, uint32_t& pc, uint32_t) {
    if (op & 0x40) movem<kLong>(op, pc);
    else movem<kWord>(op, pc);
}

void exec_tas(uint32_t op, uint32_t& pc, uint32_t) {
    Operand o = decode<kByte>((op >> 3) & 7, op & 7, pc);
    OpResult r = cpu_tas(operand_read<kByte>(o));
    set_nzvc(r);
    operand_write<kByte>(o, r.value);
}

void exec_illegal(uint32_t, uint32_t& pc, uint32_t at) {
    interp_pc = pc;
    fatal_cpu_exception(4, at);
}

// TRAP #0 is a system call that continues after its code word unless the
// kernel redirects; TRAP #1-15 continue at the linked handler's entry.
void exec_trap(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t number = op & 15;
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
    if (dispatch_leaves_interpreter(result)) interp_leave = 1;
}

void exec_link(uint32_t op, uint32_t& pc, uint32_t) {
    cpu_link(emulated_memory, cpu.a[7], cpu.a[op & 7], cpu_sext_w(fetch16(pc)));
}
void exec_unlk(uint32_t op, uint32_t&, uint32_t) { cpu_unlk(emulated_memory, cpu.a[7], cpu.a[op & 7]); }
void exec_nop(uint32_t, uint32_t&, uint32_t) {}
void exec_rts(uint32_t, uint32_t& pc, uint32_t) { jump_to(pc, pop32()); }
void exec_rtr(uint32_t, uint32_t& pc, uint32_t) {
    uint32_t ccr = cpu_read16(cpu.a[7]);
    cpu.a[7] += 2;
    cpu_set_ccr(ccr);
    jump_to(pc, pop32());
}
void exec_jsr(uint32_t op, uint32_t& pc, uint32_t) { call_to(pc, control_ea((op >> 3) & 7, op & 7, pc)); }
// JMP: only the PC-relative forms can close a loop.
void exec_jmp(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7;
    uint32_t target = control_ea(mode, reg, pc);
    if (mode == 7 && (reg == 2 || reg == 3)) interp_branch_taken = 1;
    jump_to(pc, target);
}

// ---- line 5: ADDQ, SUBQ, Scc, DBcc

template <int S>
void quick_operation(uint32_t op, uint32_t& pc) {
    uint32_t data = ((op >> 9) & 7) ? (op >> 9) & 7 : 8;
    Operand o = decode<S>((op >> 3) & 7, op & 7, pc);
    uint32_t d = operand_read<S>(o);
    OpResult r = op & 0x100 ? cpu_sub<S>(d, data) : cpu_add<S>(d, data);
    set_all_flags(r);
    operand_write<S>(o, r.value);
}

void exec_scc(uint32_t op, uint32_t& pc, uint32_t) {
    write_ea<kByte>((op >> 3) & 7, op & 7, pc, cpu_scc(condition((op >> 8) & 15)));
}

void exec_dbcc(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t base = pc;
    uint32_t displacement = cpu_sext_w(fetch16(pc));
    if (condition((op >> 8) & 15)) return;
    uint32_t reg = dreg(op & 7);
    bool taken = cpu_dbra(reg);
    cpu.d[op & 7] = static_cast<int32_t>(reg);
    if (taken) {
        interp_branch_taken = 1;
        jump_to(pc, base + displacement);
    }
}

// ---- line 6: branches

void exec_branch(uint32_t op, uint32_t& pc, uint32_t at) {
    uint32_t displacement = cpu_sext_b(op);
    if (displacement == 0) displacement = cpu_sext_w(fetch16(pc));
    uint32_t target = at + 2 + displacement;
    uint32_t cc = (op >> 8) & 15;
    if (cc == 1) return call_to(pc, target);  // BSR
    if (condition(cc)) {
        interp_branch_taken = 1;
        jump_to(pc, target);
    }
}

void exec_moveq(uint32_t op, uint32_t&, uint32_t) {
    uint32_t v = cpu_sext_b(op);
    cpu.d[(op >> 9) & 7] = static_cast<int32_t>(v);
    logic<kLong>(v);
}

// ---- lines 8, 9, 11, 12, 13: the two-operand arithmetic

enum class Alu { Or, And, Add, Sub, Eor };

template <Alu A, int S>
ALWAYS_INLINE uint32_t alu(uint32_t d, uint32_t s) {
    if constexpr (A == Alu::Or) return logic<S>(d | s);
    else if constexpr (A == Alu::And) return logic<S>(d & s);
    else if constexpr (A == Alu::Eor) return logic<S>(d ^ s);
    else {
        OpResult r = A == Alu::Add ? cpu_add<S>(d, s) : cpu_sub<S>(d, s);
        set_all_flags(r);
        return r.value;
    }
}

// <ea> op Dx -> Dx, or Dx op <ea> -> <ea> (bit 8 of the opcode).
template <Alu A, int S>
ALWAYS_INLINE void binary_operation(uint32_t op, uint32_t& pc) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, dx = (op >> 9) & 7;
    if (!(op & 0x100)) {
        uint32_t s = read_ea<S>(mode, reg, pc);
        write_dreg<S>(dx, alu<A, S>(dreg(dx), s));
        return;
    }
    if (mode == 0) {  // EOR Dx,Dy
        write_dreg<S>(reg, alu<A, S>(dreg(reg), dreg(dx)));
        return;
    }
    Operand o = decode<S>(mode, reg, pc);
    operand_write<S>(o, alu<A, S>(operand_read<S>(o), dreg(dx)));
}
template <Alu A>
void exec_binary(uint32_t op, uint32_t& pc, uint32_t) {
    switch ((op >> 6) & 3) {
    case 0: return binary_operation<A, kByte>(op, pc);
    case 1: return binary_operation<A, kWord>(op, pc);
    default: return binary_operation<A, kLong>(op, pc);
    }
}

// ADDX and SUBX, register and -(An) forms: the source is decremented and
// read first, then the destination.
template <bool Add, int S>
void extended_operation(uint32_t op) {
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    auto apply = [](uint32_t d, uint32_t s) {
        OpResult r = Add ? cpu_addx<S>(d, s, cpu_load_flags()) : cpu_subx<S>(d, s, cpu_load_flags());
        set_all_flags(r);
        return r.value;
    };
    if (!(op & 8)) {
        write_dreg<S>(rx, apply(dreg(rx), dreg(ry)));
        return;
    }
    cpu.a[ry] -= step_bytes<S>(ry);
    uint32_t s = mem_read<S>(cpu.a[ry]);
    cpu.a[rx] -= step_bytes<S>(rx);
    uint32_t d = mem_read<S>(cpu.a[rx]);
    mem_write<S>(cpu.a[rx], apply(d, s));
}
template <bool Add>
void exec_extended(uint32_t op, uint32_t&, uint32_t) {
    switch ((op >> 6) & 3) {
    case 0: return extended_operation<Add, kByte>(op);
    case 1: return extended_operation<Add, kWord>(op);
    default: return extended_operation<Add, kLong>(op);
    }
}

// ABCD and SBCD, register and -(An) forms.
template <bool Add>
void exec_decimal(uint32_t op, uint32_t&, uint32_t) {
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    auto apply = [](uint32_t d, uint32_t s) {
        OpResult r = Add ? cpu_abcd(d, s, cpu_load_flags()) : cpu_sbcd(d, s, cpu_load_flags());
        set_all_flags(r);
        return r.value;
    };
    if (!(op & 8)) {
        write_dreg<kByte>(rx, apply(dreg(rx), dreg(ry)));
        return;
    }
    cpu.a[ry] -= step_bytes<kByte>(ry);
    uint32_t s = cpu_read8(cpu.a[ry]);
    cpu.a[rx] -= step_bytes<kByte>(rx);
    uint32_t d = cpu_read8(cpu.a[rx]);
    cpu_write8(cpu.a[rx], apply(d, s));
}

// DIVU.W and DIVS.W name the address after the instruction in an exception.
template <bool Signed>
void exec_divide(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t dx = (op >> 9) & 7;
    uint32_t divisor = read_ea<kWord>((op >> 3) & 7, op & 7, pc);
    interp_pc = pc;
    OpResult r = Signed ? cpu_divs_w(dreg(dx), divisor, pc) : cpu_divu_w(dreg(dx), divisor, pc);
    set_nzvc(r);
    cpu.d[dx] = static_cast<int32_t>(r.value);
}

template <bool Signed>
void exec_multiply(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t dx = (op >> 9) & 7;
    uint32_t s = read_ea<kWord>((op >> 3) & 7, op & 7, pc);
    OpResult r = Signed ? cpu_muls(dreg(dx), s) : cpu_mulu(dreg(dx), s);
    set_nzvc(r);
    cpu.d[dx] = static_cast<int32_t>(r.value);
}

// ADDA, SUBA: no flags; a word source is sign-extended.
template <bool Add, int S, int Mode>
uint32_t address_arithmetic_handler(uint32_t op, uint32_t pc) {
    uint32_t v = S == kWord ? cpu_sext_w(read_ea<kWord>(Mode, op & 7, pc)) : read_ea<kLong>(Mode, op & 7, pc);
    if (Add) cpu.a[(op >> 9) & 7] += v;
    else cpu.a[(op >> 9) & 7] -= v;
    return pc;
}

// CMPA compares the whole register with the (sign-extended) source.
void exec_cmpa(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, ax = (op >> 9) & 7;
    uint32_t s = op & 0x100 ? read_ea<kLong>(mode, reg, pc) : cpu_sext_w(read_ea<kWord>(mode, reg, pc));
    set_nzvc(cpu_cmp<kLong>(cpu.a[ax], s));
}

template <int S>
ALWAYS_INLINE void compare_memory(uint32_t op) {  // CMPM (Ay)+,(Ax)+
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    uint32_t s = mem_read<S>(cpu.a[ry]);
    cpu.a[ry] += step_bytes<S>(ry);
    uint32_t d = mem_read<S>(cpu.a[rx]);
    cpu.a[rx] += step_bytes<S>(rx);
    set_nzvc(cpu_cmp<S>(d, s));
}

void exec_exg(uint32_t op, uint32_t&, uint32_t) {
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    switch ((op >> 3) & 0x1F) {
    case 0x08: cpu_exg(cpu.d[rx], cpu.d[ry]); return;
    case 0x09: cpu_exg(cpu.a[rx], cpu.a[ry]); return;
    default: cpu_exg(cpu.d[rx], cpu.a[ry]); return;
    }
}

// ---- line 14: shifts and rotates

ALWAYS_INLINE void shift_register(uint32_t op) {
    uint32_t size = (op >> 6) & 3, direction = (op >> 8) & 1;
    uint32_t count = (op >> 9) & 7;
    if (op & 0x20) count = dreg(count) & 63;
    else if (count == 0) count = 8;
    uint32_t type = (op >> 3) & 3, reg = op & 7;
    OpResult r = cpu_shift_table[(type * 2 + direction) * 3 + size](dreg(reg), count, cpu_load_flags());
    set_all_flags(r);
    cpu.d[reg] = static_cast<int32_t>((dreg(reg) & ~size_mask[size]) | r.value);
}
void exec_shift_register(uint32_t op, uint32_t&, uint32_t) { shift_register(op); }

// A memory word by one place.
void exec_shift_memory(uint32_t op, uint32_t& pc, uint32_t) {
    uint32_t type = (op >> 9) & 3, direction = (op >> 8) & 1;
    Operand o = decode<kWord>((op >> 3) & 7, op & 7, pc);
    OpResult r = cpu_shift_table[(type * 2 + direction) * 3 + kWord](operand_read<kWord>(o), 1, cpu_load_flags());
    set_all_flags(r);
    operand_write<kWord>(o, r.value);
}

void exec_unsupported(uint32_t op, uint32_t&, uint32_t at) { unsupported(op, at); }

#undef BY_SIZE

// ---- Handlers ----------------------------------------------------------------

// Every opcode runs through one handler. The common forms have handlers
// specialised on their size and addressing modes, so running one is a single
// indirect call with no further decoding; the rest run their operation's
// executor.
using Handler = uint32_t (*)(uint32_t op, uint32_t pc);
using Executor = void (*)(uint32_t op, uint32_t& pc, uint32_t at);

template <Executor E>
uint32_t handler_of(uint32_t op, uint32_t pc) {
    E(op, pc, pc - 2);
    return pc;
}

// The executor of each operation of the opcode table.
constexpr Executor executor_of(M68kOp op) {
    switch (op) {
    case M68kOp::kOri: case M68kOp::kAndi: case M68kOp::kSubi: case M68kOp::kAddi: case M68kOp::kEori:
    case M68kOp::kCmpi: return exec_immediate;
    case M68kOp::kOriCcr: case M68kOp::kOriSr: case M68kOp::kAndiCcr: case M68kOp::kAndiSr: case M68kOp::kEoriCcr:
    case M68kOp::kEoriSr: return exec_status_immediate;
    case M68kOp::kBtst: case M68kOp::kBchg: case M68kOp::kBclr: case M68kOp::kBset: return exec_bit;
    case M68kOp::kMovep: return exec_movep;
    case M68kOp::kNegx: case M68kOp::kClr: case M68kOp::kNeg: case M68kOp::kNot: case M68kOp::kTst: return exec_unary;
    case M68kOp::kMoveFromSr: return exec_move_from_sr;
    case M68kOp::kChk: return exec_chk;
    case M68kOp::kLea: return exec_lea;
    case M68kOp::kMoveToCcr: return exec_move_to_ccr;
    case M68kOp::kMoveToSr: return exec_move_to_sr;
    case M68kOp::kNbcd: return exec_nbcd;
    case M68kOp::kSwap: return exec_swap;
    case M68kOp::kPea: return exec_pea;
    case M68kOp::kExtW: case M68kOp::kExtL: return exec_ext;
    case M68kOp::kMovemToMemory: case M68kOp::kMovemToRegisters: return exec_movem;
    case M68kOp::kTas: return exec_tas;
    case M68kOp::kIllegal: return exec_illegal;
    case M68kOp::kTrap: return exec_trap;
    case M68kOp::kLink: return exec_link;
    case M68kOp::kUnlk: return exec_unlk;
    case M68kOp::kNop: return exec_nop;
    case M68kOp::kRts: return exec_rts;
    case M68kOp::kRtr: return exec_rtr;
    case M68kOp::kJsr: return exec_jsr;
    case M68kOp::kJmp: return exec_jmp;
    case M68kOp::kScc: return exec_scc;
    case M68kOp::kDbcc: return exec_dbcc;
    case M68kOp::kBcc: case M68kOp::kBsr: return exec_branch;
    case M68kOp::kMoveq: return exec_moveq;
    case M68kOp::kDivu: return exec_divide<false>;
    case M68kOp::kDivs: return exec_divide<true>;
    case M68kOp::kSbcd: return exec_decimal<false>;
    case M68kOp::kAbcd: return exec_decimal<true>;
    case M68kOp::kOr: return exec_binary<Alu::Or>;
    case M68kOp::kAnd: return exec_binary<Alu::And>;
    case M68kOp::kEor: return exec_binary<Alu::Eor>;
    case M68kOp::kAdd: return exec_binary<Alu::Add>;
    case M68kOp::kSub: return exec_binary<Alu::Sub>;
    case M68kOp::kSubx: return exec_extended<false>;
    case M68kOp::kAddx: return exec_extended<true>;
    case M68kOp::kCmpa: return exec_cmpa;
    case M68kOp::kMulu: return exec_multiply<false>;
    case M68kOp::kMuls: return exec_multiply<true>;
    case M68kOp::kExg: return exec_exg;
    case M68kOp::kShiftRegister: return exec_shift_register;
    case M68kOp::kShiftMemory: return exec_shift_memory;
    default: return exec_unsupported;
    }
}

template <int S, int SrcMode, int DstMode>
ALWAYS_INLINE uint32_t move_body(uint32_t op, uint32_t pc) {
    uint32_t v = read_ea<S>(SrcMode, op & 7, pc);
    if constexpr (DstMode == 1) {
        cpu.a[(op >> 9) & 7] = S == kLong ? v : cpu_sext_w(v);
    } else {
        write_ea<S>(DstMode, (op >> 9) & 7, pc, v);
        logic<S>(v);
    }
    return pc;
}
template <int S, int SrcMode, int DstMode>
uint32_t move_handler(uint32_t op, uint32_t pc) {
    return move_body<S, SrcMode, DstMode>(op, pc);
}

template <Alu A, int S, int Mode>
ALWAYS_INLINE uint32_t binary_to_register_body(uint32_t op, uint32_t pc) {
    uint32_t dx = (op >> 9) & 7;
    uint32_t v = read_ea<S>(Mode, op & 7, pc);
    write_dreg<S>(dx, alu<A, S>(dreg(dx), v));
    return pc;
}
template <Alu A, int S, int Mode>
uint32_t binary_to_register_handler(uint32_t op, uint32_t pc) {
    return binary_to_register_body<A, S, Mode>(op, pc);
}

template <int S, int Mode>
ALWAYS_INLINE uint32_t compare_body(uint32_t op, uint32_t pc) {
    uint32_t v = read_ea<S>(Mode, op & 7, pc);
    set_nzvc(cpu_cmp<S>(dreg((op >> 9) & 7), v));
    return pc;
}
template <int S, int Mode>
uint32_t compare_handler(uint32_t op, uint32_t pc) {
    return compare_body<S, Mode>(op, pc);
}

template <int S, int Mode>
ALWAYS_INLINE uint32_t test_body(uint32_t op, uint32_t pc) {
    logic<S>(read_ea<S>(Mode, op & 7, pc));
    return pc;
}
template <int S, int Mode>
uint32_t test_handler(uint32_t op, uint32_t pc) {
    return test_body<S, Mode>(op, pc);
}

template <int S, int Mode>
ALWAYS_INLINE uint32_t quick_body(uint32_t op, uint32_t pc) {
    uint32_t data = ((op >> 9) & 7) ? (op >> 9) & 7 : 8;
    if constexpr (Mode == 1) {  // to an address register: all 32 bits, no flags
        if (op & 0x100) cpu.a[op & 7] -= data;
        else cpu.a[op & 7] += data;
    } else if constexpr (Mode == 0) {
        OpResult r = op & 0x100 ? cpu_sub<S>(dreg(op & 7), data) : cpu_add<S>(dreg(op & 7), data);
        set_all_flags(r);
        write_dreg<S>(op & 7, r.value);
    } else {
        quick_operation<S>(op, pc);
    }
    return pc;
}
template <int S, int Mode>
uint32_t quick_handler(uint32_t op, uint32_t pc) {
    return quick_body<S, Mode>(op, pc);
}

template <int S>
uint32_t compare_memory_handler(uint32_t op, uint32_t pc) {
    compare_memory<S>(op);
    return pc;
}

template <int S, size_t... I>
constexpr std::array<Handler, 64> move_handlers(std::index_sequence<I...>) {
    return {move_handler<S, I / 8, I % 8>...};  // index: source mode * 8 + destination mode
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

template <size_t... I>
constexpr std::array<Handler, sizeof...(I)> executor_handlers(std::index_sequence<I...>) {
    return {handler_of<executor_of(static_cast<M68kOp>(I))>...};
}
constexpr auto kExecutorHandlers = executor_handlers(std::make_index_sequence<static_cast<size_t>(M68kOp::kCount)>());

// Each opcode's handler, picked by its operation in the opcode table, its
// size and its addressing modes.
struct HandlerTable {
    Handler handlers[65536];
    HandlerTable() {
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
        constexpr std::array<Handler, 64> moves[3] = {move_handlers<0>(std::make_index_sequence<64>()),
                                                      move_handlers<1>(std::make_index_sequence<64>()),
                                                      move_handlers<2>(std::make_index_sequence<64>())};
        for (uint32_t op = 0; op < 0x10000; op++) {
            const M68kOpcodeInfo info = m68k_opcode_info(static_cast<uint16_t>(op));
            const uint32_t mode = (op >> 3) & 7, index = info.size * 8 + mode;
            const bool to_register = !(op & 0x100);
            Handler h = nullptr;
            switch (info.op) {
            case M68kOp::kMove:
            case M68kOp::kMovea: h = moves[info.size][mode * 8 + ((op >> 6) & 7)]; break;
            case M68kOp::kTst: h = test[index]; break;
            case M68kOp::kAddq:
            case M68kOp::kSubq: h = quick[index]; break;
            case M68kOp::kOr: h = to_register ? or_[index] : nullptr; break;
            case M68kOp::kAnd: h = to_register ? and_[index] : nullptr; break;
            case M68kOp::kAdd: h = to_register ? add[index] : nullptr; break;
            case M68kOp::kSub: h = to_register ? sub[index] : nullptr; break;
            case M68kOp::kAdda: h = adda[index]; break;
            case M68kOp::kSuba: h = suba[index]; break;
            case M68kOp::kCmp: h = compare[index]; break;
            case M68kOp::kCmpm:
                h = info.size == kByte ? compare_memory_handler<kByte>
                    : info.size == kWord ? compare_memory_handler<kWord> : compare_memory_handler<kLong>;
                break;
            default: break;
            }
            handlers[op] = h ? h : kExecutorHandlers[static_cast<size_t>(info.op)];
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
            const M68kOpcodeInfo info = m68k_opcode_info(static_cast<uint16_t>(op));
            const uint32_t size = info.size, mode = (op >> 3) & 7, cc = (op >> 8) & 15;
            uint32_t kind = 0;
            switch (info.op) {
            case M68kOp::kMove:
            case M68kOp::kMovea:
                if (mode <= 5 && ((op >> 6) & 7) <= 5) kind = move_kind(size, mode, (op >> 6) & 7);
                break;
            case M68kOp::kTst: kind = test_kind(size, mode); break;
            case M68kOp::kRts: kind = kReturn; break;
            case M68kOp::kAddq:
            case M68kOp::kSubq:
                if (mode <= 1) kind = quick_kind(size, mode);
                break;
            case M68kOp::kDbcc: kind = decrement_branch_kind(cc); break;
            case M68kOp::kBsr: kind = kBranchSubroutine; break;
            case M68kOp::kBcc: kind = (op & 0xFF) ? branch_short_kind(cc) : kBranchWord; break;
            case M68kOp::kMoveq: kind = kMoveQuick; break;
            case M68kOp::kAdd:
            case M68kOp::kSub:
                if (!(op & 0x100)) kind = add_sub_kind(info.op == M68kOp::kAdd, size, mode);
                break;
            case M68kOp::kCmp: kind = compare_kind(size, mode); break;
            case M68kOp::kCmpm: kind = compare_memory_kind(size); break;
            case M68kOp::kShiftRegister: kind = kShiftRegister; break;
            default: break;
            }
            kinds[op] = static_cast<uint8_t>(kind);
        }
    }
};

const FastKindTable fast_kinds;

// Loops that close without a budget test end after kRunawayTicks
// (machine/dispatch.h).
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
        if (dispatch_leaves_interpreter(target)) interp_leave = 1;
    }
    return target;
}

template <bool Run, uint32_t CC>
ALWAYS_INLINE uint32_t branch_short(uint32_t op, uint32_t at, bool& stop) {
    if (!condition_of<CC>()) return at + 2;
    return taken_branch<Run>(at + 2 + cpu_sext_b(op), at, stop);
}

template <bool Run, uint32_t CC>
ALWAYS_INLINE uint32_t decrement_branch(uint32_t op, uint32_t at, bool& stop) {
    if (condition_of<CC>()) return at + 4;
    uint32_t reg = dreg(op & 7);
    bool taken = cpu_dbra(reg);
    cpu.d[op & 7] = static_cast<int32_t>(reg);
    if (!taken) return at + 4;
    return taken_branch<Run>(at + 2 + cpu_sext_w(cpu_read16(at + 2)), at, stop);
}

// Everything without a kind of its own goes through the handler table. In a
// run, interp_pc holds the instruction's address as call-outs expect, and the
// flags that the handler may set end the run as they should. The run keeps
// its program counter to itself; the machine state gets it here, so that a
// fatal error raised by the handler or a call-out dumps the machine at this
// instruction (registers and flags live in the machine state already).
template <bool Run>
__attribute__((noinline)) uint32_t general_kind(uint32_t op, uint32_t at, bool& stop) {
    if constexpr (Run) {
        interp_pc = at;
        cpu.pc = at;
    }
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
        exec_moveq(op, pc, at);
        return pc;
    } else if constexpr (K == kShiftRegister) {
        shift_register(op);
        return pc;
    } else if constexpr (K >= branch_short_kind(0) && K <= branch_short_kind(15) && K != branch_short_kind(1)) {
        return branch_short<Run, K - branch_short_kind(0)>(op, at, stop);
    } else if constexpr (K >= decrement_branch_kind(0) && K <= decrement_branch_kind(15)) {
        return decrement_branch<Run, K - decrement_branch_kind(0)>(op, at, stop);
    } else if constexpr (K == kBranchWord) {
        if (!condition(op >> 8)) return pc + 2;
        return taken_branch<Run>(pc + cpu_sext_w(cpu_read16(pc)), at, stop);
    } else if constexpr (K == kBranchSubroutine) {
        uint32_t displacement = cpu_sext_b(op), next = pc;
        if (displacement == 0) {
            displacement = cpu_sext_w(cpu_read16(pc));
            next = pc + 2;
        }
        uint32_t target = pc + displacement;
        // A call into translated code is a native call: the general path.
        if (dispatch_leaves_interpreter(target)) return general_path<Run>(op, at, stop);
        push32(next);
        runaway<Run>(target, at, stop);
        return target;
    } else if constexpr (K == kReturn) {
        uint32_t target = pop32();
        if constexpr (!Run) {
            if (dispatch_leaves_interpreter(target)) interp_leave = 1;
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
    uint32_t op = cpu_read16(interp_pc);
    interp_pc = kStepFunctions[fast_kinds.kinds[op]](op, interp_pc, stop);
}

void interp_call(uint32_t target) {
    uint32_t return_address = interp_pc;
    push32(return_address);
    if (dispatch_leaves_interpreter(target)) {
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


// Where a hooked instruction that is skipped goes on: after it, when anything
// follows it there.
static uint32_t skipped_instruction_end(uint32_t at) {
    const M68kInstruction skipped = m68k_decode(at);
    switch (skipped.flow) {
        case M68kFlow::kJump: case M68kFlow::kComputedJump: case M68kFlow::kReturn:
        case M68kFlow::kSystemEnd: case M68kFlow::kException:
            rt_mend_skip_refused(at);
        default:
            return at + skipped.length;
    }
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
    if (at > kAddressMask) [[unlikely]]                                                 \
        goto wrapped;                                                                   \
    cpu.clock++;                                                                        \
    op = cpu_read16(at);                                                                    \
    goto* kKindLabels[fast_kinds.kinds[op]]

uint32_t interp_run(uint32_t start) {
    static const void* const kKindLabels[256] = {ALL_KINDS(KIND_ADDRESS)};
    SavedInterpState saved;
    interp_leave = 0;
    interp_pc = start;
    interp_branch_taken = 0;
    uint32_t pc = start, at, op;
    DISPATCH();

wrapped:
    // The 68000 drives 24 address lines: running off the top of memory goes
    // on at the bottom, a backward transfer with its budget test (a run
    // straight on through memory makes no other). A jump to an address with
    // high bits set lands here too and takes the same test.
    pc = at & kAddressMask;
    if (cpu.clock >= cpu.deadline) {
        cpu.slice_expired = 1;
        return pc;
    }
    DISPATCH();

translated:
    // The module's code: interpreted with --interp and where the module map
    // says so, otherwise left to the dispatcher.
    if (!interp_all && !dispatch_interprets(at)) return at;
    cpu.clock++;
    if (dispatch_is_hooked_pc(at)) {
        interp_pc = at;
        if (const MendAction action = machine_hooked_action(at); action != kMendRun) {
            pc = action == kMendJump ? dispatch_mend_jump(at) : skipped_instruction_end(at);
            if (interp_leave) return pc;
            DISPATCH();
        }
    }
    op = cpu_read16(at);
    goto* kKindLabels[fast_kinds.kinds[op]];

    ALL_KINDS(KIND_LABEL)
}

#undef KIND_LABEL
#undef KIND_ADDRESS
#undef KINDS_10
#undef KINDS_100
#undef ALL_KINDS
#undef DISPATCH
