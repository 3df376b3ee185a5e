// Stand-in for the video device until it exists: the frame buffer stays as
// allocated (black) and the pointer input is only written.
#include <cstdlib>

#include "video/frame_buffer.h"
#include "video/pointer_input.h"

uint32_t* video_frame_buffer = nullptr;
PointerInput pointer_input = {};

void video_init() {
    if (!video_frame_buffer)
        video_frame_buffer = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(kFrameWidth) * kFrameHeight, 4));
}
