// Declared changes to the scene change (the `mend` records of
// scene_change.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/field_waits.h"
#include "translated/game_main/pending_call.h"

namespace mends {
namespace {

constexpr uint32_t kGameStateCell = 0x7fd8;  // below A6
constexpr uint32_t kNameField = 4780;        // the next scene's entry name
constexpr uint32_t kNameBytes = 24;          // with its NUL; the mode word follows
constexpr uint32_t kModeWord = 4804;         // the mode of the current change
constexpr uint32_t kModeLong = 6400;         // the same, whole
constexpr uint32_t kModeRoutines = 0x8000 - 0x0BBA;  // below A6: the routine posted for each mode
constexpr int32_t kPendingTag = static_cast<int32_t>(0xfd020000);  // the loop posts the pending call with it
constexpr uint32_t kChangeScene = 0x1022c0, kMoveToNextScene = 0x102120;

uint32_t game_state() { return cpu_read32(cpu.a[6] - kGameStateCell); }

// At the return from a post of the scene change (D0 its result, its
// argument still on top of the stack): a post refused because the queue is
// full would lose the rest of the change, which waits only through its
// posts. The call is kept instead as the loop's pending call, which the
// loop posts once the queue has drained; the log says so once per run. With
// the pending place taken the call is lost as before, and the log says that.
MendAction keep_refused_post(uint32_t routine, const char* step) {
    if (post_refused_for_a_full_queue()) pending_call_keep_noted(routine, cpu_read32(cpu.a[7]), "scene change", step);
    return kMendRun;
}

}  // namespace

// change_scene, at its entry: a request kept by keep_refused_post comes
// back from the loop with the pending call's tag instead of its mode; the
// mode is the one it stored at +4804 before its post was refused. No caller
// passes that tag as a mode (it indexes the table of five routines).
MendAction scene_request_mode_restored() {
    if (cpu.d[0] == kPendingTag) cpu.d[0] = static_cast<int16_t>(cpu_read16(game_state() + kModeWord));
    return kMendRun;
}
MendAction scene_request_post_kept() { return keep_refused_post(kChangeScene, "the scene-change request"); }
MendAction scene_mode_routine_post_kept() {
    const uint32_t mode = cpu_read32(game_state() + kModeLong);
    return keep_refused_post(cpu_read32(cpu.a[6] - kModeRoutines + 4 * mode), "the scene-change mode's routine");
}
MendAction scene_placement_post_kept() { return keep_refused_post(kMoveToNextScene, "the scene placement"); }

// clear_scene_display, at the return from its field wait.
MendAction field_wait_bounded_scene_display() { return field_wait_bounded("scene change", "clear_scene_display"); }

// change_scene, before it copies the entry name (A2) into GameState+4780
// with no limit: a name of 24 bytes or more runs over the mode word at +4804
// and the fields after it. Such a name is cut to 23 bytes and its NUL, so
// the change goes on with a name that the scene lookup then refuses, and
// the log says so once per run; a name that fits is copied as before.
MendAction scene_name_bounded() {
    const uint32_t name = cpu.a[2];
    for (uint32_t n = 0; n < kNameBytes; n++)
        if (cpu_read8(name + n) == 0) return kMendRun;
    const uint32_t field = game_state() + kNameField;
    for (uint32_t n = 0; n + 1 < kNameBytes; n++) cpu_write8(field + n, cpu_read8(name + n));
    cpu_write8(field + kNameBytes - 1, 0);
    if (mend_first_note())
        log_message(1, "scene change: the entry name at %06x is longer than %u bytes; cut to fit", name,
                    kNameBytes - 1);
    cpu.d[0] = static_cast<int32_t>(field);  // as the copy leaves them
    cpu.d[1] = static_cast<int32_t>(name + kNameBytes);
    return kMendJump;
}

}  // namespace mends
