/*
 * Small 68000 subroutines written as C++ functions, with the tables that describe them to the
 * runtime. Each function takes the address to start at, goes to the matching label and reports any
 * other address through fatal_bad_entry. Operands and results pass through the shared cpu state,
 * not through C++ arguments. The routines cover a counted loop, a call chain whose return address
 * can be replaced, a jump table call, a computed call and a hooked instruction.
 */
#include "test_routines.h"

#include "machine/translated_runtime.h"

// Leaves d1 * (low word of d2 + 1) in d0, since the add runs before the count is tested: d1 = 5
// and d2 = 3 give 20. Entering at 0x101002 skips the clearing and adds to the d0 already there.
uint32_t test_sum_loop(uint32_t entry) {
    switch (entry) {
        RT_ENTRY(101000);
        RT_ENTRY(101002);
        RT_ENTRY(101008);
        default: fatal_bad_entry(entry, 0x101000);
    }
L_101000:
    RT_TICKS(1);
    cpu.d[0] = rt_logic_l(0);                 // moveq #0,d0
L_101002:
    RT_TICKS(2);
    cpu.d[0] = rt_add_l(rt_dget(0), rt_dget(1));  // add.l d1,d0
    if (rt_dbra(2)) RT_BACK_BRANCH(101002);   // dbf d2,L_101002
L_101008:
    RT_TICKS(1);
    RT_RTS();
}

// d6 is 0 while the call is under way and becomes 1 once control arrives at 0x101106.
uint32_t test_chain_outer(uint32_t entry) {
    switch (entry) {
        RT_ENTRY(101100);
        RT_ENTRY(101106);
        default: fatal_bad_entry(entry, 0x101100);
    }
L_101100:
    RT_TICKS(2);
    cpu.d[6] = rt_logic_l(0);                                   // moveq #0,d6
    RT_CALL(test_chain_middle, 0x101200, 0x101106);             // bsr.w L_101200
L_101106:
    RT_TICKS(2);
    cpu.d[6] = rt_logic_l(1);                                   // moveq #1,d6
    RT_RTS();
}

// d5 counts entries and d4 counts returns from the inner routine, so a skipped return shows as d5
// moving without d4.
uint32_t test_chain_middle(uint32_t entry) {
    switch (entry) {
        RT_ENTRY(101200);
        RT_ENTRY(101206);
        default: fatal_bad_entry(entry, 0x101200);
    }
L_101200:
    RT_TICKS(2);
    cpu.d[5] = rt_add_l(rt_dget(5), 1);                         // addq.l #1,d5
    RT_CALL(test_chain_inner, 0x101300, 0x101206);              // bsr.w L_101300
L_101206:
    RT_TICKS(2);
    cpu.d[4] = rt_add_l(rt_dget(4), 1);                         // addq.l #1,d4
    RT_RTS();
}

// With d0 zero this takes the trap and returns normally; otherwise it redirects its own return.
uint32_t test_chain_inner(uint32_t entry) {
    switch (entry) {
        RT_ENTRY(101300);
        RT_ENTRY(101304);
        RT_ENTRY(101308);
        RT_ENTRY(10130a);
        default: fatal_bad_entry(entry, 0x101300);
    }
L_101300:
    RT_TICKS(2);
    rt_logic_l(rt_dget(0));                                     // tst.l d0
    if (rt_ne()) goto L_10130a;                                 // bne.s L_10130a
L_101304:
    RT_TICKS(1);
    // The word $42 lies in the code after the trap, so execution resumes 4 bytes on, past the
    // data.
    RT_TRAP0(0x0042, 0x101308);                                 // trap #0 / dc.w $42
L_101308:
    RT_TICKS(1);
    RT_RTS();
L_10130a:
    RT_TICKS(2);
    // Overwrites the return address 0x101206 in place, so the stack depth is unchanged. The rts
    // then goes to 0x101400, and the landing routine's own rts takes the next address up, 0x101106
    // in the outer routine.
    cpu_write32(cpu.a[7], rt_logic_l(0x101400));                // move.l #$101400,(a7)
    RT_RTS();
}

uint32_t test_chain_landing(uint32_t entry) {
    if (entry != 0x101400) fatal_bad_entry(entry, 0x101400);
    RT_TICKS(2);
    cpu.d[7] = rt_logic_l(7);                                   // moveq #7,d7
    RT_RTS();
}

// d0 ends at 41: 40 from the callee plus 1 after the return.
uint32_t test_jt_caller(uint32_t entry) {
    switch (entry) {
        RT_ENTRY(101500);
        RT_ENTRY(101504);
        default: fatal_bad_entry(entry, 0x101500);
    }
L_101500:
    RT_TICKS(1);
    RT_CALL_JT(test_jt_callee, 0x101600, 0x101504, 0x101500);   // jsr -$7000(a6)
L_101504:
    RT_TICKS(2);
    cpu.d[0] = rt_add_l(rt_dget(0), 1);                         // addq.l #1,d0
    RT_RTS();
}

uint32_t test_jt_callee(uint32_t entry) {
    if (entry != 0x101600) fatal_bad_entry(entry, 0x101600);
    RT_TICKS(2);
    cpu.d[0] = rt_logic_l(40);                                  // moveq #40,d0
    RT_RTS();
}

uint32_t test_computed_caller(uint32_t entry) {
    switch (entry) {
        RT_ENTRY(101700);
        RT_ENTRY(101702);
        default: fatal_bad_entry(entry, 0x101700);
    }
L_101700:
    RT_TICKS(1);
    // The target is known only at run time, from a0.
    RT_CALL_COMPUTED(cpu.a[0], 0x101702);                       // jsr (a0)
L_101702:
    RT_TICKS(2);
    cpu.d[0] = rt_add_l(rt_dget(0), 1);                         // addq.l #1,d0
    RT_RTS();
}

uint32_t test_hook_guard(uint32_t entry) {
    if (entry != 0x110e5a) fatal_bad_entry(entry, 0x110e5a);
    RT_TICKS(3);
    RT_HOOK(0x110e5a) {                                         // sub.w d5,34(a2)
        uint32_t ea = cpu.a[2] + 34;
        cpu_write16(ea, rt_sub_w(cpu_read16(ea), rt_dget(5)));
    }
    // Reads the word again, so the flags on return reflect what is in memory, not the subtraction.
    rt_logic_w(cpu_read16(cpu.a[2] + 34));                      // tst.w 34(a2)
    RT_RTS();
}

namespace {
// These lists must name the same addresses as the RT_ENTRY lines of their functions, so change
// both together.
const uint32_t sum_loop_labels[] = {0x101000, 0x101002, 0x101008};
const uint32_t outer_labels[] = {0x101100, 0x101106};
const uint32_t middle_labels[] = {0x101200, 0x101206};
const uint32_t inner_labels[] = {0x101300, 0x101304, 0x101308, 0x10130a};
const uint32_t landing_labels[] = {0x101400};
const uint32_t jt_caller_labels[] = {0x101500, 0x101504};
const uint32_t jt_callee_labels[] = {0x101600};
const uint32_t computed_labels[] = {0x101700, 0x101702};
const uint32_t hook_labels[] = {0x110e5a};

// The sizeof count works only on a true array, not on a pointer.
#define ROUTINE(start, fn, labels) {start, fn, labels, sizeof(labels) / sizeof(labels[0])}
const RoutineLabels routines[] = {
    ROUTINE(0x101000, test_sum_loop, sum_loop_labels),
    ROUTINE(0x101100, test_chain_outer, outer_labels),
    ROUTINE(0x101200, test_chain_middle, middle_labels),
    ROUTINE(0x101300, test_chain_inner, inner_labels),
    ROUTINE(0x101400, test_chain_landing, landing_labels),
    ROUTINE(0x101500, test_jt_caller, jt_caller_labels),
    ROUTINE(0x101600, test_jt_callee, jt_callee_labels),
    ROUTINE(0x101700, test_computed_caller, computed_labels),
    ROUTINE(0x110e5a, test_hook_guard, hook_labels),
};
#undef ROUTINE
}  // namespace

const TranslatedUnit test_routines_unit = {"test_routines", routines, sizeof(routines) / sizeof(routines[0])};

// Each address is the start of a routine in the table above.
const TestRoutineSource test_routine_sources[4] = {
    {"sum_loop.s", 0x101000},
    {"call_chain.s", 0x101100},
    {"jump_table_call.s", 0x101500},
    {"hook_guard.s", 0x110e5a},
};
