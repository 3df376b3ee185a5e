// The emulated audio processor's whole state: the sound maps the game
// created, the two sound-map outputs (playing and queued), the decoder
// histories, the mixer clock and attenuation, the disc-audio ring and the
// block mixed since the last field. It holds no host pointers, so a snapshot
// can carry it as it stands.
#pragma once
#include <cstdint>

constexpr int kSoundMapIds = 32;          // ids 1-31; record 0 is never used
constexpr uint32_t kGroupBytes = 128;     // one ADPCM sound group
constexpr int kMaxGroupSamples = 224;     // samples per channel of one group, at most
constexpr uint32_t kDescriptorBytes = 48;
constexpr int kRingCapacity = 176400;     // disc audio: four seconds of frames
constexpr int kRingKeptFrames = 22050;    // what a field keeps at most: half a second
constexpr int kBlockFrames = 8192;        // mixed frames held between two fields
constexpr int64_t kOutputRate = 44100;

// Attenuation slots, in the order SC_Atten's word is stored.
enum AttenuationSlot { kLeftToLeft = 0, kLeftToRight = 1, kRightToRight = 2, kRightToLeft = 3 };

struct StereoFrame {
    int16_t left;
    int16_t right;
};

// The last two outputs of each channel (0 left, 1 right); mono uses the left.
struct AdpcmHistory {
    int32_t last[2];
    int32_t before_last[2];
};

struct SoundMapRecord {
    int32_t in_use;
    uint32_t coding;
    uint32_t group_count;
    uint32_t descriptor;        // 68k address of the map's 48-byte descriptor
    uint32_t buffer;            // where groups are read from (the descriptor may move it)
    uint32_t allocated_buffer;  // the block given at creation, returned at release
    int32_t allocated_size;
    int32_t loop_first;
    int32_t loop_last;
    int32_t loop_count;         // extra passes over the loop range; 0 = none
};

// One output of a sound map, sample by sample at its own rate.
struct SoundMapPlayState {
    int32_t active;
    uint32_t map_id;
    uint32_t status_block;      // 68k address, 0 = none
    uint32_t process;           // signalled at completion
    uint32_t buffer;
    uint32_t group_count;
    uint32_t coding;
    double step;                // sample rate / 44100
    int32_t next_group;
    int32_t end_group;
    int32_t loop_start;         // the loop range [start, end)
    int32_t loop_end;
    int32_t loops_left;
    int32_t samples_in_group;
    int32_t index;              // next sample of the decoded group
    int16_t left[kMaxGroupSamples];
    int16_t right[kMaxGroupSamples];
    int16_t previous[2];        // interpolation end points (left, right)
    int16_t next[2];
    double phase;
    int64_t last_switch_time;   // mixer frame at which this output started
};

struct AudioState {
    SoundMapRecord maps[kSoundMapIds];
    SoundMapPlayState current;
    SoundMapPlayState queued;
    AdpcmHistory map_history;   // shared by the sound-map outputs
    int64_t mixer_clock;        // output frames produced so far
    int32_t attenuation[4];     // by AttenuationSlot
    double disc_phase;          // disc resampler position within the sector
    int16_t disc_last[2];       // last pair of the previous sector
    AdpcmHistory disc_history;  // never reset
    int32_t ring_read;
    int32_t ring_write;
    StereoFrame ring[kRingCapacity];
    int32_t block_count;
    StereoFrame block[kBlockFrames];
};

extern AudioState audio_state;

// Nothing plays, all maps are free, the ring and the block are empty.
void audio_reset();
