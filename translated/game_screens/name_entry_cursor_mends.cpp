// Declared changes to the name entry's cursor animation (the `mend` records
// of name_entry_cursor.meta). The animation takes its frames from the
// table that the screen's build looked up (record +130) without looking:
// a screen tree without it leaves 0, and each frame's rectangle is then
// read from the bytes at 68k address 0 on and copied into the screen
// picture at whatever size they say. Here a screen without its frame table
// draws no frame; the alarm is armed and the next frame drawn all the
// same, so the entry runs and ends as before. A screen with its table is
// untouched.
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// Before the frame's copy (the record at -12(A5)): without the table the
// copy is left out and the run goes on after it, where the code removes
// the copy's six stacked longs.
MendAction name_cursor_frames_found() {
    const uint32_t record = cpu_read32(cpu.a[5] - 12);
    if (cpu_read32(record + 130) != 0) return kMendRun;
    if (mend_first_note()) log_message(1, "name entry cursor: the screen has no cursor frames; none is drawn");
    cpu.a[0] = record;
    cpu.a[7] -= 24;
    for (uint32_t k = 0; k < 24; k += 4) cpu_write32(cpu.a[7] + k, 0);
    cpu.d[0] = 0;
    return kMendJump;
}

}  // namespace mends
