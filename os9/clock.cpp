// Time base and deadline work: everything that happens at a given clock value.
#include "os9/clock.h"

#include <algorithm>

#include "machine/cpu_state.h"
#include "os9/alarm.h"
#include "os9/device.h"
#include "os9/event.h"
#include "os9/native_call.h"
#include "os9/process.h"
#include "os9/signal.h"

// At 4000000 ticks a second this gives 50 fields a second; the sector period below gives 75
// sectors, rounded down from 53333.33.
constexpr int64_t kFieldPeriod = 80000;
constexpr int64_t kCdSectorPeriod = 53333;

ClockState clock_state = {kFieldPeriod, kCdSectorPeriod, kFieldPeriod, kCdSectorPeriod, 0, 0};
void (*proc_front_field)() = nullptr;

void clock_reset() { clock_state = ClockState{kFieldPeriod, kCdSectorPeriod, kFieldPeriod, kCdSectorPeriod, 0, 0}; }

void timer_init() {
    ClockState& c = clock_state;
    c.field_period = kFieldPeriod;
    c.cd_sector_period = kCdSectorPeriod;
    c.next_field_time = c.field_period;
    c.next_cd_tick = c.cd_sector_period;
    cpu.deadline = c.cd_sector_period;
}

// Half a second can be given as 50 hundredths or as 0x80000080, which is 128/256; both yield
// 2000000 ticks. Widening to 64 bits before the multiplication keeps large times from overflowing.
int64_t os9_time_to_ticks(uint32_t time) {
    if (time & 0x80000000u) return static_cast<int64_t>(time & 0x7FFFFFFFu) * kTick256;
    return static_cast<int64_t>(time) * kOsTick;
}

// Pulses line_event: waiters whose range holds 1 run once per field.
static void timer_pulse_line_event() {
    if (event_state.line_event_index < 0 || event_state.line_event_index >= kEventSlots) return;
    EventRecord& event = event_state.table[event_state.line_event_index];
    // The value is 1 only while waiters are woken, so the pulse leaves the event as it was.
    int32_t remembered = event.value;
    event.value = 1;
    event_wake_waiters(event_state.line_event_index, true);
    event.value = remembered;
}

void timer_service() {
    // Every source is re-checked after any work, so a clock several periods
    // late gets each missed sector and field in order.
    for (;;) {
        bool worked = device_catch_up(cpu.clock);
        if (cpu.clock >= clock_state.next_cd_tick) {
            // Adding the period rather than jumping to the clock keeps missed sectors: at clock
            // 170000 a due time of 53333 steps through 106666 and 159999 before passing it.
            clock_state.next_cd_tick += clock_state.cd_sector_period;
            device_sector_work();
            worked = true;
        }
        if (cpu.clock >= clock_state.next_field_time) {
            clock_state.next_field_time += clock_state.field_period;
            device_field_work();
            timer_pulse_line_event();
            clock_state.fields_elapsed += 1;
            if (proc_current()) clock_state.switch_requested = 1;
            alarm_service();
            continue;
        }
        alarm_service();
        // Fired alarms do not count as work; one that is still due puts the deadline below at or
        // before the clock.
        if (!worked) break;
    }

    int64_t deadline = std::min(clock_state.next_field_time, clock_state.next_cd_tick);
    for (const AlarmRecord& alarm : alarm_state.table)
        if (alarm.active) deadline = std::min(deadline, alarm.due_time);
    deadline = std::min(deadline, device_next_event_time());
    for (ProcessDescriptor& p : proc_state.table) {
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
    // Alarms fired by the timer service may have sent the signal, so this test comes after it.
    if (signal_deliverable()) signal_deliver();
    if (proc_should_preempt()) {
        clock_state.switch_requested = 1;
        return 1;
    }
    return 0;
}

void proc_run_forever() {
    for (;;) {
        proc_run_slice();
        while (clock_state.fields_elapsed > 0) {
            clock_state.fields_elapsed -= 1;
            if (proc_front_field) proc_front_field();
        }
    }
}

void proc_abandon_slice() {
    proc_set_current(nullptr);
    // A depth left above 0 would make alarm_service return at once from then on.
    alarm_state.system_routine_depth = 0;
    native_call_state.nested_depth = 0;
}

void proc_run_fields(int32_t count) {
    if (count <= 0) return;
    int64_t total = 0;
    do {
        proc_run_slice();
        // Whole slices are counted, so the total may overshoot: with count 3 and two fields a
        // slice it stops at 4. Clearing the counter keeps proc_run_forever from serving these
        // fields later.
        total += clock_state.fields_elapsed;
        clock_state.fields_elapsed = 0;
    } while (total < count);
}
