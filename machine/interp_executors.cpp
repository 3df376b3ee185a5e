#include "machine/interp_executors.h"

#include <cstddef>

#include "base/log.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "machine/transfer_ops.h"

using namespace interp_detail;

namespace interp_detail {

void call_to(uint32_t& pc, uint32_t target, InterpFlow& flow) {
    const uint32_t return_address = pc;
    push32(return_address);
    if (dispatch_leaves_interpreter(target)) {
        const uint32_t result = dispatch_call_computed(target);
        pc = return_address;
        if (result != return_address) {
            pc = result;
            flow.leave = true;
        }
        return;
    }
    pc = target;
}

}  // namespace interp_detail

namespace {

constexpr uint32_t kJumpTableEa = 0x2E;  // mode 5, register 6: d16(A6)
constexpr uint16_t kJmpAbsLong = 0x4EF9;

// Runs F<S>(...) for the size in bits 7-6.
#define BY_SIZE(F, ...)                                  \
    switch ((op >> 6) & 3) {                             \
    case 0: F<kByte>(__VA_ARGS__); break;                \
    case 1: F<kWord>(__VA_ARGS__); break;                \
    default: F<kLong>(__VA_ARGS__); break;               \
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

// BTST, BCHG, BCLR, BSET on a data register (long) or a memory byte.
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

// <ea> op Dx -> Dx, or Dx op <ea> -> <ea> (bit 8 of the opcode).
template <Alu A, int S>
void binary_operation(uint32_t op, uint32_t& pc) {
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
uint32_t binary(uint32_t op, uint32_t pc) {
    switch ((op >> 6) & 3) {
    case 0: binary_operation<A, kByte>(op, pc); break;
    case 1: binary_operation<A, kWord>(op, pc); break;
    default: binary_operation<A, kLong>(op, pc); break;
    }
    return pc;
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
uint32_t extended(uint32_t op, uint32_t pc) {
    switch ((op >> 6) & 3) {
    case 0: extended_operation<Add, kByte>(op); break;
    case 1: extended_operation<Add, kWord>(op); break;
    default: extended_operation<Add, kLong>(op); break;
    }
    return pc;
}

// ABCD and SBCD, register and -(An) forms.
template <bool Add>
uint32_t decimal(uint32_t op, uint32_t pc) {
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    auto apply = [](uint32_t d, uint32_t s) {
        OpResult r = Add ? cpu_abcd(d, s, cpu_load_flags()) : cpu_sbcd(d, s, cpu_load_flags());
        set_all_flags(r);
        return r.value;
    };
    if (!(op & 8)) {
        write_dreg<kByte>(rx, apply(dreg(rx), dreg(ry)));
        return pc;
    }
    cpu.a[ry] -= step_bytes<kByte>(ry);
    uint32_t s = cpu_read8(cpu.a[ry]);
    cpu.a[rx] -= step_bytes<kByte>(rx);
    uint32_t d = cpu_read8(cpu.a[rx]);
    cpu_write8(cpu.a[rx], apply(d, s));
    return pc;
}

// DIVU.W and DIVS.W name the address after the instruction in an exception.
template <bool Signed>
uint32_t divide(uint32_t op, uint32_t pc) {
    uint32_t dx = (op >> 9) & 7;
    uint32_t divisor = read_ea<kWord>((op >> 3) & 7, op & 7, pc);
    OpResult r = Signed ? cpu_divs_w(dreg(dx), divisor, pc) : cpu_divu_w(dreg(dx), divisor, pc);
    set_nzvc(r);
    cpu.d[dx] = static_cast<int32_t>(r.value);
    return pc;
}

template <bool Signed>
uint32_t multiply(uint32_t op, uint32_t pc) {
    uint32_t dx = (op >> 9) & 7;
    uint32_t s = read_ea<kWord>((op >> 3) & 7, op & 7, pc);
    OpResult r = Signed ? cpu_muls(dreg(dx), s) : cpu_mulu(dreg(dx), s);
    set_nzvc(r);
    cpu.d[dx] = static_cast<int32_t>(r.value);
    return pc;
}

}  // namespace

// The dump that follows shows the machine at the failing instruction.
uint32_t interp_exec_unsupported(uint32_t op, uint32_t pc, InterpFlow&) {
    const uint32_t at = (pc - 2) & 0xFFFFFF;
    cpu.pc = at;
    fatal_error("interpreter: unsupported opcode %04x at %06x", op, at);
}

uint32_t interp_exec_immediate(uint32_t op, uint32_t pc, InterpFlow&) {
    BY_SIZE(immediate_operation, op, pc)
    return pc;
}

// ORI, ANDI, EORI to CCR (byte) and to SR (word).
uint32_t interp_exec_status_immediate(uint32_t op, uint32_t pc, InterpFlow&) {
    uint32_t imm = fetch16(pc);
    bool whole = op & 0x40;
    uint32_t old = whole ? cpu_sr() : cpu_ccr();
    uint32_t kind = (op >> 9) & 7;
    uint32_t r = kind == 0 ? old | imm : kind == 1 ? old & imm : old ^ imm;
    if (whole) cpu_set_sr(r);
    else cpu_set_ccr(r);
    return pc;
}

// The bit number in an extension word (its low byte) or in Dx (bit 8 set).
uint32_t interp_exec_bit(uint32_t op, uint32_t pc, InterpFlow&) {
    uint32_t number = op & 0x100 ? dreg((op >> 9) & 7) : fetch16(pc) & 0xFF;
    if ((op & 0x38) == 0) bit_operation_on<kLong>(op, number, pc);
    else bit_operation_on<kByte>(op, number, pc);
    return pc;
}

// MOVEP: bits 7-6 give the direction and size.
uint32_t interp_exec_movep(uint32_t op, uint32_t pc, InterpFlow&) {
    uint32_t dx = (op >> 9) & 7;
    uint32_t address = cpu.a[op & 7] + cpu_sext_w(fetch16(pc));
    switch ((op >> 6) & 3) {
    case 0: cpu.d[dx] = static_cast<int32_t>(cpu_movep_load<kWord>(emulated_memory, address, dreg(dx))); break;
    case 1: cpu.d[dx] = static_cast<int32_t>(cpu_movep_load<kLong>(emulated_memory, address, dreg(dx))); break;
    case 2: cpu_movep_store<kWord>(emulated_memory, address, dreg(dx)); break;
    default: cpu_movep_store<kLong>(emulated_memory, address, dreg(dx)); break;
    }
    return pc;
}

uint32_t interp_exec_unary(uint32_t op, uint32_t pc, InterpFlow&) {
    BY_SIZE(unary_operation, op, pc)
    return pc;
}

uint32_t interp_exec_move_from_sr(uint32_t op, uint32_t pc, InterpFlow&) {
    operand_write<kWord>(decode<kWord>((op >> 3) & 7, op & 7, pc), cpu_sr());
    return pc;
}
uint32_t interp_exec_move_to_ccr(uint32_t op, uint32_t pc, InterpFlow&) {
    cpu_set_ccr(read_ea<kWord>((op >> 3) & 7, op & 7, pc));
    return pc;
}
uint32_t interp_exec_move_to_sr(uint32_t op, uint32_t pc, InterpFlow&) {
    cpu_set_sr(read_ea<kWord>((op >> 3) & 7, op & 7, pc));
    return pc;
}

// CHK.W: Dx below 0 or above the bound is exception 6 at the address after it.
uint32_t interp_exec_chk(uint32_t op, uint32_t pc, InterpFlow&) {
    uint32_t bound = read_ea<kWord>((op >> 3) & 7, op & 7, pc);
    if (cpu_chk_traps(dreg((op >> 9) & 7), bound)) fatal_cpu_exception(6, pc);
    return pc;
}

uint32_t interp_exec_lea(uint32_t op, uint32_t pc, InterpFlow&) {
    cpu.a[(op >> 9) & 7] = control_ea((op >> 3) & 7, op & 7, pc);
    return pc;
}
uint32_t interp_exec_pea(uint32_t op, uint32_t pc, InterpFlow&) {
    cpu_pea(emulated_memory, cpu.a[7], control_ea((op >> 3) & 7, op & 7, pc));
    return pc;
}

uint32_t interp_exec_nbcd(uint32_t op, uint32_t pc, InterpFlow&) {
    Operand o = decode<kByte>((op >> 3) & 7, op & 7, pc);
    OpResult r = cpu_sbcd(0, operand_read<kByte>(o), cpu_load_flags());
    set_all_flags(r);
    operand_write<kByte>(o, r.value);
    return pc;
}

uint32_t interp_exec_swap(uint32_t op, uint32_t pc, InterpFlow&) {
    OpResult r = cpu_swap(dreg(op & 7));
    set_nzvc(r);
    cpu.d[op & 7] = static_cast<int32_t>(r.value);
    return pc;
}
uint32_t interp_exec_ext(uint32_t op, uint32_t pc, InterpFlow&) {
    OpResult r = op & 0x40 ? cpu_ext_l(dreg(op & 7)) : cpu_ext_w(dreg(op & 7));
    set_nzvc(r);
    cpu.d[op & 7] = static_cast<int32_t>(r.value);
    return pc;
}

uint32_t interp_exec_movem(uint32_t op, uint32_t pc, InterpFlow&) {
    if (op & 0x40) movem<kLong>(op, pc);
    else movem<kWord>(op, pc);
    return pc;
}

uint32_t interp_exec_tas(uint32_t op, uint32_t pc, InterpFlow&) {
    Operand o = decode<kByte>((op >> 3) & 7, op & 7, pc);
    OpResult r = cpu_tas(operand_read<kByte>(o));
    set_nzvc(r);
    operand_write<kByte>(o, r.value);
    return pc;
}

uint32_t interp_exec_illegal(uint32_t, uint32_t pc, InterpFlow&) { fatal_cpu_exception(4, pc - 2); }

// TRAP #0 is a system call that continues after its code word unless the
// kernel redirects; TRAP #1-15 continue at the linked handler's entry.
uint32_t interp_exec_trap(uint32_t op, uint32_t pc, InterpFlow& flow) {
    uint32_t number = op & 15;
    uint32_t code = fetch16(pc);
    if (number == 0) {
        uint32_t result = machine_trap0(code, pc);
        if (result != pc) {
            flow.leave = true;
            return result;
        }
        return pc;
    }
    uint32_t result = machine_user_trap(number, code, pc);
    if (dispatch_leaves_interpreter(result)) flow.leave = true;
    return result;
}

uint32_t interp_exec_link(uint32_t op, uint32_t pc, InterpFlow&) {
    const uint32_t displacement = cpu_sext_w(fetch16(pc));
    cpu_link(emulated_memory, cpu.a[7], cpu.a[op & 7], displacement);
    return pc;
}
uint32_t interp_exec_unlk(uint32_t op, uint32_t pc, InterpFlow&) {
    cpu_unlk(emulated_memory, cpu.a[7], cpu.a[op & 7]);
    return pc;
}
uint32_t interp_exec_nop(uint32_t, uint32_t pc, InterpFlow&) { return pc; }
uint32_t interp_exec_rts(uint32_t, uint32_t pc, InterpFlow& flow) {
    jump_to(pc, pop32(), flow);
    return pc;
}
uint32_t interp_exec_rtr(uint32_t, uint32_t pc, InterpFlow& flow) {
    uint32_t ccr = cpu_read16(cpu.a[7]);
    cpu.a[7] += 2;
    cpu_set_ccr(ccr);
    jump_to(pc, pop32(), flow);
    return pc;
}
// JSR. A call through the jump table, JSR d16(A6) onto a slot (JMP abs.L),
// goes straight on to the slot's target: the slot's JMP is not counted.
// This is a deliberate difference from counting every instruction, made so
// that the interpreter counts such a call as translated code does (one
// tick, the JSR's), and a run with --interp reaches every moment with the
// same clock as a translated run. A computed call that lands on a slot
// (JSR (An) through a routine pointer in a record) still executes the JMP,
// with its tick, as the dispatcher counts a followed slot. There is no A6
// check here: that is a check of translated code only.
uint32_t interp_exec_jsr(uint32_t op, uint32_t pc, InterpFlow& flow) {
    uint32_t target = control_ea((op >> 3) & 7, op & 7, pc);
    if ((op & 0x3F) == kJumpTableEa && cpu_read16(target) == kJmpAbsLong) target = cpu_read32(target + 2);
    call_to(pc, target, flow);
    return pc;
}
// JMP: only the PC-relative forms can close a loop.
uint32_t interp_exec_jmp(uint32_t op, uint32_t pc, InterpFlow& flow) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7;
    uint32_t target = control_ea(mode, reg, pc);
    if (mode == 7 && (reg == 2 || reg == 3)) flow.branch_taken = true;
    jump_to(pc, target, flow);
    return pc;
}

uint32_t interp_exec_scc(uint32_t op, uint32_t pc, InterpFlow&) {
    write_ea<kByte>((op >> 3) & 7, op & 7, pc, cpu_scc(condition((op >> 8) & 15)));
    return pc;
}

uint32_t interp_exec_dbcc(uint32_t op, uint32_t pc, InterpFlow& flow) {
    uint32_t base = pc;
    uint32_t displacement = cpu_sext_w(fetch16(pc));
    if (condition((op >> 8) & 15)) return pc;
    uint32_t reg = dreg(op & 7);
    bool taken = cpu_dbra(reg);
    cpu.d[op & 7] = static_cast<int32_t>(reg);
    if (taken) {
        flow.branch_taken = true;
        jump_to(pc, base + displacement, flow);
    }
    return pc;
}

// Bcc, BRA and BSR (condition 1).
uint32_t interp_exec_branch(uint32_t op, uint32_t pc, InterpFlow& flow) {
    const uint32_t at = pc - 2;
    uint32_t displacement = cpu_sext_b(op);
    if (displacement == 0) displacement = cpu_sext_w(fetch16(pc));
    uint32_t target = at + 2 + displacement;
    uint32_t cc = (op >> 8) & 15;
    if (cc == 1) {
        call_to(pc, target, flow);
        return pc;
    }
    if (condition(cc)) {
        flow.branch_taken = true;
        jump_to(pc, target, flow);
    }
    return pc;
}

uint32_t interp_exec_moveq(uint32_t op, uint32_t pc, InterpFlow&) {
    moveq(op);
    return pc;
}

uint32_t interp_exec_divu(uint32_t op, uint32_t pc, InterpFlow&) { return divide<false>(op, pc); }
uint32_t interp_exec_divs(uint32_t op, uint32_t pc, InterpFlow&) { return divide<true>(op, pc); }
uint32_t interp_exec_sbcd(uint32_t op, uint32_t pc, InterpFlow&) { return decimal<false>(op, pc); }
uint32_t interp_exec_abcd(uint32_t op, uint32_t pc, InterpFlow&) { return decimal<true>(op, pc); }
uint32_t interp_exec_or(uint32_t op, uint32_t pc, InterpFlow&) { return binary<Alu::Or>(op, pc); }
uint32_t interp_exec_and(uint32_t op, uint32_t pc, InterpFlow&) { return binary<Alu::And>(op, pc); }
uint32_t interp_exec_eor(uint32_t op, uint32_t pc, InterpFlow&) { return binary<Alu::Eor>(op, pc); }
uint32_t interp_exec_add(uint32_t op, uint32_t pc, InterpFlow&) { return binary<Alu::Add>(op, pc); }
uint32_t interp_exec_sub(uint32_t op, uint32_t pc, InterpFlow&) { return binary<Alu::Sub>(op, pc); }
uint32_t interp_exec_addx(uint32_t op, uint32_t pc, InterpFlow&) { return extended<true>(op, pc); }
uint32_t interp_exec_subx(uint32_t op, uint32_t pc, InterpFlow&) { return extended<false>(op, pc); }
uint32_t interp_exec_mulu(uint32_t op, uint32_t pc, InterpFlow&) { return multiply<false>(op, pc); }
uint32_t interp_exec_muls(uint32_t op, uint32_t pc, InterpFlow&) { return multiply<true>(op, pc); }

// CMPA compares the whole register with the (sign-extended) source.
uint32_t interp_exec_cmpa(uint32_t op, uint32_t pc, InterpFlow&) {
    uint32_t mode = (op >> 3) & 7, reg = op & 7, ax = (op >> 9) & 7;
    uint32_t s = op & 0x100 ? read_ea<kLong>(mode, reg, pc) : cpu_sext_w(read_ea<kWord>(mode, reg, pc));
    set_nzvc(cpu_cmp<kLong>(cpu.a[ax], s));
    return pc;
}

uint32_t interp_exec_exg(uint32_t op, uint32_t pc, InterpFlow&) {
    uint32_t rx = (op >> 9) & 7, ry = op & 7;
    switch ((op >> 3) & 0x1F) {
    case 0x08: cpu_exg(cpu.d[rx], cpu.d[ry]); break;
    case 0x09: cpu_exg(cpu.a[rx], cpu.a[ry]); break;
    default: cpu_exg(cpu.d[rx], cpu.a[ry]); break;
    }
    return pc;
}

uint32_t interp_exec_shift_register(uint32_t op, uint32_t pc, InterpFlow&) {
    shift_register(op);
    return pc;
}

// A memory word by one place.
uint32_t interp_exec_shift_memory(uint32_t op, uint32_t pc, InterpFlow&) {
    uint32_t type = (op >> 9) & 3, direction = (op >> 8) & 1;
    Operand o = decode<kWord>((op >> 3) & 7, op & 7, pc);
    OpResult r = cpu_shift_table[(type * 2 + direction) * 3 + kWord](operand_read<kWord>(o), 1, cpu_load_flags());
    set_all_flags(r);
    operand_write<kWord>(o, r.value);
    return pc;
}

#undef BY_SIZE
