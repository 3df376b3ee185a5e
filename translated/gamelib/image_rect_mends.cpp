// Declared changes to the image rectangles (the `mend` records of
// image_rect.meta).
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {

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
    cpu_set_move_flags<kLong>(1);
    return kMendJump;  // the routine's exit
}

}  // namespace mends
