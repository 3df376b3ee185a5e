// Display programs run through the real program: each scene's 68k program
// builds its display with DC calls and sleeps while fields render; the
// dumped field must equal, pixel for pixel, the picture the tests' own
// model computes for the scene.
#include <gtest/gtest.h>

#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"
#include "video/video_model.h"
#include "video/video_program.h"
#include "video/video_scenes.h"

namespace {

[[maybe_unused]] const bool kSceneProgramsDeclared = m68k_declare_sources([] {
    std::vector<M68kSource> sources;
    for (const VideoScene& scene : video_test_scenes()) sources.push_back({scene_program_source(scene), 0});
    return sources;
});

class VideoProgramTest : public ::testing::TestWithParam<VideoScene> {
protected:
    std::string folder;
    void SetUp() override { folder = test_temp_folder(); }
    void TearDown() override { test_remove_folder(folder); }
};

TEST_P(VideoProgramTest, DumpedFieldEqualsTheModel) {
    const VideoScene& scene = GetParam();
    std::vector<uint8_t> module;
    std::string error;
    ASSERT_TRUE(m68k_assemble(scene_program_source(scene), 0, module, error)) << error;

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

INSTANTIATE_TEST_SUITE_P(Scenes, VideoProgramTest, ::testing::ValuesIn(video_test_scenes()),
                         [](const ::testing::TestParamInfo<VideoScene>& info) { return info.param.name; });

}  // namespace
