#include "tests/translated/service_standins.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "harness/m68k_assemble.h"
#include "tests/translated/standin_routines.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

namespace service_standins {
namespace {

// post_deferred_call: records {tag, function, argument} and answers 0, or
// -1 with errno 0x3500 while the queue is marked full. The others keep the
// registers their routines keep.
const StandinRoutine kStandins[] = {
    {kPostDeferredCall, R"(
        move.l  a0,-(a7)
        tst.l   0xe0004
        bne.s   1f
        movea.l 0xe0000,a0
        move.l  d0,(a0)+
        move.l  d1,(a0)+
        move.l  8(a7),(a0)+
        move.l  a0,0xe0000
        moveq   #0,d0
        movea.l (a7)+,a0
        rts
1:      move.l  #0x3500,-0x7ff4(a6)
        moveq   #-1,d0
        movea.l (a7)+,a0
        rts
)"},
    // run_exit_hooks_and_exit: F$Exit with the status.
    {kRunExitHooksAndExit, R"(
        move.l  d0,d1
        trap    #0
        .word   0x0006
)"},
    // alloc_coloured_memory: F$SRqCMem; the block, or 0 with the error in errno.
    {kAllocColouredMemory, R"(
        move.l  a2,-(a7)
        trap    #0
        .word   0x005c
        bcs.s   1f
        move.l  a2,d0
        movea.l (a7)+,a2
        rts
1:      move.l  d1,-0x7ff4(a6)
        moveq   #0,d0
        movea.l (a7)+,a2
        rts
)"},
    // read_display_mode: the four words of kDisplayWords through the four
    // pointers (D1, then the stacked ones), or -1 with errno 0x2b05.
    {kReadDisplayMode, R"(
        tst.l   0xe0008
        bne.s   1f
        move.l  a0,-(a7)
        movea.l d1,a0
        move.w  0xe000c,(a0)
        movea.l 8(a7),a0
        move.w  0xe000e,(a0)
        movea.l 12(a7),a0
        move.w  0xe0010,(a0)
        movea.l 16(a7),a0
        move.w  0xe0012,(a0)
        movea.l (a7)+,a0
        moveq   #0,d0
        rts
1:      move.l  #0x2b05,-0x7ff4(a6)
        moveq   #-1,d0
        rts
)"},
    // The test handler: counts its calls, keeps D0, D1 and what
    // in_signal_handler answers inside it, leaves errno 0xbad, returns 0x77.
    {kHandler, R"(
        addq.l  #1,0xe0014
        move.l  d0,0xe0018
        move.l  d1,0xe001c
        jsr     0x11a46e
        move.l  d0,0xe0020
        move.l  #0xbad,-0x7ff4(a6)
        moveq   #0x77,d0
        rts
)"},
};

}  // namespace

void clear_data() {
    cpu_fill_memory(kData, 0, kDataEnd - kData);
    cpu_write32(kPostEnd, kPostLog);
}

bool place(std::string& error) {
    if (!m68k_assembler_available()) {
        error = "no 68k assembler on this host";
        return false;
    }
    // Every translated routine stays but those that the stand-ins replace,
    // should their units be built in.
    dispatch_build_table();
    if (!place_standin_routines(kStandins, error)) return false;
    clear_data();
    return true;
}

void forget() { dispatch_build_table(); }

uint32_t call(uint32_t entry, uint32_t d0, uint32_t d1, const std::vector<uint32_t>& stack) {
    for (size_t i = stack.size(); i-- > 0;) differential::Generator::push(stack[i]);
    cpu.d[0] = static_cast<int32_t>(d0);
    cpu.d[1] = static_cast<int32_t>(d1);
    const differential::Snapshot end = differential::run_call(entry, interpreted);
    EXPECT_EQ(end.fatal, "");
    cpu.a[7] += 4 * static_cast<uint32_t>(stack.size());
    return static_cast<uint32_t>(cpu.d[0]);
}

}  // namespace service_standins
