// The graphics cursor: a small 1-bit pattern that the game positions,
// shapes, colours and blinks through set-status code 0x52, drawn over the
// finished frame.
#pragma once
#include <cstdint>

constexpr int kCursorRows = 32;

struct CursorState {
    int32_t visible;
    int32_t resolution;   // 0: each pattern bit two pixels wide; 2: two rows per frame line
    int32_t x, y;         // x in frame pixels, y in half lines
    int32_t hot_x, hot_y;
    int32_t width;        // pattern width in bits as the pattern call gave it
    int32_t lines;        // pattern rows, at most 32
    int32_t origin_x, origin_y;
    uint32_t colour;      // bit 31 full intensity; bits 23, 15, 7 red, green, blue
    uint32_t blink;       // bits 0-6 hidden, 8-14 shown, in units of 12 fields; bit 15 no blinking
    uint16_t pattern[kCursorRows];  // first 16 bits of each row, leftmost bit highest
};
static_assert(sizeof(CursorState) == 112, "the cursor is saved as one 112-byte block");

extern CursorState cursor_state;

// Hidden, empty pattern.
void cursor_reset();

// Set-status code 0x52 with the function in D2.w; always 0.
int cursor_setstat(uint32_t function);

// Draws the cursor into a 768 x 280 frame.
void cursor_draw(uint32_t* frame);
