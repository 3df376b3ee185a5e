/*
 * Decodes ADPCM sound groups with plain arithmetic and builds repeatable groups to feed a decoder.
 * Decoding takes each unit's range and filter from its parameter byte, scales its 28 samples, adds
 * a prediction from the channel's last two outputs and appends the clamped sum. The caller keeps
 * the history between calls, so the groups of one stream must be decoded in order. The builders
 * derive every byte from their arguments, so equal arguments give equal groups.
 */
#include "tests/audio/adpcm_reference.h"

#include <algorithm>
#include <cmath>

namespace {

// Filter weights in 1/64 units: K0 on the last output, K1 on the one before.
const int kWeightLast[4] = {0, 60, 115, 98};
const int kWeightBefore[4] = {0, 0, -52, -55};

// Rounds towards minus infinity where integer division would round towards zero: -4096 / 8192
// gives -1, not 0. The divisors used here are powers of two, so the quotient is exact in a double.
int64_t floor_divide(int64_t value, int64_t divisor) {
    return static_cast<int64_t>(std::floor(static_cast<double>(value) / static_cast<double>(divisor)));
}

}  // namespace

void reference_decode_group(const uint8_t* group, uint8_t coding, ReferenceHistory& history,
                            std::vector<int16_t>& left, std::vector<int16_t>& right) {
    const bool eight_bit = reference_is_8bit(coding);
    const bool stereo = reference_is_stereo(coding);
    const int unit_count = eight_bit ? 4 : 8;
    for (int unit = 0; unit < unit_count; unit++) {
        const int channel = stereo ? unit % 2 : 0;
        const int range = group[4 + unit] % 16;
        const int filter = (group[4 + unit] / 16) % 4;
        for (int k = 0; k < 28; k++) {
            int64_t scaled;
            if (eight_bit) {
                scaled = static_cast<int8_t>(group[16 + 4 * k + unit]) * 256;
            } else {
                // Two units share each byte, the even one in the low nibble.
                const uint8_t byte = group[16 + 4 * k + unit / 2];
                int nibble = unit % 2 == 0 ? byte % 16 : byte / 16;
                if (nibble > 7) nibble -= 16;
                scaled = nibble * 4096;
            }
            const int64_t difference = floor_divide(scaled, int64_t{1} << range);
            const int64_t prediction = floor_divide(
                kWeightLast[filter] * history.s1[channel] + kWeightBefore[filter] * history.s2[channel] + 32, 64);
            const int32_t value = static_cast<int32_t>(std::clamp<int64_t>(difference + prediction, -32768, 32767));
            // The older entry is set first, or both would hold the new value. What is kept is the
            // clamped value, so clamping also changes later predictions.
            history.s2[channel] = history.s1[channel];
            history.s1[channel] = value;
            if (!stereo || channel == 0) left.push_back(static_cast<int16_t>(value));
            if (!stereo || channel == 1) right.push_back(static_cast<int16_t>(value));
        }
    }
}

std::vector<uint8_t> reference_group(const std::vector<uint8_t>& params, uint32_t seed) {
    std::vector<uint8_t> group(128, 0);
    for (size_t u = 0; u < params.size() && u < 8; u++) {
        group[4 + u] = params[u];
        group[u < 4 ? u : 8 + u] = params[u];  // the copies the format keeps in bytes 0-3 and 12-15
    }
    uint32_t state = seed * 2654435761u + 12345;
    for (int i = 16; i < 128; i++) {
        state = state * 1103515245u + 12345;
        group[i] = static_cast<uint8_t>(state >> 16);
    }
    return group;
}

std::vector<uint8_t> reference_groups(int count, uint32_t seed) {
    std::vector<uint8_t> bytes;
    for (int g = 0; g < count; g++) {
        std::vector<uint8_t> params(8);
        // Steps of 5 modulo 16 give the eight units of a group eight different ranges. Group 1,
        // unit 2, seed 1 gets filter 0 and range 14, so 0x0E.
        for (int u = 0; u < 8; u++)
            params[u] = static_cast<uint8_t>(((g + u + seed) % 4) << 4 | ((3 * g + 5 * u + seed) % 16));
        const std::vector<uint8_t> group = reference_group(params, seed * 1000 + g);
        bytes.insert(bytes.end(), group.begin(), group.end());
    }
    return bytes;
}
