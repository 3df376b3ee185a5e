// Declared changes to the item screen's counter text (the `mend` records
// of item_screen_icons.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

// draw_item_counter, before the digits are made: the counter is a word of
// the progress record (a saved game's), taken signed, and its digits are
// made into a buffer that the routine declares five bytes long.
// - A negative word gives characters below '0' (48 minus each digit), and
//   a character's glyph is taken at the glyph table + 8 x ch - 384: those
//   rectangles would be read from before the table. Such a counter is not
//   drawn; the routine returns at once.
// - A word of five digits (10000 to 32767) fills the five bytes, which the
//   digit routine clears, with no NUL after them, and the text then takes
//   in whatever the stack holds beyond them. Such a counter's digits are
//   made into six cleared bytes of the ten-byte buffer (the size operand
//   is 6 instead of 5), so they are drawn and nothing after them.
MendAction counter_digits_bounded() {
    const uint32_t game_state = cpu_read32(cpu.a[6] - 0x8000 + 0x28);
    const uint32_t progress = cpu_read32(game_state + 6908);
    const int16_t value = static_cast<int16_t>(cpu_read16(progress + 314));
    if (value < 0) {
        if (mend_first_note())
            log_message(1, "draw_item_counter: a negative counter (%d) not drawn", static_cast<int>(value));
        return kMendJump;  // the routine's exit
    }
    if (value < 10000) return kMendRun;
    cpu.d[0] = 6;  // MOVEQ #6,D0 in place of MOVEQ #5,D0
    cpu.flag_n = 0;
    cpu.flag_z = 0;
    cpu.flag_v = 0;
    cpu.flag_c = 0;
    return kMendSkip;
}

}  // namespace mends
