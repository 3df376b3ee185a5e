/*
 * Holds the shared picture's pointer, which starts null until allocation.
 */
#include "video/frame_buffer.h"

uint32_t* video_frame_buffer = nullptr;
