// Device work the timer service reaches. Until the audio emulation exists
// its work does nothing; the disc's sector delivery lives in
// disc/cdfm_play.cpp and the video field in video/.
#pragma once
#include <cstdint>

int64_t audio_next_event_time();  // clock value at which the playing sound map ends
void audio_catch_up();
void cdfm_play_sector();  // real-time play, disc/cdfm_play.cpp
void video_field();        // video/video_device.cpp
void audio_field_flush();
