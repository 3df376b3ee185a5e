// The 68000 interpreter's run loop. One instruction at a time on the shared
// machine state: one tick per instruction, the budget test at taken backward
// branches, traps into the kernel, the front end's hooks and the declared
// changes, and native calls into translated code. The tables built from the
// opcode table (machine/interp_tables.h) give each opcode word its executor
// and its kind: the common forms (MOVE, CMP, ADD, SUB, TST, quick forms,
// branches, DBcc, BSR, RTS, register shifts) have kinds whose bodies,
// specialised at compile time, the loop runs inline; the rest go through
// their executors (machine/interp_executors.cpp).
#include "machine/interp.h"

#include <array>
#include <cstdint>
#include <utility>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/dispatch_hybrid.h"
#include "machine/interp_executors.h"
#include "machine/interp_operands.h"
#include "machine/interp_tables.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "machine/opcodes.h"

using namespace interp_detail;

namespace {

// Loops that close without a budget test end after kRunawayTicks
// (machine/dispatch.h).
template <bool Run>
INTERP_INLINE bool runaway(uint32_t target, uint32_t at, bool& stop) {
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
// test, with the same result as leaving now. A single step tells its caller
// instead.
template <bool Run>
INTERP_INLINE uint32_t taken_branch(uint32_t target, uint32_t at, bool& stop, InterpFlow& flow) {
    if constexpr (Run) {
        if (target <= at && cpu.clock >= cpu.deadline) [[unlikely]] {
            cpu.slice_expired = 1;
            stop = true;
        }
    } else {
        flow.branch_taken = true;
        if (dispatch_leaves_interpreter(target)) flow.leave = true;
    }
    return target;
}

template <bool Run, uint32_t CC>
INTERP_INLINE uint32_t branch_short(uint32_t op, uint32_t at, bool& stop, InterpFlow& flow) {
    if (!condition_of<CC>()) return at + 2;
    return taken_branch<Run>(at + 2 + cpu_sext_b(op), at, stop, flow);
}

template <bool Run, uint32_t CC>
INTERP_INLINE uint32_t decrement_branch(uint32_t op, uint32_t at, bool& stop, InterpFlow& flow) {
    if (condition_of<CC>()) return at + 4;
    uint32_t reg = dreg(op & 7);
    bool taken = cpu_dbra(reg);
    cpu.d[op & 7] = static_cast<int32_t>(reg);
    if (!taken) return at + 4;
    return taken_branch<Run>(at + 2 + cpu_sext_w(cpu_read16(at + 2)), at, stop, flow);
}

// Everything without a kind of its own goes through its executor. The run
// keeps its program counter to itself; the machine state gets it here, so
// that a fatal error raised by the executor or a call-out dumps the machine
// at this instruction (registers and flags live in the machine state
// already). What the executor reports ends the run as it should.
__attribute__((noinline)) uint32_t general_kind_in_run(uint32_t op, uint32_t at, bool& stop) {
    cpu.pc = at;
    InterpFlow flow;
    uint32_t next = interp_tables.executors[op](op, at + 2, flow);
    if (flow.branch_taken && next <= at && cpu.clock >= cpu.deadline) {
        cpu.slice_expired = 1;
        stop = true;
        return next;
    }
    if (flow.leave) stop = true;
    // Every instruction of this path counts, not only backward jumps: a run
    // through zeroed memory is all ORI.B #0,D0.
    else if (next != PC_ALREADY_SET) runaway<true>(at, at, stop);
    return next;
}

// The run loop's flag stays in a register: the out-of-line path reports
// through a flag of its own. A single step passes on what the executor says.
template <bool Run>
INTERP_INLINE uint32_t general_path(uint32_t op, uint32_t at, bool& stop, InterpFlow& flow) {
    if constexpr (Run) {
        bool general_stop = false;
        uint32_t next = general_kind_in_run(op, at, general_stop);
        if (general_stop) stop = true;
        return next;
    } else {
        return interp_tables.executors[op](op, at + 2, flow);
    }
}

// Executes the instruction `op` of kind K at `at` and returns the next
// address. With Run, `stop` is set when the run must end after it (budget
// expiry, a trap or call that redirects control); a single step reports in
// `flow` instead.
template <bool Run, uint32_t K>
INTERP_INLINE uint32_t execute_kind(uint32_t op, uint32_t at, bool& stop, InterpFlow& flow) {
    uint32_t pc = at + 2;
    if constexpr (kind_in<K>(kMoveKinds)) {
        constexpr uint32_t k = K - move_kind(0, 0, 0);
        return move_body<k / 36, k % 36 / 6, k % 6>(op, pc);
    } else if constexpr (kind_in<K>(kCompareKinds)) {
        constexpr uint32_t k = K - compare_kind(0, 0);
        return compare_body<k / 8, k % 8>(op, pc);
    } else if constexpr (kind_in<K>(kTestKinds)) {
        constexpr uint32_t k = K - test_kind(0, 0);
        return test_body<k / 8, k % 8>(op, pc);
    } else if constexpr (kind_in<K>(kQuickKinds)) {
        constexpr uint32_t k = K - quick_kind(0, 0);
        return quick_body<k / 2, k % 2>(op, pc);
    } else if constexpr (kind_in<K>(kCompareMemoryKinds)) {
        compare_memory<K - compare_memory_kind(0)>(op);
        return pc;
    } else if constexpr (kind_in<K>(kAddSubKinds)) {
        constexpr uint32_t k = K - add_sub_kind(0, 0, 0);
        return binary_to_register_body<k / 24 ? Alu::Add : Alu::Sub, k % 24 / 8, k % 8>(op, pc);
    } else if constexpr (K == kMoveqKind) {
        moveq(op);
        return pc;
    } else if constexpr (K == kShiftRegisterKind) {
        shift_register(op);
        return pc;
    } else if constexpr (kind_in<K>(kBranchShortKinds) && K != branch_short_kind(1)) {
        return branch_short<Run, K - branch_short_kind(0)>(op, at, stop, flow);
    } else if constexpr (kind_in<K>(kDbccKinds)) {
        return decrement_branch<Run, K - dbcc_kind(0)>(op, at, stop, flow);
    } else if constexpr (K == kBranchWordKind) {
        if (!condition(op >> 8)) return pc + 2;
        return taken_branch<Run>(pc + cpu_sext_w(cpu_read16(pc)), at, stop, flow);
    } else if constexpr (K == kBsrKind) {
        uint32_t displacement = cpu_sext_b(op), next = pc;
        if (displacement == 0) {
            displacement = cpu_sext_w(cpu_read16(pc));
            next = pc + 2;
        }
        uint32_t target = pc + displacement;
        // A call into translated code is a native call: the general path.
        if (dispatch_leaves_interpreter(target)) return general_path<Run>(op, at, stop, flow);
        push32(next);
        runaway<Run>(target, at, stop);
        return target;
    } else if constexpr (K == kReturnKind) {
        uint32_t target = pop32();
        if constexpr (!Run) {
            if (dispatch_leaves_interpreter(target)) flow.leave = true;
        }
        runaway<Run>(target, at, stop);
        return target;
    } else {
        return general_path<Run>(op, at, stop, flow);
    }
}

// Single steps go through the same kind bodies, one call per step.
using StepFunction = uint32_t (*)(uint32_t op, uint32_t at, InterpFlow& flow);
template <uint32_t K>
uint32_t step_kind(uint32_t op, uint32_t at, InterpFlow& flow) {
    bool stop = false;
    return execute_kind<false, K>(op, at, stop, flow);
}
template <size_t... K>
constexpr std::array<StepFunction, sizeof...(K)> step_functions(std::index_sequence<K...>) {
    return {step_kind<K>...};
}
constexpr auto kStepFunctions = step_functions(std::make_index_sequence<256>());

// Where a hooked instruction that is skipped goes on: after it, when anything
// follows it there.
uint32_t skipped_instruction_end(uint32_t at) {
    const M68kInstruction skipped = m68k_decode(at);
    switch (skipped.flow) {
        case M68kFlow::kJump: case M68kFlow::kComputedJump: case M68kFlow::kReturn:
        case M68kFlow::kSystemEnd: case M68kFlow::kException:
            rt_mend_skip_refused(at);
        default:
            return at + skipped.length;
    }
}

}  // namespace

InterpStep interp_step(uint32_t pc) {
    InterpFlow flow;
    const uint32_t op = cpu_read16(pc);
    const uint32_t next = kStepFunctions[interp_tables.kinds[op]](op, pc, flow);
    return {next, flow.leave, flow.branch_taken};
}

// The hooked addresses lie inside the translated range (the table refuses
// others), so outside it one range test per instruction serves both.

// The run loop is threaded: every kind has its own copy of the code that
// fetches and dispatches the next instruction (the per-instruction range test,
// tick and fetch), which keeps the program counter in a register and gives
// each kind's indirect jump its own prediction. Kind labels are numbered
// 1000 + kind to keep the macro arithmetic decimal.
#define KIND_LABEL(N) kind_##N: {                                      \
        bool stop = false;                                              \
        pc = execute_kind<true, N - 1000>(op, at, stop, unused_flow);   \
        if (stop) [[unlikely]] return pc;                               \
    }                                                                   \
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
    if (at - range_start < range_size) [[unlikely]]                                      \
        goto translated;                                                                \
    if (at > kAddressMask) [[unlikely]]                                                 \
        goto wrapped;                                                                   \
    cpu.clock++;                                                                        \
    op = cpu_read16(at);                                                                \
    goto* kKindLabels[interp_tables.kinds[op]]

uint32_t interp_run(uint32_t start) {
    static const void* const kKindLabels[256] = {ALL_KINDS(KIND_ADDRESS)};
    // Runs report through `stop`; the flow is a single step's.
    InterpFlow unused_flow;
    // The translated range, which no code of a run changes, kept in locals
    // for the test before every instruction.
    const uint32_t range_start = dispatch_state.range_start;
    const uint32_t range_size = dispatch_state.range_end - range_start;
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
    if (!dispatch_state.interp_all && !dispatch_interprets(at)) return at;
    cpu.clock++;
    if (dispatch_is_hooked_pc(at)) [[unlikely]] {
        if (const MendAction action = machine_hooked_action(at); action != kMendRun) {
            pc = action == kMendJump ? dispatch_mend_jump(at) : skipped_instruction_end(at);
            DISPATCH();
        }
    }
    op = cpu_read16(at);
    goto* kKindLabels[interp_tables.kinds[op]];

    ALL_KINDS(KIND_LABEL)
}

#undef KIND_LABEL
#undef KIND_ADDRESS
#undef KINDS_10
#undef KINDS_100
#undef ALL_KINDS
#undef DISPATCH
