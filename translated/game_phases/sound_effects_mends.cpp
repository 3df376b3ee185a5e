// Declared changes to the sound effects (the `mend` records of
// sound_effects.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kGameStateCell = 0x140028;
constexpr uint32_t kGlobalTable = 6938, kSceneTable = 6942;

// Whether the effect table at GameState+`offset` is missing: the effect's
// entry would be read from the bottom of memory and its garbage offset and
// length recorded as the pending effect, which the music stream would then
// merge into the music as noise. The effect is dropped instead (the
// attenuation it set stays, as for any effect).
MendAction unless_table(uint32_t offset, const char* which) {
    if (cpu_read32(cpu_read32(kGameStateCell) + offset) != 0) return kMendRun;
    if (mend_first_note()) log_message(1, "sound effects: no %s effect table, its effects dropped", which);
    return kMendJump;
}

}  // namespace

// At the start of the global table's path (after the attenuation).
MendAction global_effect_table_missing() { return unless_table(kGlobalTable, "global"); }

// At the start of the scene table's path.
MendAction scene_effect_table_missing() { return unless_table(kSceneTable, "scene"); }

}  // namespace mends
