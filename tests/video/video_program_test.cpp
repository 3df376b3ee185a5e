// Display programs run through the real program: each scene's 68k program
// builds its display with DC calls and sleeps while fields render; the
// dumped field must equal, pixel for pixel, the picture the tests' own
// model computes for the scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "video/video_model.h"
#include "video/video_program.h"
#include "video/video_scenes.h"

namespace {

// The Windows tests have no assembler: they run the programs committed here.
std::string committed_path(const VideoScene& scene) {
    return std::string(TEST_DATA_DIR) + "/video/" + scene.name + ".bin";
}

class VideoProgramTest : public ::testing::TestWithParam<VideoScene> {
protected:
    std::string folder;
    void SetUp() override { folder = test_temp_folder(); }
    void TearDown() override { test_remove_folder(folder); }
};

TEST_P(VideoProgramTest, DumpedFieldEqualsTheModel) {
    const VideoScene& scene = GetParam();
    std::vector<uint8_t> module;
    if (m68k_assembler_available()) {
        std::string error;
        ASSERT_TRUE(m68k_assemble(scene_program_source(scene), 0, module, error)) << error;
        if (video_scene_runs_on_windows(scene)) {
            // tools/build-video-test-programs writes them.
            if (std::getenv("MARROWDEEP_WRITE_VIDEO_PROGRAMS")) test_write_bytes(committed_path(scene), module);
            EXPECT_EQ(test_read_bytes(committed_path(scene)), module)
                << committed_path(scene) << " is out of date: run tools/build-video-test-programs and commit it";
        }
    } else {
        module = test_read_bytes(committed_path(scene));
        ASSERT_FALSE(module.empty()) << committed_path(scene);
    }

    std::string model_error;
    const std::vector<uint32_t> expected = model_expected_frame(scene, model_error);
    ASSERT_EQ(model_error, "") << "the scene itself is wrong";

    const SceneRun run = run_scene_program(module, scene.dump_field, folder);
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_NE(run.log.find(kSceneSettledLine), std::string::npos)
        << "the program had not finished its display by field " << scene.dump_field << "\n"
        << run.log;
    ASSERT_FALSE(run.frame.empty()) << run.frame_error;
    EXPECT_EQ(compare_pictures(run.frame, expected, 768), "");
}

// Without an assembler (the Windows tests) only the committed programs run.
std::vector<VideoScene> program_scenes() {
    std::vector<VideoScene> scenes;
    for (const VideoScene& scene : video_test_scenes()) {
#ifdef _WIN32
        if (!video_scene_runs_on_windows(scene)) continue;
#endif
        scenes.push_back(scene);
    }
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(Scenes, VideoProgramTest, ::testing::ValuesIn(program_scenes()),
                         [](const ::testing::TestParamInfo<VideoScene>& info) { return info.param.name; });

}  // namespace
