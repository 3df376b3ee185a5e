// The audio test program run as the real program, headless, with --wav: its
// recording must equal, frame for frame, what the tests compute for the
// same script from the audio device's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "frontend/window.h"
#include "tests/audio/adpcm_reference.h"
#include "tests/audio/player_scenario.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerField = 882;

struct RunResult {
    int status;
    std::string log;
    WavFile wav;
};

class AudioProgramTest : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override { folder = test_temp_folder(); }
    void TearDown() override { test_remove_folder(folder); }

    // Runs the program on the scenario's disc for `fields` fields, headless;
    // with kill_after, in a window where the build has one (so paced to the
    // host clock, some fifty fields a second) until it is killed after that
    // many seconds.
    RunResult run(const PlayerScenario& scenario, int fields, bool trace = false, double kill_after = 0,
                  const std::function<bool()>& kill_when = nullptr) {
        const fs::path program = test_place_program(folder);
        const std::string image = player_write_disc(folder, "audio-disc", scenario);
        const std::string wav = folder + "/sound.wav";
        std::vector<std::string> arguments = {"--interp", "--no-update", "--wav", wav};
        // A build without a window runs only headless: there a killed run
        // goes as fast as it can until it is killed.
        if (kill_after == 0 || !window_system_present()) arguments.push_back("--headless");
        if (fields > 0) arguments.insert(arguments.end(), {"--frames", std::to_string(fields)});
        if (trace) arguments.push_back("--trace");
        arguments.push_back(image);
        RunResult result;
        result.status =
            e2e_run_program(program.string(), arguments, folder, folder + "/output.txt",
                            kill_after > 0 ? run_for_seconds(kill_after) : RunBounds{}, kill_when);
        const std::vector<uint8_t> log = test_read_bytes(folder + "/saves/recomp.log");
        result.log.assign(log.begin(), log.end());
        result.wav = read_wav(wav);
        return result;
    }

    // Runs the scenario and compares its recording and switch lines with
    // the expected ones, which it returns.
    ExpectedRun expect_recording(const PlayerScenario& scenario, int fields, bool trace = false) {
        const ExpectedRun expected = player_expected_run(scenario, fields);
        const RunResult result = run(scenario, fields, trace);
        last_log = result.log;
        EXPECT_EQ(result.status, 0) << result.log;
        EXPECT_EQ(result.wav.problem, "");
        EXPECT_EQ(first_difference(result.wav.frames, expected.frames), "");
        size_t from = 0;
        for (const std::string& line : expected.switch_lines) {
            from = result.log.find(line, from);
            EXPECT_NE(from, std::string::npos) << line << " missing or out of order in\n" << result.log;
        }
        return expected;
    }
    std::string last_log;
};

std::string hex_status(int word) {
    char text[32];
    std::snprintf(text, sizeof text, "[console] sm status %04X", word);
    return text;
}

// Loops: groups 0 to the loop's last, then the loop's passes; a last group
// beyond the map loops up to its last group. Both report completion once.
TEST_F(AudioProgramTest, LoopingSoundMaps) {
    PlayerScenario s;
    s.map_files = {{"four", reference_groups(4, 11)}, {"three", reference_groups(3, 12)}};
    s.script = {player_create(0, 0x00, 4, "four"), player_loop(0, 1, 2, 3),
                player_create(1, 0x05, 3, "three"), player_loop(1, 1, 9, 1),
                player_wait(2), player_out(0, 0), player_report(0),
                player_wait(10), player_out(1, 1), player_report(0),
                player_wait(10), player_report(1), player_end()};
    expect_recording(s, 30);
    const size_t playing = last_log.find(hex_status(0));
    const size_t done = last_log.find(hex_status(1), playing);
    EXPECT_NE(playing, std::string::npos) << last_log;
    EXPECT_NE(done, std::string::npos) << last_log;
    EXPECT_NE(last_log.find(hex_status(1), done + 1), std::string::npos) << last_log;
}

// A map queued behind a looping one ends its loop with the current pass; a
// second SM_Out replaces the queued map (which completes at once); the
// queued map starts in the frame the first runs out.
TEST_F(AudioProgramTest, QueuedSoundMaps) {
    PlayerScenario s;
    s.map_files = {{"stereo", reference_groups(2, 21)}, {"eight", reference_groups(3, 22)},
                   {"half", reference_groups(2, 23)}};
    s.script = {player_create(0, 0x01, 2, "stereo"), player_loop(0, 0, 1, 5),
                player_create(1, 0x10, 3, "eight"), player_create(2, 0x04, 2, "half"),
                player_wait(2), player_out(0, 0), player_out(1, 1),
                player_wait(1), player_out(2, 2), player_report(1),
                player_wait(10), player_out(1, 3), player_out(0, 4),
                player_wait(10)};
    for (int block = 0; block < 5; block++) s.script.push_back(player_report(block));
    s.script.push_back(player_end());
    EXPECT_EQ(expect_recording(s, 30, true).switch_lines.size(), 2u);
    // The first report, right after the replacement: map 2 completed without playing.
    const size_t first_report = last_log.find("[console] sm status");
    EXPECT_EQ(last_log.compare(first_report, hex_status(1).size(), hex_status(1)), 0) << last_log;
    // Every output completed by the end.
    int completed = 0;
    for (size_t at = 0; (at = last_log.find(hex_status(1), at)) != std::string::npos; at++) completed++;
    EXPECT_EQ(completed, 6) << last_log;
}

// Attenuation: swapped channels, silence, both channels summed (clamping),
// mixed levels; each change keeps the sound before it as it was.
TEST_F(AudioProgramTest, AttenuationChanges) {
    PlayerScenario s;
    s.map_files = {{"long", reference_groups(4, 31)}};
    s.script = {player_create(0, 0x01, 4, "long"), player_loop(0, 0, 3, 200),
                player_wait(2), player_out(0, 0),
                player_wait(3), player_atten(0x00FF00FF),
                player_wait(3), player_atten(0x80808080),
                player_wait(3), player_atten(0x00000000),
                player_wait(3), player_atten(0x0A0A1414),
                player_wait(3), player_stop(),
                player_end()};
    expect_recording(s, 20);
}

// Disc audio of an interleaved file through real-time play: only the
// file's own audio sectors of the audio channels reach the ring; a burst
// of consecutive audio sectors overfills it and is trimmed to half a second.
struct DiscAudioCase {
    const char* what;
    uint8_t coding;
};

class DiscAudioTest : public AudioProgramTest, public ::testing::WithParamInterface<DiscAudioCase> {};

TEST_P(DiscAudioTest, InterleavedFile) {
    const uint8_t coding = GetParam().coding;
    PlayerScenario s;
    s.play_file = "stream";
    auto audio = [&](uint8_t channel, uint32_t seed, uint8_t extra = 0) {
        TestSector sector{1, channel, static_cast<uint8_t>(kSubAudio | kSubForm2 | extra), coding,
                          reference_groups(18, seed)};
        return sector;
    };
    const TestSector data{1, 2, kSubData, 0, test_pattern(2048, 5)};
    TestSector other_file = audio(0, 99);
    other_file.file_number = 2;
    for (uint32_t i = 0; i < 6; i++) {
        s.play_sectors.push_back(audio(0, 100 + i));
        s.play_sectors.push_back(data);
        s.play_sectors.push_back(i % 2 ? other_file : audio(2, 200 + i));  // channel 2 is not an audio channel
        s.play_sectors.push_back(audio(1, 300 + i));                       // channel 1 is not admitted
    }
    for (uint32_t i = 0; i < 12; i++) s.play_sectors.push_back(audio(0, 400 + i));
    s.play_sectors.push_back(audio(0, 500, kSubEndOfFile));
    s.play_sectors.push_back(audio(0, 501));  // after the end of the file's play
    s.script = {player_wait(3), player_play("stream", 0x0001, 0x0005), player_end()};
    expect_recording(s, 60);
}

INSTANTIATE_TEST_SUITE_P(Levels, DiscAudioTest,
                         ::testing::Values(DiscAudioCase{"stereo_4bit_37800", 0x01}, DiscAudioCase{"mono_4bit_37800", 0x00},
                                           DiscAudioCase{"stereo_4bit_18900", 0x05}, DiscAudioCase{"stereo_8bit_37800", 0x11}),
                         [](const ::testing::TestParamInfo<DiscAudioCase>& info) { return info.param.what; });

PlayerScenario endless_sound() {
    PlayerScenario s;
    s.map_files = {{"long", reference_groups(4, 41)}};
    s.script = {player_create(0, 0x01, 4, "long"), player_loop(0, 0, 3, 10000), player_wait(2), player_out(0, 0)};
    return s;
}

// A fatal error ends the run through the normal exit: the recording holds
// every field mixed before it.
TEST_F(AudioProgramTest, FatalErrorLeavesACompleteRecording) {
    PlayerScenario s = endless_sound();
    s.script.insert(s.script.end(), {player_wait(5), player_fatal()});
    const RunResult result = run(s, 0);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.log.find("FATAL: F$Chain not supported"), std::string::npos) << result.log;
    ASSERT_EQ(result.wav.problem, "");
    EXPECT_EQ(first_difference(result.wav.frames, player_expected_run(s, 100).frames), "");
}

// A run killed at any moment leaves a file whose header covers every field
// written before its last one. The moment is some time after the recording
// has grown past ten fields, not a fixed time after the start, which a
// loaded host (a sanitized build, Wine) may not have got that far in.
TEST_F(AudioProgramTest, KilledRunLeavesAValidRecording) {
    PlayerScenario s = endless_sound();
    s.script.push_back(player_end());
    const std::string wav = folder + "/sound.wav";
    const auto recorded_ten_fields = [&] {
        std::error_code error;
        const uintmax_t size = fs::file_size(wav, error);
        return !error && size >= 44 + 10u * kFramesPerField * 4;
    };
    const RunResult result = run(s, 0, false, 120, recorded_ten_fields);
    EXPECT_EQ(result.status, -1) << "the run was expected to be killed";
    ASSERT_EQ(result.wav.problem, "");
    const size_t frames = result.wav.frames.size();
    ASSERT_GT(frames, 0u);
    EXPECT_EQ(frames % kFramesPerField, 0u);
    EXPECT_LE(result.wav.file_size - 44 - result.wav.data_size, 4u * kFramesPerField) << "more than one field unaccounted for";
    // The fields checked are enough to cover the start and some of the loop.
    const int fields = static_cast<int>(std::min<size_t>(frames / kFramesPerField, 40));
    const std::vector<Frame> recorded(result.wav.frames.begin(), result.wav.frames.begin() + fields * kFramesPerField);
    EXPECT_EQ(first_difference(recorded, player_expected_run(s, fields).frames), "");
}

}  // namespace
