// The sample game's saved-game store when the file in the saves folder
// cannot be used, played translated and with --interp: the new game of the
// start-up's saved-game screen (two presses type "AA", one saves it into
// slot 0). With no store the screen makes one and the game goes into it;
// that store is the measure. A store that is damaged (its check word
// broken), another program's (its signature changed), empty (what a
// creation refused by a full device leaves) or random bytes is moved aside
// byte for byte, beside an earlier one without touching it, the log names
// both files, and the new game is saved into a new store just as into none.
// When every name it could be moved to is taken (folders holding a file,
// which no host renames a file over, the superuser's neither) nothing is
// lost: the store stays as it is and the log says why.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_store.h"

namespace {
namespace sample_store_aside_checks {

namespace fs = std::filesystem;

constexpr int kFields = kSampleNewGameFields;
const char* const kStore = kSampleStore;
const char* const kAside = "nvr_mdeep.nvri.unreadable";

std::string read_file(const fs::path& path) {
    const std::vector<uint8_t> bytes = test_read_bytes(path.string());
    return std::string(bytes.begin(), bytes.end());
}

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

fs::path saves_of(const std::string& folder, bool interpreted) { return sample_run_saves(folder, interpreted); }

// Plays the new game on a fresh disc in `folder` with `before` in each
// run's saves folder first.
std::array<SampleRun, 2> play(const std::string& folder, void (*before)(const fs::path&, const std::string&),
                              const std::string& file) {
    fs::create_directories(folder);
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    for (const bool interpreted : {false, true})
        if (before) before(saves_of(folder, interpreted), file);
    return sample_run_both_modes(folder, "sample", kFields, {"--script", sample_new_game_script()});
}

TEST(SampleStoreAside, AStoreThatCannotBeUsedIsMovedAsideAndTheNewGameSaved) {
    const std::string folder = test_temp_folder();
    // No store: the screen makes one, and the new game goes into slot 0.
    const std::string made = (fs::path(folder) / "made").string();
    const std::array<SampleRun, 2> first = play(made, nullptr, "");
    for (const SampleRun& run : first) {
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(run.log.find("saved games:"), std::string::npos) << run.log;
    }
    const std::string good = read_file(saves_of(made, false) / kStore);
    ASSERT_GT(good.size(), 3u * 228);
    EXPECT_EQ(read_file(saves_of(made, true) / kStore), good);
    const size_t data = sample_store_data(good);
    ASSERT_EQ(good.substr(data, 3), std::string("AA", 3)) << "the new game in slot 0";

    std::string damaged = good;
    damaged[1] = static_cast<char>(damaged[1] ^ 0x01);  // the check word broken
    std::string foreign = good;
    foreign[8] = static_cast<char>(foreign[8] ^ 0x11);  // the signature changed
    std::string random_bytes(good.size(), '\0');
    std::mt19937 random(53);
    for (char& c : random_bytes) c = static_cast<char>(random());
    struct Case {
        const char* name;
        std::string file;
        std::string earlier;  // a store moved aside before, "" for none
    };
    const Case cases[] = {
        {"damaged, beside an earlier one", damaged, foreign},
        {"another program's", foreign, ""},
        {"empty", "", ""},
        {"random bytes", random_bytes, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string place = (fs::path(folder) / ("case" + std::to_string(n++))).string();
        fs::create_directories(place);
        sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), place, "sample");
        for (const bool interpreted : {false, true}) {
            write_file(saves_of(place, interpreted) / kStore, c.file);
            if (!c.earlier.empty()) write_file(saves_of(place, interpreted) / kAside, c.earlier);
        }
        const std::array<SampleRun, 2> runs =
            sample_run_both_modes(place, "sample", kFields, {"--script", sample_new_game_script()});
        const std::string moved = c.earlier.empty() ? kAside : std::string(kAside) + "-2";
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            const SampleRun& run = runs[interpreted];
            const fs::path saves = saves_of(place, interpreted);
            ASSERT_EQ(run.status, 0) << run.log;
            EXPECT_NE(run.log.find("saved games: the store nvr_mdeep.nvri could not be used"), std::string::npos)
                << run.log;
            EXPECT_NE(run.log.find("moved aside to " + moved + " in the saves folder"), std::string::npos) << run.log;
            EXPECT_EQ(read_file(saves / moved), c.file) << "moved aside byte for byte";
            if (!c.earlier.empty()) {
                EXPECT_EQ(read_file(saves / kAside), c.earlier) << "the earlier one kept";
            }
            EXPECT_EQ(read_file(saves / kStore), good) << "the new game saved as into no store";
        }
        EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    }
    test_remove_folder(folder);
}

TEST(SampleStoreAside, AStoreThatCannotBeMovedAsideIsLeftAsItIs) {
    const std::string folder = test_temp_folder();
    std::string random_bytes(600, '\0');
    std::mt19937 random(530);
    for (char& c : random_bytes) c = static_cast<char>(random());
    const std::array<SampleRun, 2> runs = play(
        folder,
        [](const fs::path& saves, const std::string& file) {
            write_file(saves / kStore, file);
            for (int n = 1; n <= 99; n++) {
                const std::string name = std::string(kAside) + (n > 1 ? "-" + std::to_string(n) : "");
                write_file(saves / name / "kept", std::to_string(n));
            }
        },
        random_bytes);
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const SampleRun& run = runs[interpreted];
        const fs::path saves = saves_of(folder, interpreted);
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("exists but cannot be used (error"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("could not be moved aside"), std::string::npos) << run.log;
        EXPECT_EQ(read_file(saves / kStore), random_bytes) << "nothing lost";
        EXPECT_EQ(read_file(saves / (std::string(kAside) + "-50") / "kept"), "50");
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    test_remove_folder(folder);
}

}  // namespace sample_store_aside_checks
}  // namespace
