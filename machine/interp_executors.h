// The interpreter's executors: one per kind of instruction, named by the rows
// of the opcode table (machine/opcodes.cpp), and the inline bodies of the
// common forms that the run loop specialises by size and addressing mode.
// Results and flags come from machine/ops.h, the register and stack
// transfers from machine/transfer_ops.h.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/dispatch_hybrid.h"
#include "machine/interp_operands.h"
#include "machine/opcodes.h"
#include "machine/ops.h"

// What an instruction tells the run loop besides its next address; a local
// of each run or step, so runs nest without saving anything.
struct InterpFlow {
    bool leave = false;         // control leaves the interpreter after this instruction
    bool branch_taken = false;  // a taken branch that can close a loop (the budget test)
};

// The executors of the opcode table's rows (InterpExecutor): `pc` is the
// address after the opcode word, the result the next instruction's.
uint32_t interp_exec_unsupported(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_immediate(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_status_immediate(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_bit(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_movep(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_unary(uint32_t op, uint32_t pc, InterpFlow& flow);  // NEGX, CLR, NEG, NOT, TST
uint32_t interp_exec_move_from_sr(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_move_to_ccr(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_move_to_sr(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_chk(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_lea(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_pea(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_nbcd(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_swap(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_ext(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_movem(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_tas(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_illegal(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_trap(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_link(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_unlk(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_nop(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_rts(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_rtr(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_jsr(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_jmp(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_scc(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_dbcc(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_branch(uint32_t op, uint32_t pc, InterpFlow& flow);  // Bcc, BRA, BSR
uint32_t interp_exec_moveq(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_divu(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_divs(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_sbcd(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_abcd(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_or(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_and(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_eor(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_add(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_sub(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_addx(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_subx(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_cmpa(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_mulu(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_muls(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_exg(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_shift_register(uint32_t op, uint32_t pc, InterpFlow& flow);
uint32_t interp_exec_shift_memory(uint32_t op, uint32_t pc, InterpFlow& flow);

namespace interp_detail {

// Flags of a result: N, Z, V and C in one store, X beside them when the
// operation writes it. The fields are read one by one: a copy of the flags
// as a whole would keep the result in memory in the run loop.
INTERP_INLINE void set_nzvc(const OpResult& r) {
    uint32_t packed = r.flags.n | r.flags.z << 8 | r.flags.v << 16 | r.flags.c << 24;
    std::memcpy(&cpu.flag_n, &packed, 4);
}
INTERP_INLINE void set_all_flags(const OpResult& r) {
    cpu.flag_x = r.flags.x;
    set_nzvc(r);
}
// MOVE's flag rule (and the logic operations'): the value comes back masked.
template <int S>
INTERP_INLINE uint32_t logic(uint32_t r) {
    OpResult result = cpu_logic<S>(r);
    set_nzvc(result);
    return result.value;
}

// The sixteen conditions as bit masks over the flag combinations, indexed by
// N << 3 | Z << 2 | V << 1 | C.
inline constexpr std::array<uint16_t, 16> kConditionMasks = [] {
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
INTERP_INLINE bool condition_of() {
    return cpu_condition(CC, cpu_load_flags());
}

// The flag bytes are each 0 or 1: one multiply gathers the four bytes N, Z,
// V, C (little-endian in the loaded word) into bits 27-24 without carries.
INTERP_INLINE bool condition(uint32_t cc) {
    uint32_t flags;
    std::memcpy(&flags, &cpu.flag_n, 4);
    uint32_t index = (flags * 0x08040201u) >> 24 & 15;
    return kConditionMasks[cc & 15] >> index & 1;
}

// A jump: leaves the interpreter when the target is translated code.
INTERP_INLINE void jump_to(uint32_t& pc, uint32_t target, InterpFlow& flow) {
    pc = target;
    if (dispatch_leaves_interpreter(target)) flow.leave = true;
}

// JSR and BSR: the return address (`pc`) is pushed; a target in translated
// code is called natively and the interpreter goes on after the call unless
// the callee's result redirects, otherwise interpreting goes on at the target.
void call_to(uint32_t& pc, uint32_t target, InterpFlow& flow);

// ---- The bodies of the common forms, by size and addressing mode ----------

enum class Alu { Or, And, Add, Sub, Eor };

template <Alu A, int S>
INTERP_INLINE uint32_t alu(uint32_t d, uint32_t s) {
    if constexpr (A == Alu::Or) return logic<S>(d | s);
    else if constexpr (A == Alu::And) return logic<S>(d & s);
    else if constexpr (A == Alu::Eor) return logic<S>(d ^ s);
    else {
        OpResult r = A == Alu::Add ? cpu_add<S>(d, s) : cpu_sub<S>(d, s);
        set_all_flags(r);
        return r.value;
    }
}

// MOVE and MOVEA (destination mode 1: the word sign-extended, no flags).
template <int S, int SrcMode, int DstMode>
INTERP_INLINE uint32_t move_body(uint32_t op, uint32_t pc) {
    uint32_t v = read_ea<S>(SrcMode, op & 7, pc);
    if constexpr (DstMode == 1) {
        cpu.a[(op >> 9) & 7] = S == kLong ? v : cpu_sext_w(v);
    } else {
        write_ea<S>(DstMode, (op >> 9) & 7, pc, v);
        logic<S>(v);
    }
    return pc;
}

// <ea> op Dx -> Dx.
template <Alu A, int S, int Mode>
INTERP_INLINE uint32_t binary_to_register_body(uint32_t op, uint32_t pc) {
    uint32_t dx = (op >> 9) & 7;
    uint32_t v = read_ea<S>(Mode, op & 7, pc);
    write_dreg<S>(dx, alu<A, S>(dreg(dx), v));
    return pc;
}

template <int S, int Mode>
INTERP_INLINE uint32_t compare_body(uint32_t op, uint32_t pc) {
    uint32_t v = read_ea<S>(Mode, op & 7, pc);
    set_nzvc(cpu_cmp<S>(dreg((op >> 9) & 7), v));
    return pc;
}

template <int S, int Mode>
INTERP_INLINE uint32_t test_body(uint32_t op, uint32_t pc) {
    logic<S>(read_ea<S>(Mode, op & 7, pc));
    return pc;
}

// ADDQ and SUBQ: data 1-8; to an address register on all 32 bits, no flags.
template <int S, int Mode>
INTERP_INLINE uint32_t quick_body(uint32_t op, uint32_t pc) {
    uint32_t data = ((op >> 9) & 7) ? (op >> 9) & 7 : 8;
    if constexpr (Mode == 1) {
        if (op & 0x100) cpu.a[op & 7] -= data;
        else cpu.a[op & 7] += data;
    } else if constexpr (Mode == 0) {
        OpResult r = op & 0x100 ? cpu_sub<S>(dreg(op & 7), data) : cpu_add<S>(dreg(op & 7), data);
        set_all_flags(r);
        write_dreg<S>(op & 7, r.value);
    } else {
        Operand o = decode<S>(Mode, op & 7, pc);
        uint32_t d = operand_read<S>(o);
        OpResult r = op & 0x100 ? cpu_sub<S>(d, data) : cpu_add<S>(d, data);
        set_all_flags(r);
        operand_write<S>(o, r.value);
    }
    return pc;
}

// CMPM (Ay)+,(Ax)+.
template <int S>
INTERP_INLINE void compare_memory(uint32_t op) {
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    uint32_t s = mem_read<S>(cpu.a[ry]);
    cpu.a[ry] += step_bytes<S>(ry);
    uint32_t d = mem_read<S>(cpu.a[rx]);
    cpu.a[rx] += step_bytes<S>(rx);
    set_nzvc(cpu_cmp<S>(d, s));
}

// ADDA and SUBA: no flags; a word source is sign-extended.
template <bool Add, int S, int Mode>
INTERP_INLINE uint32_t address_arithmetic_body(uint32_t op, uint32_t pc) {
    uint32_t v = S == kWord ? cpu_sext_w(read_ea<kWord>(Mode, op & 7, pc)) : read_ea<kLong>(Mode, op & 7, pc);
    if (Add) cpu.a[(op >> 9) & 7] += v;
    else cpu.a[(op >> 9) & 7] -= v;
    return pc;
}

INTERP_INLINE void moveq(uint32_t op) {
    uint32_t v = cpu_sext_b(op);
    cpu.d[(op >> 9) & 7] = static_cast<int32_t>(v);
    logic<kLong>(v);
}

// Register shifts and rotates: a count of 1-8 in bits 11-9 (0 meaning 8), or
// Dx modulo 64 (bit 5); the helper by type, direction and size.
INTERP_INLINE void shift_register(uint32_t op) {
    uint32_t size = (op >> 6) & 3, direction = (op >> 8) & 1;
    uint32_t count = (op >> 9) & 7;
    if (op & 0x20) count = dreg(count) & 63;
    else if (count == 0) count = 8;
    uint32_t type = (op >> 3) & 3, reg = op & 7;
    OpResult r = cpu_shift_table[(type * 2 + direction) * 3 + size](dreg(reg), count, cpu_load_flags());
    set_all_flags(r);
    cpu.d[reg] = static_cast<int32_t>((dreg(reg) & ~size_mask[size]) | r.value);
}

}  // namespace interp_detail
