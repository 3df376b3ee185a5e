/*
 * Passes the audio state through a snapshot stream in one fixed field order, with the same code
 * for saving and loading. A load fills the static scratch copy, and each range check goes through
 * snapshot_stream_require. The live state changes only in audio_state_commit, so a load runs the
 * transfer, then the time check on the scratch copy, then the commit.
 */
#include "audio/audio_snapshot.h"

#include <cmath>
#include <cstring>

#include "audio/adpcm.h"
#include "audio/audio_state.h"
#include "audio/mixer.h"

namespace {

// Static because the ring alone takes 176400 x 4 = 705600 bytes, a heavy load for a stack.
AudioState scratch;

// Groups a descriptor can name (its count is a 16-bit word).
constexpr int64_t kMaxGroups = 0xFFFF;

// Exact comparison works because sound_map_play_setup computes the step with the same division.
// The two valid values are about 0.857 and 0.429.
bool is_step(double step) {
    return step == adpcm_sample_rate(0) / static_cast<double>(kOutputRate) ||
           step == adpcm_sample_rate(0x04) / static_cast<double>(kOutputRate);
}

bool in_range(double value, double low, double below) {
    return std::isfinite(value) && value >= low && value < below;
}

// The decoder stores clamped samples in 32-bit fields. Keeping them in 16 bits holds the
// predictor's sum below about 5.5 million, far from overflow.
bool is_sample(int32_t value) { return value >= INT16_MIN && value <= INT16_MAX; }

void transfer_history(SnapshotStream& s, AdpcmHistory& history) {
    snapshot_transfer(s, history.last[0]);
    snapshot_transfer(s, history.last[1]);
    snapshot_transfer(s, history.before_last[0]);
    snapshot_transfer(s, history.before_last[1]);
    snapshot_stream_require(s, is_sample(history.last[0]) && is_sample(history.last[1]) &&
                                   is_sample(history.before_last[0]) && is_sample(history.before_last[1]));
}

// One output with its reserved words (always 0). A queued output only names
// its map until it starts; the playing one is read sample by sample.
void transfer_output(SnapshotStream& s, SoundMapPlayState& out, bool playing) {
    uint32_t reserved = 0;
    snapshot_transfer(s, out.active);
    snapshot_transfer(s, out.map_id);
    snapshot_transfer(s, out.status_block);
    snapshot_transfer(s, out.process);
    snapshot_transfer(s, out.buffer);
    snapshot_transfer(s, out.group_count);
    snapshot_transfer(s, out.coding);
    snapshot_transfer(s, reserved);
    snapshot_transfer(s, out.step);
    snapshot_transfer(s, out.next_group);
    snapshot_transfer(s, out.end_group);
    snapshot_transfer(s, out.loop_start);
    snapshot_transfer(s, out.loop_end);
    snapshot_transfer(s, out.loops_left);
    snapshot_transfer(s, out.samples_in_group);
    snapshot_transfer(s, out.index);
    snapshot_transfer(s, out.left);
    snapshot_transfer(s, out.right);
    snapshot_transfer(s, out.previous);
    snapshot_transfer(s, out.next);
    // A load may have put stream data into the variable, so it is cleared before its second use.
    reserved = 0;
    snapshot_transfer(s, reserved);
    snapshot_transfer(s, out.phase);
    snapshot_transfer(s, out.last_switch_time);
    // An inactive output needs no further checks: sound_map_play_setup rewrites the fields that
    // matter before it starts.
    if (!snapshot_stream_require(s, out.active == 0 || out.active == 1) || !out.active) return;
    if (!snapshot_stream_require(s, out.map_id >= 1 && out.map_id < kSoundMapIds) || !playing) return;
    // The loop range counts only while passes are left.
    const int64_t groups = out.group_count;
    // Phase may reach just under 2 because the mixer adds a step below 1 to a phase below 1. Both
    // next_group and index may equal their limits, which is how a used-up range or group looks.
    snapshot_stream_require(
        s, groups <= kMaxGroups && is_step(out.step) &&
               in_range(out.phase, 0.0, 2.0) && out.next_group >= 0 && out.next_group <= out.end_group &&
               out.end_group <= groups && out.samples_in_group >= 0 && out.samples_in_group <= kMaxGroupSamples &&
               out.index >= 0 && out.index <= out.samples_in_group && out.loops_left >= 0 &&
               (out.loops_left == 0 || (out.loop_start >= 0 && out.loop_start < out.loop_end && out.loop_end <= groups)));
}

void transfer(SnapshotStream& s, AudioState& a) {
    for (SoundMapRecord& map : a.maps) {
        snapshot_transfer(s, map);
        // Buffer, group count and coding are not checked here, as the play setup reads them again
        // from the descriptor and limits the count to what fits.
        snapshot_stream_require(s, (map.in_use == 0 || map.in_use == 1) && map.allocated_size >= 0);
    }
    transfer_output(s, a.current, true);
    transfer_output(s, a.queued, false);
    transfer_history(s, a.map_history);
    snapshot_transfer(s, a.mixer_clock);
    snapshot_transfer(s, a.attenuation);
    for (int32_t value : a.attenuation) snapshot_stream_require(s, value >= 0 && value <= 255);
    uint32_t reserved = 0;
    snapshot_transfer(s, a.disc_phase);
    snapshot_transfer(s, a.disc_last);
    snapshot_transfer(s, reserved);
    // Between sectors the phase is below 1: the disc resampler stops within one step past the
    // sector's end, and a step is below 1.
    snapshot_stream_require(s, in_range(a.disc_phase, 0.0, 1.0));
    transfer_history(s, a.disc_history);
    snapshot_transfer(s, a.ring_read);
    snapshot_transfer(s, a.ring_write);
    snapshot_stream_require(s, a.ring_read >= 0 && a.ring_read < kRingCapacity && a.ring_write >= 0 &&
                                   a.ring_write < kRingCapacity);
    snapshot_transfer(s, a.ring);
    snapshot_transfer(s, a.block_count);
    // The count sizes the transfer that follows, so it must pass first. Only the filled frames are
    // carried: 100 frames take 400 bytes.
    if (!snapshot_stream_require(s, a.block_count >= 0 && a.block_count <= kBlockFrames)) return;
    snapshot_stream_transfer(s, a.block, static_cast<uint64_t>(a.block_count) * sizeof a.block[0]);
}

}  // namespace

void audio_state_transfer(SnapshotStream& stream) { transfer(stream, stream.loading ? scratch : audio_state); }

void audio_state_check_times(SnapshotStream& stream, int64_t clock) {
    const int64_t now = audio_sample_index(clock);
    // The limit of one second, 44100 frames, also bounds the work of the first catch-up after a
    // load.
    snapshot_stream_require(stream, scratch.mixer_clock >= 0 && scratch.mixer_clock <= now &&
                                        now - scratch.mixer_clock <= kOutputRate);
}

void audio_state_commit() { audio_state = scratch; }
