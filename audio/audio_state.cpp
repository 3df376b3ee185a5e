#include "audio/audio_state.h"

#include <cstring>

#include "audio/audio.h"
#include "audio/wave_out.h"

AudioState audio_state;

void audio_reset() {
    std::memset(&audio_state, 0, sizeof audio_state);
    // Straight through: left to left and right to right at full level.
    audio_state.attenuation[kLeftToLeft] = 0;
    audio_state.attenuation[kLeftToRight] = 255;
    audio_state.attenuation[kRightToRight] = 0;
    audio_state.attenuation[kRightToLeft] = 255;
}

void audio_init() {
    audio_reset();
    wave_open(static_cast<uint32_t>(kOutputRate));
}
