#include "tests/translated/service_standins.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "harness/m68k_assemble.h"
#include "machine/dispatch.h"
#include "machine/memory.h"

namespace service_standins {
namespace {

struct Standin {
    uint32_t entry;
    const char* source;
};

// post_deferred_call: records {tag, function, argument} and answers 0, or
// -1 with errno 0x3500 while the queue is marked full. The others keep the
// registers their routines keep.
const Standin kStandins[] = {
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
    // Assembled once per test program.
    static std::vector<std::vector<uint8_t>> assembled;
    if (assembled.empty()) {
        for (const Standin& s : kStandins) {
            std::vector<uint8_t> bytes;
            if (!m68k_assemble_at(s.source, s.entry, bytes, error)) return false;
            assembled.push_back(std::move(bytes));
        }
    }
    std::vector<uint8_t> interpreted((kTranslatedEnd - kTranslatedStart) / 2 + 1, 0);
    for (size_t i = 0; i < std::size(kStandins); i++) {
        const Standin& s = kStandins[i];
        const std::vector<uint8_t>& bytes = assembled[i];
        cpu_copy_to_memory(s.entry, bytes.data(), static_cast<uint32_t>(bytes.size()));
        if (cpu_in_translated_range(s.entry))
            for (uint32_t a = s.entry; a < s.entry + bytes.size(); a += 2) interpreted[(a - kTranslatedStart) / 2] = 1;
    }
    // Every translated routine stays but those whose code the stand-ins
    // replace, should their units be built in.
    dispatch_build_table();
    std::vector<uint32_t> kept;
    size_t count = 0;
    const TranslatedUnit* const* units = dispatch_units(count);
    for (size_t u = 0; u < count; u++) {
        if (!units[u]) continue;
        for (size_t r = 0; r < units[u]->routine_count; r++) {
            const uint32_t start = units[u]->routines[r].start;
            if (!cpu_in_translated_range(start) || !interpreted[(start - kTranslatedStart) / 2]) kept.push_back(start);
        }
    }
    std::sort(kept.begin(), kept.end());
    dispatch_apply_module_map(kept.data(), kept.size(), interpreted.data());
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
