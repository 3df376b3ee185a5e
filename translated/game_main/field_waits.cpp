/*
 * Ends a retry loop on failed field waits by rewriting the D0 that the loop tests.
 */
#include "translated/game_main/field_waits.h"

#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace mends {

constexpr uint32_t kErrno = 0x7ff4;  // below A6

MendAction field_wait_bounded(const char* chain, const char* routine) {
    // Any answer but 1 counts as failed; until the bound, D0 stays and the caller asks again.
    if (!mend_failed_in_a_row(cpu.d[0] != 1, kFieldWaitTries)) return kMendRun;
    if (mend_first_note())
        log_message(1, "%s: the field wait of %s failed %d times (error %u); the step goes on without it", chain,
                    routine, kFieldWaitTries, cpu_read32(cpu.a[6] - kErrno));
    cpu.d[0] = 1;
    return kMendRun;
}

}  // namespace mends
