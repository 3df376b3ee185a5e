/*
 * Holds one call below A6 for the loop to post; while it waits, a second is turned away.
 */
#include "translated/game_main/pending_call.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kPendingRoutine = 0x6a54, kPendingArgument = 0x6a50;  // below A6
constexpr uint32_t kErrno = 0x7ff4;                                      // below A6
constexpr uint32_t kQueueFull = 0x3500;

}  // namespace

bool pending_call_keep(uint32_t routine, uint32_t argument) {
    // A non-zero routine marks the place as taken, so keeping a routine of 0 would leave it free.
    if (cpu_read32(cpu.a[6] - kPendingRoutine) != 0) return false;
    cpu_write32(cpu.a[6] - kPendingRoutine, routine);
    cpu_write32(cpu.a[6] - kPendingArgument, argument);
    return true;
}

bool pending_call_keep_noted(uint32_t routine, uint32_t argument, const char* subject, const char* what) {
    const bool kept = pending_call_keep(routine, argument);
    // The call is kept before this test, so later ones are kept too, though not logged.
    if (mend_first_note())
        log_message(1,
                    kept ? "%s: the deferred-call queue is full; %s runs once it has drained"
                         : "%s: the deferred-call queue is full and a call is pending already; %s is lost",
                    subject, what);
    return kept;
}

bool post_refused_for_a_full_queue() {
    // Errno counts only beside -1, since a successful call may leave an old error there.
    return cpu.d[0] == -1 && cpu_read32(cpu.a[6] - kErrno) == kQueueFull;
}

}  // namespace mends
