// The machine calling the kernel directly instead of through a hook.
#include "machine/memory.h"
#include "os9/clock.h"
