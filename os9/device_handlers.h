// Status-call handlers of the video (with pointer) and audio devices that
// the path layer routes to. Each returns 0 or an OS-9 error number and takes
// its further arguments from the CPU registers.
#pragma once
#include <cstdint>

int video_getstat(uint32_t code);
int video_setstat(uint32_t code);
int audio_getstat(uint32_t code);
int audio_setstat(uint32_t code);
