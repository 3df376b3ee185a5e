/*
 * Turns a post refused for a full queue into a pending call, reading the argument off the stack
 * without popping it; the continuation variant only supplies D5 as the routine.
 */
#include "translated/game_sequences/chain_posts.h"

#include <string>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "translated/game_main/pending_call.h"

namespace mends {

bool keep_as_pending_call(uint32_t routine, uint32_t argument, const char* step) {
    // The joined text is a temporary that lives only until this call returns.
    return pending_call_keep_noted(routine, argument, "transition", ("the call of " + std::string(step)).c_str());
}

MendAction refused_post_kept(uint32_t routine, const char* step) {
    if (post_refused_for_a_full_queue()) keep_as_pending_call(routine, cpu_read32(cpu.a[7]), step);
    return kMendRun;
}

MendAction refused_continuation_kept(const char* step) {
    return refused_post_kept(static_cast<uint32_t>(cpu.d[5]), step);
}

}  // namespace mends
