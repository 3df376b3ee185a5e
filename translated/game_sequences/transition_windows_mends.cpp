// Declared changes to the window steps (the `mend` records of
// transition_windows.meta).
#include "machine/mends.h"
#include "translated/game_main/field_waits.h"
#include "translated/game_sequences/chain_posts.h"

namespace mends {

// wait_field_and_relink, at the return from its field wait.
MendAction field_wait_bounded_window() { return field_wait_bounded("transition", "wait_field_and_relink"); }

// wait_field_and_relink, at its entry: a continuation the full queue would
// refuse becomes the loop's pending call.
MendAction window_continuation_kept() { return switch_continuation_kept("wait_field_and_relink's continuation"); }

}  // namespace mends
