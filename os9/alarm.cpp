// Alarms: signals or system routines at a given clock value.
#include "os9/alarm.h"

#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "os9/clock.h"
#include "os9/native_call.h"
#include "os9/process.h"
#include "os9/signal.h"
#include "os9/syscall.h"

// Ids start at 1, which leaves 0 free to mean every alarm in a delete request.
AlarmState alarm_state = {{}, 1, 0};

void alarm_reset() {
    std::memset(&alarm_state, 0, sizeof alarm_state);
    alarm_state.next_alarm_id = 1;
}

void alarm_remove_owner(uint32_t pid) {
    for (AlarmRecord& alarm : alarm_state.table)
        if (alarm.active && alarm.owner_pid == pid) alarm.active = 0;
}

// Runs a system-state alarm's routine with the frame's registers; everything
// but the clock comes back afterwards.
static void alarm_run_routine(uint32_t frame) {
    CpuState saved = cpu;
    // The frame holds D0-D7 in bytes 0-31, A0-A7 in bytes 32-63 and the routine's address at 66;
    // for i = 7 the reads are at 28 and 60.
    for (int i = 0; i < 8; i++) {
        cpu.d[i] = static_cast<int32_t>(cpu_read32(frame + 4 * i));
        cpu.a[i] = cpu_read32(frame + 32 + 4 * i);
    }
    proc_call_68k(cpu_read32(frame + 66), true);
    // The routine's running time must still count, so the clock survives the restore. The deadline
    // returns to its old value; timer_service works it out afresh.
    int64_t clock = cpu.clock;
    cpu = saved;
    cpu.clock = clock;
}

void alarm_service() {
    if (alarm_state.system_routine_depth != 0) return;
    int64_t now = cpu.clock;
    for (AlarmRecord& alarm : alarm_state.table) {
        if (!alarm.active || alarm.due_time > now) continue;
        // The next due time builds on the old one, so late service causes no drift. One call fires
        // an alarm once: due at 100000 with period 40000 and the clock at 190000, it moves to
        // 140000 and is still due.
        if (alarm.period > 0)
            alarm.due_time += alarm.period;
        else
            alarm.active = 0;
        if (alarm.register_frame == 0)
            signal_send(alarm.owner_pid, alarm.signal);
        else
            alarm_run_routine(alarm.register_frame);
    }
}

uint32_t os9_f_alarm(uint32_t after) {
    uint32_t function = cpu.d[1] & 0xFFFF;
    if (function == 0) {
        uint32_t id = static_cast<uint32_t>(cpu.d[0]);
        for (AlarmRecord& alarm : alarm_state.table)
            if (alarm.active && (id == 0 || alarm.alarm_id == id)) alarm.active = 0;
        return os9_ok(after);
    }
    AlarmRecord* slot = nullptr;
    for (AlarmRecord& alarm : alarm_state.table)
        if (!alarm.active) {
            slot = &alarm;
            break;
        }
    if (!slot) return os9_fail(E_NoRam, after);
    std::memset(slot, 0, sizeof *slot);
    slot->active = 1;
    slot->owner_pid = proc_current_pid();
    slot->alarm_id = alarm_state.next_alarm_id++;
    const ProcessDescriptor* current = proc_current();
    bool system_state = alarm_state.system_routine_depth != 0 || (current && current->system_depth != 0);
    // Only the frame's address is kept; its registers are read when the alarm fires, so it must
    // stay intact until then.
    if (system_state)
        slot->register_frame = cpu.a[0];
    else
        slot->signal = cpu.d[2] & 0xFFFF;
    uint32_t time = static_cast<uint32_t>(cpu.d[3]);
    int64_t duration = os9_time_to_ticks(time);
    // A time of 0 still gives one tick, since a period of 0 would turn a periodic alarm into a
    // single shot.
    if (duration < 1) duration = 1;
    slot->due_time = cpu.clock + duration;
    slot->period = function == 2 ? duration : 0;
    // Without this the current slice could run past the new due time.
    if (slot->due_time < cpu.deadline) cpu.deadline = slot->due_time;
    log_message(1, "F$Alarm fn %u %s t %x -> id %u", function, system_state ? "system routine" : "signal", time,
                slot->alarm_id);
    cpu.d[0] = static_cast<int32_t>(slot->alarm_id);
    return os9_ok(after);
}
