// The mixer: attenuation, clamping of the sum of sound map and disc ring,
// the output block's limit, and the disc ring's resampling and trim.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "tests/audio/audio_fixture.h"

namespace {

using MixerTest = AudioTest;

constexpr uint32_t kBlock = 0x170000;

// A raw real-time sector of 18 copies of `group` with the given coding.
std::vector<uint8_t> audio_sector(uint8_t coding, const std::vector<uint8_t>& group) {
    std::vector<uint8_t> raw(2352, 0);
    raw[18] = 0x24;  // audio, form 2
    raw[19] = coding;
    for (int g = 0; g < 18; g++) std::copy(group.begin(), group.end(), raw.begin() + 24 + 128 * g);
    return raw;
}

int ring_frames() {
    return (audio_state.ring_write - audio_state.ring_read + kRingCapacity) % kRingCapacity;
}

struct AttenuationCase {
    const char* what;
    uint32_t word;
    int16_t left, right;  // for a map of left 40, right -70
};

TEST_F(MixerTest, AttenuationWeighsBothChannelsFromTheChangeOn) {
    const AttenuationCase cases[] = {
        {"as at start", 0xFF00FF00, 40, -70},
        {"every gain 1: both are the sum", 0x00000000, -30, -30},
        {"128 and more is silence", 0x80808080, 0, 0},
        {"swapped", 0x00FF00FF, -70, 40},
        {"20 dB on the left", 0xFF14FF00, 4, -70},
        {"6 dB on the right, truncated toward zero", 0xFF00FF06, 40, -35},
    };
    for (const AttenuationCase& c : cases) {
        restart();
        const uint32_t id = create(0x11, 1);  // 8-bit stereo
        fill(id, constant_group(40, -70));
        ASSERT_EQ(out(id), 0u);
        cpu.clock = (50 * 4000000 + 44099) / 44100;  // frame 50 is due, not yet mixed
        ASSERT_EQ(setstat(0x3D, 0, static_cast<int32_t>(c.word)), 0u);
        ASSERT_EQ(audio_state.block_count, 50) << c.what << ": the frames before the change are mixed first";
        mix_to(60);
        for (int f = 2; f < 50; f++) {
            ASSERT_EQ(audio_state.block[f].left, 40) << c.what << " frame " << f;
            ASSERT_EQ(audio_state.block[f].right, -70) << c.what << " frame " << f;
        }
        for (int f = 50; f < 60; f++) {
            ASSERT_EQ(audio_state.block[f].left, c.left) << c.what << " frame " << f;
            ASSERT_EQ(audio_state.block[f].right, c.right) << c.what << " frame " << f;
        }
        setstat(0x3B, 3, static_cast<int32_t>(id));
    }
}

TEST_F(MixerTest, SoundMapAndDiscSumIsClamped) {
    for (int sign : {1, -1}) {
        restart();
        const uint32_t id = create(0x10, 4);  // 8-bit mono
        std::vector<uint8_t> groups;
        for (int g = 0; g < 4; g++) {
            const std::vector<uint8_t> group = constant_group(static_cast<int8_t>(117 * sign), 0, 0);
            groups.insert(groups.end(), group.begin(), group.end());
        }
        fill(id, groups);  // 29952 or -29952
        audio_decode_disc_sector(audio_sector(0x10, constant_group(static_cast<int8_t>(40 * sign), 0, 0)).data());
        ASSERT_EQ(setstat(0x3D, 0, static_cast<int32_t>(0xFF008000)), 0u);  // left-to-left 1, right-to-left 0
        ASSERT_EQ(out(id), 0u);
        mix_to(20);
        // 29952 + 10240 = 40192 leaves the 16-bit range.
        EXPECT_EQ(audio_state.block[10].left, sign > 0 ? 32767 : -32768);
        EXPECT_EQ(audio_state.block[10].right, sign > 0 ? 32767 : -32768);
        setstat(0x3B, 3, static_cast<int32_t>(id));
    }
}

TEST_F(MixerTest, FullBlockLosesFramesButTheSourcesGoOn) {
    const uint32_t id = create(0x00, 32);  // 7168 samples, 8363 frames
    ASSERT_EQ(out(id, kBlock), 0u);
    mix_to(10000);
    EXPECT_EQ(audio_state.block_count, kBlockFrames);
    EXPECT_EQ(audio_state.mixer_clock, 10000);
    EXPECT_TRUE(completed(kBlock)) << "the map played on past the full block";
    audio_field_flush();
    EXPECT_EQ(audio_state.block_count, 0);
}

TEST_F(MixerTest, SilenceWritesZeroFramesUpToTheBlocksLimit) {
    restart();
    std::fill(std::begin(audio_state.block), std::end(audio_state.block), StereoFrame{0x1234, -0x1234});
    mix_to(100);
    ASSERT_EQ(audio_state.block_count, 100);
    for (int f = 0; f < 100; f++) ASSERT_EQ(audio_state.block[f].left | audio_state.block[f].right, 0) << f;
    EXPECT_EQ(audio_state.block[100].left, 0x1234) << "past the mixed frames the block is not written";
    mix_to(kBlockFrames + 500);
    EXPECT_EQ(audio_state.block_count, kBlockFrames);
    EXPECT_EQ(audio_state.mixer_clock, kBlockFrames + 500);
    EXPECT_EQ(audio_state.block[kBlockFrames - 1].right, 0);
    // A map started after the silence is mixed from its own frame on.
    const uint32_t id = create(0x11, 1);
    fill(id, constant_group(40, -70));
    audio_field_flush();
    ASSERT_EQ(out(id), 0u);
    mix_to(kBlockFrames + 600);
    EXPECT_EQ(audio_state.block[50].left, 40);
    setstat(0x3B, 3, static_cast<int32_t>(id));
}

struct SectorCase {
    const char* what;
    uint8_t coding;
    int samples;  // per channel in one sector
    int rate;
};

// Each sector's samples cover samples x 44100 / rate output frames; the
// phase carried from sector to sector keeps a run of sectors from drifting.
TEST_F(MixerTest, DiscSectorIsResampledToTheOutputRate) {
    const SectorCase cases[] = {
        {"4-bit stereo 37800 Hz", 0x01, 2016, 37800}, {"4-bit mono 37800 Hz", 0x00, 4032, 37800},
        {"8-bit stereo 37800 Hz", 0x11, 1008, 37800}, {"8-bit mono 37800 Hz", 0x10, 2016, 37800},
        {"4-bit stereo 18900 Hz", 0x05, 2016, 18900}, {"8-bit mono 18900 Hz", 0x14, 2016, 18900},
    };
    constexpr int kSectors = 20;
    for (const SectorCase& c : cases) {
        restart();
        const bool eight_bit = (c.coding & 0x30) == 0x10;
        const std::vector<uint8_t> sector =
            audio_sector(c.coding, eight_bit ? constant_group(3, 5) : constant_group4(3, 5));
        const int exact = c.samples * 44100 / c.rate;
        audio_decode_disc_sector(sector.data());
        // A position landing exactly on the sector's end may still count, by rounding.
        EXPECT_GE(ring_frames(), exact) << c.what;
        EXPECT_LE(ring_frames(), exact + 1) << c.what;
        EXPECT_GE(audio_state.disc_phase, 0.0) << c.what;
        EXPECT_LT(audio_state.disc_phase, c.rate / 44100.0) << c.what;
        // The first frame starts from the last pair of the sector before.
        EXPECT_EQ(audio_state.ring[0].left, 0) << c.what;
        EXPECT_EQ(audio_state.ring[4].left, 3) << c.what;
        EXPECT_EQ(audio_state.ring[4].right, (c.coding & 3) == 1 ? 5 : 3) << c.what;
        for (int i = 1; i < kSectors; i++) audio_decode_disc_sector(sector.data());
        EXPECT_GE(ring_frames(), kSectors * exact) << c.what;
        EXPECT_LE(ring_frames(), kSectors * exact + 1) << c.what;
    }
    // The stereo sector at 37800 Hz, as the format's own example gives it.
    restart();
    audio_decode_disc_sector(audio_sector(0x01, constant_group4(3, 5)).data());
    EXPECT_EQ(ring_frames(), 2352);
}

TEST_F(MixerTest, FieldTrimsTheRingToHalfASecond) {
    const std::vector<uint8_t> sector = audio_sector(0x01, constant_group4(3, 5));
    for (int i = 0; i < 13; i++) audio_decode_disc_sector(sector.data());
    ASSERT_EQ(ring_frames(), 13 * 2352);
    const int32_t newest = audio_state.ring_write;
    audio_field_flush();  // at clock 0: nothing mixed, only the trim
    EXPECT_EQ(ring_frames(), 22050);
    EXPECT_EQ(audio_state.ring_write, newest) << "the oldest frames go";
    mix_to(882);
    audio_field_flush();
    EXPECT_EQ(ring_frames(), 22050 - 882);
}

TEST_F(MixerTest, FullRingDropsTheNewestFrames) {
    const std::vector<uint8_t> sector = audio_sector(0x01, constant_group4(3, 5));
    for (int i = 0; i < 80; i++) audio_decode_disc_sector(sector.data());
    EXPECT_EQ(ring_frames(), kRingCapacity - 1);
}

}  // namespace
