// Quick saves of the program itself, headless: a --script presses F2 and,
// fifty fields later, F4; the machine after the load is the one saved, and
// the fields after it are those after the save. The saved slot then starts a
// second run through --load-state. A save the host refuses says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "frontend/osd.h"
#include "sample/sample_dumps.h"
#include "sample/sample_message_line.h"

namespace {

namespace fs = std::filesystem;

class QuickSaveProgramTest : public ::testing::Test {
protected:
    std::string folder;
    std::string image;
    fs::path program;

    void SetUp() override {
        folder = test_temp_folder();
        program = test_place_program(folder);
        // The save-state test machine as the game's program module, beside
        // the real-time file it plays.
        std::vector<TestSector> sectors;
        for (int i = 0; i < 11; i++) {
            TestSector s;
            s.file_number = 1;
            s.submode = kSubData | (i == 10 ? kSubEndOfFile : 0);
            s.data = test_pattern(2048, 40 + i);
            sectors.push_back(s);
        }
        TestDisc disc;
        disc.root = {test_file("cdi_marrowdeep", test_read_bytes(std::string(TEST_PROGRAMS_DIR) + "/snapshot_program.bin")),
                     test_real_time_file("stream", sectors, 1)};
        test_write_disc(disc, test_path(folder, "disc.bin"));
        image = test_path(folder, "disc.cue");
        test_write_cue(image, "disc.bin");
    }
    void TearDown() override { test_remove_folder(folder); }

    // `runner` is the program started: the one copied here unless given.
    int run(const std::vector<std::string>& options, const fs::path& runner = {}) {
        std::vector<std::string> arguments = {"--headless", "--interp", "--no-update"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(image);
        return e2e_run_program(runner.empty() ? program.string() : runner.string(), arguments, folder,
                               folder + "/output.txt");
    }
    std::vector<uint8_t> saved(const std::string& name) const { return test_read_bytes(folder + "/saves/" + name); }
    std::string log() const {
        const std::vector<uint8_t> bytes = saved("recomp.log");
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(QuickSaveProgramTest, ScriptedSaveAndLoadAndLoadStateAtStart) {
    // F2 at counted field 99 (the services of field 100), F4 at 149.
    ASSERT_EQ(run({"--frames", "160", "--script", "99s,149l", "--ramdump", "50", "--dump", "50", "--dump-from", "1"}),
              0)
        << log();
    const std::string first = log();
    const size_t saved_at = first.find("SAVED TO SLOT 0");
    ASSERT_NE(saved_at, std::string::npos) << first;
    EXPECT_NE(first.find("LOADED SLOT 0", saved_at), std::string::npos) << first;
    EXPECT_TRUE(fs::exists(folder + "/saves/quicksave_0.state"));
    EXPECT_FALSE(fs::exists(folder + "/saves/quicksave_0.state.tmp"));

    // Memory right after the load is memory right after the save; the
    // machine had moved on in between.
    ASSERT_FALSE(saved("ram_000100.bin").empty());
    EXPECT_TRUE(saved("ram_000150.bin") == saved("ram_000100.bin"));
    EXPECT_FALSE(saved("ram_000050.bin") == saved("ram_000100.bin"));
    // The first field after the load shows what the first after the save did.
    ASSERT_FALSE(saved("frame_000101.bmp").empty());
    EXPECT_TRUE(saved("frame_000151.bmp") == saved("frame_000101.bmp"));
    EXPECT_FALSE(saved("frame_000051.bmp") == saved("frame_000101.bmp"));

    // A new run that starts from the slot: its second field is the one after the save.
    ASSERT_EQ(run({"--frames", "2", "--dump", "1", "--load-state", folder + "/saves/quicksave_0.state"}), 0) << log();
    EXPECT_NE(log().find("--load-state " + folder + "/saves/quicksave_0.state: ok"), std::string::npos) << log();
    EXPECT_TRUE(saved("frame_000002.bmp") == saved("frame_000101.bmp"));
}

// The file is written behind the game; the program's end waits for it. A
// save at the last field is whole, and a run from it goes on as the run
// that saved went on.
TEST_F(QuickSaveProgramTest, SaveAtTheLastFieldIsWholeAfterTheEnd) {
    ASSERT_EQ(run({"--frames", "100", "--script", "99s"}), 0) << log();
    ASSERT_NE(log().find("SAVED TO SLOT 0"), std::string::npos) << log();
    EXPECT_FALSE(fs::exists(folder + "/saves/quicksave_0.state.tmp"));
    // The run without the save, one field further: the field after the save.
    ASSERT_EQ(run({"--frames", "101", "--dump", "1", "--dump-from", "101"}), 0) << log();
    const std::vector<uint8_t> field_after_save = saved("frame_000101.bmp");
    ASSERT_FALSE(field_after_save.empty());
    ASSERT_EQ(run({"--frames", "2", "--dump", "1", "--load-state", folder + "/saves/quicksave_0.state"}), 0) << log();
    EXPECT_NE(log().find("--load-state " + folder + "/saves/quicksave_0.state: ok"), std::string::npos) << log();
    EXPECT_TRUE(saved("frame_000002.bmp") == field_after_save);
}

// A save at the last field whose write fails behind the game (a folder holds
// the slot file's place): the screen said "SAVED TO SLOT 0", so the log says
// at the end that it was not, with the slot, the file and why.
TEST_F(QuickSaveProgramTest, ALastSaveThatFailsIsLoggedAtTheEnd) {
    const std::string slot = folder + "/saves/quicksave_0.state";
    fs::create_directories(slot + "/kept");
    ASSERT_EQ(run({"--frames", "100", "--script", "99s"}), 0) << log();
    std::string text = log();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());  // lines end in CR LF on Windows
    const size_t end = text.find("reached 100 fields, exiting\n", text.find("SAVED TO SLOT 0\n"));
    ASSERT_NE(end, std::string::npos) << text;
    const size_t reported = text.find("SLOT 0 NOT SAVED: ", end);
    ASSERT_NE(reported, std::string::npos) << text;
    EXPECT_NE(text.find("quicksave_0.state: could not take the place of the earlier file (", reported),
              std::string::npos)
        << text;
    EXPECT_TRUE(fs::exists(slot + "/kept"));
    EXPECT_FALSE(fs::exists(slot + ".tmp"));
}

// A quick save the host refuses says why, in the words the saved games use:
// the slot file's creation refused (told at the key), its write (a full
// disk), its flush to the disk, the rename that would put it in place (told
// at a later field, once the write behind the game failed), as the
// program built with made-up refusals meets them. The slot keeps the save
// it had, byte for byte, and nothing is left beside it.
TEST_F(QuickSaveProgramTest, AQuickSaveTheHostRefusesSaysWhy) {
    ASSERT_EQ(run({"--frames", "60", "--script", "49s"}), 0) << log();
    const std::vector<uint8_t> earlier = saved("quicksave_0.state");
    ASSERT_FALSE(earlier.empty());
    const fs::path refusing = test_place_program(folder, test_refusing_program_path());
    const struct {
        const char* rule;
        const char* words;
    } cases[] = {
        {"quicksave_0.state.tmp:o:1-1000", "FILE IN USE"},
        {"quicksave_0.state.tmp:w:1-1000", "DISK FULL"},
        {"quicksave_0.state.tmp:f:1-1000", "DISK ERROR"},
        {"quicksave_0.state:n:1-1000", "FILE IN USE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        ASSERT_EQ(run({"--frames", "100", "--script", "49s", "--refuse", c.rule}, refusing), 0) << log();
        std::string text = log();
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());  // lines end in CR LF on Windows
        const std::string told = std::string("SLOT 0 NOT SAVED: ") + c.words + "\n";
        const size_t at = text.find(told);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_EQ(text.find("NOT SAVED", at + told.size()), std::string::npos) << "told once\n" << text;
        EXPECT_NE(text.find("quicksave_0.state", at + told.size()), std::string::npos) << "the file and why\n" << text;
        EXPECT_TRUE(saved("quicksave_0.state") == earlier) << "the slot keeps its save";
        EXPECT_FALSE(fs::exists(folder + "/saves/quicksave_0.state.tmp"));
    }
}

// Quick saves whose write behind the game the host holds up and then
// refuses (the rename over slot 0's earlier save, as a sync program that
// has the file does) while the next keys come, as the pictures presented
// show them: the failure is shown for its whole time, wherever it was
// found (F3 does not wait for the write; F2 and F4 do), and the last key's
// words follow it. F4 on the slot does not load the older save it still
// holds, and the game goes on; a second F4 loads it. F2 again on the slot,
// which succeeds, leaves the failure to the log. The held write ends once
// the log says that a key waits for it, however slowly the host runs.
TEST_F(QuickSaveProgramTest, AQuickSaveThatFailsBehindTheGameIsAlwaysSeen) {
    const fs::path refusing = test_place_program(folder, test_refusing_program_path());
    const std::string release = folder + "/release", saves = folder + "/saves";
    const std::string failed = "SLOT 0 NOT SAVED: FILE IN USE";
    const std::string waits = "quick save: the key waits for the save to slot 0, still being written";
    const struct {
        const char* what;
        const char* keys;  // after F2 at field 20 (kept) and at 100 (held, then refused)
        int frames;
        std::vector<std::string> line;  // the texts on the line from field 100, in turn
    } cases[] = {
        {"F3, then F2 on the next slot", "109n,119s", 330, {"SAVED TO SLOT 0", "SLOT 1 (EMPTY)", failed, "SAVED TO SLOT 1"}},
        {"F4 on the slot, then again", "109l,329l", 440,
         {"SAVED TO SLOT 0", failed, "SLOT 0 NOT LOADED: F4 AGAIN", "LOADED SLOT 0"}},
        {"F2 again on the slot", "109s", 220, {"SAVED TO SLOT 0"}},
    };
    std::vector<SampleLineText> texts;
    for (const char* text : {"SLOT 0 NOT SAVED: FILE IN USE", "SAVED TO SLOT 0", "SAVED TO SLOT 1", "SLOT 1 (EMPTY)",
                             "LOADED SLOT 0", "SLOT 0 NOT LOADED: F4 AGAIN"})
        texts.push_back(sample_line_text(text));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(saves);
        fs::remove(release);
        sample_dumps_forget();
        const std::vector<std::string> arguments = {
            "--headless", "--interp", "--no-update", "--frames", std::to_string(c.frames), "--script",
            std::string("19s,99s,") + c.keys, "--refuse", "quicksave_0.state:n:2-2:" + release, "--dump-shows", "3",
            "--ramdump", "10", "--pack-dumps", image};
        const int status = e2e_run_program(refusing.string(), arguments, folder, folder + "/output.txt", RunBounds{},
                                           [&] {
                                               if (!fs::exists(release) && log().find(waits) != std::string::npos)
                                                   test_write_text(release, "");
                                               return false;
                                           });
        std::string text = log();
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());  // lines end in CR LF on Windows
        ASSERT_EQ(status, 0) << text;
        ASSERT_NE(text.find(waits), std::string::npos) << text;
        // What every third picture from field 102 shows on the line (a
        // message is drawn in 99, in 33 of them).
        std::vector<std::string> line;
        int failure_shown = 0;
        for (int picture = 102; picture < c.frames; picture += 3) {  // the last field ends the run
            char name[32];
            std::snprintf(name, sizeof name, "/show_%06d.bmp", picture);
            const std::vector<uint8_t> bytes = sample_dump_read(saves + name);
            ASSERT_FALSE(bytes.empty()) << name;
            const std::string bmp(bytes.begin(), bytes.end());
            for (const SampleLineText& candidate : texts) {
                if (!sample_shows(bmp, candidate)) continue;
                if (line.empty() || line.back() != candidate.text) line.push_back(candidate.text);
                failure_shown += candidate.text == failed;
            }
        }
        EXPECT_EQ(line, c.line) << text;
        const bool only_logged = c.line.size() == 1;
        EXPECT_EQ(failure_shown, only_logged ? 0 : (kOsdFields - 1) / 3) << "its whole time";
        EXPECT_NE(text.find(failed + (only_logged ? " (saved again since)\n" : "\n")), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(saves + "/quicksave_0.state.tmp"));
        if (std::string(c.keys).find('l') != std::string::npos) {
            const std::vector<uint8_t> saved_at_20 = sample_dump_read(saves + "/ram_000020.bin");
            ASSERT_FALSE(saved_at_20.empty());
            EXPECT_FALSE(sample_dump_read(saves + "/ram_000110.bin") == saved_at_20) << "the game went on";
            EXPECT_TRUE(sample_dump_read(saves + "/ram_000330.bin") == saved_at_20) << "the slot's older save";
        }
    }
}

}  // namespace
