// The emulated display's picture: 768 x 280 pixels of 0xAARRGGBB, alpha 0xFF
// where plane A is visible. The video device writes it every field; the
// front end and the presenter read it.
#pragma once
#include <cstdint>

constexpr int kFrameWidth = 768;
constexpr int kFrameHeight = 280;
extern uint32_t* video_frame_buffer;
