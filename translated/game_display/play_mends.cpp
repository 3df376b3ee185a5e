#include "translated/game_display/play_mends.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/transfer_ops.h"

namespace play_mends {
namespace {

uint32_t data(uint32_t offset) { return cpu.a[6] - 0x8000 + offset; }

void set_errno(uint32_t error) { cpu_write32(data(0x0C), error); }

}  // namespace

// issue_stream_play, at its entry: with no stream selected (data+0x8E = 0)
// the play would be issued on the path read from address 0. The first
// block's saves are made, the play structures are left as they are, and the
// routine goes on after the binding's call as if SS_Play had refused a bad
// path: -1 with errno 201 (the game's play flag is still cleared there).
MendAction issue_without_stream() {
    if (cpu_read32(data(0x8E)) != 0) return kMendRun;
    if (mend_first_note(0x114a66)) log_message(1, "play refused: no stream is selected");
    cpu_movem_store_predecrement<kLong>(emulated_memory, cpu.a[7], cpu.d[1], cpu.a[0]);  // MOVEM.L D1/A0,-(A7)
    set_errno(kBadPathNumber);
    cpu.d[0] = -1;
    cpu.pc = 0x114a86;
    return kMendJump;
}

// prepare_stream_play_c, after its select_play_stream call: a null stream
// was refused there (D0 = -1), and the routine would read the stream's
// fields at address 0; it returns -1 instead, as for an index out of range.
MendAction prepare_c_without_stream() {
    if (cpu.d[0] != -1) return kMendRun;
    cpu.pc = 0x115da6;
    return kMendJump;
}

// setup_channel_record, after its prologue (stream and item in the saved
// D0 and D1 at A5-16 and A5-12): four channel records follow each other in
// the data area and the channel number indexes the CILs (32 entries, 16 for
// audio) unchecked. A fifth item of one preparation, a channel above 31, or
// a channel above 15 whose item gets audio PCLs (a 12-byte item with an
// audio index, or audio into memory) is refused: -1 with errno 56, nothing
// written, which the preparations report as a failed play.
MendAction channel_record_out_of_bounds() {
    const uint32_t stream = cpu_read32(cpu.a[5] - 16);
    const uint32_t item = cpu_read32(cpu.a[5] - 12);
    const int32_t set_up = static_cast<int32_t>(cpu_read32(data(0x696)));
    const uint32_t channel = cpu_read8(item + 1) & 0x7F;
    const bool twelve = static_cast<int16_t>(cpu_read16(stream + 32)) == 12;
    const bool audio_into_memory = (cpu_read8(data(0x11BA)) & 1) != 0;
    const bool audio_pcls = twelve && (audio_into_memory || cpu_read16(item + 8) != 0xFFFF);
    if (set_up >= 0 && set_up < 4 && channel < 32 && !(audio_pcls && channel >= 16)) return kMendRun;
    if (mend_first_note(0x115b2e))
        log_message(1, "stream item refused: channel %u, %d channel records already set up", channel, set_up);
    set_errno(kBadParameter);
    cpu.d[0] = -1;
    cpu.pc = 0x115bb2;
    return kMendJump;
}

// install_stream_handlers, after allocate_signal_codes: a refused
// allocation answers 0xFFFF in the low word, which the routine would store
// zero-extended as 0x0000FFFF, and init_stream_channels takes only -1 for
// "no group" (it would give the PCLs signal 0xFFFF + index). The code is
// stored as -1 instead (the zero-extension is skipped), and the refusal
// logged with the kernel's error.
MendAction signal_codes_refused(uint32_t at) {
    if ((static_cast<uint32_t>(cpu.d[0]) & 0xFFFF) != 0xFFFF) return kMendRun;
    if (mend_first_note(at))
        log_message(1, "play signal codes refused (error %u); the play kind has no signal",
                    cpu_read32(data(0x0C)) & 0xFFFF);
    cpu.d[0] = -1;
    return kMendSkip;
}

// install_stream_handlers, after set_signal_group_handler or
// set_signal_handler: the routine ignores a refusal; it is logged.
MendAction handler_refused(uint32_t at) {
    if (cpu.d[0] != -1) return kMendRun;
    if (mend_first_note(at))
        log_message(1, "play signal handler not installed (error %u)", cpu_read32(data(0x0C)) & 0xFFFF);
    return kMendRun;
}

}  // namespace play_mends
