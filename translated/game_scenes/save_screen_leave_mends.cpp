// Declared changes to the saved-game screen's leave step (the `mend` records
// of save_screen_leave.meta). While it waits for the tick the step comes
// back only through its own post; a post refused because the queue is full
// ends the wait, the leave is never torn down and the screen stays stuck.
// Here a refused post is kept as the deferred-call loop's pending call,
// which the loop posts once the queue has drained: the pending call
// carries the next routine as its argument and comes with the loop's tag,
// and at its entry the step takes them back as the routine and its
// argument (the record for the named-table screen, 0 for every other next
// routine, as the screen's actions give them). A tick waiting in that
// pending place (its alarm was refused) is let through to answer the wait.
// The log says so once per run.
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
constexpr uint32_t kHandshake = 0x8000 - 0xFEC;  // below A6: 2 once no tick is pending
constexpr uint32_t kPendingRoutine = 0x6a54, kQueueCount = 0x6a5e, kQueueCapacity = 0x6a6a;  // below A6
constexpr uint32_t kLeave = 0x10cd2c, kTableScreen = 0x106b94, kTick = 0x10d0c4;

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

// At the wait's post (D1 the step itself, its next routine saved at
// -12(A5)): a tick kept after a refused alarm waits as the loop's pending
// call, which the loop queues only at a pass that finds the queue empty,
// and the step posts itself until the tick has answered, so the queue
// never is empty and the wait never ends. The post queues the kept tick in
// the step's place instead, and the step takes the pending place as
// leave_kept_when_the_queue_is_full keeps it: the tick answers (2, no
// alarm) and the step comes back once the queue has drained. With the queue
// full the tick cannot be queued; all it would do is answer, so its answer
// is given in its place (no tick is pending: its alarm was refused), and
// the step's refused post leaves it in the pending place.
MendAction leave_lets_the_kept_tick_answer() {
    if (cpu_read32(cpu.a[6] - kPendingRoutine) != kTick) return kMendRun;
    const int32_t count = static_cast<int32_t>(cpu_read32(cpu.a[6] - kQueueCount));
    const int32_t capacity = static_cast<int16_t>(cpu_read16(cpu.a[6] - kQueueCapacity));
    cpu_write32(cpu.a[6] - kPendingRoutine, 0);
    const bool room = count < capacity;
    if (room) {
        cpu.d[1] = static_cast<int32_t>(kTick);
        pending_call_keep(kLeave, cpu_read32(cpu.a[5] - 12));
    } else {
        cpu_write16(cpu.a[6] - kHandshake, 2);
    }
    if (mend_first_note())
        log_message(1, room ? "saved-game screen: the tick kept after a refused alarm answers the leave from the queue"
                            : "saved-game screen: the queue is full; the tick kept after a refused alarm is withdrawn "
                              "and the leave goes on");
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
