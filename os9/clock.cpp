// Time base and deadline work: everything that happens at a given clock value.
#include "os9/clock.h"

#include <algorithm>

#include "machine/cpu_state.h"
#include "os9/alarm.h"
#include "os9/device.h"
#include "os9/event.h"
#include "os9/process.h"
#include "os9/signal.h"

int64_t next_field_time = 80000;
int64_t next_cd_tick = 53333;
int64_t field_period = 80000;
int64_t cd_sector_period = 53333;
int32_t fields_elapsed = 0;
uint32_t switch_requested = 0;
void (*proc_front_field)() = nullptr;

void timer_init() {
    field_period = 80000;
    cd_sector_period = 53333;
    next_field_time = field_period;
    next_cd_tick = cd_sector_period;
    cpu.deadline = cd_sector_period;
}

int64_t os9_time_to_ticks(uint32_t time) {
    if (time & 0x80000000u) return static_cast<int64_t>(time & 0x7FFFFFFFu) * kTick256;
    return static_cast<int64_t>(time) * kOsTick;
}

// Pulses line_event: waiters whose range holds 1 run once per field.
static void timer_pulse_line_event() {
    if (line_event_index < 0 || line_event_index >= kEventSlots) return;
    EventRecord& event = event_table[line_event_index];
    int32_t remembered = event.value;
    event.value = 1;
    event_wake_waiters(line_event_index, true);
    event.value = remembered;
}

void timer_service() {
    // Every source is re-checked after any work, so a clock several periods
    // late gets each missed sector and field in order.
    for (;;) {
        bool worked = device_catch_up(cpu.clock);
        if (cpu.clock >= next_cd_tick) {
            next_cd_tick += cd_sector_period;
            device_sector_work();
            worked = true;
        }
        if (cpu.clock >= next_field_time) {
            next_field_time += field_period;
            device_field_work();
            timer_pulse_line_event();
            fields_elapsed += 1;
            if (current_process) switch_requested = 1;
            alarm_service();
            continue;
        }
        alarm_service();
        if (!worked) break;
    }

    int64_t deadline = std::min(next_field_time, next_cd_tick);
    for (const AlarmRecord& alarm : alarm_table)
        if (alarm.active) deadline = std::min(deadline, alarm.due_time);
    deadline = std::min(deadline, device_next_event_time());
    for (ProcessDescriptor& p : process_table) {
        if (!p.in_use || p.state != kProcSleeping) continue;
        if (p.wake_time <= cpu.clock)
            p.state = kProcReady;  // its sleep flags stay for F$Sleep to read
        else
            deadline = std::min(deadline, p.wake_time);
    }
    cpu.deadline = deadline;
}

int clock_on_deadline() {
    timer_service();
    if (signal_deliverable()) signal_deliver();
    if (proc_should_preempt()) {
        switch_requested = 1;
        return 1;
    }
    return 0;
}

void proc_run_forever() {
    for (;;) {
        proc_run_slice();
        while (fields_elapsed > 0) {
            fields_elapsed -= 1;
            if (proc_front_field) proc_front_field();
        }
    }
}

void proc_run_fields(int32_t count) {
    if (count <= 0) return;
    int64_t total = 0;
    do {
        proc_run_slice();
        total += fields_elapsed;
        fields_elapsed = 0;
    } while (total < count);
}
