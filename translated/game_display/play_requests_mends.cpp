// Declared changes to the play requests (the `mend` records of
// play_requests.meta). The game's own callers select a stream before a
// play; this keeps a missing stream from starting a play on a path read
// from address 0.
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "machine/transfer_ops.h"

namespace mends {
namespace {

constexpr uint32_t kBadPathNumber = 201;  // OS-9's E$BPNum, left in errno

}  // namespace

// issue_stream_play, at its entry: with no stream selected (data+0x8E = 0)
// the play would be issued on the path read from address 0. The first
// block's saves are made, the play structures are left as they are, and the
// routine goes on after the binding's call as if SS_Play had refused a bad
// path: -1 with errno 201 (the game's play flag is still cleared there).
MendAction issue_without_stream() {
    const uint32_t data = cpu.a[6] - 0x8000;
    if (cpu_read32(data + 0x8E) != 0) return kMendRun;
    if (mend_first_note()) log_message(1, "play refused: no stream is selected");
    cpu_movem_store_predecrement<kLong>(emulated_memory, cpu.a[7], cpu.d[1], cpu.a[0]);  // MOVEM.L D1/A0,-(A7)
    cpu_write32(data + 0x0C, kBadPathNumber);
    cpu.d[0] = -1;
    return kMendJump;  // after the binding's call
}

}  // namespace mends
