#include "translated/game_sequences/chain_posts.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "translated/game_main/pending_call.h"

namespace mends {
namespace {

constexpr uint32_t kErrno = 0x7ff4;  // below A6
constexpr uint32_t kQueueFullError = 0x3500;

}  // namespace

bool keep_as_pending_call(uint32_t routine, uint32_t argument, const char* step) {
    const bool kept = pending_call_keep(routine, argument);
    if (mend_first_note())
        log_message(1,
                    kept ? "transition: the deferred-call queue is full; the call of %s runs once it has drained"
                         : "transition: the deferred-call queue is full and a call is pending already; the call of %s "
                           "is lost",
                    step);
    return kept;
}

MendAction refused_post_kept(uint32_t routine, const char* step) {
    if (cpu.d[0] != -1 || cpu_read32(cpu.a[6] - kErrno) != kQueueFullError) return kMendRun;
    keep_as_pending_call(routine, cpu_read32(cpu.a[7]), step);
    return kMendRun;
}

MendAction refused_continuation_kept(const char* step) {
    return refused_post_kept(static_cast<uint32_t>(cpu.d[5]), step);
}

}  // namespace mends
