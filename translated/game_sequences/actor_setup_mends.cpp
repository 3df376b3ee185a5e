// Declared change to the actor group start (the `mend` record of
// actor_setup.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// start_actor_group_112488_1126e2, after the pool allocation (D0 the
// object, A2 the actor). An empty pool answers 0, and the set-up routines
// would then write the actor's screen offset and handler through address 0.
// The actor is left out instead (no set-up, not listed, not counted); its
// object stays 0, so a later start tries again. Logged once per run.
MendAction start_group_skip_without_object() {
    if (cpu.d[0] != 0) return kMendRun;
    if (mend_first_note())
        log_message(1, "actor at %06x not started: the actor pool is empty; further ones are not logged", cpu.a[2]);
    return kMendJump;  // the routine's exit
}

}  // namespace mends
