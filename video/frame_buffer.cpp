#include "video/frame_buffer.h"

#include <cstring>
#include <new>

#include "base/log.h"
#include "video/pointer_input.h"
#include "video/video.h"

uint32_t* video_frame_buffer = nullptr;
PointerInput pointer_input = {};

void video_init() {
    constexpr size_t kPixels = static_cast<size_t>(kFrameWidth) * kFrameHeight;
    if (!video_frame_buffer) video_frame_buffer = new (std::nothrow) uint32_t[kPixels];
    if (!video_frame_buffer) fatal_error("cannot allocate the video frame buffer");
    std::memset(video_frame_buffer, 0, kPixels * sizeof(uint32_t));
}
