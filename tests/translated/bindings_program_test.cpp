// The bindings test program (tests/data/bindings/bindings_program.s) run as
// the real program, headless, through the translated bindings and with
// --interp: it builds a display, places the cursor at the pointer, plays a
// looping sound map and a real-time file whose video sectors fill the plane
// and whose audio sectors are heard. Its dumped field must be the picture
// the video tests' model computes for the same display calls, and its --wav
// recording what the audio tests' model computes for the same sound and
// disc audio, in both runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "tests/audio/adpcm_reference.h"
#include "tests/audio/player_scenario.h"
#include "tests/video/video_model.h"
#include "tests/video/video_program.h"
#include "tests/video/video_scene.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFields = 70;        // the run, and the field whose picture is compared
constexpr int kPlaneSectors = 53;  // 2048 bytes each, 384 x 280 bytes of CLUT8
constexpr int kFctWords = 67;

// What the program writes, as the video model takes it: its plane is the
// image the real-time play delivers.
SceneImage plane_image() {
    SceneImage image;
    image.longs = kPlaneSectors * 512;
    image.seed = 0x2468ACE;
    image.and_mask = 0x3F3F3F3F;  // the 64 CLUT entries the program loads
    return image;
}

VideoScene display_scene() {
    VideoScene s;
    s.name = "BindingsProgram";
    s.images = {plane_image()};
    s.dump_field = kFields;
    std::vector<SceneWord> fct = {word(0xC3000000)};  // bank 0
    for (uint32_t i = 0; i < 64; i++)
        fct.push_back(word((0x80 + i) << 24 | (i * 4) << 16 | (252 - i * 4) << 8 | ((i * 37) & 0xFF)));
    fct.push_back(word(0xC0000001));  // CLUT8
    fct.push_back(word(0xC1000008));
    SceneCall start = dc(4, 1, kFctWords);
    start.d[5] = start_of(0);
    s.calls = {dc(0, 0, kFctWords + 1, 0),
               dc(2, 1, 0, kFctWords, 0, 0, fct),
               start,
               dc(6, 0, 280, 1),
               dc(10, 1, 140, 0, static_cast<int32_t>(0x80FF0000)),  // CLUT entry 0 red from line 140
               dc(12, 1, 1, 0),
               dc(14, 1, 0),
               cursor_call(3, 0, 16 << 16 | 8, 0,
                           {word(0xFFFF8001), word(0x80018181), word(0x81818001), word(0x8001FFFF)}),
               cursor_call(4, 0x80800000),
               pointer_call(3, 200 << 16 | 100),
               cursor_call(0, 200 << 16 | 100),  // where PT_Coord finds the pointer
               cursor_call(1)};
    return s;
}

// The sound map from "tone" twice over at field 2, the attenuation at field
// 4, the real-time play at field 10: channel 0 carries the plane, channel 1
// audio between every fourth of its sectors.
PlayerScenario sound_scenario() {
    PlayerScenario s;
    s.map_files = {{"tone", reference_groups(18, 7)}};
    s.play_file = "stream";
    const std::vector<uint8_t> plane = scene_image_bytes(plane_image());
    for (int i = 0; i < kPlaneSectors; i++) {
        const bool last = i == kPlaneSectors - 1;
        s.play_sectors.push_back(TestSector{1, 0, static_cast<uint8_t>(kSubVideo | (last ? kSubEndOfFile : 0)), 0,
                                            std::vector<uint8_t>(plane.begin() + i * 2048, plane.begin() + (i + 1) * 2048)});
        if (i % 4 == 3)
            s.play_sectors.push_back(TestSector{1, 1, static_cast<uint8_t>(kSubAudio | kSubForm2), 0x01,
                                                reference_groups(18, 100 + static_cast<uint32_t>(i))});
    }
    s.script = {player_create(0, 0x01, 18, "tone"), player_loop(0, 0, 17, 1),
                player_wait(2), player_out(0, 0),
                player_wait(2), player_atten(0x0A0A1414),
                player_wait(6), player_play("stream", 0x0002, 0x00000003),
                player_end()};
    return s;
}

class BindingsProgramTest : public ::testing::TestWithParam<bool> {
protected:
    std::string folder;
    void SetUp() override { folder = test_temp_folder(); }
    void TearDown() override { test_remove_folder(folder); }
};

TEST_P(BindingsProgramTest, PictureAndRecordingAreWhatTheDevicesGive) {
    const bool interpreted = GetParam();
    const PlayerScenario sound = sound_scenario();
    TestDisc disc;
    disc.root.push_back(test_file(
        "cdi_marrowdeep", test_read_bytes(std::string(TEST_PROGRAMS_DIR) + "/bindings_program.bin")));
    for (const auto& [name, bytes] : sound.map_files) disc.root.push_back(test_file(name, bytes));
    disc.root.push_back(test_real_time_file(sound.play_file, sound.play_sectors, sound.play_file_number));
    test_write_disc(disc, folder + "/bindings.bin");
    test_write_cue(folder + "/bindings.cue", "bindings.bin");

    const fs::path program = test_place_program(folder);
    const std::string n = std::to_string(kFields), wav = folder + "/sound.wav";
    std::vector<std::string> arguments = {"--headless", "--no-update", "--frames", n, "--dump", n, "--dump-from", n,
                                          "--wav", wav, folder + "/bindings.cue"};
    if (interpreted) arguments.insert(arguments.begin(), "--interp");
    const int status = e2e_run_program(program.string(), arguments, folder, folder + "/output.txt");
    const std::vector<uint8_t> log_bytes = test_read_bytes(folder + "/saves/recomp.log");
    const std::string log(log_bytes.begin(), log_bytes.end());
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("FATAL"), std::string::npos) << log;

    std::string error;
    const std::vector<uint32_t> expected = model_expected_frame(display_scene(), error);
    ASSERT_EQ(error, "");
    std::vector<uint32_t> frame;
    char name[32];
    std::snprintf(name, sizeof name, "/saves/frame_%06d.bmp", kFields);
    ASSERT_TRUE(read_bmp_picture(folder + name, kModelWidth, kModelHeight, frame, error)) << error;
    EXPECT_EQ(compare_pictures(frame, expected, kModelWidth), "");

    const WavFile recorded = read_wav(wav);
    ASSERT_EQ(recorded.problem, "");
    EXPECT_EQ(first_difference(recorded.frames, player_expected_run(sound, kFields).frames), "");
}

INSTANTIATE_TEST_SUITE_P(Runs, BindingsProgramTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Interpreted" : "Translated");
                         });

}  // namespace
