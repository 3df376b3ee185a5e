/*
 * Holds one 68k workload twice: as machine words for the interpreter, and as C++ that does the
 * same work on the shared cpu state. The outer routine copies 128 bytes, compares the two areas,
 * has the second routine mix the pass counter D6 and adds the result to D5, until D7 reaches zero.
 * Labels double as entry points, so a run that leaves at a backward branch or a call can resume
 * there. The tables at the end tie both routines to their labels.
 */
#include "mixed_loop.h"

#include "machine/translated_runtime.h"

const uint16_t mixed_loop_code[36] = {
    0x41f9, 0x0030, 0x0000, 0x43f9, 0x0031, 0x0000, 0x701f, 0x22d8, 0x51c8, 0xfffc, 0x41f9, 0x0030,
    0x0000, 0x43f9, 0x0031, 0x0000, 0x701f, 0xb388, 0x6604, 0x51c8, 0xfffa, 0x2206, 0x610c, 0xda81,
    0x5286, 0x5387, 0x66ca, 0x4e40, 0x0077, 0xe789, 0xe241, 0xbd81, 0x4a41, 0x6702, 0x5241, 0x4e75,
};

void mixed_loop_prepare(uint32_t base) {
    for (uint32_t i = 0; i < sizeof mixed_loop_code / sizeof mixed_loop_code[0]; i++)
        cpu_write16(base + 2 * i, mixed_loop_code[i]);
    // Multiples of 7 wrap at a byte, so i = 37 gives 259, stored as 3; the 128 values stay
    // distinct.
    for (uint32_t i = 0; i < 128; i++) cpu_write8(0x300000 + i, i * 7);
}

uint32_t mixed_loop_outer(uint32_t entry) {
    switch (entry) {
        RT_ENTRY(103000);
        RT_ENTRY(10300e);
        RT_ENTRY(103014);
        RT_ENTRY(103022);
        RT_ENTRY(103026);
        RT_ENTRY(10302a);
        RT_ENTRY(10302e);
        RT_ENTRY(103036);
        default: fatal_bad_entry(entry, 0x103000);
    }
L_103000:
    RT_TICKS(3);
    cpu.a[0] = 0x300000;                                        // lea 0x300000,a0
    cpu.a[1] = 0x310000;                                        // lea 0x310000,a1
    cpu.d[0] = rt_logic_l(31);                                  // moveq #31,d0
L_10300e:
    RT_TICKS(2);
    {                                                           // move.l (a0)+,(a1)+
        uint32_t value = cpu_read32(cpu.a[0]);
        cpu.a[0] += 4;
        cpu_write32(cpu.a[1], rt_logic_l(value));
        cpu.a[1] += 4;
    }
    // DBF ends when the counter goes from 0 to -1, so 31 gives 32 rounds of 4 bytes.
    if (rt_dbra(0)) RT_BACK_BRANCH(10300e);                     // dbf d0,L_10300e
L_103014:
    RT_TICKS(3);
    cpu.a[0] = 0x300000;                                        // lea 0x300000,a0
    cpu.a[1] = 0x310000;                                        // lea 0x310000,a1
    cpu.d[0] = rt_logic_l(31);                                  // moveq #31,d0
L_103022:
    RT_TICKS(2);
    {                                                           // cmpm.l (a0)+,(a1)+
        uint32_t source = cpu_read32(cpu.a[0]);
        cpu.a[0] += 4;
        uint32_t destination = cpu_read32(cpu.a[1]);
        cpu.a[1] += 4;
        rt_cmp_l(destination, source);
    }
    // A mismatch only cuts the compare short: both ways out reach L_10302a, and nothing reports
    // the difference.
    if (rt_ne()) goto L_10302a;                                 // bne.s L_10302a
L_103026:
    RT_TICKS(1);
    if (rt_dbra(0)) RT_BACK_BRANCH(103022);                     // dbf d0,L_103022
L_10302a:
    RT_TICKS(2);
    cpu.d[1] = rt_logic_l(rt_dget(6));                          // move.l d6,d1
    RT_CALL(mixed_loop_mix, 0x10303a, 0x10302e);                // bsr.s L_10303a
L_10302e:
    RT_TICKS(4);
    cpu.d[5] = rt_add_l(rt_dget(5), rt_dget(1));                // add.l d1,d5
    cpu.d[6] = rt_add_l(rt_dget(6), 1);                         // addq.l #1,d6
    // Must stay last of the three, as the branch tests its flags. Entering with D7 = 0 wraps and
    // runs 2^32 passes.
    cpu.d[7] = rt_sub_l(rt_dget(7), 1);                         // subq.l #1,d7
    if (rt_ne()) RT_BACK_BRANCH(103000);                        // bne.s L_103000
L_103036:
    RT_TICKS(1);
    RT_TRAP0(kMixedLoopEndCall, 0x10303a);                      // trap #0 / dc.w $77
    return 0x10303a;                                            // runs into the next routine
}

uint32_t mixed_loop_mix(uint32_t entry) {
    switch (entry) {
        RT_ENTRY(10303a);
        RT_ENTRY(103044);
        RT_ENTRY(103046);
        default: fatal_bad_entry(entry, 0x10303a);
    }
L_10303a:
    RT_TICKS(5);
    // With D6 = 0x7FFFFFFE this gives 0xFFFFFFF0, the word shift 0xFFFFFFF8 and the XOR
    // 0x80000006; the low word is not zero, so D1 ends as 0x80000007.
    cpu.d[1] = cpu_lsl_l(rt_dget(1), 3);                        // lsl.l #3,d1
    rt_dset_w(1, cpu_asr_w(rt_dget(1), 1));                     // asr.w #1,d1
    cpu.d[1] = rt_logic_l(rt_dget(1) ^ rt_dget(6));             // eor.l d6,d1
    // The XOR set the flags from all 32 bits; the branch needs them from the low word alone.
    rt_logic_w(rt_dget(1));                                     // tst.w d1
    if (rt_eq()) goto L_103046;                                 // beq.s L_103046
L_103044:
    RT_TICKS(1);
    rt_dset_w(1, rt_add_w(rt_dget(1), 1));                      // addq.w #1,d1
L_103046:
    RT_TICKS(1);
    RT_RTS();                                                   // rts
}

namespace {
// Keep these addresses equal to the RT_ENTRY cases: a label without a case ends in fatal_bad_entry
// when entered.
const uint32_t outer_labels[] = {0x103000, 0x10300e, 0x103014, 0x103022, 0x103026, 0x10302a, 0x10302e, 0x103036};
const uint32_t mix_labels[] = {0x10303a, 0x103044, 0x103046};
const RoutineLabels routines[] = {
    {0x103000, mixed_loop_outer, outer_labels, sizeof outer_labels / sizeof outer_labels[0]},
    {0x10303a, mixed_loop_mix, mix_labels, sizeof mix_labels / sizeof mix_labels[0]},
};
}  // namespace

const TranslatedUnit mixed_loop_unit = {"mixed_loop", routines, sizeof routines / sizeof routines[0]};
