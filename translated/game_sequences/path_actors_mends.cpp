// Declared change to the pause of path actors (the `mend` record of
// path_actors.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_sequences/handler_routines.h"

namespace mends {

// delay_handler, at the handler call (D1 the handler, A2 the actor, A3 its
// object). A pause of an actor of kind other than 1 ends on the long at
// actor+8, which is a routine for chasing actors but a word list for a
// carrier: the object runner would run that data as code. Such a value is
// not installed; the actor stays in its pause. Logged once per run.
MendAction pause_end_only_to_a_routine() {
    if (is_handler_routine(static_cast<uint32_t>(cpu.d[1]))) return kMendRun;
    if (mend_first_note())
        log_message(1, "actor at %06x stays paused: %06x is no routine of the module; further ones are not logged",
                    cpu.a[2], static_cast<uint32_t>(cpu.d[1]));
    return kMendJump;
}

}  // namespace mends
