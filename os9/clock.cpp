// Placeholder deadline work and main loop until the kernel's clock lands.
#include "os9/clock.h"

#include "frontend/log.h"

void clock_on_deadline() {}

void proc_run_forever() { fatal_error("no kernel"); }
