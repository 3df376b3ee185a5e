// Declared changes to the game's main routines (the `mend` records of
// game_start.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// shutdown_program, the only exit hook, ends the process with 0 whatever
// status the exit through the hooks was asked for: a start-up step that
// gives up (the display set-up, the queue's start) would end the run as a
// success with nothing in the log. Before its exit's status is set, a
// non-zero status asked for (the D0 the hook saved below its frame) is
// kept instead and the log says where the exit was asked: the return
// address of the call of the exit through the hooks, in the frame that
// called this hook. An orderly end (status 0) runs as the code does.
MendAction exit_status_passed_on() {
    const uint32_t frame = cpu.a[5];
    const int32_t status = static_cast<int32_t>(cpu_read32(frame - 8));
    if (status == 0) return kMendRun;
    const uint32_t caller_frame = cpu_read32(frame);
    log_message(1, "the game ends with status %d: the exit was asked for at %06x", status,
                cpu_read32(caller_frame + 4) & 0xFFFFFF);
    cpu.d[0] = status;
    return kMendSkip;
}

}  // namespace mends
