#include "translated/game_sequences/sequence_end.h"

#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/pending_call.h"

namespace mends {
namespace {

constexpr uint32_t kGameStateCell = 0x7fd8;  // below A6
constexpr uint32_t kPlayHandler = 6396, kPlayHandlerArgument = 6400;
// seq_fade_out_and_complete: the handler the third play's end posts, with
// argument 0. It waits for running fades, fades both planes out, gives the
// sequence's rewards and resets the slot table, and the fade's end posts
// the completion.
constexpr uint32_t kSequenceFadeOut = 0x10ff04;

}  // namespace

void sequence_play_failed_ends_sequence(const char* play) {
    if (cpu.d[0] != -1) return;
    const uint32_t game = cpu_read32(cpu.a[6] - kGameStateCell);
    // Taken back, so that nothing else posts an end the sequence no longer
    // waits for, and the fade-out runs once.
    cpu_write32(game + kPlayHandler, 0);
    cpu_write32(game + kPlayHandlerArgument, 0);
    const bool kept = pending_call_keep(kSequenceFadeOut, 0);
    if (mend_first_note())
        log_message(1, kept ? "full-screen sequence: its %s play did not start; the sequence ends with its fade-out"
                            : "full-screen sequence: its %s play did not start, and its fade-out cannot be posted",
                    play);
}

}  // namespace mends
