// Device work the timer service reaches: the audio device's (audio/), the
// disc's sector delivery (disc/cdfm_play.cpp) and the video field, which
// does nothing until the video emulation exists.
#pragma once
#include <cstdint>

int64_t audio_next_event_time();  // clock value at which the playing sound map ends
void audio_catch_up();
void cdfm_play_sector();  // real-time play, disc/cdfm_play.cpp
void video_field();
void audio_field_flush();
