// Declared changes to the deferred calls (the `mend` records of
// deferred_calls.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "machine/transfer_ops.h"

namespace mends {

// run_deferred_calls, at the call of the head slot: a slot whose routine a
// cancel has cleared would be called at address 0; it is taken without a
// call, with the registers and flags the block would leave.
MendAction deferred_call_skip_cancelled() {
    const uint32_t slot = cpu.a[3];
    if (cpu_read32(slot + 4) != 0) return kMendRun;
    cpu_write16(cpu.a[6] - 0x6a48, 0);  // busy
    cpu.d[1] = static_cast<int32_t>(cpu_read32(slot + 8));
    cpu.d[0] = static_cast<int32_t>(cpu_read32(slot));
    cpu.a[0] = 0;
    cpu_set_move_flags<kLong>(static_cast<uint32_t>(cpu.d[0]));
    return kMendJump;  // the next pass
}

// cancel_deferred_calls, once the ring is done (D4 the mask): the loop's
// pending call, which declared changes elsewhere keep in place of a post
// the full queue refused, runs with the completion tag 0xfd020000, but the
// cancel leaves it, so a call kept before a scene's clean-up would run after
// it. A cancel that would have taken that call from the queue (the mask -1,
// or a mask whose bits the tag holds) withdraws it from the pending place
// too; the log says so once per run. Its argument stays, as when the loop
// takes it.
MendAction cancel_withdraws_the_pending_call() {
    constexpr uint32_t kPendingRoutine = 0x6a54;  // below A6
    constexpr uint32_t kPendingTag = 0xfd020000;
    const uint32_t mask = static_cast<uint32_t>(cpu.d[4]);
    const uint32_t routine = cpu_read32(cpu.a[6] - kPendingRoutine);
    if (routine == 0 || (mask != 0xFFFFFFFF && (kPendingTag & mask) != mask)) return kMendRun;
    cpu_write32(cpu.a[6] - kPendingRoutine, 0);
    if (mend_first_note())
        log_message(1, "deferred calls: the cancel (mask %08x) withdraws the pending call of %06x too", mask, routine);
    return kMendRun;
}

// add_exit_hook, at its entry: routine 0 is refused only after a 12-byte
// node has been taken, and the node is never returned. The routine's frame
// and saves are made as its first block makes them, then its refusal runs
// (errno 0x2a01, result -1) without the memory request.
MendAction add_exit_hook_refuse_before_allocating() {
    if (cpu.d[0] != 0) return kMendRun;
    cpu_link(emulated_memory, cpu.a[7], cpu.a[5], 0);  // LINK A5,#0
    cpu_movem_store_predecrement<kLong>(emulated_memory, cpu.a[7], cpu.d[0], cpu.d[1], cpu.a[0], cpu.a[2], cpu.a[3],
                                        cpu.a[4]);  // MOVEM.L D0/D1/A0/A2/A3/A4,-(A7)
    cpu.a[2] = static_cast<uint32_t>(cpu.d[0]);  // the routine
    cpu.a[3] = static_cast<uint32_t>(cpu.d[1]);  // its argument
    cpu.d[1] = -1;                               // as the memory request leaves it
    return kMendJump;                            // errno 0x2a01, result -1
}

// run_exit_hooks_and_exit, at its entry: allocate_game_buffers ends the
// program after a refused request with the allocator's 0 as the status, so
// a start-up that failed would end as an orderly end does, with status 0 and
// nothing said. Called from there with 0, the status is -1 and the log names
// the refused request; every other exit is as the code makes it.
constexpr uint32_t kAllocateGameBuffers = 0x108d74, kLoadWholeFile = 0x10930c;  // its start, the next routine's

MendAction refused_game_buffer_fails_the_start() {
    const uint32_t caller = cpu_read32(cpu.a[7]);
    if (cpu.d[0] != 0 || caller < kAllocateGameBuffers || caller >= kLoadWholeFile) return kMendRun;
    cpu.d[0] = -1;
    log_message(1, "start-up: a buffer of the game could not be allocated (the request before %06x was refused)",
                caller);
    return kMendRun;
}

}  // namespace mends
