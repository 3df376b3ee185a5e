// Disc audio: the audio sectors of real-time play, decoded and resampled to
// 44100 Hz into the ring that the mixer reads one frame per output frame.
#include <cstdint>

#include "audio/adpcm.h"
#include "audio/audio.h"
#include "audio/audio_state.h"

namespace {

constexpr int kGroupsPerSector = 18;
constexpr int kSectorCodingOffset = 19;  // the subheader's coding information
constexpr int kSectorDataOffset = 24;

}  // namespace

void audio_decode_disc_sector(const uint8_t* raw_sector) {
    AudioState& s = audio_state;
    const uint32_t coding = raw_sector[kSectorCodingOffset];
    int16_t left[kGroupsPerSector * kMaxGroupSamples];
    int16_t right[kGroupsPerSector * kMaxGroupSamples];
    int total = 0;
    for (int g = 0; g < kGroupsPerSector; g++)
        total += adpcm_decode_sound_group(raw_sector + kSectorDataOffset + g * kGroupBytes, coding, s.disc_history,
                                          left + total, right + total);
    const double step = adpcm_sample_rate(coding) / static_cast<double>(kOutputRate);
    // Each output frame lies between the sample before position i and sample i.
    while (total > s.disc_phase) {
        const int i = static_cast<int>(s.disc_phase);
        const double fraction = s.disc_phase - i;
        const int16_t before_left = i == 0 ? s.disc_last[0] : left[i - 1];
        const int16_t before_right = i == 0 ? s.disc_last[1] : right[i - 1];
        const int32_t next_write = (s.ring_write + 1) % kRingCapacity;
        if (next_write != s.ring_read) {  // a full ring drops the frame
            s.ring[s.ring_write].left = static_cast<int16_t>(before_left + (left[i] - before_left) * fraction);
            s.ring[s.ring_write].right = static_cast<int16_t>(before_right + (right[i] - before_right) * fraction);
            s.ring_write = next_write;
        }
        s.disc_phase += step;
    }
    s.disc_phase -= total;
    if (total > 0) {
        s.disc_last[0] = left[total - 1];
        s.disc_last[1] = right[total - 1];
    }
}
