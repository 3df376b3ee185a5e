// The 44.1 kHz mixer: the playing sound map, resampled from its own rate,
// plus one frame of the disc-audio ring, weighted by the attenuation and
// appended to the block that the next field hands to the host output.
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/adpcm.h"
#include "audio/audio.h"
#include "audio/sound_map.h"
#include "audio/wave_out.h"
#include "base/log.h"
#include "machine/cpu_state.h"

namespace {

constexpr int64_t kTicksPerSecond = 4000000;

double gain_of(int32_t attenuation) { return attenuation < 128 ? std::pow(10.0, -attenuation / 20.0) : 0.0; }

// The gains of the attenuations a call can set (0-255), worked out once.
struct GainTable {
    double gain[256];
    GainTable() {
        for (int32_t a = 0; a < 256; a++) gain[a] = gain_of(a);
    }
};
const GainTable gain_table;

double gain_at(int32_t attenuation) {
    return attenuation >= 0 && attenuation < 256 ? gain_table.gain[attenuation] : gain_of(attenuation);
}

int16_t clamp16(double value) {
    return static_cast<int16_t>(std::clamp<int64_t>(static_cast<int64_t>(value), -32768, 32767));
}

// The queued map follows the one that ran out in the same frame, carrying
// the decoder history and the interpolation pair over.
void switch_to_queued() {
    SoundMapPlayState& current = audio_state.current;
    SoundMapPlayState& queued = audio_state.queued;
    const uint32_t ended_block = current.status_block;
    const uint32_t ended_process = current.process;
    current.active = 0;
    if (queued.active) {
        current.map_id = queued.map_id;
        current.status_block = queued.status_block;
        current.process = queued.process;
        queued.active = 0;
        sound_map_play_setup(current, current.map_id, true);
        current.last_switch_time = audio_state.mixer_clock;
        current.active = 1;
        if (log_state.level >= 2)
            log_message(2, "SM switch to %d at %lld", current.map_id,
                        static_cast<long long>(audio_state.mixer_clock));
    }
    sound_map_signal_done(ended_block, ended_process);
}

// The sound-map part of one frame.
void sound_map_frame(int32_t& left, int32_t& right) {
    left = right = 0;
    SoundMapPlayState& out = audio_state.current;
    while (out.active) {
        bool ran_out = false;
        while (out.phase >= 1.0) {
            out.previous[0] = out.next[0];
            out.previous[1] = out.next[1];
            if (!sound_map_next_sample(out, out.next[0], out.next[1])) {
                ran_out = true;
                break;
            }
            out.phase -= 1.0;
        }
        if (ran_out) {
            switch_to_queued();
            continue;
        }
        left = static_cast<int32_t>(out.previous[0] + (out.next[0] - out.previous[0]) * out.phase);
        right = static_cast<int32_t>(out.previous[1] + (out.next[1] - out.previous[1]) * out.phase);
        out.phase += out.step;
        return;
    }
}

int32_t ring_frames() {
    return (audio_state.ring_write - audio_state.ring_read + kRingCapacity) % kRingCapacity;
}

}  // namespace

int64_t audio_sample_index(int64_t ticks) { return ticks * kOutputRate / kTicksPerSecond; }

void audio_catch_up() { audio_mix_until(audio_sample_index(cpu.clock)); }

void audio_mix_until(int64_t target) {
    AudioState& s = audio_state;
    if (target <= s.mixer_clock) return;
    double gain[4];
    bool finite = true;
    for (int i = 0; i < 4; i++) {
        gain[i] = gain_at(s.attenuation[i]);
        finite = finite && std::isfinite(gain[i]);
    }
    while (s.mixer_clock < target) {
        if (finite && !s.current.active && s.ring_read == s.ring_write && s.block_count >= 0) {
            // Silence until the target: nothing can start playing within
            // this call, and every finite gain keeps a zero frame zero.
            const int32_t room = s.block_count < kBlockFrames ? kBlockFrames - s.block_count : 0;
            const auto kept = static_cast<int32_t>(std::min<int64_t>(target - s.mixer_clock, room));
            if (kept > 0) {
                std::memset(s.block + s.block_count, 0, static_cast<size_t>(kept) * sizeof(StereoFrame));
                s.block_count += kept;
            }
            s.mixer_clock = target;
            break;
        }
        int32_t left, right;
        sound_map_frame(left, right);
        if (s.ring_read != s.ring_write) {
            left += s.ring[s.ring_read].left;
            right += s.ring[s.ring_read].right;
            s.ring_read = (s.ring_read + 1) % kRingCapacity;
        }
        if (s.block_count < kBlockFrames) {  // a full block loses the frame
            s.block[s.block_count].left = clamp16(left * gain[kLeftToLeft] + right * gain[kRightToLeft]);
            s.block[s.block_count].right = clamp16(left * gain[kLeftToRight] + right * gain[kRightToRight]);
            s.block_count++;
        }
        s.mixer_clock++;
    }
}

int64_t audio_next_event_time() {
    const SoundMapPlayState& out = audio_state.current;
    if (!out.active || out.loops_left > 0) return INT64_MAX;
    const double remaining =
        static_cast<double>(out.end_group - out.next_group) * adpcm_samples_per_group(out.coding) +
        (out.samples_in_group - out.index);
    const int64_t frames = static_cast<int64_t>((remaining + 1.0 - out.phase) / out.step);
    const int64_t n = frames + audio_state.mixer_clock;
    // The first tick at which the sample index reaches n + 1.
    return (n * kTicksPerSecond + kTicksPerSecond + kOutputRate - 1) / kOutputRate;
}

void audio_field_flush() {
    AudioState& s = audio_state;
    audio_catch_up();
    if (ring_frames() > kRingKeptFrames) s.ring_read = (s.ring_write - kRingKeptFrames + kRingCapacity) % kRingCapacity;
    wave_submit(s.block, s.block_count);
    s.block_count = 0;
}
