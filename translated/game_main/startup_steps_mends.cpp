// Declared changes to the start-up steps (the `mend` records of
// startup_steps.meta). Both end a start that cannot go on through the exit
// hooks, as the game's other start-up failures do, with a failing status
// and a line in the log.
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kRunExitHooksAndExit = 0x11a6ba;  // run_exit_hooks_and_exit
constexpr uint32_t kGameStateCell = 0x28;            // data+0x28
constexpr uint32_t kLoadBufferSize = 14336;          // GameState+6420's buffer

}  // namespace

// load_whole_file, before its read: D5 holds the file's size (the seek to
// the end's answer, -1 when that failed) and the read would take all of it
// into the load buffer. A size beyond the buffer ends the start-up as a file
// that does not open does: at the exit through the hooks, status -1.
MendAction directory_larger_than_buffer() {
    const uint32_t size = static_cast<uint32_t>(cpu.d[5]);
    if (size <= kLoadBufferSize) return kMendRun;
    log_message(1, "start-up failed: the stream directory file (%d bytes) is larger than its %u-byte buffer",
                static_cast<int32_t>(size), kLoadBufferSize);
    cpu.d[0] = -1;
    return kMendJump;  // the exit through the hooks
}

// allocate_game_state, at its epilogue: a refused request leaves 0 at
// data+0x28, and every later step would write the record's fields into low
// memory. The routine returns into the exit through the hooks instead of
// to its caller (the return address in the frame is replaced), status -1.
MendAction game_state_refused() {
    const uint32_t data = cpu.a[6] - 0x8000;
    if (cpu_read32(data + kGameStateCell) != 0) return kMendRun;
    log_message(1, "start-up failed: no memory for the game state (9992 bytes)");
    cpu.d[0] = -1;
    cpu_write32(cpu.a[5] + 4, kRunExitHooksAndExit);
    return kMendRun;
}

}  // namespace mends
