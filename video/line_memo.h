// Display lines that did not change keep their row. A row is a function of
// the display registers as its line starts and of the plane bytes that its
// decoding reads, which lie at fixed distances from the planes' display
// start addresses; so a line whose registers (but those addresses) and
// bytes equal those it was last rendered with is neither decoded nor mixed
// again, wherever its bytes lie now: still pictures, and pictures drawn in
// turn into two buffers, cost little more than the comparison.
#pragma once
#include <cstdint>

#include "video/video_state.h"

// What a remembered line needs this field.
enum class LineMemoVerdict {
    kKeep,   // its registers (but the start addresses) and bytes are as they were
    kPart,   // only bytes changed, of a line whose pixels each depend on their
             // own bytes: logical pixels [first, end) are rendered again
    kMix,    // only registers that the mix alone reads changed: mixed again,
             // from colours kept where line_memo_decode_kept says so
    kWhole,  // rendered again
};

// What a comparison found of each kept range of bytes, so that the memo
// need not copy again what it holds already.
struct LineMemoRanges {
    enum State : int32_t { kUnchecked, kEqual, kDiffers };
    int32_t state[4];
    uint32_t low[4], high[4];  // kDiffers: the first and last byte that differ
};

// Compares `line` as it starts now with the last time it was rendered: the
// registers, and every byte its decoding read, taken from the same distance
// to the start addresses. `as_above`: the registers (but the start
// addresses) are those the line above started with in this render.
LineMemoVerdict line_memo_compare(int line, const DisplayRegisters& registers, bool as_above, int& first, int& end,
                                  LineMemoRanges& found);

// What a kept line's decoding would have done besides its row: the line
// log (when recording) and each plane's display start address moved on.
void line_memo_replay(int line, DisplayRegisters& registers, bool recording);

// Whether the plane's last decoding of `line` left its colours in the
// render's keep array; then plane_reuse_line with line_memo_advance in
// place of decoding it again.
bool line_memo_decode_kept(int line, int plane);
uint32_t line_memo_advance(int line, int plane);

// The registers as `line` starts, before it is decoded (`as_above` as for
// line_memo_compare).
void line_memo_begin(int line, const DisplayRegisters& registers, bool as_above);

// As line_memo_begin, before a part of the line is rendered again: the
// other registers are those kept already.
void line_memo_begin_part(int line, const DisplayRegisters& registers);

// The bytes the line's decoding read (video_render.decoded_line); `found`:
// what line_memo_compare found of them just before, or null. False when
// they are too many to keep: the row is then not remembered.
bool line_memo_end(int line, const LineMemoRanges* found);
