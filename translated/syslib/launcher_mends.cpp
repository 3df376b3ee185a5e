// Declared changes to the launcher (the `mend` records of launcher.meta).
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// exec_load_module_via_path, where a directory of PATH is about to be
// copied into the path buffer (D0 its length, A2 the name, A3 the buffer):
// with its own 256-byte buffer (A5-292) the game copies a directory, '/'
// and the name that do not fit over its saved registers and return
// address. Such a directory is passed over as one where the module is not
// found (errno is 216 already): on to the next one.
MendAction exec_load_skip_long_directory() {
    const uint32_t kLocalBuffer = 292, kBufferSize = 256;
    if (cpu.a[3] != cpu.a[5] - kLocalBuffer) return kMendRun;  // the caller's buffer, of a size it knows
    uint32_t name_length = 0;
    while (name_length < kBufferSize && cpu_read8(cpu.a[2] + name_length) != 0) name_length++;
    const uint32_t directory_length = static_cast<uint32_t>(cpu.d[0]);
    if (directory_length < kBufferSize && directory_length + 1 + name_length + 1 <= kBufferSize) return kMendRun;
    return kMendJump;  // the next directory, or the end of the list
}

}  // namespace mends
