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

// Ev$Wait on the range 1 to 1 answers 1 or fails: an invalid event id at
// GameState+182 fails every time, and the loop would ask again for ever,
// the screen frozen. After kScreenFieldWaitTries failures in a row the
// answer is taken as 1, so the screen takes its step without the field.
inline MendAction bound_field_wait(const char* screen) {
    constexpr uint32_t kErrno = 0x7ff4;  // below A6
    if (!mend_failed_in_a_row(cpu.d[0] != 1, kScreenFieldWaitTries)) return kMendRun;
    if (mend_first_note())
        log_message(1, "%s: the field wait failed %d times (error %u); the screen goes on without it", screen,
                    kScreenFieldWaitTries, cpu_read32(cpu.a[6] - kErrno));
    cpu.d[0] = 1;
    return kMendRun;
}

}  // namespace mends
