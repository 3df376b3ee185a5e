// The emulated clock's deadline work, reached when a budget test expired.
#pragma once

// Runs the timer service, delivers a pending signal and makes the preemption
// test (which may request a process switch).
void clock_on_deadline();

// The kernel's endless main loop: scheduler slices and per-field services.
[[noreturn]] void proc_run_forever();
