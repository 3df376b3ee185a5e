// Declared changes to the display's writers and tasks (the `mend` records
// of display_writers.meta).
#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/pending_call.h"

namespace mends {
namespace {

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
    if (post_refused_for_a_full_queue())
        pending_call_keep_noted(cpu_read32(cpu.a[2] + kCompletionField), cpu_read32(cpu.a[7]), "display",
                                "the fades' completion");
    return kMendRun;
}

}  // namespace mends
