// The runtime of translated routines. tools/m68k_translate.py writes every
// routine of the program module in one shape with these macros; the
// operations and their flags come from machine/ops.h, the register and stack
// transfers (LINK, UNLK, PEA, MOVEM, MOVEP, EXG) from machine/transfer_ops.h,
// memory access from machine/memory.h, so translated code computes exactly as
// the interpreter.
//
// The shape (68k source on the right):
//
//   // sum_words, 0x11c0a0
//   #define RT_OUT (cpu.d[0] = d0, cpu.a[7] = a7, cpu_store_flags(f), cpu.clock = clk)
//   #define RT_IN (d0 = cpu.d[0], d1 = cpu.d[1], d2 = cpu.d[2], a7 = cpu.a[7], RT_STATE_IN)
//   uint32_t sum_words(uint32_t entry) {
//       uint32_t d0 = cpu.d[0], d1 = cpu.d[1], d2 = cpu.d[2], a7 = cpu.a[7];
//       RT_STATE;
//       switch (entry) {
//           RT_ENTRY(11c0a0); RT_ENTRY(11c0a2); RT_ENTRY(11c0a8);
//           default: fatal_bad_entry(entry, 0x11c0a0);
//       }
//   L_11c0a0: clk += 1;
//       d0 = rt_keep<"z">(f, cpu_logic<kLong>(0x0));           // moveq #0,d0
//   L_11c0a2: clk += 2;
//       d0 = rt_keep<"xnzvc">(f, cpu_add<kLong>(d0, d1));      // add.l d1,d0
//       if (cpu_dbra(d2)) RT_BACK_BRANCH(11c0a2);              // dbf d2,L_11c0a2
//   L_11c0a8: clk += 3;
//       RT_CALL(other_routine, 0x11c200, 0x11c0ac);            // bsr other_routine
//   L_11c0ac: clk += 1;
//       RT_RTS();                                              // rts
//   }
//   #undef RT_OUT
//   #undef RT_IN
//
// Rules the shape keeps:
// - the switch lists every entry label; any other entry is fatal;
// - each block starts at a label L_<address> and first adds its whole
//   instruction count to the clock, so every call-out sees a current clock;
// - the registers, flags, clock and deadline a routine uses live in locals:
//   RT_OUT writes back what the routine changes before anything outside it
//   can look (calls, traps, the hook, a fatal check, every exit), RT_IN reads
//   everything again after a call-out returns;
// - only the flags that some later instruction can read are kept (rt_keep);
// - a taken backward branch goes through RT_BACK_BRANCH (the budget test), a
//   forward branch is a plain goto;
// - every call compares the callee's result with its return address and
//   returns anything else at once, so no native frame outlives a blocked
//   call, a process switch or a signal delivery;
// - a block's temporaries live inside braces, so the gotos never cross them.
#pragma once
#include <cstdint>
#include <utility>

#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/dispatch_hybrid.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "machine/module_map.h"
#include "machine/ops.h"
#include "machine/transfer_ops.h"

// The locals besides the registers: flags, clock, deadline, memory base.
#define RT_STATE                                     \
    [[maybe_unused]] Flags f = cpu_load_flags();     \
    int64_t clk = cpu.clock;                         \
    [[maybe_unused]] int64_t deadline = cpu.deadline; \
    [[maybe_unused]] uint8_t* mem = emulated_memory
#define RT_STATE_IN f = cpu_load_flags(), clk = cpu.clock, deadline = cpu.deadline, mem = emulated_memory

// `case 0x11c0a2: goto L_11c0a2;` from the address written once, in hex
// without prefix, so the case and the label cannot disagree.
#define RT_ENTRY(hex) \
    case 0x##hex:     \
        goto L_##hex

// The flags of a result that a later instruction can read, by their letters
// ("xnzvc"); the others are left as they were.
struct FlagSet {
    unsigned bits = 0;
    template <size_t N>
    consteval FlagSet(const char (&letters)[N]) {
        for (size_t i = 0; i + 1 < N; i++) bits |= 1u << (letters[i] == 'x' ? 4 : letters[i] == 'n' ? 3
                                                       : letters[i] == 'z' ? 2 : letters[i] == 'v' ? 1 : 0);
    }
};
template <FlagSet K>
inline uint32_t rt_keep(Flags& f, const OpResult& r) {
    if constexpr (K.bits & 16) f.x = r.flags.x;
    if constexpr (K.bits & 8) f.n = r.flags.n;
    if constexpr (K.bits & 4) f.z = r.flags.z;
    if constexpr (K.bits & 2) f.v = r.flags.v;
    if constexpr (K.bits & 1) f.c = r.flags.c;
    return r.value;
}

// A taken branch to a label at or before the branch: the budget test. When
// the deadline has passed the routine returns the label, to be entered there
// again after the deadline work.
#define RT_BACK_BRANCH(hex)                        \
    do {                                           \
        if (clk >= deadline) [[unlikely]] {        \
            RT_OUT;                                \
            cpu.slice_expired = 1;                 \
            return 0x##hex;                        \
        }                                          \
        goto L_##hex;                              \
    } while (0)

// A declared JMP into a row of identical steps (unrolled code): a switch on
// the offset with `RT_STEP(offset, hex)` for each step and the row's end;
// any other offset is fatal (fatal_step_row), since it would land before
// the row or inside a step.
#define RT_STEP(offset, hex) \
    case (offset):           \
        goto L_##hex

// Control leaves for an address outside the routine; backward, with the
// budget test.
#define RT_LEAVE(target) \
    do {                 \
        RT_OUT;          \
        return (target); \
    } while (0)
#define RT_BACK_LEAVE(target)                         \
    do {                                              \
        RT_OUT;                                       \
        if (clk >= deadline) cpu.slice_expired = 1;   \
        return (target);                              \
    } while (0)

#define RT_RTS()                                         \
    do {                                                 \
        const uint32_t rt_target_ = cpu_load32(mem, a7); \
        a7 += 4;                                         \
        RT_OUT;                                          \
        return rt_target_;                               \
    } while (0)

// A call of a fixed routine start enters its translation only while the
// module map runs that routine translated; otherwise the routine runs as the
// dispatcher runs it (on the interpreter, when the module's code differs).
inline bool rt_runs_translated(TranslatedRoutine routine, uint32_t target) {
    return !dispatch_state.interp_table || routine == dispatch_call_computed || !dispatch_in_translated_range(target) ||
           dispatch_state.direct_table[(target - dispatch_state.range_start) / 2] == routine;
}
inline uint32_t rt_call(TranslatedRoutine routine, uint32_t target) {
    if (!rt_runs_translated(routine, target)) [[unlikely]]
        return dispatch_call_computed(target);
    return routine(target);
}

// A call: the target is computed before the return address is pushed, as
// the 68000 does (JSR 4(A7) and the like). `routine` is the callee for a
// fixed routine start, dispatch_call_computed for a computed target.
#define RT_CALL(routine, target, ret)                  \
    do {                                               \
        const uint32_t rt_target_ = (target);          \
        a7 -= 4;                                       \
        cpu_store32(mem, a7, (ret));                   \
        RT_OUT;                                        \
        const uint32_t rt_result_ = rt_call((routine), rt_target_); \
        if (rt_result_ != (ret)) return rt_result_;    \
        RT_IN;                                         \
    } while (0)

// A call of a routine that is a single RTS, in line: the return address is
// pushed and popped again with the RTS's tick; should memory not give it
// back, control goes where the RTS would take it. Only while that routine
// runs translated; otherwise an ordinary call.
#define RT_CALL_RTS(routine, target, ret)                            \
    do {                                                             \
        if (rt_runs_translated((routine), (target))) {               \
            cpu_store32(mem, a7 - 4, (ret));                         \
            clk += 1;                                                \
            const uint32_t rt_popped_ = cpu_load32(mem, a7 - 4);     \
            if (rt_popped_ != (ret)) RT_LEAVE(rt_popped_);           \
        } else {                                                     \
            RT_CALL(routine, target, ret);                           \
        }                                                            \
    } while (0)

// A routine rebuilt from block tables or prose adds, at each label, the
// instruction count of the module's own block there (module map), or the
// translation's own count while no map is built: `RT_DISC_TICKS(start,
// count...)` once, then `clk += rt_ticks[i]` for the routine's i-th label.
#define RT_DISC_TICKS(start, ...)                                   \
    static const uint32_t rt_own_ticks_[] = {__VA_ARGS__};          \
    const uint32_t* const rt_ticks = module_map_block_ticks((start), rt_own_ticks_)

// A routine whose labels the module places (their number is all that is
// known of them) names every address of its own by position: `RT_BIND(start,
// n, own...)` once, with its n labels, then per block the address of its
// last instruction, then per block its switch table's base (0: none), as the
// translation placed them; `rt_at[i]` is the module's address for own[i]
// while the module map binds the routine, own[i] otherwise. The binding is
// looked up again only after the map changed.
#define RT_BIND(start, n, ...)                                                             \
    static const uint32_t rt_own_at_[] = {__VA_ARGS__};                                    \
    static_assert(sizeof rt_own_at_ == 3 * (n) * sizeof(uint32_t));                        \
    static uint32_t rt_bound_generation_ = 0;                                              \
    static const uint32_t* rt_bound_at_ = rt_own_at_;                                      \
    if (rt_bound_generation_ != module_map_generation) [[unlikely]] {                      \
        rt_bound_at_ = module_map_bound((start), rt_own_at_, 3 * (n));                     \
        rt_bound_generation_ = module_map_generation;                                      \
    }                                                                                      \
    [[maybe_unused]] const uint32_t* const rt_at = rt_bound_at_;                           \
    [[maybe_unused]] constexpr uint32_t rt_label_count = (n)

// The position of `address` among the n bound labels (ascending), or n.
inline uint32_t rt_position(const uint32_t* at, uint32_t n, uint32_t address) {
    uint32_t low = 0, high = n;
    while (low < high) {
        const uint32_t middle = (low + high) / 2;
        if (at[middle] < address)
            low = middle + 1;
        else
            high = middle;
    }
    return low < n && at[low] == address ? low : n;
}
// `case 3: goto L_11c0a8;`: the entry case of the routine's label at
// position 3 (its own address in the name).
#define RT_ENTRY_AT(position, hex) \
    case (position):               \
        goto L_##hex
// The budget test of a backward branch to the label at `position`.
#define RT_BACK_BRANCH_AT(position, hex)           \
    do {                                           \
        if (clk >= deadline) [[unlikely]] {        \
            RT_OUT;                                \
            cpu.slice_expired = 1;                 \
            return rt_at[position];                \
        }                                          \
        goto L_##hex;                              \
    } while (0)

// JSR through a jump-table slot addressed from A6, translated as a direct
// call of the routine the slot reaches: valid only while A6 still holds the
// value the slot was resolved with, so every such call checks A6 first
// (RT_CHECK_A6 before the in-line call of a single RTS; RT_CALL_JT with
// dispatch_call_computed for a callee that no unit translates). The JSR's
// tick is the block's; the slot's JMP is not counted.
#define RT_CHECK_A6(jsr_address)                                 \
    do {                                                         \
        if (a6 != dispatch_state.expected_a6) {                  \
            RT_OUT;                                              \
            fatal_register_changed(6, jsr_address);              \
        }                                                        \
    } while (0)
#define RT_CALL_JT(routine, target, ret, jsr_address)           \
    do {                                                         \
        RT_CHECK_A6(jsr_address);                                \
        RT_CALL(routine, target, ret);                           \
    } while (0)

// TRAP #0 in its own block: the call continues at `next` when complete.
#define RT_TRAP0(code, next)                                    \
    do {                                                        \
        RT_OUT;                                                 \
        const uint32_t rt_result_ = machine_trap0((code), (next)); \
        if (rt_result_ != (next)) return rt_result_;            \
        RT_IN;                                                  \
    } while (0)

// A TRAP #0 that ends the routine, and TRAP #1-15, which always leaves: the
// handler's entry comes back.
#define RT_TRAP0_LEAVE(code, next)           \
    do {                                     \
        RT_OUT;                              \
        return machine_trap0((code), (next)); \
    } while (0)
#define RT_USER_TRAP(n, code, next)                 \
    do {                                            \
        RT_OUT;                                     \
        return machine_user_trap((n), (code), (next)); \
    } while (0)

// Fatal checks see the machine as the routine left it.
#define RT_FATAL(call) \
    do {               \
        RT_OUT;        \
        call;          \
    } while (0)

// Guards a hooked instruction: `RT_HOOK(0x110e5a) { ...instruction... }`
// runs it unless the front end's hook asks to skip it.
inline bool rt_hook_allows(uint32_t address) { return machine_hooked_action(address) == kMendRun; }
#define RT_HOOK(address) if ((RT_OUT, rt_hook_allows(address)) ? (RT_IN, true) : (RT_IN, false))

// An instruction with a declared change: `RT_MEND(0x10a000, 3) { ...instruction... }`.
// The change may skip the instruction or, from the first instruction of a
// block, go on at cpu.pc; the block's count was added at its label, so a
// jump gives back the `back` instructions after this one (the interpreter
// counts only this one). `back` is -1 where a jump is not allowed (no label).
inline uint32_t rt_mend_jump(uint32_t address, int64_t back) {
    if (back > 0) cpu.clock -= back;
    return dispatch_mend_jump(address);
}
#define RT_MEND(address, back)                                                       \
    RT_OUT;                                                                          \
    if (const MendAction rt_action = machine_hooked_action(address); rt_action == kMendJump) \
        return rt_mend_jump((address), (back));                                      \
    else if (RT_IN, rt_action == kMendRun)
