// Declared changes to the script commands and item use (the `mend` records
// of actor_commands.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_sequences/handler_routines.h"

namespace mends {

// script_swap_actor_handler, at the handler call (D1 the handler, A2 the
// actor, A3 its object; nothing stacked yet). A non-zero operand names the
// actor's own field +30, which the object runner would then call as code.
// Such a value is not installed: the object keeps its handler. Logged once
// per run. The handler value is pushed as the instruction pushes it, and the
// jump lands on the return from the call, whose ADDQ takes it off again: the
// stack is the game's throughout.
MendAction swap_handler_only_to_a_routine() {
    if (is_handler_routine(static_cast<uint32_t>(cpu.d[1]))) return kMendRun;
    if (mend_first_note())
        log_message(1, "actor at %06x keeps its handler: %06x is no routine of the module; further ones are not logged",
                    cpu.a[2], static_cast<uint32_t>(cpu.d[1]));
    cpu.a[7] -= 4;  // MOVE.L 34(A3),-(A7)
    cpu_write32(cpu.a[7], cpu_read32(cpu.a[3] + 34));
    return kMendJump;
}

// use_item, on the return from the post of item 25 or 11-17 (D0 its
// result). A post the full queue (or a routine of 0) refused would still put
// the player in state 4 with no call coming to end it: the state is left as
// it is and the item can be used again. Logged once per run.
MendAction item_post_refused_keeps_state() {
    if (static_cast<int32_t>(cpu.d[0]) != -1) return kMendRun;
    if (mend_first_note())
        log_message(1, "item use not started: its deferred call was refused; further ones are not logged");
    return kMendJump;  // the routine's exit
}

}  // namespace mends
