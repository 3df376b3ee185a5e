// Declared changes to the signal dispatcher (the `mend` records of
// signals.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// signal_dispatcher, before it posts a handler (A2 the handler entry, D4 the
// code): with the deferred-call queue full (count at A6-0x6a5e, capacity at
// A6-0x6a6a) the post would fail and leave 0x3500 in errno of whatever code
// the signal interrupted. The signal is dropped here instead, as the post
// would drop it, with errno untouched and one log line per run.
MendAction signal_on_full_queue() {
    const int32_t capacity = static_cast<int16_t>(cpu_read16(cpu.a[6] - 0x6a6a));
    const int32_t count = static_cast<int32_t>(cpu_read32(cpu.a[6] - 0x6a5e));
    if (cpu_read32(cpu.a[2]) == 0 || count < capacity) return kMendRun;
    if (mend_first_note())
        log_message(1, "signal %04x dropped: the deferred-call queue is full (%d calls); further drops are not logged",
                    static_cast<uint32_t>(cpu.d[4]) & 0xFFFF, count);
    cpu.d[0] = -1;
    return kMendJump;  // the routine's exit
}

}  // namespace mends
