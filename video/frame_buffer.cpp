#include "video/frame_buffer.h"

#include "video/pointer_input.h"

uint32_t* video_frame_buffer = nullptr;
PointerInput pointer_input = {};
