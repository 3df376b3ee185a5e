// Declared changes to the plane swap handlers (the `mend` records of
// plane_swaps.meta).
#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/pending_call.h"

namespace mends {
namespace {

constexpr uint32_t kRecordSaved = 8;  // below A5: the record, as plane_swap_finish saved D1
constexpr uint32_t kContinuation = 10;

}  // namespace

// plane_swap_finish, at the return from the post of the scene's
// continuation (D0 its result, its argument still on top of the stack): a
// post refused because the queue is full would leave the scene without its
// continuation for good, since nothing waits for it but that post. The call
// is kept as the loop's pending call instead, posted once the queue has
// drained; the log says so once per run. With the pending place taken the
// call is lost as before, and the log says that.
MendAction plane_swap_continuation_kept() {
    if (!post_refused_for_a_full_queue()) return kMendRun;
    const uint32_t record = cpu_read32(cpu.a[5] - kRecordSaved);
    pending_call_keep_noted(cpu_read32(record + kContinuation), cpu_read32(cpu.a[7]), "plane swap",
                            "the scene's continuation");
    return kMendRun;
}

}  // namespace mends
