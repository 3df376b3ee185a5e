#include "translated/game_main/field_waits.h"

#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace mends {
namespace {

constexpr uint32_t kErrno = 0x7ff4;  // below A6

// The run of failed waits of one routine: its frame and the clock of the
// last failure. A run belongs to one wait loop, so a different frame, or a
// clock that went back (a restored state, a new run), starts a new count.
struct FailedWaits {
    uint32_t frame = 0;
    int64_t clock = 0;
    int count = 0;
};
FailedWaits failed_waits;

}  // namespace

MendAction field_wait_bounded(const char* flow, const char* step) {
    if (cpu.d[0] == 1) {
        failed_waits.count = 0;
        return kMendRun;
    }
    if (failed_waits.count == 0 || failed_waits.frame != cpu.a[5] || cpu.clock < failed_waits.clock)
        failed_waits = FailedWaits{cpu.a[5], cpu.clock, 0};
    failed_waits.clock = cpu.clock;
    if (++failed_waits.count < kFieldWaitTries) return kMendRun;
    failed_waits.count = 0;
    if (mend_first_note())
        log_message(1, "%s: the field wait of %s failed %d times (error %u); the step goes on without it", flow, step,
                    kFieldWaitTries, cpu_read32(cpu.a[6] - kErrno));
    cpu.d[0] = 1;
    return kMendRun;
}

}  // namespace mends
