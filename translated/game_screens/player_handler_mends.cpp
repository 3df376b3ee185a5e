// Declared changes to the player's routine (the `mend` records of
// player_handler.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// At the return from the pointer read (D0 its result, -1 when the status
// call failed; the buttons, x and y longs at A5-40, -44 and -48). The game
// does not look at the result: a failed read leaves the three longs as the
// stack held them, so that whatever lay there walks the player, starts its
// action or leaves for a sequence. Here a failed read counts as the pointer
// at its rest point (30, 30) with no button: the tick takes no step.
MendAction pointer_read_failed_at_rest() {
    if (static_cast<int32_t>(cpu.d[0]) != -1) return kMendRun;
    const uint32_t frame = cpu.a[5];
    cpu_write32(frame - 40, 0);
    cpu_write32(frame - 44, 30);
    cpu_write32(frame - 48, 30);
    if (mend_first_note()) log_message(1, "player control: the pointer could not be read; taken as at rest");
    return kMendRun;
}

}  // namespace mends
