// The program run from a folder whose name lies outside any one code page
// (Cyrillic, CJK), on an image whose folder and file names do too: the
// saves folder, the log and the storage files are made there, and a saves
// folder that cannot be made ends the run with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/e2e_disc.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

struct UnicodePathsTest : ::testing::Test {
    std::string folder = test_temp_folder();
    const fs::path program_folder = fs::path(folder) / fs::path(u8"Марроу 深い");
    fs::path program;

    void SetUp() override {
        program = test_place_program(program_folder);
    }
    void TearDown() override { test_remove_folder(folder); }

    // The test disc under a Unicode folder and file name, its cue sheet
    // naming the image in UTF-8.
    fs::path write_image() {
        const fs::path image_folder = fs::path(folder) / fs::path(u8"образ диска");
        fs::create_directories(image_folder);
        e2e_write_test_disc(folder, "test-disc", E2eModule::loop);
        fs::rename(fs::path(folder) / "test-disc.bin", image_folder / fs::path(u8"игра 游戏.bin"));
        const fs::path cue = image_folder / fs::path(u8"игра 游戏.cue");
        std::ofstream(cue, std::ios::binary) << utf8(fs::path(u8"FILE \"игра 游戏.bin\" BINARY\n"))
                                             << "  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n";
        return cue;
    }

    int run(const fs::path& image, std::vector<std::string> options = {}) {
        std::vector<std::string> arguments = {"--headless", "--interp", "--no-update", "--frames", "20"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(utf8(image));
        return e2e_run_program(utf8(program), arguments, utf8(program_folder), utf8(program_folder / "output.txt"));
    }
};

TEST_F(UnicodePathsTest, SavesLogAndStorageFilesAreMade) {
    const fs::path image = write_image();
    const int status = run(image);
    const fs::path saves = program_folder / "saves";
    const std::string log = test_read_text(saves / "recomp.log");
    EXPECT_EQ(status, 0) << test_read_text(program_folder / "output.txt");
    EXPECT_NE(log.find("disc image: " + utf8(image.parent_path() / fs::path(u8"игра 游戏.bin"))), std::string::npos)
        << log;
    EXPECT_NE(log.find("reached 20 fields, exiting"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(saves / "nvr_csd"));
}

// Quick saves in that saves folder: F2 saves, F4 loads, F3 finds the slot
// full, and --load-state takes the file.
// The log's lines, each ended by a line feed (on Windows the log is a text
// file: CR LF).
std::string log_lines(const fs::path& path) {
    std::string text = test_read_text(path);
    std::erase(text, '\r');
    return text;
}

TEST_F(UnicodePathsTest, QuickSavesAndLoadStateWork) {
    const fs::path image = write_image();
    const fs::path saves = program_folder / "saves";
    EXPECT_EQ(run(image, {"--script", "2:s,4:l"}), 0) << test_read_text(program_folder / "output.txt");
    std::string log = log_lines(saves / "recomp.log");
    EXPECT_NE(log.find("SAVED TO SLOT 0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("LOADED SLOT 0\n"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(saves / "quicksave_0.state"));

    // Ten presses of F3 come back to slot 0, which holds the save.
    const fs::path state = saves / "quicksave_0.state";
    EXPECT_EQ(run(image, {"--load-state", utf8(state), "--script", "1n,2n,3n,4n,5n,6n,7n,8n,9n,10n"}), 0)
        << test_read_text(program_folder / "output.txt");
    log = log_lines(saves / "recomp.log");
    EXPECT_NE(log.find("--load-state " + utf8(state) + ": ok\n"), std::string::npos) << log;
    EXPECT_NE(log.find("SLOT 1 (EMPTY)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\nSLOT 0\n"), std::string::npos) << log;
}

// A saves folder that cannot be made is named as the program names it,
// Unicode name included, with why; the run goes on.
TEST_F(UnicodePathsTest, ASavesFolderThatCannotBeMadeIsNamedWithItsReason) {
    std::ofstream(program_folder / "saves") << "a file where the saves folder belongs";
    const int status = run(write_image());
    const std::string output = test_read_text(program_folder / "output.txt");
    EXPECT_EQ(status, 0) << output;
    const size_t said = output.find("the saves folder ");
    ASSERT_NE(said, std::string::npos) << output;
    const std::string line = output.substr(said, output.find('\n', said) - said);
    EXPECT_NE(line.find(utf8(fs::path(u8"Марроу 深い"))), std::string::npos) << line;
    EXPECT_NE(line.find("saves could not be made: a file of that name is in the way"), std::string::npos) << line;
}

}  // namespace
