// Declared changes to the stream selection (the `mend` records of
// stream_select.meta). The game sets up one item of a well-formed
// directory per play; these keep a null stream or a damaged directory item
// from reading address 0 or writing past the play structures.
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_display/play_list_bounds.h"

namespace mends {
namespace {

constexpr uint32_t kBadParameter = 56;  // OS-9's E$Param, left in errno

constexpr uint32_t kRecords = 0x1D6, kRecordBytes = 298, kRecordsMost = 4;
constexpr uint32_t kListBytes = 28, kKindBytes = 84, kFirstList = 4;
constexpr uint32_t kGameStateCell = 0x28, kRequest = 6176, kTripleBytes = 12;
constexpr uint32_t kEntryNext = 0;
constexpr uint32_t kFlags = 0x11BA;
// Per kind (video, audio, data): the item's first table index.
constexpr uint32_t kItemIndex[3] = {6, 8, 10};

}  // namespace

// prepare_stream_play_c, after its select_play_stream call: a null stream
// was refused there (D0 = -1), and the routine would read the stream's
// fields at address 0; it returns -1 instead, as for an index out of range.
MendAction prepare_c_without_stream() {
    if (cpu.d[0] != -1) return kMendRun;
    return kMendJump;  // the routine's -1
}

// build_channel_pcls, at its exit (stream and item in the saved D0 and D1
// at A5-24 and A5-20, the record at A5+8): each list of a kind it armed
// takes its size in sectors from the stream's table, and the CD file
// manager fills the list's buffer until that many sectors are in, whatever
// the buffer holds. The buffers are those of the first three entries of
// the kind's chain in the game's play request (GameState+6176, one triple
// per record), which the game fills before it prepares the play; a list
// whose sectors would overrun its entry's buffer (the entry's size in
// bytes, +8) is cut to the sectors that fit, and the log says so once
// (play_list_bounds.h). Lists without an entry keep their size, as the
// buffer they keep, and so do lists whose entry gives no size (0).
MendAction channel_lists_within_buffers() {
    const uint32_t data = cpu.a[6] - 0x8000;
    const uint32_t item = cpu_read32(cpu.a[5] - 20);
    const uint32_t record = cpu_read32(cpu.a[5] + 8);
    const uint32_t offset = record - (data + kRecords);
    if (offset % kRecordBytes != 0 || offset / kRecordBytes >= kRecordsMost) return kMendRun;
    const uint32_t triple = cpu_read32(data + kGameStateCell) + kRequest + kTripleBytes * (offset / kRecordBytes);
    const bool audio_into_memory = (cpu_read8(data + kFlags) & 1) != 0;
    for (uint32_t kind = 0; kind < 3; kind++) {
        const bool armed = cpu_read16(item + kItemIndex[kind]) != 0xFFFF || (kind == 1 && audio_into_memory);
        if (!armed) continue;
        uint32_t entry = cpu_read32(triple + 4 * kind);
        for (uint32_t n = 0; n < 3 && entry != 0; n++, entry = cpu_read32(entry + kEntryNext)) {
            const uint32_t list = record + kFirstList + kKindBytes * kind + kListBytes * n;
            cut_play_list_to_entry(static_cast<PlayListKind>(kind), list, entry, "of");
        }
    }
    return kMendRun;
}

// setup_channel_record, after its prologue (stream and item in the saved
// D0 and D1 at A5-16 and A5-12): a 12-byte item builds its channel record,
// the count of items set up (data+0x696) choosing one of four records that
// follow each other in the data area, and its channel number indexes the
// CILs (32 entries, 16 for audio) unchecked. Such an item in the fifth
// place or later, on a channel above 31, or on a channel above 15 when it
// gets audio PCLs (an audio index, or audio into memory) is refused: -1
// with errno 56, nothing written, which the preparations report as a
// failed play. A 6-byte item builds nothing and indexes nothing: on any
// channel and in any place it runs as the game has it.
MendAction channel_record_out_of_bounds() {
    const uint32_t data = cpu.a[6] - 0x8000;
    const uint32_t stream = cpu_read32(cpu.a[5] - 16);
    const uint32_t item = cpu_read32(cpu.a[5] - 12);
    const int32_t set_up = static_cast<int32_t>(cpu_read32(data + 0x696));
    const uint32_t channel = cpu_read8(item + 1) & 0x7F;
    const bool twelve = static_cast<int16_t>(cpu_read16(stream + 32)) == 12;
    const bool audio_into_memory = (cpu_read8(data + 0x11BA) & 1) != 0;
    const bool audio_pcls = twelve && (audio_into_memory || cpu_read16(item + 8) != 0xFFFF);
    if (!twelve) return kMendRun;
    if (set_up >= 0 && set_up < 4 && channel < 32 && !(audio_pcls && channel >= 16)) return kMendRun;
    if (mend_first_note())
        log_message(1, "stream item refused: channel %u, %d channel records already set up", channel, set_up);
    cpu_write32(data + 0x0C, kBadParameter);
    cpu.d[0] = -1;
    return kMendJump;  // the routine's exit
}

}  // namespace mends
