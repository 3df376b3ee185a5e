// Declared changes to the item screen's counter text (the `mend` records
// of item_screen_icons.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// draw_item_counter, before the digits are made: the counter is a word of
// the progress record (a saved game's), taken signed. A negative word gives
// the ten digits of a 32-bit value and its NUL, eleven bytes in the
// ten-byte digit buffer, and the text then runs two bytes past its own
// buffer over the saved frame pointer: the screen's opening routine would
// return through a broken frame. Such a counter is not drawn; the routine
// returns at once.
MendAction counter_negative() {
    const uint32_t game_state = cpu_read32(cpu.a[6] - 0x8000 + 0x28);
    const uint32_t progress = cpu_read32(game_state + 6908);
    const int16_t value = static_cast<int16_t>(cpu_read16(progress + 314));
    if (value >= 0) return kMendRun;
    if (mend_first_note()) log_message(1, "draw_item_counter: a negative counter (%d) not drawn", static_cast<int>(value));
    return kMendJump;  // the routine's exit
}

}  // namespace mends
