// Save states in the middle of the sample game: quick saves at ten fields
// spread over some 3200 fields of it (the start-up's plays, the picture
// scene and its fades, the streamed scenes of the chain with their music,
// the saved-game screen and its store, the choice screen, the first scene's
// load), each loaded into a run of its own with --load-state. A hundred
// fields after the save, the loaded run's fields, memory and sound are the
// run's that saved, translated and with --interp alike: a state the
// translated program saves goes on the same way on the interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"
#include "sample/sample_dumps.h"

namespace {
namespace sample_save_states_checks {

namespace fs = std::filesystem;

constexpr int kSavedAt[] = {200, 500, 800, 1100, 1400, 1700, 2000, 2400, 2800, 3200};  // script fields
constexpr int kAfter = 100;                          // fields compared after each save
constexpr int kFrameEvery = 20;
constexpr size_t kWavHeader = 44, kBytesPerField = 44100 / 50 * 4;  // 16-bit stereo at 50 fields a second

std::string name(const char* kind, int field, const char* suffix) {
    char text[40];
    std::snprintf(text, sizeof text, "%s_%06d.%s", kind, field, suffix);
    return text;
}

struct Place {
    fs::path folder;
    fs::path saves() const { return folder / "saves"; }
};

int run_in(const Place& place, const std::vector<std::string>& options, const std::string& cue) {
    // The program keeps its saves beside itself, so each run has its own.
    const fs::path program = test_place_program(place.folder);
    std::vector<std::string> arguments = {"--headless", "--no-update", "--pack-dumps"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(cue);
    return e2e_run_program(program.string(), arguments, place.folder.string(), (place.folder / "out.txt").string());
}

TEST(SampleSaveStates, LoadedStatesGoOnAsTheRunThatSavedThem) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const std::string cue = (fs::path(folder) / "sample.cue").string();

    // The run that saves: slot k at the k-th field, the next slot a field on.
    std::string script;
    for (int at : kSavedAt) script += std::to_string(at) + ":s," + std::to_string(at + 1) + ":n,";
    script.pop_back();
    const Place saving{fs::path(folder) / "saving"};
    const int last = kSavedAt[std::size(kSavedAt) - 1] + kAfter;
    ASSERT_EQ(run_in(saving, {"--frames", std::to_string(last), "--script", script, "--dump",
                              std::to_string(kFrameEvery), "--ramdump", std::to_string(kAfter), "--wav",
                              (saving.folder / "sound.wav").string()},
                     cue),
              0)
        << test_read_text(saving.saves() / "recomp.log");
    const std::vector<uint8_t> sound = test_read_bytes((saving.folder / "sound.wav").string());

    for (size_t slot = 0; slot < std::size(kSavedAt); slot++) {
        const int at = kSavedAt[slot];
        const std::string state = (saving.saves() / ("quicksave_" + std::to_string(slot) + ".state")).string();
        ASSERT_TRUE(fs::exists(state)) << state;
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE("saved at field " + std::to_string(at) + (interpreted ? ", loaded with --interp" : ""));
            const Place loading{fs::path(folder) / ("loading" + std::to_string(slot) + (interpreted ? "i" : "t"))};
            std::vector<std::string> options = {"--frames", std::to_string(kAfter), "--load-state", state,
                                                "--dump", std::to_string(kFrameEvery), "--ramdump",
                                                std::to_string(kAfter), "--wav", (loading.folder / "sound.wav").string()};
            if (interpreted) options.push_back("--interp");
            ASSERT_EQ(run_in(loading, options, cue), 0) << test_read_text(loading.saves() / "recomp.log");
            // The loaded run's field k is the saving run's field at + k.
            for (int k = kFrameEvery; k <= kAfter; k += kFrameEvery) {
                const std::vector<uint8_t> loaded = sample_dump_read((loading.saves() / name("frame", k, "bmp")).string());
                ASSERT_FALSE(loaded.empty()) << k;
                EXPECT_TRUE(loaded == sample_dump_read((saving.saves() / name("frame", at + k, "bmp")).string()))
                    << "field " << k << " after the load";
            }
            const std::vector<uint8_t> ram = sample_dump_read((loading.saves() / name("ram", kAfter, "bin")).string());
            ASSERT_FALSE(ram.empty());
            EXPECT_TRUE(ram == sample_dump_read((saving.saves() / name("ram", at + kAfter, "bin")).string()))
                << "memory " << kAfter << " fields after the load";
            const std::vector<uint8_t> heard = test_read_bytes((loading.folder / "sound.wav").string());
            ASSERT_GE(heard.size(), kWavHeader + kAfter * kBytesPerField);
            ASSERT_GE(sound.size(), kWavHeader + (at + kAfter) * kBytesPerField);
            EXPECT_TRUE(std::equal(heard.begin() + kWavHeader, heard.begin() + kWavHeader + kAfter * kBytesPerField,
                                   sound.begin() + kWavHeader + at * kBytesPerField))
                << "the sound of the fields after the load";
        }
    }
    test_remove_folder(folder);
}

}  // namespace sample_save_states_checks
}  // namespace
