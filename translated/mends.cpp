// Every declared change to the game's own code (see machine/mends.h). Each
// row names the instruction it runs before, the routine, and in one line
// what the game does and what runs instead; the unit's metadata declares the
// same address with a `mend` record.
#include "machine/mends.h"

#include "machine/cpu_state.h"
#include "machine/memory.h"

namespace {

// clip_rect_to_image, once the size is clipped (A3 the rectangle): a
// negative width or height whose end lies inside the image survives the
// clip, and the fill or copy would take it as a huge count and write far
// beyond the image. Such a rectangle has nothing on the image: the result
// is 1, as for one that starts past the edge, with the flags of MOVEQ #1.
MendAction clip_negative_size() {
    const int16_t w = static_cast<int16_t>(cpu_read16(cpu.a[3] + 4));
    const int16_t h = static_cast<int16_t>(cpu_read16(cpu.a[3] + 6));
    if (w >= 0 && h >= 0) return kMendRun;
    cpu.d[0] = 1;
    cpu.flag_n = cpu.flag_z = cpu.flag_v = cpu.flag_c = 0;
    cpu.pc = 0x118256;  // the routine's exit
    return kMendJump;
}

}  // namespace

const Mend translated_mends[] = {
    {0x118212, 0x118152, "clip_rect_to_image lets a negative width or height through, which the fill and copy take "
                         "as a huge count; such a rectangle answers 1 (nothing of it on the image)", clip_negative_size},
};
const size_t translated_mend_count = sizeof translated_mends / sizeof translated_mends[0];
