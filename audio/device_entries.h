// The audio device as the kernel's path table sees it: "/ap" paths (and
// "/cd" alone), its end-of-sound-map and per-field work in the timer
// service, and the audio sectors of real-time play.
#pragma once
#include <cstdint>

int audio_getstat(uint32_t code);
int audio_setstat(uint32_t code);
int64_t audio_next_event_time();  // clock value at which the playing sound map ends
void audio_catch_up();
void audio_field_flush();
void audio_decode_disc_sector(const uint8_t* raw_sector);
void audio_reset();

// Registers the audio device.
void audio_register_device();
