#include "tests/translated/display_library_standins.h"

#include <gtest/gtest.h>

#include "harness/m68k_assemble.h"
#include "harness/program_hooks.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "os9/syscall.h"
#include "tests/translated/standin_routines.h"

namespace display_library_standins {
namespace {

// Each routine of another unit is a jump to its body below the module, so
// that a body may be longer than the routine it stands for.
const StandinRoutine kStandins[] = {
    {0x11aa4e, "jmp 0xd1000"},  // alloc_coloured_memory
    {0x11aa7a, "jmp 0xd1080"},  // free_coloured_memory
    {0x11b47a, "jmp 0xd1100"},  // drv_dc_write_lct_instr
    {0x11a46e, "jmp 0xd1180"},  // in_signal_handler
    {0x11d64e, "jmp 0xd1200"},  // sys_f_sigmask
    {0x11b59e, "jmp 0xd1280"},  // drv_gc_hide
    {0x119ec2, "jmp 0xd1300"},  // pointer_object_load
    {0x11b6bc, "jmp 0xd1380"},  // exec_module_with_args
    {0x11cf5a, "jmp 0xd1400"},  // sys_f_sleep
    {0x11d090, "jmp 0xd1480"},  // sys_f_setsys_write
    {0x11d10c, "jmp 0xd1500"},  // sys_ev_link
    {0x11d18e, "jmp 0xd1580"},  // sys_ev_pulse
    {0x11d448, "jmp 0xd1600"},  // sys_f_wait
    // alloc_coloured_memory (size, colour): the next block of the arena,
    // or 0 with errno 207 when the request's bit of kAllocFails is set.
    {0xd1000, R"(
        movem.l d2/a0,-(a7)
        move.l  0xd0040,d2
        addq.l  #1,0xd0040
        cmpi.l  #4,d2
        bcc.s   1f
        move.l  d2,-(a7)
        lsl.l   #3,d2
        lea     0xd0044,a0
        move.l  d0,0(a0,d2.l)
        move.l  d1,4(a0,d2.l)
        move.l  (a7)+,d2
1:      move.l  0xd0004,d1
        btst    d2,d1
        bne.s   2f
        movea.l 0xd0000,a0
        addq.l  #3,d0
        andi.l  #0xfffffffc,d0
        add.l   d0,0xd0000
        move.l  a0,d0
        movem.l (a7)+,d2/a0
        rts
2:      move.l  #207,-0x7ff4(a6)
        moveq   #0,d0
        movem.l (a7)+,d2/a0
        rts
)"},
    // free_coloured_memory (size, address): recorded, 0.
    {0xd1080, R"(
        movem.l d2/a0,-(a7)
        move.l  0xd0068,d2
        addq.l  #1,0xd0068
        cmpi.l  #4,d2
        bcc.s   1f
        lsl.l   #3,d2
        lea     0xd006c,a0
        move.l  d0,0(a0,d2.l)
        move.l  d1,4(a0,d2.l)
1:      moveq   #0,d0
        movem.l (a7)+,d2/a0
        rts
)"},
    // drv_dc_write_lct_instr (path, LCT; stacked line, column,
    // instruction): recorded; -1 with errno 208 when the write's bit of
    // kLctFailing is set, else 0.
    {0xd1100, R"(
        movem.l d2/a0,-(a7)
        move.l  0xd0090,d2
        addq.l  #1,0xd0090
        cmpi.l  #4,d2
        bcc.s   1f
        move.l  d2,-(a7)
        mulu.w  #20,d2
        lea     0xd0094,a0
        adda.l  d2,a0
        move.l  (a7)+,d2
        move.l  d0,(a0)+
        move.l  d1,(a0)+
        move.l  12(a7),(a0)+
        move.l  16(a7),(a0)+
        move.l  20(a7),(a0)+
1:      move.l  0xd0008,d1
        btst    d2,d1
        bne.s   2f
        moveq   #0,d0
        movem.l (a7)+,d2/a0
        rts
2:      move.l  #208,-0x7ff4(a6)
        moveq   #-1,d0
        movem.l (a7)+,d2/a0
        rts
)"},
    // in_signal_handler: as kInSignal says.
    {0xd1180, R"(
        move.l  0xd000c,d0
        rts
)"},
    // sys_f_sigmask (mask): recorded, 0.
    {0xd1200, R"(
        movem.l d2/a0,-(a7)
        move.l  0xd00e8,d2
        addq.l  #1,0xd00e8
        cmpi.l  #4,d2
        bcc.s   1f
        lsl.l   #2,d2
        lea     0xd00ec,a0
        move.l  d0,0(a0,d2.l)
1:      moveq   #0,d0
        movem.l (a7)+,d2/a0
        rts
)"},
    // drv_gc_hide (path): recorded; 0, or -1 with errno 208.
    {0xd1280, R"(
        addq.l  #1,0xd0100
        move.l  d0,0xd0104
        tst.l   0xd0010
        bne.s   1f
        moveq   #0,d0
        rts
1:      move.l  #208,-0x7ff4(a6)
        moveq   #-1,d0
        rts
)"},
    // pointer_object_load (object): recorded, 0.
    {0xd1300, R"(
        addq.l  #1,0xd0108
        move.l  d0,0xd010c
        moveq   #0,d0
        rts
)"},
    // exec_module_with_args: recorded; kExecAnswer (-1: errno 216).
    {0xd1380, R"(
        addq.l  #1,0xd0110
        move.l  d0,0xd0114
        move.l  d1,0xd0118
        move.l  4(a7),0xd011c
        move.l  8(a7),0xd0120
        move.l  12(a7),0xd0124
        move.l  16(a7),0xd0128
        move.l  20(a7),0xd012c
        move.l  0xd0014,d0
        cmpi.l  #-1,d0
        bne.s   1f
        move.l  #216,-0x7ff4(a6)
1:      rts
)"},
    // sys_f_sleep (ticks): recorded, 0.
    {0xd1400, R"(
        addq.l  #1,0xd0130
        move.l  d0,0xd0134
        moveq   #0,d0
        rts
)"},
    // sys_f_setsys_write (global, size; stacked value): recorded, 0.
    {0xd1480, R"(
        addq.l  #1,0xd0138
        move.l  d0,0xd013c
        move.l  d1,0xd0140
        move.l  4(a7),0xd0144
        moveq   #0,d0
        rts
)"},
    // sys_ev_link (name): recorded; kEventAnswer (-1: errno 167).
    {0xd1500, R"(
        addq.l  #1,0xd0148
        move.l  d0,0xd014c
        move.l  0xd0018,d0
        cmpi.l  #-1,d0
        bne.s   1f
        move.l  #167,-0x7ff4(a6)
1:      rts
)"},
    // sys_ev_pulse (event, value; stacked flag): recorded with the service
    // state's flags byte as they are at the pulse, 0.
    {0xd1580, R"(
        addq.l  #1,0xd0150
        move.l  d0,0xd0154
        move.l  d1,0xd0158
        move.l  4(a7),0xd015c
        move.l  a0,-(a7)
        movea.l -0x6c52(a6),a0
        move.b  (a0),0xd0163
        movea.l (a7)+,a0
        moveq   #0,d0
        rts
)"},
    // sys_f_wait (status address): child 5 with the low word of
    // kWaitStatus, or -1 with errno 226 when there is no child.
    {0xd1600, R"(
        addq.l  #1,0xd0168
        tst.l   0xd001c
        bne.s   1f
        move.l  a0,-(a7)
        movea.l d0,a0
        moveq   #0,d0
        move.w  0xd0022,d0
        move.l  d0,(a0)
        movea.l (a7)+,a0
        moveq   #5,d0
        rts
1:      move.l  #226,-0x7ff4(a6)
        moveq   #-1,d0
        rts
)"},
};

// TRAP #5: the service's answer, recorded.
uint32_t service_trap(uint32_t trap, uint32_t code, uint32_t next) {
    EXPECT_EQ(trap, 5u);
    const uint32_t k = cpu_read32(kTrap5Count);
    cpu_write32(kTrap5Count, k + 1);
    if (k < 4) {
        const uint32_t at = kTrap5Log + 20 * k;
        cpu_write32(at, code);
        cpu_write32(at + 4, static_cast<uint32_t>(cpu.d[0]));
        cpu_write32(at + 8, static_cast<uint32_t>(cpu.d[1]));
        cpu_write32(at + 12, cpu.a[0]);
        cpu_write32(at + 16, cpu.a[1]);
    }
    const uint32_t error = cpu_read32(kTrap5Error);
    return error ? os9_fail(error, next) : os9_ok(next);
}

}  // namespace

void clear_data() {
    cpu_fill_memory(kData, 0, kDataEnd - kData);
    cpu_write32(kAllocNext, kArena);
}

bool place(std::string& error) {
    if (!m68k_assembler_available()) {
        error = "no 68k assembler on this host";
        return false;
    }
    dispatch_build_table();
    if (!place_standin_routines(kStandins, error)) return false;
    clear_data();
    return true;
}

uint32_t kernel(uint32_t code, uint32_t next) {
    if (code == 0x21) {  // F$TLink
        cpu_write32(kTLinkLog, cpu_read32(kTLinkLog) + 1);
        cpu_write32(kTLinkLog + 4, static_cast<uint32_t>(cpu.d[0]));
        cpu_write32(kTLinkLog + 8, static_cast<uint32_t>(cpu.d[1]));
        cpu_write32(kTLinkLog + 12, cpu.a[0]);
        // What F$TLink returns in A0-A2; the caller drops it.
        cpu.a[0] = 0x123450;
        cpu.a[1] = 0x123460;
        cpu.a[2] = 0x123470;
        const uint32_t error = cpu_read32(kTLinkError);
        return error ? os9_fail(error, next) : os9_ok(next);
    }
    if (code == 0x8E) {  // I$SetStt
        const uint32_t k = cpu_read32(kSetSttCount);
        cpu_write32(kSetSttCount, k + 1);
        if (k < 4) {
            const uint32_t at = kSetSttLog + 12 * k;
            cpu_write32(at, static_cast<uint32_t>(cpu.d[0]) << 16 | static_cast<uint16_t>(cpu.d[1]));
            cpu_write32(at + 4, static_cast<uint32_t>(cpu.d[2]));
            cpu_write32(at + 8, cpu.a[0]);
        }
        return (cpu_read32(kSetSttFailing) >> (k & 31)) & 1 ? os9_fail(E_UnkSvc, next) : os9_ok(next);
    }
    ADD_FAILURE() << "unexpected system call " << code;
    return next;
}

void install_user_trap() { machine_user_trap = service_trap; }

void forget() {
    test_install_program_hooks();
    dispatch_build_table();
}

uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack) {
    for (size_t i = stack.size(); i-- > 0;) differential::Generator::push(stack[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
    install_user_trap();
    const differential::Snapshot end = differential::run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    cpu.a[7] += 4 * static_cast<uint32_t>(stack.size());
    return static_cast<uint32_t>(cpu.d[0]);
}

}  // namespace display_library_standins
