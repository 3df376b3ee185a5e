// Declared changes to the scene stream play (the `mend` records of
// scene_stream.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// At the return from the directory look-up (D0 the scene's entry, 0 when the
// directory has no entry of that name). The game takes 0 as the entry: it
// reads both sector-count indexes from the words at 68k 0x000006 and
// 0x00000A, builds all twelve play lists from them, stops the running play
// and empties the queue, only for the play to fail on the same name. Here
// the play fails at once (-1, as the failed preparation gives) and nothing
// is changed: the running play, the queue and the lists stay as they were.
MendAction scene_entry_not_found() {
    if (cpu.d[0] != 0) return kMendRun;
    if (mend_first_note()) {
        char name[32] = {};
        for (uint32_t i = 0; i + 1 < sizeof name; i++) {
            const uint8_t c = static_cast<uint8_t>(cpu_read8(cpu.d[4] + i));
            if (c == 0) break;
            name[i] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
        }
        log_message(1, "scene play: no entry \"%s\" in the scene directory; the play fails", name);
    }
    return kMendJump;
}

}  // namespace mends
