// The bound on a field wait that keeps failing, for the screens' loops that
// ask Ev$Wait for the next field again until it answers 1. Used at the
// return from the wait (D0 its result), as the picture sequence's steps do.
#pragma once
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// Failed waits in a row before a screen goes on without its field.
constexpr int kScreenFieldWaitTries = 8;

// The run of failed waits of one loop: its frame and the clock of the last
// failure. A different frame, or a clock that went back (a restored state, a
// new run), starts a new count.
struct FailedFieldWaits {
    uint32_t frame = 0;
    int64_t clock = 0;
    int count = 0;
};

// Ev$Wait on the range 1 to 1 answers 1 or fails: an invalid event id at
// GameState+182 fails every time, and the loop would ask again for ever,
// the screen frozen. After kScreenFieldWaitTries failures in a row the
// answer is taken as 1, so the screen takes its step without the field.
inline MendAction bound_field_wait(FailedFieldWaits& run, const char* screen) {
    constexpr uint32_t kErrno = 0x7ff4;  // below A6
    if (cpu.d[0] == 1) {
        run.count = 0;
        return kMendRun;
    }
    if (run.count == 0 || run.frame != cpu.a[5] || cpu.clock < run.clock) run = FailedFieldWaits{cpu.a[5], cpu.clock, 0};
    run.clock = cpu.clock;
    if (++run.count < kScreenFieldWaitTries) return kMendRun;
    run.count = 0;
    if (mend_first_note())
        log_message(1, "%s: the field wait failed %d times (error %u); the screen goes on without it", screen,
                    kScreenFieldWaitTries, cpu_read32(cpu.a[6] - kErrno));
    cpu.d[0] = 1;
    return kMendRun;
}

}  // namespace mends
