// Display lines that did not change keep their row. A row is a function of
// the display registers as its line starts and of the plane bytes that its
// decoding reads, so a line whose registers and bytes equal those it was
// last rendered with is neither decoded nor mixed again: still pictures
// cost little more than the comparison.
#pragma once
#include <cstdint>

#include "video/video_state.h"

// Whether `line` may keep the row it holds now: the registers and every
// byte its last decoding read are as they were then.
bool line_memo_matches(int line, const DisplayRegisters& registers);

// What a kept line's decoding would have done besides its row: the line
// log (when recording) and each plane's display start address moved on.
void line_memo_replay(int line, DisplayRegisters& registers, bool recording);

// The registers as `line` starts, before it is decoded.
void line_memo_begin(int line, const DisplayRegisters& registers);

// The bytes the line's decoding read (video_render.decoded_line). False
// when they are too many to keep: the row is then not remembered.
bool line_memo_end(int line);
