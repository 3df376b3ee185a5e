/*
 * Keeps the graphics cursor's position, shape, colour and blinking in cursor_state and paints it
 * into a frame. cursor_setstat changes that state from the registers in cpu, and cursor_draw only
 * reads it, so a change shows at the next draw.
 */
#include "video/cursor.h"

#include <cstring>

#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "video/field_render.h"
#include "video/frame_buffer.h"
#include "video/video_state.h"

CursorState cursor_state;

namespace {

constexpr uint32_t kBlinkUnit = 12;  // fields

// The cast to int16_t brings the sign back: 0xFFF00010 holds -16 in its high half and 16 in its
// low half.
int32_t high_half(int32_t value) { return static_cast<int16_t>(static_cast<uint32_t>(value) >> 16); }
int32_t low_half(int32_t value) { return static_cast<int16_t>(value & 0xFFFF); }

// Takes the hot spot from D3, the width and row count from D4, the resolution from D5 and the
// address of the pattern from A0.
void load_pattern() {
    CursorState& c = cursor_state;
    c.hot_x = high_half(cpu.d[3]);
    c.hot_y = low_half(cpu.d[3]);
    c.resolution = cpu.d[5] & 0xFFFF;
    c.width = high_half(cpu.d[4]);
    c.lines = low_half(cpu.d[4]);
    if (c.lines > kCursorRows) c.lines = kCursorRows;
    // Rows are whole words in memory: a width of 20 gives two words, so rows lie 4 bytes apart,
    // and only the first word of each is kept. A width of 0 gives blank rows.
    const int32_t words_per_row = (c.width + 15) / 16;
    for (int32_t row = 0; row < c.lines; row++)
        c.pattern[row] = words_per_row == 0
                             ? 0
                             : static_cast<uint16_t>(cpu_read16(cpu.a[0] + static_cast<uint32_t>(row * words_per_row * 2)));
}

bool blinked_off(const CursorState& c) {
    const uint32_t hidden = c.blink & 0x7F, shown = (c.blink >> 8) & 0x7F;
    if (c.blink == 0 || hidden == 0) return false;
    // hidden is not 0 here, so neither is the divisor. For blink 0x0302 the cycle is (2 + 3) x 12
    // = 60 fields: drawn for the first 36, hidden for the other 24.
    const uint32_t phase = video_state.field_count % ((hidden + shown) * kBlinkUnit);
    return phase >= shown * kBlinkUnit && !(c.blink & 0x8000);
}

}  // namespace

void cursor_reset() {
    std::memset(&cursor_state, 0, sizeof cursor_state);
}

int cursor_setstat(uint32_t function) {
    CursorState& c = cursor_state;
    if (log_state.level >= 2) log_message(2, "GC fn %x d3=%08x", function, static_cast<uint32_t>(cpu.d[3]));
    switch (function) {
        case 0:
            c.x = high_half(cpu.d[3]);
            c.y = low_half(cpu.d[3]);
            break;
        case 1: c.visible = 1; break;
        case 2: c.visible = 0; break;
        case 3: load_pattern(); break;
        case 4: c.colour = static_cast<uint32_t>(cpu.d[3]); break;
        case 5:
            c.origin_x = high_half(cpu.d[3]);
            c.origin_y = low_half(cpu.d[3]);
            break;
        case 6: c.blink = static_cast<uint32_t>(cpu.d[3]) & 0xFFFF; break;
        // Unknown functions change nothing and still return 0.
        default: break;
    }
    return 0;
}

void cursor_draw(uint32_t* frame) {
    const CursorState& c = cursor_state;
    if (!frame || !c.visible || blinked_off(c)) return;
    // One intensity serves all three colour bits: 0x80800000 gives 0xFF0000, and 0x00808000 gives
    // 0x7F7F00.
    const uint32_t level = c.colour & 0x80000000u ? 0xFF : 0x7F;
    const uint32_t pixel = (c.colour >> 23 & 1 ? level : 0) << 16 | (c.colour >> 15 & 1 ? level : 0) << 8 |
                           (c.colour >> 7 & 1 ? level : 0);
    // Wide arithmetic: positions are 16-bit values, their sums are not.
    const int64_t base_x = static_cast<int64_t>(c.x) - c.hot_x + c.origin_x;
    const int64_t base_y = static_cast<int64_t>(c.y) - c.hot_y + c.origin_y;
    const int bit_width = c.resolution == 0 ? 2 : 1;
    const int row_step = c.resolution == 2 ? 1 : 2;
    for (int row = 0; row < c.lines && row < kCursorRows; row++) {
        const int64_t line = (base_y + static_cast<int64_t>(row_step) * row) / 2;
        if (line < 0 || line >= kFrameHeight) continue;
        uint32_t* target = frame + line * kFrameWidth;
        video_render_row_drawn(frame, static_cast<int>(line));
        for (int bit = 0; bit < 16; bit++) {
            if (!(c.pattern[row] & (0x8000 >> bit))) continue;
            for (int i = 0; i < bit_width; i++) {
                const int64_t column = base_x + static_cast<int64_t>(bit) * bit_width + i;
                // Clipped pixel by pixel, so a cursor partly beyond the left or right edge still
                // shows the rest.
                if (column >= 0 && column < kFrameWidth) target[column] = pixel;
            }
        }
    }
}
