// Device work the timer service and the main loop reach. Until the video,
// audio and front-end field services exist those do nothing; the disc's
// sector delivery lives in disc/cdfm_play.cpp.
#pragma once
#include <cstdint>

int64_t audio_next_event_time();  // clock value at which the playing sound map ends
void audio_catch_up();
void cdfm_play_sector();  // real-time play, disc/cdfm_play.cpp
void video_field();
void audio_field_flush();
void front_field();
