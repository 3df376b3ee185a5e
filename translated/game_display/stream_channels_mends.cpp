// Declared changes to the stream channels' signal set-up (the `mend`
// records of stream_channels.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

uint32_t last_error() { return cpu_read32(cpu.a[6] - 0x8000 + 0x0C) & 0xFFFF; }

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

}  // namespace mends
