// Every declared change to the game's own code (see machine/mends.h). Each
// row names the instruction it runs before, the routine, and in one line
// what the game does and what runs instead; the unit's metadata declares the
// same address with a `mend` record.
#include "machine/mends.h"
#include "translated/image_rect_mends.h"
#include "translated/timer_service_mends.h"

#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace {

// fill_nibbles, before the whole-byte fill: with odd set and a count of 0
// the leading nibble has made the count -1, which the fill and the trailing
// nibble would take as 2^31 bytes.
MendAction fill_nibbles_stop_after_leading_nibble() {
    if (cpu.d[6] == 0 || cpu.d[5] != -1) return kMendRun;
    cpu.pc = 0x11ab08;  // result 0
    return kMendJump;
}

// copy_nibbles, before the whole-byte copy of equal phases: the same with
// both phases 1 and a count of 0 (the phase slot at A5+16).
MendAction copy_nibbles_stop_after_leading_nibble() {
    if (cpu_read32(cpu.a[5] + 16) != 1 || cpu.d[4] != -1) return kMendRun;
    cpu.pc = 0x11ac28;  // result 0
    return kMendJump;
}

}  // namespace

const Mend translated_mends[] = {
    {0x116fc0, 0x116f9c, "timer_service_init: keeps its control block when the object array is refused; "
     "the block is noted here and given back below", timer_init_block_granted},
    {0x116fdc, 0x116f9c, "timer_service_init: returns 0 and loses the control block when the object array is "
     "refused; the block goes back to the pool first", timer_init_array_refused},
    {0x1170ee, 0x11709a, "timer_service_signal: ignores a refused re-arm, after which the service stays quiet; "
     "the refusal is logged", timer_cycle_alarm_refused},
    {0x1172ce, 0x117264, "timer_service_arm: returns 0 when its alarm is refused; it logs the refusal and "
     "returns -1 with the kernel's error in errno", timer_arm_alarm_refused},
    {0x118212, 0x118152, "clip_rect_to_image lets a negative width or height through, which the fill and copy take "
                         "as a huge count; such a rectangle answers 1 (nothing of it on the image)", clip_negative_size},
    {0x11aadc, 0x11aaa0,
     "fill_nibbles with odd set and count 0 fills 2^31 bytes after the leading nibble; it stops after that nibble",
     fill_nibbles_stop_after_leading_nibble},
    {0x11abb2, 0x11ab6c,
     "copy_nibbles with both phases 1 and count 0 copies 2^31 bytes after the leading nibble; it stops after that "
     "nibble",
     copy_nibbles_stop_after_leading_nibble},
};
const size_t translated_mend_count = sizeof translated_mends / sizeof translated_mends[0];
