// Placeholder deadline work until the kernel's clock lands.
#include "os9/clock.h"

void clock_on_deadline() {}
