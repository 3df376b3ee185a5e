#include "translated/timer_service_mends.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"

namespace {

constexpr uint32_t kControlBlockSize = 70;
constexpr uint32_t kArmReturn = 0x1172d0;  // timer_service_arm's restore and return
constexpr uint32_t kErrno = 0x7ff4;        // below A6

// The block timer_service_init holds between its two requests, with the
// stack pointer of that call, so that only the same call gives it back.
struct PendingBlock {
    uint32_t address = 0;
    uint32_t stack = 0;
} pending;

uint32_t alarm_error() { return cpu_read32(cpu.a[6] - kErrno); }

}  // namespace

// At the return from the first alloc_coloured_memory (D0 = the block or 0).
MendAction timer_init_block_granted() {
    pending = {static_cast<uint32_t>(cpu.d[0]), cpu.a[7]};
    return kMendRun;
}

// At the return from the second (D0 = the array or 0): the game keeps the
// block and returns 0; the block goes back to the pool instead.
MendAction timer_init_array_refused() {
    if (cpu.d[0] == 0 && pending.address != 0 && pending.stack == cpu.a[7]) {
        log_message(1, "timer service: no memory for its objects; control block %06x given back", pending.address);
        if (machine_return_memory) machine_return_memory(pending.address, kControlBlockSize);
    }
    pending = {};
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
    cpu.pc = kArmReturn;
    return kMendJump;
}
