// Declared changes to the pointer objects (the `mend` records of
// pointer_objects.meta).
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// pointer_object_set_position, where the pointer call's failure (D0 = -1)
// and the end of the cursor call meet: the result (the long at the top of
// the stack) stays 0 after a failed pointer call. It becomes -1, so that the
// failure is reported, with errno as the binding left it.
MendAction pointer_move_failed() {
    if (cpu.d[0] == -1) cpu_write32(cpu.a[7], 0xFFFFFFFFu);
    return kMendRun;
}

}  // namespace mends
