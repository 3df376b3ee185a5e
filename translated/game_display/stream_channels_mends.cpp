// Declared changes to the stream channels' signal set-up (the `mend`
// records of stream_channels.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_display/play_list_bounds.h"

namespace mends {
namespace {

uint32_t last_error() { return cpu_read32(cpu.a[6] - 0x8000 + 0x0C) & 0xFFFF; }

// The channel record's fields of each kind: its current list and its next
// waiting entry.
constexpr uint32_t kCurrentList = 256, kNextEntry = 280;
constexpr uint32_t kListControl = 0, kListBuffer = 10, kListFilled = 24;
constexpr uint32_t kEntryNext = 0, kEntryBuffer = 4;

// A channel handler after its reload (A2 the channel record): when the
// filled list was armed again, A1 is that list (still the record's current
// one), cleared, holding the buffer of the entry in A0, whose successor is
// now the record's next entry. The other way here leaves the list full (the
// CD file manager marked it so) and A0 and A1 as the handler found them.
MendAction rearmed_list_within_buffer(PlayListKind kind) {
    const uint32_t record = cpu.a[2], list = cpu.a[1], entry = cpu.a[0];
    if (list != cpu_read32(record + kCurrentList + 4 * kind) || entry == 0) return kMendRun;
    if (cpu_read8(list + kListControl) != 0 || cpu_read32(list + kListFilled) != 0) return kMendRun;
    if (cpu_read32(list + kListBuffer) != cpu_read32(entry + kEntryBuffer)) return kMendRun;
    if (cpu_read32(record + kNextEntry + 4 * kind) != cpu_read32(entry + kEntryNext)) return kMendRun;
    cut_play_list_to_entry(kind, list, entry, "re-armed with");
    return kMendRun;
}

}  // namespace

// install_stream_handlers, after each allocate_signal_codes call: a refused
// allocation answers 0xFFFF in the low word, which the routine would store
// zero-extended as 0x0000FFFF, and init_stream_channels takes only -1 for
// "no group" (it would give the PCLs signal 0xFFFF + index). The code is
// stored as -1 instead (the zero-extension is skipped), and the refusal
// logged with the kernel's error.
MendAction signal_codes_refused() {
    if ((static_cast<uint32_t>(cpu.d[0]) & 0xFFFF) != 0xFFFF) return kMendRun;
    if (mend_first_note())
        log_message(1, "play signal codes refused (error %u); the play kind has no signal", last_error());
    cpu.d[0] = -1;
    return kMendSkip;
}

// install_stream_handlers, after each set_signal_group_handler or
// set_signal_handler call: the routine ignores a refusal; it is logged.
MendAction handler_refused() {
    if (cpu.d[0] != -1) return kMendRun;
    if (mend_first_note()) log_message(1, "play signal handler not installed (error %u)", last_error());
    return kMendRun;
}

// stream_channel_signal_a, _b and _c, where the reload of the filled list
// ends: the handler arms the list again with the next waiting entry's
// buffer and the size the stream's table gives for it (one sector for
// audio taken into memory), and the CD file manager fills that buffer until
// so many sectors are in, whatever the entry's buffer holds. A list whose
// sectors would overrun the buffer (the entry's size in bytes, +8) is cut
// to the sectors that fit, as the lists armed before the play are
// (build_channel_pcls), and the log says so once; a list cut to 0 sectors
// is reported full at its first sector without taking it.
MendAction video_list_rearmed_within_buffer() { return rearmed_list_within_buffer(kPlayVideo); }
MendAction audio_list_rearmed_within_buffer() { return rearmed_list_within_buffer(kPlayAudio); }
MendAction data_list_rearmed_within_buffer() { return rearmed_list_within_buffer(kPlayData); }

}  // namespace mends
