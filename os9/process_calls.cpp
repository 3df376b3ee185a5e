// The process system calls: F$Fork, F$Wait, F$Exit, F$Sleep, F$ID, F$SPrior.
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "os9/alarm.h"
#include "os9/clock.h"
#include "os9/memory_pool.h"
#include "os9/module_dir.h"
#include "os9/process.h"
#include "os9/signal.h"
#include "os9/syscall.h"

// The TRAP instruction of a call whose code word ends at `after`.
static uint32_t trap_address(uint32_t after) { return after - 4; }

// Continues in the intercept routine; the call itself returns to `after`.
static uint32_t deliver_returning_to(uint32_t after) {
    // Must come before the delivery, which stores cpu.pc in the signal context as the address
    // F$RTE returns to.
    cpu.pc = after;
    signal_deliver();
    return PC_ALREADY_SET;
}

// Uses the same test as proc_alloc, so after a true result the allocation in F$Fork cannot come
// back empty.
static bool proc_slot_available() {
    for (const ProcessDescriptor& p : proc_state.table)
        if (!p.in_use || p.state == kProcDead) return true;
    return false;
}

// All refusals come before proc_alloc, so a failed fork leaves the process table unchanged. The
// child is only made ready; the caller keeps running until the scheduler switches.
uint32_t os9_f_fork(uint32_t after) {
    char name[64];
    os9_read_name(cpu.a[0], name, sizeof name);
    ModuleDirEntry* entry = module_find(name);
    if (!entry) entry = module_link_or_load(name);
    if (!entry) {
        log_message(1, "F$Fork '%s': module not found", name);
        return os9_fail(E_ModuleNotFound, after);
    }
    uint32_t module = entry->address;
    uint32_t entry_address = module + cpu_read32(module + 0x30);
    if (!dispatch_in_translated_range(entry_address))
        log_message(1, "F$Fork '%s': module at %06x is not recompiled, it will be interpreted", name, module);
    ProcessDescriptor* caller = proc_current();
    uint32_t priority = cpu.d[0] & 0xFFFF;
    // Only the low word counts, so D0 = 0x10000 also asks for the caller's own priority.
    if (priority == 0 && caller) priority = caller->priority;
    uint32_t extra = static_cast<uint32_t>(cpu.d[1]);
    uint32_t param_size = static_cast<uint32_t>(cpu.d[2]);
    if (!proc_slot_available()) return os9_fail(E_ProcessTableFull, after);
    // A size that does not fit (however large the registers ask) is a refused
    // request, not a wrapped small area.
    if (!mem_can_alloc(proc_data_area_size(module, param_size, extra))) return os9_fail(E_NoRam, after);
    // Without a caller the parent is 0, and the slot is then freed as soon as the child exits.
    ProcessDescriptor* child = proc_alloc(caller ? caller->pid : 0, priority);
    proc_setup_memory(child, module, cpu.a[1], param_size, extra, cpu.d[3] & 0xFFFF);
    log_message(1, "F$Fork '%s' -> pid %d priority %d", name, child->pid, child->priority);
    cpu.d[0] = static_cast<int32_t>(child->pid);
    os9_skip_name_a0();
    return os9_ok(after);
}

// Runs again from the start each time the blocked caller is made ready, so it keeps no progress of
// its own: it searches the table for a dead child every time.
uint32_t os9_f_wait(uint32_t after) {
    ProcessDescriptor* caller = proc_current();
    uint32_t my_pid = proc_current_pid();
    int children = 0;
    for (ProcessDescriptor& p : proc_state.table) {
        if (!p.in_use || p.parent_pid != my_pid) continue;
        children++;
        if (p.state == kProcDead) {
            cpu.d[0] = static_cast<int32_t>(p.pid);
            cpu.d[1] = static_cast<int32_t>(p.exit_status);
            log_message(1, "F$Wait: child pid %d exited (%u)", p.pid, p.exit_status);
            // Collecting the status is what finally frees the child's slot; a second wait cannot
            // report it again.
            p.in_use = 0;
            return os9_ok(after);
        }
    }
    if (children == 0) return os9_fail(E_NoChildren, after);
    // Checked after the dead children, so a waiting exit status is handed over before a signal
    // interrupts the call.
    if (caller && signal_deliverable()) {
        cpu.flag_c = 0;
        // The results are set before the delivery because the context saves these registers; set
        // later, they would go to the intercept routine and be lost at F$RTE.
        cpu.d[0] = 0;
        return deliver_returning_to(after);
    }
    // With `after` at 0x1004 the process resumes at 0x1000, on the TRAP itself.
    return proc_block_current(kProcChildWait, trap_address(after));
}

uint32_t os9_f_exit(uint32_t after) {
    uint32_t status = cpu.d[1] & 0xFFFF;
    log_message(1, "pid %d: F$Exit(%u)", proc_current_pid(), status);
    ProcessDescriptor* caller = proc_current_or_main();
    if (!caller) fatal_error("F$Exit outside a process");
    proc_exit(caller, static_cast<uint32_t>(cpu.d[1]));
    return PC_ALREADY_SET;
}

// Works in two passes. The first sets the wake time and blocks; each later pass is the same TRAP
// repeated, and p->sleeping tells them apart.
uint32_t os9_f_sleep(uint32_t after) {
    ProcessDescriptor* p = proc_current();
    // Blocking in system state is fatal, so here the call succeeds at once without sleeping.
    if (alarm_state.system_routine_depth != 0 || (p && p->system_depth != 0)) return os9_ok(after);
    if (!p) return proc_block_current(kProcSleeping, trap_address(after));  // fatal
    if (p->sleeping) {
        if (signal_deliverable()) {
            p->sleeping = 0;
            cpu.flag_c = 0;
            cpu.d[0] = 0;
            return deliver_returning_to(after);
        }
        if (cpu.clock >= p->wake_time || p->woken) {
            p->sleeping = 0;
            p->woken = 0;
            cpu.d[0] = 0;
            return os9_ok(after);
        }
        // Made ready without a reason to end the sleep, the process blocks again with its original
        // wake time.
        return proc_block_current(kProcSleeping, trap_address(after));
    }
    // Only a new sleep clears the mask, which lets signals queued while masked end it.
    p->signal_mask = 0;
    cpu.flag_c = 0;
    uint32_t time = static_cast<uint32_t>(cpu.d[0]);
    // A time of 1 gives up the rest of the slice: the process stays ready and resumes behind the
    // call, so the TRAP is not repeated.
    if (time == 1) {
        cpu.d[0] = 0;
        if (signal_deliverable()) return deliver_returning_to(after);
        cpu.pc = after;
        clock_state.switch_requested = 1;
        return PC_ALREADY_SET;
    }
    if (signal_deliverable()) {
        cpu.d[0] = 0;
        return deliver_returning_to(after);
    }
    // Time 0 has no end of its own; a signal or a wake-up must finish it.
    p->wake_time = time == 0 ? kForever : cpu.clock + os9_time_to_ticks(time);
    p->sleeping = 1;
    p->woken = 0;
    // Idle time jumps straight to the deadline, so a later one would oversleep. With clock 1000,
    // 500 ticks and deadline 4000, the deadline becomes 1500.
    if (p->wake_time < cpu.deadline) cpu.deadline = p->wake_time;
    return proc_block_current(kProcSleeping, trap_address(after));
}

uint32_t os9_f_id(uint32_t after) {
    cpu.d[0] = static_cast<int32_t>(proc_current_pid());
    cpu.d[1] = 0;
    ProcessDescriptor* p = proc_current_or_main();
    cpu.d[2] = p ? static_cast<int32_t>(p->priority) : 0;
    return os9_ok(after);
}

uint32_t os9_f_sprior(uint32_t after) {
    ProcessDescriptor* p = proc_find(cpu.d[0] & 0xFFFF);
    if (!p) return os9_fail(E_NoProcess, after);
    // Takes effect at the next scheduling decision; no switch is requested here.
    p->priority = cpu.d[1] & 0xFFFF;
    return os9_ok(after);
}
