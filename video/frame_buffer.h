// The emulated display's finished picture: 768 x 280 pixels 0xAARRGGBB,
// row-major, stored in memory as the bytes B, G, R, A. Alpha is 0xFF where
// plane A is the visible plane and 0 elsewhere. Allocated zeroed once by
// video_init() and kept for the whole run; the field render and the
// graphics cursor write it, the front end and the presenter read it.
#pragma once
#include <cstdint>

constexpr int kFrameWidth = 768;
constexpr int kFrameHeight = 280;
extern uint32_t* video_frame_buffer;
