// Declared changes to the timer service's code (rows of translated/mends.cpp).
#pragma once
#include "machine/mends.h"

// timer_service_init: when the object array is refused, the block goes back.
MendAction timer_init_array_refused();
// timer_service_signal: a refused re-arm is logged.
MendAction timer_cycle_alarm_refused();
// timer_service_arm: a refused alarm is logged and the arm returns -1.
MendAction timer_arm_alarm_refused();
