// Declared changes to the full-screen sequence's start (the `mend` records
// of fullscreen_sequence.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_sequences/sequence_end.h"

namespace mends {
namespace {

constexpr uint32_t kDescriptorCell = 0x7f76;  // below A6: the current descriptor
constexpr uint32_t kNameSaved = 60;           // below A5: the base name, as the routine saved D0
constexpr uint32_t kNameField = 76, kNameChars = 13;  // the descriptor's name field: 13 characters and the NUL

}  // namespace

// run_fullscreen_sequence, after it has cleared the descriptor and before it
// copies the base name into the descriptor's 14-byte field and, with the
// suffix, into its 32-byte name buffer: a longer name runs over the field
// into whatever follows the descriptor, and over the buffer into the
// routine's own frame. Such a name is cut to 13 characters in the field,
// and both copies are made from there; the log says so once per run. A
// name of 13 characters or fewer is left alone.
MendAction sequence_name_bounded() {
    const uint32_t name = cpu_read32(cpu.a[5] - kNameSaved);
    uint32_t length = 0;
    while (length <= kNameChars && cpu_read8(name + length) != 0) length++;
    if (length <= kNameChars) return kMendRun;
    const uint32_t field = cpu_read32(cpu.a[6] - kDescriptorCell) + kNameField;
    for (uint32_t k = 0; k < kNameChars; k++) cpu_write8(field + k, cpu_read8(name + k));
    cpu_write8(field + kNameChars, 0);
    cpu_write32(cpu.a[5] - kNameSaved, field);
    if (mend_first_note()) {
        char shown[kNameChars + 1] = {};
        for (uint32_t k = 0; k < kNameChars; k++) shown[k] = static_cast<char>(cpu_read8(field + k));
        log_message(1, "full-screen sequence: the base name is longer than %u characters; \"%s\" is played",
                    kNameChars, shown);
    }
    return kMendRun;
}

// run_fullscreen_sequence, at the return from the first play's start (D0
// its result): a play that does not start ends the sequence as its last
// play's end does (sequence_end.h).
MendAction sequence_failed_play_completes() {
    sequence_play_failed_ends_sequence("first");
    return kMendRun;
}

}  // namespace mends
