// Declared changes to the play of a scene's main record (the `mend` records
// of scene_loading_disc_play.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

constexpr uint32_t kGameStateCell = 0x7fd8;  // below A6
constexpr uint32_t kEntrySize = 8;           // a PlayEntry's buffer size in bytes

uint32_t game_state() { return cpu_read32(cpu.a[6] - kGameStateCell); }

// After the play entry's set-up: the entry declares more bytes than the
// start-up allocated for its buffer, so a longer record would be played
// over whatever follows the buffer. The entry's size is held to the
// buffer's; a record that fits is played as before. The log says so once
// per run.
MendAction hold_entry_to_buffer(uint32_t entry_offset, uint32_t allocated, const char* buffer) {
    const uint32_t entry = game_state() + entry_offset;
    if (cpu_read32(entry + kEntrySize) <= allocated) return kMendRun;
    cpu_write32(entry + kEntrySize, allocated);
    if (mend_first_note())
        log_message(1, "scene load: the play entry for %s declares more than its %u bytes; held to them", buffer,
                    allocated);
    return kMendRun;
}

}  // namespace

// start_disc_play_for_scene, after the sound list's entry (GameState+5780):
// it declares 46080 bytes for the 41472-byte sound buffer.
MendAction scene_sound_entry_held() { return hold_entry_to_buffer(5780, 41472, "the sound buffer"); }

// The same after the third list's second entry (GameState+5978): 36864
// bytes declared for the 32768-byte buffer at GameState+5084.
MendAction scene_data_entry_held() { return hold_entry_to_buffer(5978, 32768, "the scene's data buffer"); }

}  // namespace mends
