// Declared changes to the timer service (the `mend` records of
// timer_service.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace {

constexpr uint32_t kControlBlockSize = 70;
constexpr uint32_t kErrno = 0x7ff4;  // below A6

uint32_t alarm_error() { return cpu_read32(cpu.a[6] - kErrno); }

}  // namespace

namespace mends {

// At the return from the second alloc_coloured_memory (D0 = the object array
// or 0): the game keeps the control block, which A2 holds here (the
// instruction stores the array into it), and returns 0; the block goes back
// to the pool instead. Only the first request's success leads here, so A2 is
// the block this call was granted; nothing has to be kept between calls.
MendAction timer_init_array_refused() {
    if (cpu.d[0] != 0) return kMendRun;
    log_message(1, "timer service: no memory for its objects; control block %06x given back", cpu.a[2]);
    if (machine_return_memory) machine_return_memory(cpu.a[2], kControlBlockSize);
    return kMendRun;
}

// At the return from sys_f_alarm_set in a running cycle: the game ignores a
// refusal, after which no cycle comes until the service is armed again.
MendAction timer_cycle_alarm_refused() {
    if (cpu.d[0] == -1)
        log_message(1, "timer service: the next alarm was refused (error %u); no cycle until it is armed again",
                    alarm_error());
    return kMendRun;
}

// At the return from sys_f_alarm_set in timer_service_arm: the game returns 0
// whatever the kernel said; a refusal now returns -1 with the kernel's error
// in errno.
MendAction timer_arm_alarm_refused() {
    if (cpu.d[0] != -1) return kMendRun;
    log_message(1, "timer service: its alarm was refused (error %u)", alarm_error());
    return kMendJump;  // timer_service_arm's restore and return
}

}  // namespace mends
