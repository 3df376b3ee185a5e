// Mixing of the two planes' decoded lines into one row of the frame: region
// control, mosaic, transparency, weights, plane order and the backdrop.
#pragma once

#include "video/frame_buffer.h"

// Mixes the decoded lines of both planes into frame pixels [first, end) of
// row `line` (0-279) of the frame that video_render_frame is rendering.
// Without mosaic each pixel is mixed from the decoded pixels at its own x
// alone, so a part of a row can be mixed again by itself; with mosaic the
// whole row is mixed. `first` and `end` are even.
void video_mix_line(int line, int first = 0, int end = kFrameWidth);
