// Declared changes to the streams (the `mend` records of streams.meta).
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// stream_read, before the read of a CD-i record's name: the name length
// byte (A5-26) may say up to 255, but the directory entry holds 247
// characters and a NUL, at the end of the 268-byte stream record; cut the
// name there. The skip to the next record subtracts the same length, so it
// passes the unread rest of the name.
MendAction stream_read_cut_long_name() {
    const uint32_t length_byte = cpu.a[5] - 26;
    if (cpu_read8(length_byte) > 247) cpu_write8(length_byte, 247);
    return kMendRun;
}

}  // namespace mends
