// The mixer's clock: output frame n belongs to emulated time n x 4000000 /
// 44100 ticks, and the mixer is only ever run up to the current time.
#pragma once
#include <cstdint>

// The output frame index of emulated time `ticks`.
int64_t audio_sample_index(int64_t ticks);
// Produces frames until the mixer clock reaches `target`.
void audio_mix_until(int64_t target);
