// The kernel's trap entries: TRAP #0 with its after-call work (error trace,
// signal delivery, preemption) and TRAP #1-15 into linked trap handlers.
#include "os9/trap.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/hooks.h"
#include "machine/memory.h"
#include "os9/clock.h"
#include "os9/memory_pool.h"
#include "os9/nvr.h"
#include "os9/process.h"
#include "os9/signal.h"
#include "os9/syscall.h"

uint32_t os9_trap0(uint32_t code, uint32_t next) {
    uint32_t result = os9_syscall(code, next);
    // The call has already placed the PC, so there is no return address here to give to a signal
    // or a preemption.
    if (result == PC_ALREADY_SET) return PC_ALREADY_SET;
    if (cpu.flag_c && log_state.level >= 2)
        log_message(2, "[%d] os9 %02x -> error %02x", proc_current_pid(), code, cpu.d[1] & 0xFFFF);
    if (signal_deliverable()) {
        // Delivery works through cpu.pc: it gets the continuation address first, and whatever PC
        // it leaves becomes the new result.
        cpu.pc = result;
        signal_deliver();
        result = cpu.pc;
    }
    // Tested after signals, so the PC kept for the switch already includes a delivered signal's
    // change.
    if (proc_should_preempt()) {
        cpu.pc = result;
        clock_state.switch_requested = 1;
        return PC_ALREADY_SET;
    }
    return result;
}

uint32_t os9_user_trap(uint32_t trap, uint32_t code, uint32_t next) {
    uint32_t n = trap & 15;
    const ProcessDescriptor* current = proc_current();
    if (!current || current->trap_entry[n] == 0)
        fatal_error("trap #%d (function %x) at %06x with no trap handler linked", n, code, next - 4);
    // Builds a 12-byte frame, lowest address first: old A6 (4), code (2), 32 + n (2), return
    // address (4). TRAP #3 stores 35.
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], next);
    cpu.a[7] -= 2;
    cpu_write16(cpu.a[7], 32 + n);
    cpu.a[7] -= 2;
    cpu_write16(cpu.a[7], code);
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], cpu.a[6]);
    // The caller's A6 is on the stack by now; the handler runs with the one kept for its trap
    // number.
    cpu.a[6] = current->trap_a6[n];
    return current->trap_entry[n];
}

void os9_install_machine_hooks() {
    machine_trap0 = os9_trap0;
    machine_user_trap = os9_user_trap;
    machine_deadline = clock_on_deadline;
    machine_return_memory = mem_free;
    machine_move_storage_aside = nvr_move_aside;
    machine_storage_refused_by_host = nvr_hold_if_refused;
    machine_hold_storage = nvr_hold;
    machine_storage_held = nvr_is_held;
    machine_storage_failure = nvr_last_failure;
}
