// Declared changes to the numbered sequence chain (the `mend` records of
// numbered_sequences.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/field_waits.h"

namespace mends {
namespace {

constexpr uint32_t kGameStateCell = 0x7fd8;  // below A6
constexpr uint32_t kKeptName = 4856;         // the scene after the sequence
constexpr int32_t kNames = 7;                // entries of the name table at data+0x0B9E

}  // namespace

// play_sequence_prelude, at the return from its field wait.
MendAction field_wait_bounded_prelude() { return field_wait_bounded("numbered sequence", "play_sequence_prelude"); }

// fade_out_for_sequence, before it copies the name of sequence n (D5) from
// its table of seven into GameState+4856: a number outside 1-7 reads a long
// before or after the table and copies from wherever it points. The copy is
// left out for such a number (the kept name stays what it was) and the log
// says so once per run; the fades, the prelude and the picture loader for 8
// and above run as before.
MendAction sequence_name_in_table() {
    const int32_t n = cpu.d[5];
    if (n >= 1 && n <= kNames) return kMendRun;
    if (mend_first_note())
        log_message(1, "numbered sequence %d: no scene name for it (1-%d); the kept name stays", n, kNames);
    cpu.d[0] = static_cast<int32_t>(cpu_read32(cpu.a[6] - kGameStateCell) + kKeptName);  // as the copy leaves it
    return kMendJump;
}

}  // namespace mends
