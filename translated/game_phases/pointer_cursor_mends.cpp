// Declared changes to the pointer and cursor routines (the `mend` records of
// pointer_cursor.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// copy_image_block, the line test: a negative height word gives a line
// count that the unsigned test takes for billions, and a negative width a
// byte count that mem_move takes for gigabytes, copying over the whole of
// the memory. Such a block is empty: the loop ends at its first test (the
// routine gives no result; D0 holds the halved height as the test leaves
// it).
MendAction block_negative_size() {
    const int16_t h = static_cast<int16_t>(cpu_read16(cpu.a[5] + 22));
    const int16_t w = static_cast<int16_t>(cpu_read16(cpu.a[5] + 18));
    if (h >= 0 && (w >= 0 || h <= 1)) return kMendRun;
    if (mend_first_note())
        log_message(1, "copy_image_block: a block of %d x %d half lines left empty", static_cast<int>(w),
                    static_cast<int>(h));
    cpu.d[0] = h >> 1;
    cpu_set_move_flags<kLong>(static_cast<uint32_t>(cpu.d[0]));
    return kMendJump;  // the routine's exit
}

}  // namespace mends
