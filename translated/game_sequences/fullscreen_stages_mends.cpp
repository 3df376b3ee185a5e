// Declared changes to the full-screen sequence's stages (the `mend` records
// of fullscreen_stages.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/field_waits.h"
#include "translated/game_sequences/sequence_end.h"

namespace mends {
namespace {

constexpr uint32_t kDescriptorCell = 0x7f76;  // below A6: the current descriptor
constexpr uint32_t kGameStateCell = 0x7fd8;   // below A6
constexpr uint32_t kPictureIndex = 16, kTableIndex = 42;
constexpr uint16_t kLastIndex = 2;  // three pictures, three colour tables
// The second play's ring: three entries over the overlay buffer's slots,
// which begin 30576 bytes apart (descriptor +18, +22, +26); the last runs to
// the buffer's end. An entry's buffer is its long +4, its size the long +8.
constexpr uint32_t kRingEntries[] = {5648, 5670, 5692};
constexpr uint32_t kEntryBuffer = 4, kEntrySize = 8;
constexpr uint32_t kOverlay = 18, kSlots = 3, kSlotBytes = 30576, kOverlayBytes = 94080;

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
// each entry declares 94080 bytes (the whole overlay buffer) for a slot that
// begins 0, 30576 or 61152 bytes into it, and the play library arms each
// list with no more sectors than its entry declares, so a record longer
// than its slot would run over the next slots and, from the last slot,
// past the buffer's end. Each entry declares its own slot's room, from its
// buffer to the next slot or to the overlay buffer's end: 30576, 30576 and
// 32928 bytes. The buffers, routines and arguments are left alone, and so
// is an entry whose buffer is not one of the slots, and every entry of the
// other plays.
MendAction sequence_slot_sizes_bounded() {
    const uint32_t game = cpu_read32(cpu.a[6] - kGameStateCell);
    const uint32_t overlay = cpu_read32(cpu_read32(cpu.a[6] - kDescriptorCell) + kOverlay);
    for (const uint32_t entry : kRingEntries) {
        const uint32_t offset = cpu_read32(game + entry + kEntryBuffer) - overlay;
        const uint32_t slot = offset / kSlotBytes;
        if (offset % kSlotBytes != 0 || slot >= kSlots) continue;
        const uint32_t room = slot + 1 < kSlots ? kSlotBytes : kOverlayBytes - offset;
        if (cpu_read32(game + entry + kEntrySize) > room) cpu_write32(game + entry + kEntrySize, room);
    }
    return kMendRun;
}

// run_fullscreen_sequence_1102e8 and run_fullscreen_sequence_10ff92, at the
// return from the second and the third play's start (D0 its result): a play
// that does not start ends the sequence as the third play's end does
// (sequence_end.h).
MendAction sequence_second_play_failed_ends() {
    sequence_play_failed_ends_sequence("second");
    return kMendRun;
}
MendAction sequence_third_play_failed_ends() {
    sequence_play_failed_ends_sequence("third");
    return kMendRun;
}

}  // namespace mends
