// Every declared change to the game's own code (see machine/mends.h). Each
// row names the instruction it runs before, the routine, and in one line
// what the game does and what runs instead; the unit's metadata declares the
// same address with a `mend` record.
#include "machine/mends.h"

#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace {

// fill_nibbles, before the whole-byte fill: with odd set and a count of 0
// the leading nibble has made the count -1, which the fill and the trailing
// nibble would take as 2^31 bytes.
MendAction fill_nibbles_stop_after_leading_nibble() {
    if (cpu.d[6] == 0 || cpu.d[5] != -1) return kMendRun;
    cpu.pc = 0x11ab08;  // result 0
    return kMendJump;
}

// copy_nibbles, before the whole-byte copy of equal phases: the same with
// both phases 1 and a count of 0 (the phase slot at A5+16).
MendAction copy_nibbles_stop_after_leading_nibble() {
    if (cpu_read32(cpu.a[5] + 16) != 1 || cpu.d[4] != -1) return kMendRun;
    cpu.pc = 0x11ac28;  // result 0
    return kMendJump;
}

}  // namespace

const Mend translated_mends[] = {
    {0x11aadc, 0x11aaa0,
     "fill_nibbles with odd set and count 0 fills 2^31 bytes after the leading nibble; it stops after that nibble",
     fill_nibbles_stop_after_leading_nibble},
    {0x11abb2, 0x11ab6c,
     "copy_nibbles with both phases 1 and count 0 copies 2^31 bytes after the leading nibble; it stops after that "
     "nibble",
     copy_nibbles_stop_after_leading_nibble},
};
const size_t translated_mend_count = sizeof translated_mends / sizeof translated_mends[0];
