// Declared changes to spawned objects and pickups (the `mend` records of
// spawned_objects.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// spawn_child_object, just after alloc_pool_object (D0 the object, A4 the
// pickup actor it claimed): with the pool empty it returns leaving the
// actor's in-use word +38 at 1, so that one of the eight pickup actors is
// lost for the rest of the scene. The actor is given back, as the routine
// does for a kind that drops nothing.
MendAction pickup_pool_empty() {
    if (cpu.d[0] != 0) return kMendRun;
    if (mend_first_note()) log_message(1, "pickup not spawned: the object pool is empty; further ones are not logged");
    cpu_write16(static_cast<uint32_t>(cpu.a[4]) + 38, 0);
    return kMendRun;
}

}  // namespace mends
