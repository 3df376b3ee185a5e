// Declared changes to the actor group start and the path set-up (the
// `mend` records of actor_setup.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kWordList = 8;  // the actor's long +8

}  // namespace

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

// setup_path_actor, at its entry (D0 the actor): the routine places the
// actor at its word list's start, rewinds the list (writing its +6) and
// installs follow_path_handler, which steps through the list and writes its
// +6 every tick. An actor whose +8 is 0 has no list (the binding leaves a
// path actor it has no room for so), and all of that would go through
// address 0. Such an actor is left as it is: no place, no rewind, no
// handler; whatever started it (the group start, a carrier's contact, the
// player put on a carrier) goes on. The routine's own exit is taken, at its
// label after the handler call, with the stack as the routine has it there:
// A2-A4 saved and the handler's one argument. Logged once per run.
MendAction path_setup_without_list() {
    const uint32_t actor = static_cast<uint32_t>(cpu.d[0]);
    if (cpu_read32(actor + kWordList) != 0) return kMendRun;
    if (mend_first_note())
        log_message(1, "actor at %06x has no word list: not set up on a path; further ones are not logged", actor);
    uint32_t sp = cpu.a[7];
    for (const int reg : {4, 3, 2}) {
        sp -= 4;
        cpu_write32(sp, cpu.a[reg]);
    }
    sp -= 4;
    cpu_write32(sp, 0);  // the handler's argument
    cpu.a[7] = sp;
    return kMendJump;
}

}  // namespace mends
