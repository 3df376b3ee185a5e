// Signal queues, delivery into intercept routines, and the signal calls.
#include "os9/signal.h"

#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "os9/alarm.h"
#include "os9/process.h"
#include "os9/syscall.h"

// Room left below the interrupted stack pointer for the intercept routine.
constexpr uint32_t kSignalStackGap = 80;

bool signal_deliverable() {
    const ProcessDescriptor* p = proc_current();
    return p && alarm_state.system_routine_depth == 0 && p->system_depth == 0 && p->queued_signals != 0 &&
           p->signal_mask == 0 && p->intercept_routine != 0;
}

// Signal 0 kills, signal 1 wakes without being queued, and other values join the queue. A dead or
// unknown target is ignored silently.
void signal_send(uint32_t pid, uint32_t signal) {
    ProcessDescriptor* p = proc_find(pid);
    if (!p || p->state == kProcDead) return;
    // Relies on the enum order: the three waiting states lie together between ready and dead.
    bool waiting = p->state >= kProcSleeping && p->state <= kProcChildWait;
    if (signal == 0) {
        log_message(1, "pid %d killed", pid);
        proc_exit(p, 0);
        return;
    }
    if (signal == 1) {
        if (waiting) {
            p->state = kProcReady;
            // Without this mark the repeated F$Sleep would find its time not yet reached and block
            // again.
            p->woken = 1;
        }
        return;
    }
    // With 64 signals queued a further one is dropped, though the target may still be made ready
    // below.
    if (p->queued_signals < kSignalQueueSize) p->signal_queue[p->queued_signals++] = signal;
    // A masked event or child wait stays blocked. A sleeper is made ready even when masked, and
    // its repeated F$Sleep decides what happens.
    if (waiting && (p->signal_mask == 0 || p->state == kProcSleeping)) p->state = kProcReady;
    if (log_state.level >= 2) log_message(2, "signal %u queued for pid %d", signal, pid);
}

int signal_deliver() {
    if (!signal_deliverable()) return 0;
    ProcessDescriptor* p = proc_current();
    // Counts come back from snapshots too; never index past the tables.
    if (p->queued_signals > kSignalQueueSize) p->queued_signals = kSignalQueueSize;
    uint32_t signal = p->signal_queue[0];
    p->queued_signals -= 1;
    // Closes the gap to keep arrival order: from 5, 7 the 5 is delivered and 7 moves to the front
    // with a count of 1.
    std::memmove(p->signal_queue, p->signal_queue + 1, p->queued_signals * sizeof p->signal_queue[0]);
    if (p->contexts_in_use >= kSignalContexts) fatal_error("signal context overflow");
    // Contexts form a stack of up to 16, so an intercept routine that lowers its mask can itself
    // be interrupted.
    SignalContext& c = p->contexts[p->contexts_in_use++];
    for (int i = 0; i < 8; i++) {
        c.d[i] = static_cast<uint32_t>(cpu.d[i]);
        c.a[i] = cpu.a[i];
    }
    c.pc = cpu.pc;
    c.flags = cpu_ccr();
    c.system_byte = cpu.sr_system;
    c.reserved = 0;
    cpu.d[1] = static_cast<int32_t>(signal);
    cpu.a[7] -= kSignalStackGap;
    cpu.a[6] = p->intercept_a6;
    cpu.pc = p->intercept_routine;
    // Holds back further signals while the intercept routine runs; F$RTE takes the step back.
    p->signal_mask += 1;
    if (log_state.level >= 2) log_message(2, "pid %d: deliver signal %u -> %06x", p->pid, signal, p->intercept_routine);
    return 1;
}

uint32_t os9_f_send(uint32_t after) {
    uint32_t pid = cpu.d[0] & 0xFFFF;
    uint32_t signal = cpu.d[1] & 0xFFFF;
    uint32_t caller = proc_current_pid();
    if (pid == 0) {
        // Pid 0 addresses every live process except the caller.
        for (ProcessDescriptor& p : proc_state.table)
            if (p.in_use && p.state != kProcDead && p.pid != caller) signal_send(p.pid, signal);
        return os9_ok(after);
    }
    ProcessDescriptor* target = proc_find(pid);
    if (!target) return os9_fail(E_NoProcess, after);
    // Killing oneself leaves nothing to return to, so the result must not be `after`, which
    // signal_send's path would give.
    if (pid == caller && signal == 0) {
        proc_exit(target, 0);
        return PC_ALREADY_SET;
    }
    signal_send(pid, signal);
    return os9_ok(after);
}

uint32_t os9_f_icpt(uint32_t after) {
    ProcessDescriptor* p = proc_current_or_main();
    if (p) {
        // A zero address removes the routine; later signals then stay queued, since delivery needs
        // one.
        p->intercept_routine = cpu.a[0];
        p->intercept_a6 = cpu.a[6];
    }
    log_message(1, "pid %d: F$Icpt handler %06x a6=%06x", proc_current_pid(), cpu.a[0], cpu.a[6]);
    return os9_ok(after);
}

uint32_t os9_f_rte(uint32_t after) {
    ProcessDescriptor* p = proc_current_or_main();
    if (!p || p->contexts_in_use == 0) fatal_error("F$RTE without signal context");
    if (p->contexts_in_use > kSignalContexts) fatal_error("signal context overflow");
    // Takes the innermost context and continues at its pc, not behind this call.
    const SignalContext& c = p->contexts[--p->contexts_in_use];
    for (int i = 0; i < 8; i++) {
        cpu.d[i] = static_cast<int32_t>(c.d[i]);
        cpu.a[i] = c.a[i];
    }
    cpu_set_ccr(c.flags);
    cpu.sr_system = c.system_byte;
    // The routine may have cleared the mask itself, so it is not allowed to wrap below 0.
    if (p->signal_mask > 0) p->signal_mask -= 1;
    return c.pc;
}

uint32_t os9_f_sigmask(uint32_t after) {
    ProcessDescriptor* p = proc_current_or_main();
    if (!p) return os9_ok(after);
    uint32_t level = cpu.d[1] & 0xFFFF;
    if (level == 0)
        p->signal_mask = 0;
    else if (level == 1)
        p->signal_mask += 1;
    else if (level == 0xFFFF) {
        // 0xFFFF is -1 as a word and undoes one increment, stopping at 0.
        if (p->signal_mask > 0) p->signal_mask -= 1;
    } else
        p->signal_mask = level;
    return os9_ok(after);
}
