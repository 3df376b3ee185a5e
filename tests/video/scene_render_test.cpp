// The scenes of the program runs, made in-process with each vector kernel of
// the mix that the processor has (the program runs use only the best one;
// the plain one mixes the pixels the vectors leave over in every run): the calls go
// through the kernel's I$SetStt and I$GetStt, the fields through the timer
// service's field step, and each picture must equal the model's.
#include <map>
#include <string>
#include <tuple>

#include "video/cursor.h"
#include "video/video_fixture.h"
#include "video/video_model.h"
#include "video/video_program.h"
#include "video/video_scenes.h"
#include "video/video_state.h"

namespace {

struct SceneRenderTest : VideoTest, ::testing::WithParamInterface<std::tuple<VideoScene, MixKernel>> {
    // Makes one call of the scene, with the images where the model has them.
    void make(const VideoModel& model, const SceneCall& c) {
        switch (c.step) {
            case SceneStep::sleep:
                video_field();
                video_field();
                return;
            case SceneStep::pointer_cursor: {
                const StatusResult coord = call(true, 0x59, 0);
                call(false, 0x52, 0, {static_cast<int32_t>(coord.d1)});
                call(false, 0x52, 4, {static_cast<int32_t>(coord.d0 << 16 | 0x00800080)});
                return;
            }
            case SceneStep::setstat:
            case SceneStep::getstat: break;
        }
        for (size_t i = 0; i < c.buffer.size(); i++)
            cpu_write32(kBuffer + 4 * static_cast<uint32_t>(i), model.resolve(c.buffer[i]));
        StatusArgs args;
        int32_t* registers[5] = {&args.d3, &args.d4, &args.d5, &args.d6, &args.d7};
        for (int r = 0; r < 5; r++) *registers[r] = static_cast<int32_t>(model.resolve(c.d[3 + r]));
        args.a0 = kBuffer;
        const StatusResult result = call(c.step == SceneStep::getstat, c.code, c.function, args);
        ASSERT_EQ(result.error, 0u) << "function " << c.function;
        if (c.check_d0) {
            ASSERT_EQ(static_cast<int32_t>(result.d0), c.expected_d0) << "function " << c.function;
        }
    }
};

TEST_P(SceneRenderTest, FieldEqualsTheModel) {
    const VideoScene& scene = std::get<0>(GetParam());
    const MixKernel kernel = std::get<1>(GetParam());
    if (kernel > mix_best_kernel()) GTEST_SKIP() << "the processor lacks this kernel";
    mix_use_kernel(kernel);
    const VideoModel model(scene);
    for (const auto& image : model.images)
        cpu_copy_to_memory(image.first, image.second.data(), static_cast<uint32_t>(image.second.size()));
    for (const SceneCall& c : scene.calls) ASSERT_NO_FATAL_FAILURE(make(model, c));
    for (const SceneCall& c : scene.on_line_signal) ASSERT_NO_FATAL_FAILURE(make(model, c));
    for (int i = 0; i < 3 || video_state.field_count < static_cast<uint32_t>(scene.dump_field); i++) video_field();
    ASSERT_EQ(video_state.field_count, static_cast<uint32_t>(scene.dump_field));

    // Each scene's picture is modelled once for all kernels.
    static std::map<std::string, std::vector<uint32_t>> modelled;
    if (!modelled.count(scene.name)) {
        std::string error;
        modelled[scene.name] = model_expected_frame(scene, error);
        ASSERT_EQ(error, "");
    }
    const std::vector<uint32_t>& expected = modelled[scene.name];
    const std::vector<uint32_t> got(video_frame_buffer, video_frame_buffer + kFrameWidth * kFrameHeight);
    EXPECT_EQ(compare_pictures(got, expected, kFrameWidth), "");
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<VideoScene, MixKernel>>& info) {
    static const char* const kKernels[] = {"Scalar", "Sse2", "Avx2"};
    return std::get<0>(info.param).name + kKernels[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneRenderTest,
                         ::testing::Combine(::testing::ValuesIn(video_test_scenes()),
                                            ::testing::Values(kMixSse2, kMixAvx2)),
                         case_name);

}  // namespace
