// Declared changes to the play of a scene's main record (the `mend` record
// of scene_loading_disc_play.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// start_disc_play_for_scene, once the entries and the request are set and
// before the play is prepared from them: the sound list's entry declares
// 46080 bytes for the effect bank (GameState+6954), which the start-up
// allocates with 41472, and the data list's second entry 36864 bytes for the
// buffer at GameState+5084, allocated with 32768. A record with more sound
// or data than those buffers hold would be played past their ends. The two
// sizes are bounded to the buffers (18 sound and 16 data sectors), so that
// a longer record's further sectors of those kinds are dropped.
MendAction scene_play_sizes_bounded() {
    const uint32_t game_state = cpu_read32(cpu.a[6] - 0x8000 + 0x28);
    const struct {
        uint32_t entry, allocated;
    } bounds[] = {{5780, 41472}, {5978, 32768}};
    for (const auto& b : bounds) {
        const uint32_t size = game_state + b.entry + 8;  // the PlayEntry's size
        if (cpu_read32(size) > b.allocated) cpu_write32(size, b.allocated);
    }
    return kMendRun;
}

}  // namespace mends
