// The emulated clock's time base, the periodic deadline work and the main
// loop that alternates scheduler slices with the front end's field services.
#pragma once
#include <cstdint>

constexpr int64_t kTicksPerSecond = 4000000;
constexpr int64_t kOsTick = 40000;         // 1/100 s: F$Sleep, F$Alarm, F$Time, F$SetSys
constexpr int64_t kTick256 = 15625;        // 1/256 s: times with bit 31 set
constexpr int64_t kForever = INT64_MAX;

// The timer state. The clock and the deadline are fields of the CPU state.
struct ClockState {
    int64_t next_field_time;   // clock value at which the next video field is due
    int64_t next_cd_tick;      // clock value at which the next CD sector period is due
    int64_t field_period;      // 80000
    int64_t cd_sector_period;  // 53333
    int32_t fields_elapsed;    // fields the front end still has to serve
    uint32_t switch_requested; // the scheduler's stop word
};

extern ClockState clock_state;

// The timer state at start, as timer_init leaves it, with no field elapsed
// and no switch requested; the clock and the deadline are left alone.
void clock_reset();

// Sets the periods and the first due times; the clock is left alone.
void timer_init();

// Runs all work due at the current clock, then computes the deadline afresh.
void timer_service();

// Called by the dispatcher when a budget test expired the slice: the timer
// service, delivery of a pending signal and the preemption test. Returns the
// preemption test's answer (1 also sets switch_requested).
int clock_on_deadline();

// The front end's per-field services, which the main loop runs once for every
// field that elapsed during a slice; the front end registers them at start.
extern void (*proc_front_field)();

// The main loop: one scheduler slice, then the front end once per elapsed field.
[[noreturn]] void proc_run_forever();

// Runs slices until at least `count` fields elapsed, without the front end.
void proc_run_fields(int32_t count);
// After a slice was left half-way by an exception (run-ahead that met the
// program's end): no process runs and no nested call is open, as between
// slices, so that a snapshot can put the machine back.
void proc_abandon_slice();

// An OS-9 time value (1/100 s units, or 1/256 s units in bits 0-30 when bit 31
// is set) in ticks.
int64_t os9_time_to_ticks(uint32_t time);
