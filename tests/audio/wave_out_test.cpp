// The host output over a fake device: buffers filled in turn from field
// blocks, frames dropped while buffers are still playing, a device that
// fails or stops handing buffers back reopened later, and the recording
// unaffected by any of it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "audio/wave_out.h"
#include "audio/wav_file.h"
#include "base/host.h"
#include "base/log.h"
#include "disc/disc_builder.h"
#include "tests/audio/player_scenario.h"

namespace {

struct FakeDevice {
    bool open_works = true;
    bool write_works = true;
    int opens = 0;
    int closes = 0;
    bool playing[kWaveBuffers] = {};
    std::vector<int> written;                 // buffer index of each write
    std::vector<std::vector<int16_t>> frames; // left samples of each write
};
FakeDevice fake;

bool fake_open(uint32_t rate) {
    fake.opens++;
    if (!fake.open_works || rate != 44100) return false;
    for (bool& p : fake.playing) p = false;
    return true;
}
bool fake_buffer_free(int buffer) { return !fake.playing[buffer]; }
bool fake_write(int buffer, const StereoFrame* frames, int count) {
    if (!fake.write_works) return false;
    fake.playing[buffer] = true;
    fake.written.push_back(buffer);
    std::vector<int16_t> left;
    for (int i = 0; i < count; i++) left.push_back(frames[i].left);
    fake.frames.push_back(left);
    return true;
}
void fake_close() { fake.closes++; }

class WaveOutTest : public ::testing::Test {
protected:
    std::string folder;
    int next_value = 1;  // frames are numbered (modulo 65536) through their left sample
    std::string log;

    void SetUp() override {
        fake = FakeDevice{};
        wave_output.device = {fake_open, fake_buffer_free, fake_write, fake_close};
        // The fake hands no buffer back: a device is lost after seconds of
        // that on the clock, which a busy machine may let pass between two
        // fields of a test. Only the test of a stall meets one.
        wave_output.stall_seconds = 1e9;
        host_state.headless = false;
        folder = test_temp_folder();
    }
    void TearDown() override {
        wave_capture_close();
        wave_output_reset();
        log_reset();
        test_remove_folder(folder);
    }

    // One field's block of `count` numbered frames.
    void submit(int count) {
        std::vector<StereoFrame> block;
        for (int i = 0; i < count; i++) block.push_back(StereoFrame{static_cast<int16_t>(next_value++), 0});
        wave_submit(block.data(), count);
    }
    static std::vector<int16_t> numbers(int first, int count) {
        std::vector<int16_t> values;
        for (int i = 0; i < count; i++) values.push_back(static_cast<int16_t>(first + i));
        return values;
    }
    void capture() { ::testing::internal::CaptureStderr(); }
    void captured() { log = ::testing::internal::GetCapturedStderr(); }
    int count_lines(const std::string& text) const {
        int n = 0;
        for (size_t at = 0; (at = log.find(text, at)) != std::string::npos; at++) n++;
        return n;
    }
};

TEST_F(WaveOutTest, FieldBlocksFillTheBuffersInTurn) {
    wave_open(44100);
    submit(882);
    EXPECT_TRUE(fake.written.empty());
    // The second block completes buffer 0 and starts buffer 1 with its last 294 frames.
    submit(882);
    ASSERT_EQ(fake.written, std::vector<int>{0});
    EXPECT_EQ(fake.frames[0], numbers(1, 1470));
    EXPECT_EQ(wave_output.current, 1);
    EXPECT_EQ(wave_output.fill, 294);
    for (int i = 0; i < 18; i++) submit(882);  // 20 x 882 = 12 x 1470
    EXPECT_EQ(fake.written, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(fake.frames[11], numbers(1 + 11 * 1470, 1470));
    EXPECT_EQ(wave_output.current, 0);
    EXPECT_EQ(wave_output.fill, 0);
}

TEST_F(WaveOutTest, FramesForBuffersStillPlayingAreDropped) {
    wave_open(44100);
    log_state.level = 2;
    submit(1000);
    fake.playing[1] = true;
    capture();
    submit(882);  // 470 complete buffer 0; buffer 1 is still playing: 412 lost
    captured();
    EXPECT_TRUE(log.find("audio output busy: 412 frames dropped") != std::string::npos) << log;
    ASSERT_EQ(fake.written, std::vector<int>{0});
    EXPECT_EQ(fake.frames[0], numbers(1, 1470));
    submit(882);  // the current buffer itself is playing: the whole block is lost
    EXPECT_EQ(wave_output.fill, 0);
    fake.playing[1] = false;
    submit(1470);
    ASSERT_EQ(fake.written, (std::vector<int>{0, 1}));
    EXPECT_EQ(fake.frames[1], numbers(1 + 1882 + 882, 1470));
}

TEST_F(WaveOutTest, FailedWriteClosesTheDeviceAndReopensItLater) {
    ASSERT_TRUE(wave_capture_open(folder + "/sound.wav"));
    wave_open(44100);
    fake.write_works = false;
    capture();
    submit(1470);
    for (int field = 1; field < kWaveReopenFields; field++) submit(882);
    captured();
    EXPECT_EQ(count_lines("audio output lost (write failed)"), 1) << log;
    EXPECT_EQ(fake.closes, 1);
    EXPECT_EQ(fake.opens, 1) << "no reopening before its time";

    fake.write_works = true;
    capture();
    submit(1470);  // the 50th field after the loss: reopened, played from buffer 0
    captured();
    EXPECT_EQ(count_lines("audio output reopened"), 1) << log;
    EXPECT_EQ(fake.opens, 2);
    ASSERT_EQ(fake.written, std::vector<int>{0});
    EXPECT_EQ(fake.frames[0], numbers(next_value - 1470, 1470));
    // The recording has every frame, played or not.
    wave_capture_close();
    EXPECT_EQ(read_wav(folder + "/sound.wav").frames.size(), static_cast<size_t>(next_value - 1));
}

TEST_F(WaveOutTest, ReopeningKeepsTryingWithoutFillingTheLog) {
    wave_open(44100);
    fake.write_works = false;
    fake.open_works = false;
    capture();
    for (int field = 0; field < 5 * kWaveReopenFields + 1; field++) submit(1470);
    captured();
    EXPECT_EQ(fake.opens, 1 + 5);
    EXPECT_EQ(count_lines("audio output lost"), 1) << log;
    EXPECT_EQ(count_lines("reopened"), 0) << log;
}

TEST_F(WaveOutTest, DeviceThatHandsNoBufferBackIsReopened) {
    wave_output.stall_seconds = 0.05;
    wave_open(44100);
    for (bool& p : fake.playing) p = true;
    capture();
    submit(882);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    submit(882);
    captured();
    EXPECT_EQ(count_lines("audio output lost (no buffer came back)"), 1) << log;
    EXPECT_EQ(fake.closes, 1);
}

TEST_F(WaveOutTest, DeviceThatCannotOpenLeavesTheRunSilent) {
    fake.open_works = false;
    capture();
    wave_open(44100);
    for (int field = 0; field < 3 * kWaveReopenFields; field++) submit(882);
    captured();
    EXPECT_EQ(count_lines("waveOutOpen failed; audio disabled"), 1) << log;
    EXPECT_EQ(fake.opens, 1);
    EXPECT_TRUE(fake.written.empty());
}

TEST_F(WaveOutTest, HeadlessRunsOpenNoDeviceAndStillRecord) {
    ASSERT_TRUE(wave_capture_open(folder + "/sound.wav"));
    host_state.headless = true;
    wave_open(44100);
    host_state.headless = false;
    for (int field = 0; field < 3; field++) submit(882);
    EXPECT_EQ(fake.opens, 0);
    EXPECT_TRUE(fake.written.empty());
    wave_capture_close();
    EXPECT_EQ(read_wav(folder + "/sound.wav").frames.size(), 3u * 882);
}

TEST_F(WaveOutTest, MutedFieldsAreNeitherPlayedNorRecorded) {
    ASSERT_TRUE(wave_capture_open(folder + "/sound.wav"));
    wave_open(44100);
    submit(882);
    wave_output.muted = true;
    submit(1470);
    wave_output.muted = false;
    submit(882);
    ASSERT_EQ(fake.written, std::vector<int>{0});
    std::vector<int16_t> expected = numbers(1, 882);
    const std::vector<int16_t> after = numbers(1 + 882 + 1470, 588);
    expected.insert(expected.end(), after.begin(), after.end());
    EXPECT_EQ(fake.frames[0], expected);
    wave_capture_close();
    EXPECT_EQ(read_wav(folder + "/sound.wav").frames.size(), 2u * 882);
}

}  // namespace
