// The Windows program plays the sample game in its window with keys typed
// into it: the pointer moved by the arrows, a button, a quick save and load
// in the middle of the streamed scenes, run-ahead and interpolation
// switched, the aspect and the filter changed. Typed keys land at fields no
// test can choose, so the run's traced input is written back as a script
// and replayed headless, at each run-ahead the typed run showed: the same
// fields and memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "frontend/typed_run_win32.h"
#include "sample/sample_disc.h"
#include "sample/trace_replay.h"

namespace {
namespace program_play_checks {

namespace fs = std::filesystem;

constexpr int kFields = 700, kFrameEvery = 50;
constexpr int kWindowedRunAhead = 1;  // a windowed run's run-ahead when nothing sets it

fs::path place_program(const fs::path& place) {
    fs::create_directories(place);
    const fs::path program = place / fs::path(MARROWDEEP_PROGRAM).filename();
    fs::copy_file(MARROWDEEP_PROGRAM, program);
    return program;
}

// "" when both are the same, else where they first differ and how many
// bytes differ.
std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    size_t first = a.size(), count = 0;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i]) {
            if (first == a.size()) first = i;
            count++;
        }
    if (!count) return "";
    char text[80];
    std::snprintf(text, sizeof text, "%zu bytes differ, the first at %06zx", count, first);
    return text;
}

std::vector<std::string> dumps() {
    return {"--frames", std::to_string(kFields), "--dump", std::to_string(kFrameEvery), "--ramdump",
            std::to_string(kFields)};
}

TEST(ProgramPlay, TypedKeysOnTheSampleGameReplayHeadless) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const std::string cue = (fs::path(folder) / "sample.cue").string();
    const fs::path typed = fs::path(folder) / "typed";

    std::vector<std::string> arguments = {"--no-update", "--trace", "--gdi", "--size", "640x480"};
    for (const std::string& a : dumps()) arguments.push_back(a);
    arguments.push_back(cue);
    const std::string keys =
        "keydown Right sleep 0.6 keyup Right keydown Down sleep 0.4 keyup Down keydown space sleep 0.2 keyup space "
        "key F2 sleep 0.5 keydown Left sleep 0.3 keyup Left key F4 sleep 0.5 key F6 sleep 0.3 key F7 sleep 0.3 "
        "key F9 sleep 0.3 key F10 sleep 0.5";
    ASSERT_EQ(typed_run(place_program(typed).string(), arguments, typed.string(), keys, false, 120), 0);
    const std::string log = test_read_text(typed / "saves" / "recomp.log");
    for (const char* shown : {"SAVED TO SLOT 0", "LOADED SLOT 0", "RUN-AHEAD 2", "SPRITE INTERPOLATION",
                              "reached 700 fields"})
        EXPECT_NE(log.find(shown), std::string::npos) << shown;
    EXPECT_NE(test_read_text(typed / "saves" / "settings_hd.ini").find("aspect="), std::string::npos);

    std::string why;
    const std::vector<std::string> options = trace_replay_options(log, why);
    ASSERT_FALSE(options.empty()) << why;
    const std::string script = options.back();
    // A dumped field is the picture shown, which run-ahead takes from that
    // many fields ahead: the windowed run starts at run-ahead 1 where a
    // headless one starts at 0, and F6 changes it on the way. So each dump
    // is compared with a headless replay at the run-ahead the typed run had
    // at that field. Interpolation draws only the presented pictures.
    std::map<int, fs::path> replays;
    for (int field = kFrameEvery; field <= kFields; field += kFrameEvery)
        replays[trace_runahead_at(log, kWindowedRunAhead, field)];
    ASSERT_EQ(replays.size(), 2u) << "the typed F6 changes the run-ahead before a later dump";
    for (auto& [runahead, place] : replays) {
        place = fs::path(folder) / ("replayed" + std::to_string(runahead));
        std::vector<std::string> replay = {"--headless", "--no-update", "--runahead", std::to_string(runahead)};
        replay.insert(replay.end(), options.begin(), options.end());
        for (const std::string& a : dumps()) replay.push_back(a);
        replay.push_back(cue);
        ASSERT_EQ(e2e_run_program(place_program(place).string(), replay, place.string(), (place / "out.txt").string(),
                                  120),
                  0);
    }
    for (int field = kFrameEvery; field <= kFields; field += kFrameEvery) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.bmp", field);
        const int runahead = trace_runahead_at(log, kWindowedRunAhead, field);
        const std::vector<uint8_t> again = test_read_bytes((replays[runahead] / "saves" / name).string());
        ASSERT_FALSE(again.empty()) << name;
        EXPECT_TRUE(again == test_read_bytes((typed / "saves" / name).string()))
            << name << " at run-ahead " << runahead << "; script " << script;
    }
    // The memory is the machine's own, whatever run-ahead shows.
    char ram[32];
    std::snprintf(ram, sizeof ram, "ram_%06d.bin", kFields);
    const std::vector<uint8_t> typed_memory = test_read_bytes((typed / "saves" / ram).string());
    ASSERT_FALSE(typed_memory.empty());
    for (const auto& [runahead, place] : replays)
        EXPECT_EQ(first_difference(test_read_bytes((place / "saves" / ram).string()), typed_memory), "")
            << "run-ahead " << runahead << "; script " << script;
    test_remove_folder(folder);
}

}  // namespace program_play_checks
}  // namespace
