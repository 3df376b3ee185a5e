// Declared changes to the nibble fills and copies (the `mend` records of
// nibbles.meta).
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// fill_nibbles, before the whole-byte fill: with odd set and a count of 0
// the leading nibble has made the count -1, which the fill and the trailing
// nibble would take as 2^31 bytes.
MendAction fill_nibbles_stop_after_leading_nibble() {
    if (cpu.d[6] == 0 || cpu.d[5] != -1) return kMendRun;
    return kMendJump;  // result 0
}

// copy_nibbles, before the whole-byte copy of equal phases: the same with
// both phases 1 and a count of 0 (the phase slot at A5+16).
MendAction copy_nibbles_stop_after_leading_nibble() {
    if (cpu_read32(cpu.a[5] + 16) != 1 || cpu.d[4] != -1) return kMendRun;
    return kMendJump;  // result 0
}

}  // namespace mends
