/*
 * Expands one 128-byte sound group into 16-bit samples. Units are decoded one after another, each
 * running 28 samples through a two-tap predictor. Its state is loaded from the caller's history
 * and stored back, so the groups of one stream must arrive in order with the same history.
 */
#include "audio/adpcm.h"

#include <algorithm>

namespace {

// Prediction filters 0-3, in 1/64 units.
constexpr int32_t kFilterK0[4] = {0, 60, 115, 98};
constexpr int32_t kFilterK1[4] = {0, 0, -52, -55};
constexpr int kWordsPerGroup = 28;  // 4-byte sample words after the 16 parameter bytes

// Sample k of sound unit u, scaled to 16 bits before the range shift.
int32_t unit_sample(const uint8_t* group, bool eight_bit, int unit, int k) {
    // Units are interleaved: each 4-byte word holds sample k of every unit.
    const uint8_t* word = group + 16 + 4 * k;
    if (eight_bit) return static_cast<int8_t>(word[unit]) * 256;
    uint8_t byte = word[unit / 2];
    int nibble = (unit & 1) ? byte >> 4 : byte & 0x0F;
    // Nibble 0xF becomes -1 and then -4096; a range of 4 makes that -256.
    return (nibble >= 8 ? nibble - 16 : nibble) * 4096;
}

}  // namespace

int adpcm_decode_sound_group(const uint8_t* group, uint32_t coding, AdpcmHistory& history, int16_t* left,
                             int16_t* right) {
    const bool stereo = adpcm_is_stereo(coding);
    const bool eight_bit = adpcm_is_8bit(coding);
    const int units = eight_bit ? 4 : 8;
    int written[2] = {0, 0};
    for (int unit = 0; unit < units; unit++) {
        const uint8_t parameter = group[4 + unit];
        const int range = parameter & 0x0F;
        const int filter = (parameter >> 4) & 0x03;
        const int channel = stereo ? (unit & 1) : 0;
        int32_t s1 = history.last[channel];
        int32_t s2 = history.before_last[channel];
        int16_t* out = channel ? right : left;
        for (int k = 0; k < kWordsPerGroup; k++) {
            const int32_t d = unit_sample(group, eight_bit, unit, k) >> range;
            // Adding 32 rounds the 1/64 units to nearest. The clamped output feeds back as s1, so
            // clipping affects later samples.
            const int32_t p = (kFilterK0[filter] * s1 + kFilterK1[filter] * s2 + 32) >> 6;
            const int32_t v = std::clamp(d + p, -32768, 32767);
            out[written[channel]++] = static_cast<int16_t>(v);
            s2 = s1;
            s1 = v;
        }
        history.last[channel] = s1;
        history.before_last[channel] = s2;
    }
    if (!stereo) std::copy(left, left + written[0], right);
    return written[0];
}
