// The audio device as the kernel and the front end reach it: its status
// calls on an audio path, its timer-service work and the disc-audio hand-off
// of real-time play.
#pragma once
#include <cstdint>

// Once at start-up (also headless): empty state, host output at 44100 Hz.
void audio_init();

// SetStt and GetStt on an audio path; arguments come from the CPU registers.
// 0 or an OS-9 error number.
int audio_setstat(uint32_t code);
int audio_getstat(uint32_t code);

// Clock value at which the playing sound map runs out; INT64_MAX when none
// plays or it still has loops to make.
int64_t audio_next_event_time();
// Mixes up to the current emulated time.
void audio_catch_up();
// Once per video field: mixes up to now, trims the disc ring and hands the
// block to the host output.
void audio_field_flush();

// Decodes one raw 2352-byte real-time audio sector into the disc ring.
void audio_decode_disc_sector(const uint8_t* raw_sector);
