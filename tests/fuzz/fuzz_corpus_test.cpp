// Every committed seed and finding of every fuzz target runs cleanly through
// the target: each finding was a crash, a sanitizer report, a hang or a
// broken property before its fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "sample/sample_disc.h"
#include "disc/disc_builder.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputs_of(const std::string& kind, const std::string& target) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(fuzz_data_dir + "/fuzz/" + kind + "/" + target, error))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The runs' log is muted rather than captured, so that a sanitizer's report
// on a finding still reaches the test's output.
struct FuzzCorpus : ::testing::TestWithParam<const char*> {
    void SetUp() override {
        fuzz_data_dir = TEST_DATA_DIR;
        fuzz_quiet = true;
        if (std::string(GetParam()) == "sample_game" && fuzz_sample_disc_path.empty()) {
            // Once per process: the target keeps its healthy run's starts.
            static const std::string folder = test_temp_folder();
            sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder,
                              "sample");
            fuzz_sample_disc_path = folder + "/sample.bin";
        }
    }
    void TearDown() override { fuzz_quiet = false; }
};

TEST_P(FuzzCorpus, SeedsAndFindingsRunCleanly) {
    const FuzzTarget* target = fuzz_target_named(GetParam());
    ASSERT_NE(target, nullptr);
    const std::vector<fs::path> seeds = inputs_of("seeds", GetParam());
    EXPECT_FALSE(seeds.empty()) << "no seeds for " << GetParam();
    std::vector<fs::path> all = seeds;
    for (const fs::path& finding : inputs_of("findings", GetParam())) all.push_back(finding);
    for (const fs::path& file : all) {
        std::vector<uint8_t> bytes = fuzz_read_file(file.string());
        if (bytes.size() > target->max_length) bytes.resize(target->max_length);
        std::printf("input %s\n", file.filename().string().c_str());
        std::fflush(stdout);
        const std::string broken = target->run(bytes.data(), bytes.size());
        EXPECT_EQ(broken, "") << file.filename().string();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values("disc_image", "cue_sheet", "settings", "storage", "program", "snapshot",
                                           "sample_game"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
