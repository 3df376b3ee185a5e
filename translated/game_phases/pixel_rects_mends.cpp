// Declared changes to the pixel rectangles (the `mend` records of
// pixel_rects.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "machine/mends.h"

namespace mends {
namespace {

// The row loops take the height as an unsigned count and hand the width
// to the line routine as one, so a negative word (a glyph entry or a
// caller's rectangle gone wrong) would copy or fill for billions of lines or
// bytes over the whole of the memory. Such a rectangle is empty: the loop
// ends at its first test, with the height in D0 as the routine returns it.
// The height and width are words of the frame (A5) at `height` and
// `width`.
MendAction empty_when_negative(const char* routine, uint32_t height, uint32_t width) {
    const int16_t h = static_cast<int16_t>(cpu_read16(cpu.a[5] + height));
    const int16_t w = static_cast<int16_t>(cpu_read16(cpu.a[5] + width));
    if (h >= 0 && (w >= 0 || h == 0)) return kMendRun;
    if (mend_first_note())
        log_message(1, "%s: a rectangle of %d x %d lines left empty", routine, static_cast<int>(w), static_cast<int>(h));
    cpu.d[0] = h;
    cpu_set_move_flags<kLong>(static_cast<uint32_t>(cpu.d[0]));
    return kMendJump;  // the routine's exit
}

}  // namespace

// copy_pixel_rect_keyed, the row test (stacked width 18(A5), height 22(A5)).
MendAction keyed_copy_negative_size() { return empty_when_negative("copy_pixel_rect_keyed", 22, 18); }

// copy_pixel_rect, the row test (stacked width 18(A5), height 22(A5)).
MendAction copy_negative_size() { return empty_when_negative("copy_pixel_rect", 22, 18); }

// fill_pixel_rect, the row test (stacked width 14(A5), height 18(A5)).
MendAction fill_negative_size() { return empty_when_negative("fill_pixel_rect", 18, 14); }

}  // namespace mends
