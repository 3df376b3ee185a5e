// Declared changes to the sequence step chain (the `mend` records of
// sequence_steps.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kErrno = 0x7ff4;  // below A6
// Failed field waits in a row before a step goes on without its field.
constexpr int kFieldWaitTries = 8;

// At the return from the field wait (D0 its result; the loop asks again
// while it is not 1). Ev$Wait on the range 1 to 1 answers 1 or fails: an
// invalid event id at GameState+182 fails every time, and the game would ask
// again for ever, the sequence frozen on its step. After kFieldWaitTries
// failures in a row the answer is taken as 1, so the step goes on without
// waiting for the field, as it goes on after any call whose result it does
// not test.
MendAction field_wait_bounded(const char* step) {
    if (!mend_failed_in_a_row(cpu.d[0] != 1, kFieldWaitTries)) return kMendRun;
    if (mend_first_note())
        log_message(1, "picture sequence: the field wait of %s failed %d times (error %u); the step goes on without it",
                    step, kFieldWaitTries, cpu_read32(cpu.a[6] - kErrno));
    cpu.d[0] = 1;
    return kMendRun;
}

}  // namespace

MendAction field_wait_bounded_picture_3() { return field_wait_bounded("sequence_show_picture_3"); }
MendAction field_wait_bounded_picture_4() { return field_wait_bounded("sequence_show_picture_4"); }
MendAction field_wait_bounded_picture_5() { return field_wait_bounded("sequence_show_picture_5"); }

}  // namespace mends
