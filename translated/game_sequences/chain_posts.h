// The transition chains hand on through the deferred-call queue: each step
// posts the next. A post that the queue refuses because it is full (its
// capacity of calls waiting) loses the rest of the chain, and with it the
// routine the chain was to run at its end. The declared changes of the
// transition steps keep such a call as the queue loop's pending call, which
// the loop posts once no call is waiting.
#pragma once
#include <cstdint>

#include "machine/mends.h"

namespace mends {

// Keeps {routine, argument} as the loop's pending call when that place is
// free; the log says once per run what happened, naming `step`. False when a
// call is pending already (the call is then lost, as without the change).
bool keep_as_pending_call(uint32_t routine, uint32_t argument, const char* step);

// At the return from a step's post (D0 its result, its argument still on top
// of the stack): a post refused because the queue is full is kept as the
// pending call, `routine` with that argument.
MendAction refused_post_kept(uint32_t routine, const char* step);

// At the return from a switch step's post of its continuation (D5 the
// continuation, default_step_argument on top of the stack): the step waits
// for a field before it posts, and calls posted meanwhile (signal handlers)
// may fill the queue; a refused post is kept as the pending call.
MendAction refused_continuation_kept(const char* step);

}  // namespace mends
