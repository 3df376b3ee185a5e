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

}  // namespace mends
