// Declared changes to the full-screen sequence's stages (the `mend` records
// of fullscreen_stages.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/field_waits.h"

namespace mends {
namespace {

constexpr uint32_t kDescriptorCell = 0x7f76;  // below A6: the current descriptor
constexpr uint32_t kGameStateCell = 0x7fd8;   // below A6
constexpr uint32_t kPictureIndex = 16, kTableIndex = 42;
constexpr uint16_t kLastIndex = 2;  // three pictures, three colour tables
// The second play's ring: three entries over the overlay buffer's slots,
// 30576 bytes apart; the size is the long +8 of each.
constexpr uint32_t kRingEntries[] = {5648, 5670, 5692};
constexpr uint32_t kEntrySize = 8, kSlotBytes = 30576;

}  // namespace

// run_fullscreen_sequence_10ff92 and run_fullscreen_sequence_1101e0, at the
// return from their field waits: a wait that keeps failing (an invalid
// event id at GameState+182) would freeze the sequence on its step.
MendAction field_wait_bounded_third_play() {
    return field_wait_bounded("full-screen sequence", "run_fullscreen_sequence_10ff92");
}
MendAction field_wait_bounded_switch() {
    return field_wait_bounded("full-screen sequence", "run_fullscreen_sequence_1101e0");
}

// run_fullscreen_sequence_1101e0, at its entry: each switch moves the
// picture index (+16) and the colour-table index (+42) on by one, and the
// descriptor holds three of each, so a third switch would show whatever
// follows the pictures' addresses and load colours from wherever the long
// after the data buffers points. An index already at the last entry (or
// past it) is set back by one, so that the switch shows the last picture
// with the last colour table again; the log says so once per run. The
// first two switches are left alone.
MendAction sequence_switch_indices_bounded() {
    const uint32_t descriptor = cpu_read32(cpu.a[6] - kDescriptorCell);
    bool bounded = false;
    for (const uint32_t index : {kPictureIndex, kTableIndex}) {
        if (cpu_read16(descriptor + index) < kLastIndex) continue;
        cpu_write16(descriptor + index, kLastIndex - 1);
        bounded = true;
    }
    if (bounded && mend_first_note())
        log_message(1, "full-screen sequence: a switch past its last picture; the last picture and colours stay");
    return kMendRun;
}

// run_fullscreen_sequence_1102e8, after it has built the second play's ring:
// each entry declares 94080 bytes (the whole overlay buffer) for a slot of
// 30576 that begins 30576 or 61152 bytes into it, so whatever goes by the
// declared size runs over the next slots and, from the last slot, 61152
// bytes past the buffer's end. Each entry's size is bounded by its slot.
// The buffers, routines and arguments are left alone, and so is every
// entry of the other plays.
MendAction sequence_slot_sizes_bounded() {
    const uint32_t game = cpu_read32(cpu.a[6] - kGameStateCell);
    for (const uint32_t entry : kRingEntries)
        if (cpu_read32(game + entry + kEntrySize) > kSlotBytes) cpu_write32(game + entry + kEntrySize, kSlotBytes);
    return kMendRun;
}

}  // namespace mends
