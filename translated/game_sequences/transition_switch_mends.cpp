// Declared changes to the line-table switch and the chain's final step (the
// `mend` records of transition_switch.meta).
#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/field_waits.h"
#include "translated/game_sequences/chain_posts.h"

namespace mends {
namespace {

constexpr uint32_t kErrno = 0x7ff4;  // below A6
constexpr uint32_t kQueueFull = 0x3500;
constexpr uint32_t kFinishTransition = 0x10f2a4;

}  // namespace

// At the return from each step's field wait: a wait that keeps failing (an
// invalid event id at GameState+182) would hold the chain on its step.
MendAction field_wait_bounded_finish_transition() { return field_wait_bounded("transition", "finish_transition"); }
MendAction field_wait_bounded_fade_in() { return field_wait_bounded("transition", "fade_in_picture"); }
MendAction field_wait_bounded_upper_table() { return field_wait_bounded("transition", "show_upper_table"); }
MendAction field_wait_bounded_lower_table() { return field_wait_bounded("transition", "show_lower_table"); }

// finish_transition, at the return from the post of the completion routine
// (GameState+4768, its argument +4772; the post's argument still on the
// stack): the game clears both fields even when the queue refused the post,
// so the routine the transition was to run (the scene's entry, the player's
// control) never runs. On a refusal for a full queue the fields are kept and
// finish_transition itself becomes the loop's pending call: once the queue
// has drained it waits for a field again and posts the completion.
MendAction completion_post_kept() {
    if (cpu.d[0] != -1 || cpu_read32(cpu.a[6] - kErrno) != kQueueFull) return kMendRun;
    cpu.a[7] += 4;  // the post's argument, as the instruction passed over removes it
    keep_as_pending_call(kFinishTransition, 0, "finish_transition");
    return kMendJump;  // past the clearing of +4768 and +4772
}

// show_upper_table and show_lower_table, at the return from the post of
// their continuation: a post the full queue refused (the queue may fill
// while the step waits for its field) keeps the continuation as the loop's
// pending call.
MendAction upper_table_continuation_kept() { return refused_continuation_kept("show_upper_table's continuation"); }
MendAction lower_table_continuation_kept() { return refused_continuation_kept("show_lower_table's continuation"); }

}  // namespace mends
