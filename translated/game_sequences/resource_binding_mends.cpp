// Declared changes to the binding of a scene's resources (the `mend`
// records of resource_binding.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/mends.h"

namespace mends {
namespace {

// The word block lands at +356 of the 2048-byte progress record.
constexpr int32_t kMostWords = (2048 - 356) / 2;

}  // namespace

// bind_loaded_resources, after the word block's count (D0) came back from
// find_entry_at: the game copies twice that many bytes into the progress
// record unchecked, so a count past the record's end overwrites what
// follows it, and a missing block (-1) asks for a copy of -2 bytes. The
// count is bounded to what fits (none for a negative one); logged once.
MendAction word_block_within_progress_record() {
    const int32_t words = cpu.d[0];
    if (words >= 0 && words <= kMostWords) return kMendRun;
    if (mend_first_note())
        log_message(1, "scene word block of %d words bounded to the progress record; further ones are not logged",
                    words);
    cpu.d[0] = words < 0 ? 0 : kMostWords;
    return kMendRun;
}

}  // namespace mends
