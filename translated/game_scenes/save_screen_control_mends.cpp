// Declared changes to the saved-game screen's tick (the `mend` records of
// save_screen_control.meta). The tick comes back only through the alarm it
// asks for at its end; an alarm the kernel refuses ends the ticks for good,
// and with them the idle timeout, the erase countdown and the answer to a
// leave request, so the screen stays stuck. Here a refused alarm makes the
// tick the deferred-call loop's pending call instead: the loop runs it
// again once no call is waiting, and that tick asks for its alarm again.
// The log says so once per run.
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/pending_call.h"

namespace mends {
namespace {

constexpr uint32_t kHandshake = 0x8000 - 0xFEC;  // below A6: 0 while no leave is asked for
constexpr uint32_t kTick = 0x10d0c4;

}  // namespace

// At the tick's common end (D0 the alarm's result on the path that asked
// for it; the other paths come with a leave answered, the handshake 2).
MendAction tick_kept_when_the_alarm_is_refused() {
    if (cpu.d[0] != -1 || cpu_read16(cpu.a[6] - kHandshake) != 0) return kMendRun;
    const bool kept = pending_call_keep(kTick, 0);
    if (mend_first_note())
        log_message(1, kept ? "saved-game screen: the tick's alarm was refused; the tick runs again from the queue"
                            : "saved-game screen: the tick's alarm was refused and a call is pending already; "
                              "the tick is lost");
    return kMendRun;
}

}  // namespace mends
