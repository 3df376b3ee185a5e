// Device work the timer service and the main loop reach. Until the disc,
// video, audio and front-end field services exist these do nothing.
#pragma once
#include <cstdint>

int64_t audio_next_event_time();  // clock value at which the playing sound map ends
void audio_catch_up();
void cdfm_play_sector();
void video_field();
void audio_field_flush();
void front_field();
