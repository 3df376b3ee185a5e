// Declared changes to the item screen's transitions (the `mend` records of
// item_screen_transitions.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// close_item_screen, on entry: D1 points at the routine to run once both
// planes have faded out. A routine of 0 leaves the fade pair without a
// completion: the page is torn down, the queue emptied and the screen dark
// with nothing left to run, so the game stands still. Such a call is
// refused and the page stays as it is: the routine returns at once through
// its own exit, for which the frame that its entry builds (A5 linked, D0,
// D1 and A0 saved, the follow-up and the fade's five longs stacked) is set
// up here.
MendAction close_without_follow_up() {
    const uint32_t follow_up = cpu_read32(static_cast<uint32_t>(cpu.d[1]));
    if (follow_up != 0) return kMendRun;
    if (mend_first_note()) log_message(1, "close_item_screen: no routine to follow, the page stays open");
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], cpu.a[5]);
    cpu.a[5] = cpu.a[7];
    cpu.a[7] -= 12;
    cpu_write32(cpu.a[7], static_cast<uint32_t>(cpu.d[0]));
    cpu_write32(cpu.a[7] + 4, static_cast<uint32_t>(cpu.d[1]));
    cpu_write32(cpu.a[7] + 8, cpu.a[0]);
    cpu.a[7] -= 24;
    return kMendJump;
}

}  // namespace mends
