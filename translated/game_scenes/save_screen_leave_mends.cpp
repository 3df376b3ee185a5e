// Declared changes to the saved-game screen's leave step (the `mend` records
// of save_screen_leave.meta). While it waits for the tick the step comes
// back only through its own post; a post refused because the queue is full
// ends the wait, the leave is never torn down and the screen stays stuck.
// Here a refused post is kept as the deferred-call loop's pending call,
// which the loop posts once the queue has drained: the pending call
// carries the next routine as its argument and comes with the loop's tag,
// and at its entry the step takes them back as the routine and its
// argument (the record for the named-table screen, 0 for every other next
// routine, as the screen's actions give them). The log says so once per
// run.
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/pending_call.h"

namespace mends {
namespace {

constexpr uint32_t kErrno = 0x7ff4;  // below A6
constexpr uint32_t kQueueFull = 0x3500;
constexpr int32_t kPendingTag = static_cast<int32_t>(0xfd020000);
constexpr uint32_t kRecordCell = 0x8000 - 0x48;  // below A6: the screen's record
constexpr uint32_t kLeave = 0x10cd2c, kTableScreen = 0x106b94;

}  // namespace

// At the step's entry: the pending call's tag means a wait kept by
// leave_kept_when_the_queue_is_full.
MendAction leave_taken_back_from_the_queue() {
    if (cpu.d[0] != kPendingTag) return kMendRun;
    const uint32_t next = static_cast<uint32_t>(cpu.d[1]);
    cpu.d[0] = static_cast<int32_t>(next);
    cpu.d[1] = static_cast<int32_t>(next == kTableScreen ? cpu_read32(cpu.a[6] - kRecordCell) : 0);
    return kMendRun;
}

// At the return from the wait's post (D0 its result, the next routine
// saved at -12(A5)).
MendAction leave_kept_when_the_queue_is_full() {
    if (cpu.d[0] != -1 || cpu_read32(cpu.a[6] - kErrno) != kQueueFull) return kMendRun;
    const bool kept = pending_call_keep(kLeave, cpu_read32(cpu.a[5] - 12));
    if (mend_first_note())
        log_message(1, kept ? "saved-game screen: the deferred-call queue is full; the leave waits from the "
                              "loop's pending call"
                            : "saved-game screen: the deferred-call queue is full and a call is pending already; "
                              "the leave is lost");
    return kMendRun;
}

}  // namespace mends
