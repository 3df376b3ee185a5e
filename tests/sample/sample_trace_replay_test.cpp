// The sample game's input as --trace logs it, written back as a script,
// replays the run: the same fields and memory. The script of the first run
// holds pointer moves, both buttons and a quick save and load in the
// middle of the streamed scenes; the Windows program's typed keys are
// replayed the same way (program_play_win32_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"
#include "sample/sample_dumps.h"
#include "sample/trace_replay.h"

namespace {
namespace sample_trace_replay_checks {

namespace fs = std::filesystem;

constexpr int kFields = 900, kFrameEvery = 50;

int run_in(const fs::path& place, const std::string& cue, const std::vector<std::string>& options) {
    const fs::path program = test_place_program(place);
    std::vector<std::string> arguments = {"--headless", "--no-update", "--trace", "--frames", std::to_string(kFields),
                                          "--pack-dumps", "--dump", std::to_string(kFrameEvery), "--ramdump",
                                          std::to_string(kFields)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(cue);
    return e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string());
}

TEST(SampleTraceReplay, TheTracedInputReplaysTheRun) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const std::string cue = (fs::path(folder) / "sample.cue").string();
    const fs::path first = fs::path(folder) / "first", replay = fs::path(folder) / "replay";
    ASSERT_EQ(run_in(first, cue, {"--script", "100:R:30,120:D:25,200:1:3,260:2:2,300:s,420:L:15,500:l,640:U:8"}), 0);
    const std::string log = test_read_text(first / "saves" / "recomp.log");
    std::string why;
    const std::string script = trace_replay_script(log, why);
    ASSERT_NE(script, "") << why;
    // Both keys come back at their fields; the moves from each change of the
    // input to the next (right alone, then right and down, then down alone).
    for (const char* entry : {"300:s", "500:l", "100:R:20", "120:R:10", "120:D:10", "130:D:15", "200:1:3", "260:2:2",
                              "640:U:8"})
        EXPECT_NE(("," + script + ",").find("," + std::string(entry)), std::string::npos) << entry << " in " << script;
    const std::vector<std::string> options = trace_replay_options(log, why);
    ASSERT_EQ(options, (std::vector<std::string>{"--start-time", "820454400", "--script", script}));
    ASSERT_EQ(run_in(replay, cue, options), 0);
    for (int field = kFrameEvery; field <= kFields; field += kFrameEvery) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.bmp", field);
        const std::vector<uint8_t> replayed = sample_dump_read((replay / "saves" / name).string());
        ASSERT_FALSE(replayed.empty()) << name;
        EXPECT_TRUE(replayed == sample_dump_read((first / "saves" / name).string())) << name;
    }
    char ram[32];
    std::snprintf(ram, sizeof ram, "ram_%06d.bin", kFields);
    const std::vector<uint8_t> memory = sample_dump_read((replay / "saves" / ram).string());
    ASSERT_FALSE(memory.empty());
    EXPECT_TRUE(memory == sample_dump_read((first / "saves" / ram).string()));
    EXPECT_NE(test_read_text(replay / "saves" / "recomp.log").find("LOADED SLOT 0"), std::string::npos);
    test_remove_folder(folder);
}

}  // namespace sample_trace_replay_checks
}  // namespace
