// Declared changes to the line signals (the `mend` records of
// line_signals.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kErrno = 0x7ff4;         // below A6
constexpr uint32_t kServiceState = 0x6c52;  // below A6: the long that holds TrapServiceState's address

}  // namespace

// video_lib_setup, at the return from video_service_start (D0 its result):
// the game ignores a -1, so a trap handler that was never linked makes the
// game's next TRAP #5 fatal, and a companion that never started leaves the
// service without its process. The set-up fails instead (result -1, errno
// as the start left it), before the object is announced to the service, so
// that the display set-up ends the game with a failing status.
MendAction setup_service_not_started() {
    if (cpu.d[0] != -1) return kMendRun;
    log_message(1, "display set-up: the display service could not be started (error %u)",
                cpu_read32(cpu.a[6] - kErrno));
    return kMendJump;  // the set-up's result -1
}

// video_lib_place_line_signals, where both failures (a lookup or an LCT
// write) meet: the game returns with bit 0 of TrapServiceState+0 still set,
// after which every add on the attached object fails with 0x3704 for the
// rest of the run. The bit is cleared as the routine's own end clears it.
MendAction placing_failed_clears_busy() {
    const uint32_t state = cpu_read32(cpu.a[6] - kServiceState);
    if (mend_first_note())
        log_message(1, "line signals: placing failed (error %u); the line table is no longer marked busy",
                    cpu_read32(cpu.a[6] - kErrno));
    cpu_write8(state, cpu_read8(state) & 0xFE);
    return kMendRun;
}

}  // namespace mends
