// CD-i ADPCM: 128-byte sound groups of 4-bit or 8-bit samples, mono or
// stereo, at 37800 or 18900 Hz, as the coding byte of a sector or a sound
// map describes them.
#pragma once
#include <cstdint>

#include "audio/audio_state.h"

// The coding byte: bits 0-1 = 01 stereo, bits 2-3 = 01 half rate, bits 4-5 = 01 8-bit.
inline bool adpcm_is_stereo(uint32_t coding) { return (coding & 0x03) == 0x01; }
inline bool adpcm_is_half_rate(uint32_t coding) { return (coding & 0x0C) == 0x04; }
inline bool adpcm_is_8bit(uint32_t coding) { return (coding & 0x30) == 0x10; }
inline double adpcm_sample_rate(uint32_t coding) { return adpcm_is_half_rate(coding) ? 18900.0 : 37800.0; }
// Samples per channel in one group: 224, 112 or 56.
inline int adpcm_samples_per_group(uint32_t coding) {
    return kMaxGroupSamples / (adpcm_is_stereo(coding) ? 2 : 1) / (adpcm_is_8bit(coding) ? 2 : 1);
}

// Decodes one group into left and right (at least 224 each; mono writes the
// same samples to both), carrying the history on. Returns the samples
// written per channel.
int adpcm_decode_sound_group(const uint8_t* group, uint32_t coding, AdpcmHistory& history, int16_t* left,
                             int16_t* right);
