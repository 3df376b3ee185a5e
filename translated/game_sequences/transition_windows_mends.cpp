// Declared changes to the window steps (the `mend` records of
// transition_windows.meta).
#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/field_waits.h"
#include "translated/game_sequences/chain_posts.h"

namespace mends {

// wait_field_and_relink, at the return from its field wait.
MendAction field_wait_bounded_window() { return field_wait_bounded("transition", "wait_field_and_relink"); }

// wait_field_and_relink, at the return from the post of its continuation:
// a post the full queue refused (the queue may fill while the step waits
// for its field) keeps the continuation as the loop's pending call.
MendAction window_continuation_kept() { return refused_continuation_kept("wait_field_and_relink's continuation"); }

}  // namespace mends

namespace mends {
namespace {

constexpr uint32_t kShowUpperTable = 0x10f502, kShowLowerTable = 0x10f5ea, kFinishTransition = 0x10f2a4,
                   kRelink = 0x10fa16, kApply = 0x10fb0c, kGrow = 0x10fb5a, kRestore = 0x10fbe0,
                   kShrink = 0x10fc10;

// The routine a slide step posted: wait_field_and_relink with the step
// again as its argument, or the slide's end with argument 0.
uint32_t slide_post(uint32_t step, uint32_t end) { return cpu_read32(cpu.a[7]) == step ? kRelink : end; }

}  // namespace

// At the return from each step's post: a post the full queue refused is
// kept as the loop's pending call.
MendAction apply_table_post_kept() { return refused_post_kept(kShowUpperTable, "transition_step_apply_table"); }
MendAction grow_post_kept() { return refused_post_kept(slide_post(kGrow, kApply), "transition_step_grow"); }
MendAction restore_post_kept() { return refused_post_kept(kFinishTransition, "transition_step_restore"); }
MendAction shrink_post_kept() { return refused_post_kept(slide_post(kShrink, kRestore), "transition_step_shrink"); }
MendAction start_shrink_post_kept() { return refused_post_kept(kRelink, "transition_step_start_shrink"); }
MendAction copy_lines_a_post_kept() { return refused_post_kept(kShowLowerTable, "transition_step_copy_lines_a"); }
MendAction copy_lines_b_post_kept() { return refused_post_kept(kShowUpperTable, "transition_step_copy_lines_b"); }
MendAction copy_lines_c_post_kept() { return refused_post_kept(kShowUpperTable, "transition_step_copy_lines_c"); }
MendAction copy_lines_d_post_kept() { return refused_post_kept(kShowUpperTable, "transition_step_copy_lines_d"); }

}  // namespace mends
