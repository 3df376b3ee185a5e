// The video device's entry points: start-up, the per-field step of the
// timer service and the status calls of video and pointer paths.
#pragma once
#include <cstdint>

// Allocates the frame buffer (once; zeroed) and brings the device to its
// state at start.
void video_init();

// Back to the state at start: no tables, registers cleared with both weights
// 63, the pointer centred, the cursor hidden. The frame buffer is kept.
void video_reset();

// The per-field work: pointer step, render, line signal, cursor.
void video_field();

// I$SetStt and I$GetStt on a video or pointer path (status code from D1.w,
// the rest from the registers); 0 or an OS-9 error number.
int video_setstat(uint32_t code);
int video_getstat(uint32_t code);
