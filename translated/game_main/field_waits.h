// The bound on a field wait that keeps failing, shared by the declared
// changes of the routines that wait for the next video field.
#pragma once
#include "machine/mends.h"

namespace mends {

// Failed field waits in a row before a routine goes on without its field.
constexpr int kFieldWaitTries = 8;

// Runs at the return from the field wait (D0 its result; the routine asks
// again while it is not 1). Ev$Wait on the range 1 to 1 answers 1 or fails:
// an invalid event id at GameState+182 fails every time, and the game asks
// again for ever. After kFieldWaitTries failures in a row the answer is
// taken as 1, so the routine goes on without waiting for the field, as it
// goes on after any call whose result it does not test. `flow` and `step`
// name the wait in the log, once per run.
MendAction field_wait_bounded(const char* flow, const char* step);

}  // namespace mends
