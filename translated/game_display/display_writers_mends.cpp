// Declared changes to the display's writers and tasks (the `mend` records
// of display_writers.meta).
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
constexpr uint32_t kCompletionField = 72;  // of the display record

}  // namespace

// run_display_tasks, at the return from its post of the display's
// completion (D0 the post's result, A2 the display record, the
// completion's argument on top of the stack): the runner posts it once, at
// the first field that finds no fade left, and the chains that go on from
// a fade's end go on only through it (a fade-in into finish_transition, a
// fade-out into the next screen). A post refused because the queue is full
// would end them there; the completion is kept as the loop's pending call
// instead, which the loop posts once the queue has drained. With a call
// pending already it is lost as before; the log says which, once per run.
MendAction display_completion_kept() {
    if (cpu.d[0] != -1 || cpu_read32(cpu.a[6] - kErrno) != kQueueFull) return kMendRun;
    const bool kept = pending_call_keep(cpu_read32(cpu.a[2] + kCompletionField), cpu_read32(cpu.a[7]));
    if (mend_first_note())
        log_message(1, kept ? "display: the deferred-call queue is full; the fades' completion runs once it has drained"
                            : "display: the deferred-call queue is full and a call is pending already; the fades' "
                              "completion is lost");
    return kMendRun;
}

}  // namespace mends
