// Declared changes to the scroll steps (the `mend` records of
// transition_scrolls.meta): at the return from each step's post, a post the
// full queue refused is kept as the loop's pending call, so the scroll and
// the routine its chain ends in still run once the queue has drained.
#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "translated/game_sequences/chain_posts.h"

namespace mends {
namespace {

constexpr uint32_t kShowUpperTable = 0x10f502, kShowRightHalf = 0x10f720, kForwardStep = 0x10f76a,
                   kSaveThenShow = 0x10f880, kBackStep = 0x10f8ce;

// The routine a scroll step posted: show_upper_table with the step again as
// its argument, or the last step with the tag.
uint32_t scroll_post(uint32_t step, uint32_t last) { return cpu_read32(cpu.a[7]) == step ? kShowUpperTable : last; }

}  // namespace

MendAction incoming_picture_post_kept() { return refused_post_kept(kShowUpperTable, "show_incoming_picture"); }
MendAction right_half_post_kept() { return refused_post_kept(kShowUpperTable, "show_right_half"); }
MendAction forward_step_post_kept() {
    return refused_post_kept(scroll_post(kForwardStep, kShowRightHalf), "scroll_forward_step");
}
MendAction save_then_show_post_kept() { return refused_post_kept(kShowUpperTable, "save_then_show_incoming_picture"); }
MendAction back_step_post_kept() { return refused_post_kept(scroll_post(kBackStep, kSaveThenShow), "scroll_back_step"); }
MendAction start_back_post_kept() { return refused_post_kept(kShowUpperTable, "start_scroll_back"); }

}  // namespace mends
