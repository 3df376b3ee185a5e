// Declared changes to the stream selection (the `mend` records of
// stream_select.meta). The game sets up one item of a well-formed
// directory per play; these keep a null stream or a damaged directory item
// from reading address 0 or writing past the play structures.
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kBadParameter = 56;  // OS-9's E$Param, left in errno

}  // namespace

// prepare_stream_play_c, after its select_play_stream call: a null stream
// was refused there (D0 = -1), and the routine would read the stream's
// fields at address 0; it returns -1 instead, as for an index out of range.
MendAction prepare_c_without_stream() {
    if (cpu.d[0] != -1) return kMendRun;
    return kMendJump;  // the routine's -1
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
