// The sound-group decoder against values worked out by hand from the format
// and against the tests' own decoding of varied groups.
#include <gtest/gtest.h>

#include <vector>

#include "audio/adpcm.h"
#include "tests/audio/adpcm_reference.h"

namespace {

struct Decoded {
    int count;
    std::vector<int16_t> left, right;
};

// Decodes one group and trims both outputs to the count the decoder returns. The buffers hold 224
// samples, the most a group yields for one channel (8 units of 28 in 4-bit mono), and start as
// 0x5555, so a sample that is counted but not written shows up as a mismatch. The history is the
// caller's and carries over to its next call.
Decoded decode(const std::vector<uint8_t>& group, uint8_t coding, AdpcmHistory& history) {
    Decoded d{0, std::vector<int16_t>(224, 0x5555), std::vector<int16_t>(224, 0x5555)};
    d.count = adpcm_decode_sound_group(group.data(), coding, history, d.left.data(), d.right.data());
    d.left.resize(d.count);
    d.right.resize(d.count);
    return d;
}

// Unit 0 of a 4-bit mono group: its first two samples and the history they
// start from; every other sample is 0.
struct FirstSamplesCase {
    const char* what;
    // Range in the low four bits, filter in bits 4-5: 0x20 is filter 2 with range 0.
    uint8_t parameter;
    int nibble0, nibble1;
    // The last output and the one before it, for the left channel.
    int32_t s1, s2;
    int16_t v0, v1;
};

// A nibble n contributes n x 4096 / 2^range, rounded down: with range 13, 7 gives 3.5, stored as
// 3, and -1 gives -0.5, stored as -1. In the filter 3 case the first prediction is (98 x 640 + 55
// x 640 + 32) / 64 = 1530.5, so 1530 is what the second one builds on.
const FirstSamplesCase kFirstSamples[] = {
    {"range 12 gives the nibble itself", 0x0C, 7, -3, 0, 0, 7, -3},
    {"range 0: the nibble fills the top bits", 0x00, -8, 7, 0, 0, -32768, 28672},
    {"range 13 and the sign-keeping shift", 0x0D, 7, -1, 0, 0, 3, -1},
    {"range 15 leaves nothing of 7", 0x0F, 7, 0, 0, 0, 0, 0},
    // (115 x 1000 - 52 x 1000 + 32) / 64 = 984.875, rounded down.
    {"filter 2 predicts from the last two", 0x20, 0, 0, 1000, 1000, 984, (115 * 984 - 52 * 1000 + 32) >> 6},
    // 28672 + 30719 is stored as 32767, and the next prediction uses 32767.
    {"a sum above 32767 is stored and fed back clamped", 0x10, 7, 0, 32767, 0, 32767, 30719},
    // -32768 - 30720 (60 x -32768 + 32 = -1966048, / 64 rounded down).
    {"a sum below -32768 likewise", 0x10, -8, 0, -32768, 0, -32768, -30720},
    {"filter 3 weighs 98 and -55", 0x30, 0, 0, 640, -640, (98 * 640 + 55 * 640 + 32) >> 6, (98 * 1530 - 55 * 640 + 32) >> 6},
};

TEST(AdpcmDecoder, FirstSamplesOfUnitZero) {
    for (const FirstSamplesCase& c : kFirstSamples) {
        std::vector<uint8_t> group(128, 0);
        group[4] = c.parameter;
        // Unit 0 has the low nibble of every fourth byte from 16 on, so its second sample is in
        // byte 20. The mask keeps the two's complement nibble: -3 becomes 13.
        group[16] = static_cast<uint8_t>(c.nibble0 & 15);
        group[20] = static_cast<uint8_t>(c.nibble1 & 15);
        AdpcmHistory history{{c.s1, 0}, {c.s2, 0}};
        Decoded d = decode(group, 0x00, history);
        // Stops here on a wrong count, since the checks below index into the trimmed output.
        ASSERT_EQ(d.count, 224) << c.what;
        EXPECT_EQ(d.left[0], c.v0) << c.what;
        EXPECT_EQ(d.left[1], c.v1) << c.what;
    }
}

// An all-zero group has filter 0 and range 0, so nothing of the old history enters the output, and
// after two samples both history entries of a decoded channel are 0. The starting values are all
// nonzero so that a cleared entry can be told from an untouched one.
TEST(AdpcmDecoder, ZeroGroupDecodesToZerosAndClearsTheHistory) {
    const std::vector<uint8_t> group(128, 0);
    for (uint8_t coding : {0x00, 0x01, 0x10, 0x11}) {
        AdpcmHistory history{{1234, -999}, {-77, 31000}};
        Decoded d = decode(group, coding, history);
        EXPECT_EQ(d.left, std::vector<int16_t>(d.count, 0)) << int(coding);
        EXPECT_EQ(d.right, std::vector<int16_t>(d.count, 0)) << int(coding);
        // Mono leaves the right channel's history alone.
        const bool stereo = coding & 1;
        EXPECT_EQ(history.last[0], 0);
        EXPECT_EQ(history.before_last[0], 0);
        EXPECT_EQ(history.last[1], stereo ? 0 : -999);
        EXPECT_EQ(history.before_last[1], stereo ? 0 : 31000);
    }
}

// Every sample of unit u is u - 4 (range chosen so the value comes out as
// is): the outputs show which units feed which channel, in which order.
struct LayoutCase {
    const char* what;
    uint8_t coding;
    // Samples per channel: 28 for each unit that feeds it, so 4 units give 112.
    int count;
    std::vector<int> left_units, right_units;
};

const LayoutCase kLayouts[] = {
    {"4-bit mono", 0x00, 224, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"4-bit stereo", 0x01, 112, {0, 2, 4, 6}, {1, 3, 5, 7}},
    {"8-bit mono", 0x10, 112, {0, 1, 2, 3}, {0, 1, 2, 3}},
    {"8-bit stereo", 0x11, 56, {0, 2}, {1, 3}},
    {"half rate changes nothing here", 0x05, 112, {0, 2, 4, 6}, {1, 3, 5, 7}},
    {"coding bits 0-1 other than 01 are mono", 0x02, 224, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
    {"bits 4-5 other than 01 are 4-bit", 0x21, 112, {0, 2, 4, 6}, {1, 3, 5, 7}},
};

TEST(AdpcmDecoder, UnitsFeedTheChannelsInOrder) {
    for (const LayoutCase& c : kLayouts) {
        // Only the value 01 in bits 4-5 selects 8-bit samples, so 0x21 is laid out as 4-bit.
        const bool eight_bit = (c.coding & 0x30) == 0x10;
        std::vector<uint8_t> group(128, 0);
        // Filter 0 in both layouts, so no prediction is added. Range 8 undoes the 8-bit scaling by
        // 256, and range 12 the 4-bit scaling by 4096.
        for (int u = 0; u < 8; u++) group[4 + u] = eight_bit ? 0x08 : 0x0C;
        for (int k = 0; k < 28; k++)
            for (int u = 0; u < (eight_bit ? 4 : 8); u++) {
                // Units 0 to 7 give -4 to 3, which fits a signed nibble and differs for each unit.
                const uint8_t value = static_cast<uint8_t>(u - 4);
                uint8_t& byte = group[16 + 4 * k + (eight_bit ? u : u / 2)];
                // The 4-bit layout merges two units into a byte: unit 0's -4 is 0x0C and unit 1's
                // -3 is 0xD0, together 0xDC.
                byte = eight_bit ? value : static_cast<uint8_t>(byte | (value & 15) << (u % 2 * 4));
            }
        AdpcmHistory history{};
        Decoded d = decode(group, c.coding, history);
        std::vector<int16_t> left, right;
        for (int u : c.left_units) left.insert(left.end(), 28, static_cast<int16_t>(u - 4));
        for (int u : c.right_units) right.insert(right.end(), 28, static_cast<int16_t>(u - 4));
        EXPECT_EQ(d.count, c.count) << c.what;
        EXPECT_EQ(d.left, left) << c.what;
        EXPECT_EQ(d.right, right) << c.what;
    }
}

TEST(AdpcmDecoder, RunsOfGroupsMatchTheTestsOwnDecoding) {
    for (uint8_t coding : {0x00, 0x01, 0x04, 0x05, 0x10, 0x11}) {
        for (uint32_t seed = 1; seed <= 4; seed++) {
            const std::vector<uint8_t> bytes = reference_groups(8, seed);
            // Both histories start at zero and live through all eight groups, so predictions cross
            // group boundaries and an error in the carried history shows in a later group.
            AdpcmHistory history{};
            ReferenceHistory expected_history;
            for (size_t g = 0; g < bytes.size() / 128; g++) {
                std::vector<uint8_t> group(bytes.begin() + 128 * g, bytes.begin() + 128 * (g + 1));
                std::vector<int16_t> left, right;
                reference_decode_group(group.data(), coding, expected_history, left, right);
                Decoded d = decode(group, coding, history);
                // Comparing whole vectors checks the sample count too. The first mismatch ends the
                // test, as later groups would start from histories that may already differ.
                ASSERT_EQ(d.left, left) << "coding " << int(coding) << " seed " << seed << " group " << g;
                ASSERT_EQ(d.right, right) << "coding " << int(coding) << " seed " << seed << " group " << g;
            }
        }
    }
}

}  // namespace
