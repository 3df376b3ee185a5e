// Declared changes to the fade-outs (the `mend` records of
// transition_fades.meta): at the return from each post, a post the full
// queue refused is kept as the loop's pending call.
#include <cstdint>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "translated/game_sequences/chain_posts.h"

namespace mends {
namespace {

constexpr uint32_t kFollowUpStep = 0x6538;  // below A6
constexpr uint32_t kDescriptorCell = 0x7f76;  // below A6: the current sequence descriptor
constexpr uint32_t kSeqFadeOut = 0x10ff04;

}  // namespace

MendAction fade_planes_post_kept() {
    return refused_post_kept(cpu_read32(cpu.a[6] - kFollowUpStep), "transition_step_fade_planes");
}
MendAction completion_post_kept_for_sequence() {
    return refused_post_kept(cpu_read32(cpu_read32(cpu.a[6] - kDescriptorCell) + 44), "seq_post_completion");
}
MendAction fade_out_repost_kept() { return refused_post_kept(kSeqFadeOut, "seq_fade_out_and_complete"); }

}  // namespace mends
