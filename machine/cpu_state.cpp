#include "machine/cpu_state.h"

CpuState cpu;
uint32_t expected_a6 = 0;
uint32_t interp_all = 0;
