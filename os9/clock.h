// The emulated clock's deadline work, reached when a budget test expired.
#pragma once

// Runs the timer service, delivers a pending signal and makes the preemption
// test (which may request a process switch).
void clock_on_deadline();
