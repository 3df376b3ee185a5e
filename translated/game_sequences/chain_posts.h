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

// Whether a post made now would be refused: the queue holds as many calls
// as its capacity.
bool deferred_queue_full();

// Keeps {routine, argument} as the loop's pending call when that place is
// free; the log says once per run what happened, naming `step`. False when a
// call is pending already (the call is then lost, as without the change).
bool keep_as_pending_call(uint32_t routine, uint32_t argument, const char* step);

// At the return from a step's post (D0 its result, its argument still on top
// of the stack): a post refused because the queue is full is kept as the
// pending call, `routine` with that argument.
MendAction refused_post_kept(uint32_t routine, const char* step);

// At the entry of a switch step (D1 = its continuation): when the queue is
// full, so that the step's own post of the continuation would be refused,
// the continuation becomes the pending call (with default_step_argument as
// the step would post it) and the step runs as with none.
MendAction switch_continuation_kept(const char* step);

}  // namespace mends
