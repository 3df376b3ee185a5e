// The bound on a field wait that keeps failing, shared by the declared
// changes of the scene and sequence routines. The game's routines wait for
// the next video field by asking Ev$Wait for the field event (GameState+182)
// with the range 1 to 1 and asking again until the answer is 1; an event id
// that is not valid fails every time and the game would ask for ever.
#pragma once
#include "machine/mends.h"

namespace mends {

// Failed field waits in a row before a step goes on without its field.
constexpr int kFieldWaitTries = 8;

// At the return from the field wait (D0 its result): after kFieldWaitTries
// failures in a row the answer is taken as 1, so the step goes on as it goes on after any call whose result
// it does not test; the log says so once per run, naming the chain and the
// routine. The count is the change's own (mend_failed_in_a_row).
MendAction field_wait_bounded(const char* chain, const char* routine);

}  // namespace mends
