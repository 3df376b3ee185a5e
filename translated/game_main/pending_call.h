// The deferred-call loop's pending call: a routine and its argument (below
// A6) that the loop posts, with the tag 0xfd020000, once no call is waiting.
// Declared changes that must not lose a call the game would drop (a post
// refused by a full queue, a completion no fade will run) keep it there.
#pragma once
#include <cstdint>

namespace mends {

// Keeps {routine, argument} as the pending call when that place is free;
// false, and nothing written, when a call is pending already.
bool pending_call_keep(uint32_t routine, uint32_t argument);

// As pending_call_keep, and the log says once per run (the running
// change's first note) what came of it: "<subject>: the deferred-call
// queue is full; <what> runs once it has drained", or that <what> is lost.
bool pending_call_keep_noted(uint32_t routine, uint32_t argument, const char* subject, const char* what);

// At the return from a post (D0 its result): whether the queue refused it
// for being full (-1, errno 0x3500).
bool post_refused_for_a_full_queue();

}  // namespace mends
