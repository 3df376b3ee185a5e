// Every declared change to the game's own code (see machine/mends.h). Each
// row names the instruction it runs before, the routine, and in one line
// what the game does and what runs instead; the unit's metadata declares the
// same address with a `mend` record.
#include "machine/mends.h"

#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace {

// stream_read, before the read of a CD-i record's name: the name length
// byte (A5-26) may say up to 255, but the directory entry holds 247
// characters and a NUL; cut the name there. The skip to the next record
// subtracts the same length, so it passes the unread rest of the name.
MendAction stream_read_cut_long_name() {
    const uint32_t length_byte = cpu.a[5] - 26;
    if (cpu_read8(length_byte) > 247) cpu_write8(length_byte, 247);
    return kMendRun;
}

}  // namespace

const Mend translated_mends[] = {
    {0x11bb5c, 0x11bb2c,
     "stream_read reads a CD-i name of up to 255 bytes into a 248-byte field, past the end of the "
     "268-byte stream record; names longer than 247 bytes are cut to 247",
     stream_read_cut_long_name},
};
const size_t translated_mend_count = sizeof translated_mends / sizeof translated_mends[0];
