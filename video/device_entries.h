// The video device as the kernel's path table sees it: "/vid" paths and
// "/ptr" paths (the pointer) share its status calls, and the timer service
// runs its field work.
#pragma once
#include <cstdint>

int video_getstat(uint32_t code);
int video_setstat(uint32_t code);
void video_field();
void video_reset();

// Registers the video and the pointer device.
void video_register_devices();
