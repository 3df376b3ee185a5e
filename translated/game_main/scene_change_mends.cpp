// Declared changes to the scene change (the `mend` records of
// scene_change.meta).
#include <cstdint>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"
#include "translated/game_main/field_waits.h"

namespace mends {
namespace {

constexpr uint32_t kGameStateCell = 0x7fd8;  // below A6
constexpr uint32_t kNameField = 4780;        // the next scene's entry name
constexpr uint32_t kNameBytes = 24;          // with its NUL; the mode word follows

}  // namespace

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
    const uint32_t field = cpu_read32(cpu.a[6] - kGameStateCell) + kNameField;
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
