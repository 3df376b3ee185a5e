// Every declared change to the game's own code (see machine/mends.h). Each
// row names the instruction it runs before, the routine, and in one line
// what the game does and what runs instead; the unit's metadata declares the
// same address with a `mend` record.
#include "machine/mends.h"

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace {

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
    cpu.flag_n = cpu.d[0] < 0;
    cpu.flag_z = cpu.d[0] == 0;
    cpu.flag_v = cpu.flag_c = 0;
    cpu.pc = 0x11a546;  // the next pass
    return kMendJump;
}

// add_exit_hook, at its entry: routine 0 is refused only after the node has
// been taken, and the node is never returned. The routine's frame and saves
// are made as its first block makes them, then its refusal runs (errno
// 0x2a01, result -1) without the memory request.
MendAction add_exit_hook_refuse_before_allocating() {
    if (cpu.d[0] != 0) return kMendRun;
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], cpu.a[5]);  // LINK A5,#0
    cpu.a[5] = cpu.a[7];
    const uint32_t saved[] = {static_cast<uint32_t>(cpu.d[0]), static_cast<uint32_t>(cpu.d[1]), cpu.a[0], cpu.a[2],
                              cpu.a[3], cpu.a[4]};
    cpu.a[7] -= 4 * 6;  // MOVEM.L D0/D1/A0/A2/A3/A4,-(A7), D0 lowest
    for (uint32_t i = 0; i < 6; i++) cpu_write32(cpu.a[7] + 4 * i, saved[i]);
    cpu.a[2] = static_cast<uint32_t>(cpu.d[0]);  // the routine
    cpu.a[3] = static_cast<uint32_t>(cpu.d[1]);  // its argument
    cpu.d[1] = -1;                               // as the memory request leaves it
    cpu.pc = 0x11a646;                           // errno 0x2a01, result -1
    return kMendJump;
}

// signal_dispatcher, before it posts a handler (A2 the handler entry, D4 the
// code): with the deferred-call queue full (count at A6-0x6a5e, capacity at
// A6-0x6a6a) the post would fail and leave 0x3500 in errno of whatever code
// the signal interrupted. The signal is dropped here instead, as the post
// would drop it, with errno untouched and one log line per run.
MendAction signal_on_full_queue() {
    const int32_t capacity = static_cast<int16_t>(cpu_read16(cpu.a[6] - 0x6a6a));
    const int32_t count = static_cast<int32_t>(cpu_read32(cpu.a[6] - 0x6a5e));
    if (cpu_read32(cpu.a[2]) == 0 || count < capacity) return kMendRun;
    if (mend_first_note(0x11a090))
        log_message(1, "signal %04x dropped: the deferred-call queue is full (%d calls); further drops are not logged",
                    static_cast<uint32_t>(cpu.d[4]) & 0xFFFF, count);
    cpu.d[0] = -1;
    cpu.pc = 0x11a0a4;  // the routine's exit
    return kMendJump;
}

// pointer_object_set_position, where the pointer call's failure (D0 = -1)
// and the end of the cursor call meet: the result (the long at the top of
// the stack) stays 0 after a failed pointer call. It becomes -1, so that the
// failure is reported, with errno as the binding left it.
MendAction pointer_move_failed() {
    if (cpu.d[0] == -1) cpu_write32(cpu.a[7], 0xFFFFFFFFu);
    return kMendRun;
}

}  // namespace

const Mend translated_mends[] = {
    {0x11a536, 0x11a47e,
     "run_deferred_calls calls a slot whose routine a cancel cleared at address 0; it takes the slot without a call",
     deferred_call_skip_cancelled},
    {0x11a61a, 0x11a61a,
     "add_exit_hook with routine 0 takes a 12-byte node and never returns it; it refuses before the request",
     add_exit_hook_refuse_before_allocating},
    {0x11a090, 0x11a052, "signal_dispatcher posts into a full deferred-call queue, which sets errno in the interrupted code; "
                         "the signal is dropped before the post, errno kept, logged once", signal_on_full_queue},
    {0x119eb0, 0x119e5c, "pointer_object_set_position returns 0 when the pointer call failed; it returns -1",
     pointer_move_failed},
};
const size_t translated_mend_count = sizeof translated_mends / sizeof translated_mends[0];
