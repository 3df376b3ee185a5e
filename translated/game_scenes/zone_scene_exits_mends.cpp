// Declared changes to the save after a zone scene (the `mend` records of
// zone_scene_exits.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_scenes/saved_game_store_failure.h"

namespace {

constexpr uint32_t kErrno = 0x7ff4;          // below A6
constexpr uint32_t kGameState = 0x7fd8;      // below A6: the long that holds its address
constexpr uint32_t kCurrentSlot = 5114;      // GameState's word: the slot being played
constexpr uint32_t kReadName = 0x10f178;     // the store's name as read_saved_game_record opens it

int32_t current_slot() {
    return static_cast<int16_t>(cpu_read16(cpu_read32(cpu.a[6] - kGameState) + kCurrentSlot));
}

uint32_t save_error() { return cpu_read32(cpu.a[6] - kErrno); }

}  // namespace

namespace mends {

// After read_saved_game_record: the game packs into and writes back the
// record buffer whether or not the slot was read, so a failed read stores
// whatever the stack held in the slot. Nothing is packed or written then,
// and the saved-game screen follows as usual: the player is told on the
// message line that the game was not saved, and why, as at every save that
// fails (the store held by another program, held back for the run, a disk
// error), and the log gives the slot, the file and the host's words.
MendAction save_slot_not_read() {
    if (cpu.d[0] == 0) return kMendRun;
    log_message(1, "saved games: slot %d could not be read (error %u)", current_slot(), save_error());
    saved_game_store_save_failed(kReadName);
    cpu.d[0] = 0;  // told here; the write's check below has nothing to add
    return kMendJump;
}

// After write_saved_game_record: the game does not look at its result.
MendAction save_slot_not_written() {
    if (cpu.d[0] != -1) return kMendRun;
    log_message(1, "saved games: the game could not be saved in slot %d (error %u)", current_slot(), save_error());
    return kMendRun;
}

}  // namespace mends
