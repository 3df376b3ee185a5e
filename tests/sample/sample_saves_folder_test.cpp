// The sample game where its saves folder cannot be made: the program's
// folder may not be written (as a program installed where only an
// administrator writes), or a file has the folder's name. The game starts
// and plays to its end in both modes alike; the log, on standard error
// alone then, says why once; the message line says as the game starts that
// nothing can be saved, and every save after it says why it was not made,
// in the saves' words: the new game's save into the store, a quick save,
// F3 and F4 on a slot. Never a missing store, an empty slot or a disk error.
// Nothing is left beside the program, and a file in the way keeps its
// bytes. Where the folder is there but will not take the configuration
// that boot writes (a disk the host says is full), the pictures presented
// as the game starts show the words.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/message_line.h"
#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "sample/sample_dumps.h"
#include "sample/sample_message_line.h"
#include "sample/sample_store.h"

namespace {
namespace sample_saves_folder_checks {

namespace fs = std::filesystem;

// Every file below `folder`, with its bytes.
std::map<std::string, std::string> files_below(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = test_read_text(entry.path());
    return files;
}

// Where a line is in `text`, npos when it is not.
size_t line_at(const std::string& text, const std::string& line) { return text.find(line + "\n"); }

// A program's text without the CR that ends each line on Windows.
std::string without_cr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

TEST(SampleSavesFolder, ASavesFolderThatCannotBeMadeLetsTheGamePlayAndSaysWhy) {
    const std::string folder = test_temp_folder();
    fs::create_directories(folder);
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const struct {
        const char* name;
        bool read_only;  // the program's folder may not be written (else a file named saves is in the way)
        const char* words;
        const char* host_words;
    } cases[] = {
#ifndef _WIN32
        {"the program's folder may not be written", true, "NO PERMISSION", "Permission denied"},
#endif
        {"a file named saves in the way", false, "FILE IN WAY", "a file of that name is in the way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The new game, then a quick save, the next slot and a load.
        const std::vector<std::string> script = {"--script", sample_new_game_script() + ",1952:s,1954:n,1956:l"};
        std::array<std::string, 2> output;
        std::array<std::map<std::string, std::string>, 2> before;
        for (const bool interpreted : {false, true}) {
            SCOPED_TRACE(interpreted ? "interpreted" : "translated");
            const fs::path place = fs::path(folder) / (interpreted ? "interpreted" : "translated");
            fs::remove_all(place);
            const fs::path program = test_place_program(place);
            if (!c.read_only) test_write_text((place / "saves").string(), "the player's own file");
            before[interpreted] = files_below(place);
            std::vector<std::string> arguments = {"--headless", "--no-update", "--frames",
                                                  std::to_string(kSampleNewGameFields)};
            if (interpreted) arguments.insert(arguments.begin(), "--interp");
            arguments.insert(arguments.end(), script.begin(), script.end());
            arguments.push_back((fs::path(folder) / "sample.cue").string());
            std::string runner = program.string();
#ifndef _WIN32
            if (c.read_only) {
                fs::permissions(place, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
                const std::vector<std::string> launcher = e2e_without_permission_override();
                if (!launcher.empty()) {
                    arguments.insert(arguments.begin(), program.string());
                    arguments.insert(arguments.begin(), launcher.begin() + 1, launcher.end());
                    runner = launcher.front();
                }
            }
#endif
            // Standard output and error beside the program's folder, which
            // the program may not write.
            const std::string output_path = folder + (interpreted ? "/interpreted.txt" : "/translated.txt");
            const int status = e2e_run_program(runner, arguments, place.string(), output_path);
            if (c.read_only) fs::permissions(place, fs::perms::owner_write, fs::perm_options::add);
            output[interpreted] = without_cr(test_read_text(output_path));
            const std::string& log = output[interpreted];
            ASSERT_EQ(status, 0) << log;
            EXPECT_NE(log.find("reached " + std::to_string(kSampleNewGameFields) + " fields, exiting"),
                      std::string::npos)
                << log;
            const std::string said = "the saves folder " + (place / "saves").string() + " could not be made: " +
                                     c.host_words +
                                     "; the game plays, but nothing it saves can be kept, and the log goes to "
                                     "standard error only";
            const size_t folder_said = line_at(log, said);
            EXPECT_NE(folder_said, std::string::npos) << log;
            EXPECT_EQ(log.find(said, folder_said + 1), std::string::npos) << "once";
            // Said as the game starts, before any save.
            const std::string off = message_saves_off(c.words);
            const size_t started = line_at(log, off);
            ASSERT_NE(started, std::string::npos) << log;
            EXPECT_LT(started, log.find("main module at")) << log;
            const size_t store_told = line_at(log, message_not_saved(c.words));
            EXPECT_NE(store_told, std::string::npos) << log;
            EXPECT_LT(started, store_told) << log;
            EXPECT_NE(log.find("saved games: the game was not saved in nvr_mdeep.nvri: it could not be created ("),
                      std::string::npos)
                << log;
            EXPECT_NE(line_at(log, message_slot_not_saved(0, c.words)), std::string::npos) << log;
            // F3, then F4.
            const std::string slot1 = message_slot_unreadable(1, c.words) + "\n";
            const size_t f3 = log.find(slot1);
            EXPECT_NE(f3, std::string::npos) << log;
            EXPECT_NE(log.find(slot1, f3 + 1), std::string::npos) << log;
            for (const char* never : {"STORE MISSING", "IS EMPTY", "(EMPTY)", "DISK ERROR", "display set-up failed",
                                      "FATAL"})
                EXPECT_EQ(log.find(never), std::string::npos) << never << "\n" << log;
            EXPECT_EQ(files_below(place), before[interpreted]) << "nothing left, the file in the way kept";
        }
        // Alike but for the folders each mode's lines name.
        std::vector<std::string> lines[2];
        for (const bool interpreted : {false, true}) {
            const std::string place = (fs::path(folder) / (interpreted ? "interpreted" : "translated")).string();
            for (std::string line : sample_machine_lines(output[interpreted])) {
                for (size_t at; (at = line.find(place)) != std::string::npos;) line.replace(at, place.size(), "PLACE");
                lines[interpreted].push_back(line);
            }
        }
        EXPECT_EQ(lines[0], lines[1]);
    }
    test_remove_folder(folder);
}

// A saves folder that will not take the configuration boot writes there (a
// disk the host says is full, made up by the test rules): the pictures
// presented as the game starts say that nothing can be saved, for the
// message's whole time, before any save is tried; the game plays on.
TEST(SampleSavesFolder, TheStartWordsAreOnTheLineAsTheGameStarts) {
    const std::string folder = test_temp_folder();
    fs::create_directories(folder);
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder, "sample");
    const std::string off = message_saves_off(kSavesDiskFull);
    // Every 10th picture: a message is drawn in 99.
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "sample", 150, {"--refuse", "nvrtmp_csd:w:1-1000000", "--dump-shows", "10"},
                              test_refusing_program_path());
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        const std::string log = without_cr(runs[interpreted].log);
        ASSERT_EQ(runs[interpreted].status, 0) << log;
        const size_t kept = log.find("nvr: nvr_csd could not be written (");
        EXPECT_NE(kept, std::string::npos) << log;
        EXPECT_NE(log.find("); the configuration is kept for this run\n", kept), std::string::npos) << log;
        EXPECT_NE(line_at(log, off), std::string::npos) << log;
        const std::string saves = sample_run_saves(folder, interpreted);
        for (int show = 10; show <= 150; show += 10) {
            char name[32];
            std::snprintf(name, sizeof name, "/show_%06d.bmp", show);
            const std::vector<uint8_t> bytes = sample_dump_read(saves + name);
            EXPECT_EQ(sample_shows_message(std::string(bytes.begin(), bytes.end()), off), show < 100) << show;
        }
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    test_remove_folder(folder);
}

}  // namespace sample_saves_folder_checks
}  // namespace
