// Declared changes to the saved-game screen's slots (the `mend` records of
// save_screen_slots.meta). The erase empties the slot's copy in the screen's
// record before it writes it to the store and then shows the slot as empty
// whatever the write gave: a store that cannot be written keeps the
// player's game while the screen shows it gone, and the screen's copy (the
// one a load of that slot unpacks) is empty. Here the copy is kept below
// the erase's frame, and a failed write puts it back before the slot is
// drawn again, so the slot shows and loads as it was; the log says so.
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kRecordBytes = 228;
// The erase's frame: 40 bytes of locals and its four saved registers.
constexpr uint32_t kFrameBytes = 40 + 16;

uint32_t kept_copy() { return cpu.a[5] - kFrameBytes - kRecordBytes; }

void copy(uint32_t to, uint32_t from) {
    for (uint32_t k = 0; k < kRecordBytes; k += 4) cpu_write32(to + k, cpu_read32(from + k));
}

}  // namespace

// After the pointer is frozen, before the copy is emptied (A3 the slot's
// copy, A7 just below the saved registers): the copy is kept below them,
// with A7 below it; the erase's UNLK gives the room back.
MendAction erase_keeps_the_slot() {
    cpu.a[7] = kept_copy();
    copy(kept_copy(), cpu.a[3]);
    return kMendRun;
}

// At the return from the store's write (D0 its result, 0 when written): a
// failed write puts the kept copy back, so what follows draws the slot as
// it was.
MendAction erase_failure_keeps_the_slot() {
    if (cpu.d[0] == 0) return kMendRun;
    copy(cpu.a[3], kept_copy());
    log_message(1, "saved-game screen: slot %u could not be erased (the store was not written); it is kept",
                static_cast<unsigned>(cpu_read16(cpu.a[2] + 186)));
    return kMendRun;
}

}  // namespace mends
