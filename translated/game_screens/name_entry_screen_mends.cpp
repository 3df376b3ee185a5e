// Declared changes to the name-entry screen's build (the `mend` records of
// name_entry_screen.meta). The build takes the screen's pointer records and
// their count from the screen's resource tree without looking: a tree that
// lacks either leaves 0, and the count is then read from 68k address 8 and
// the records stepped at address 0 on, so that the pointer records' set-up
// and the pairs at data 0x0D04 write over memory they do not own. Here a
// screen without its records or their count has none: their set-up is left
// out and the build goes on to the pointer and the fade. A screen whose
// tree has both is untouched.
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// After the last lookup (D0 = the cursor frames, A2 = the count entry, the
// record at -20(A5)): without the records or the count the frames are kept
// as the build keeps them and it goes on after the pairs' call, whose two
// stacked longs the code then removes.
MendAction name_screen_records_found() {
    const uint32_t record = cpu_read32(cpu.a[5] - 20);
    const uint32_t records = cpu_read32(record + 20);
    if (cpu.a[2] != 0 && records != 0) return kMendRun;
    if (mend_first_note())
        log_message(1, "name entry screen: %s missing from the screen's tree; the screen has no pointer records",
                    records == 0 ? "the pointer records" : "their count");
    cpu_write32(record + 130, static_cast<uint32_t>(cpu.d[0]));
    cpu.a[0] = record;
    cpu.a[7] -= 8;
    cpu_write32(cpu.a[7], 0);
    cpu_write32(cpu.a[7] + 4, 0);
    return kMendJump;
}

}  // namespace mends
