// The --wav recording: a complete RIFF/WAVE file after every block, so that
// a run ended in any way leaves a playable file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/wav_file.h"
#include "disc/disc_builder.h"
#include "tests/audio/player_scenario.h"

namespace {

// Gives each test its own folder. The recording is closed before the folder is removed, since
// Windows won't delete a file that is still open; a test may have closed it already, so closing
// twice must do no harm.
class WavFileTest : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override { folder = test_temp_folder(); }
    void TearDown() override {
        wave_capture_close();
        test_remove_folder(folder);
    }
};

// Reads the file back while the recording is still open. With 44 header bytes and 4 bytes a frame,
// the first 882 frames give a data size of 3528, a RIFF size of 3564 and a file of 3572 bytes.
TEST_F(WavFileTest, HeaderIsUpToDateAfterEveryBlock) {
    const std::string path = folder + "/sound.wav";
    ASSERT_TRUE(wave_capture_open(path));
    WavFile wav = read_wav(path);
    EXPECT_EQ(wav.problem, "") << "an empty recording is a valid file";
    EXPECT_EQ(wav.file_size, 44u);
    EXPECT_EQ(wav.data_size, 0u);

    std::vector<Frame> expected;
    int16_t value = -1000;
    // The block of 0 frames must leave the file as it was.
    for (int count : {882, 1, 0, 2000}) {
        std::vector<StereoFrame> block;
        // The value runs on from block to block and the right side is its negative, so a lost or
        // repeated block or swapped sides would show.
        for (int i = 0; i < count; i++, value += 7) {
            block.push_back(StereoFrame{value, static_cast<int16_t>(-value)});
            expected.push_back(Frame{value, static_cast<int16_t>(-value)});
        }
        wave_capture_append(block.data(), count);
        wav = read_wav(path);
        ASSERT_EQ(wav.problem, "") << "after " << expected.size() << " frames";
        EXPECT_EQ(wav.data_size, 4 * expected.size());
        EXPECT_EQ(wav.riff_size, 4 * expected.size() + 36);
        EXPECT_EQ(wav.file_size, 44 + 4 * expected.size());
        EXPECT_EQ(wav.frames, expected);
    }
    wave_capture_close();
    const StereoFrame late{1, 1};
    wave_capture_append(&late, 1);
    EXPECT_EQ(read_wav(path).frames, expected) << "nothing is added after the close";
}

// The parent folder doesn't exist, so opening must fail with a message instead of creating it.
TEST_F(WavFileTest, FileThatCannotBeCreatedIsReported) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(wave_capture_open(folder + "/missing/sound.wav"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot create the WAV file"), std::string::npos) << log;
    const StereoFrame frame{1, 1};
    wave_capture_append(&frame, 1);  // nothing open: nothing happens
}

}  // namespace
