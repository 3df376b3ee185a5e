// Declared changes to the signed-data-file routines (the `mend` records of
// signed_files.meta).
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// file_read_at adds the read's result to the position; a failed read (-1)
// must leave it, so the position is raised by one first.
MendAction read_position_kept_on_failure() {
    if (cpu.d[0] == -1) {
        const uint32_t block = cpu_read32(cpu.a[5] - 16);
        cpu_write32(block + 14, cpu_read32(block + 14) + 1);
    }
    return kMendRun;
}

// close_signed_file returns -1 with the path open when the seek fails, and
// reports success after a failed seek or write of the check word. D1 holds
// the block + 6 from the check word's write up to the close; any other
// value there marks a failure to report.
MendAction close_seek_failed() {
    if (cpu.d[0] != -1) return kMendRun;
    cpu.d[1] = static_cast<int32_t>(cpu.a[2]);
    return kMendJump;  // drop the argument, close the path
}

MendAction close_write_checked() {
    if (cpu.d[0] != 2) cpu.d[1] = static_cast<int32_t>(cpu.a[2]);
    return kMendRun;
}

MendAction close_reports_failure() {
    if (static_cast<uint32_t>(cpu.d[1]) != cpu.a[2] + 6) cpu.d[0] = -1;
    return kMendRun;
}

// signed_file_checksum, after each one-byte read: the loop stops only at a
// result of 0 (the end of the file), so a read that fails (-1) would go on
// adding the last byte for ever. The sum ends there, as at the end.
MendAction checksum_ends_at_failed_read() {
    if (cpu.d[0] == -1) cpu.d[0] = 0;
    return kMendRun;
}

}  // namespace mends
