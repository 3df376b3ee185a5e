// The sample game's saved-game store held open by another program while a
// save replaces it, as a viewer, an indexer or a sync program holds a file
// on Windows: for reading, sharing reading and writing but not deletion.
// The game reads the store as ever, but Windows will not let the new
// version take its place, and refuses with the code it gives a read-only
// file. The new game is not saved, the store keeps its bytes, and the
// player is told the file is in use, which closing the other program
// mends, not a permission to change.
// Held without sharing as the saved-game screen first reads it, as a backup
// or a virus scan holds it for a moment, the store is held back for the
// run, and the player is told what to do: start the game again.
//
// The other program holds the store from before the run starts, and lets
// it go at a line of the run's log: what the run meets never hangs on how
// soon the test's thread runs beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/platform_win32.h"
#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "sample/sample_disc.h"
#include "sample/sample_message_line.h"
#include "sample/sample_store.h"

namespace {
namespace sample_store_held_checks {

namespace fs = std::filesystem;

// The other program: it opens the store for reading, sharing reading and
// writing but not deletion, and holds it until it is let go, keeping the
// bytes it read.
struct Holder {
    std::wstring path;
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string bytes;

    bool hold() {
        handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        char block[4096];
        DWORD got = 0;
        while (ReadFile(handle, block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
        return true;
    }
    void let_go() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    ~Holder() { let_go(); }
};

// A run's log as it grows, its lines ended by LF alone, read from where the
// last look ended: a traced run's log is a megabyte, and it is looked at
// every few milliseconds.
class GrowingLog {
public:
    explicit GrowingLog(const fs::path& path) : path_(path) {}
    bool has(const std::string& text) {
        std::ifstream in(path_, std::ios::binary);
        if (in) {
            in.seekg(0, std::ios::end);
            const std::streamoff size = in.tellg();
            if (size > read_) {
                std::string more(static_cast<size_t>(size - read_), '\0');
                in.seekg(read_);
                in.read(more.data(), static_cast<std::streamsize>(more.size()));
                more.resize(static_cast<size_t>(in.gcount()));
                read_ += static_cast<std::streamoff>(more.size());
                more.erase(std::remove(more.begin(), more.end(), '\r'), more.end());
                text_ += more;
            }
        }
        return text_.find(text) != std::string::npos;
    }

private:
    fs::path path_;
    std::streamoff read_ = 0;
    std::string text_;
};

// The lines of a traced run's log that tell of the store and the run's
// end, for a failure's message (the whole log is a megabyte).
std::string store_lines(const std::string& log) {
    std::string kept;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        for (const char* word : {"nvr", "SAVE", "saved games", "reached", "FATAL"})
            if (line.find(word) != std::string::npos) {
                kept += line + "\n";
                break;
            }
    return kept;
}

// The sample disc in `folder`, and the place of a run beside it, with its
// saves folder.
fs::path sample_disc_place(const fs::path& folder) {
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder.string(),
                      "sample");
    fs::create_directories(folder / "translated" / "saves");
    return folder / "translated";
}

// The new game played over a store that another program holds from before
// the run starts: the store a first run's start-up made, with its slots
// empty, which the saved-game screen reads as ever. The new game's save, at
// the end of the run, is the one held off. The picture presented at field
// 1950 shows the message.
TEST(SampleStoreHeld, ASaveOverAStoreAnotherProgramHasOpenIsShownAsAFileInUse) {
    const fs::path folder = test_temp_folder(), place = sample_disc_place(folder), program = test_place_program(place);
    const fs::path store = place / "saves" / kSampleStore;
    const std::string cue = (folder / "sample.cue").string();
    ASSERT_EQ(e2e_run_program(program.string(),
                              {"--headless", "--no-update", "--frames", std::to_string(kSampleStoreMadeFields), cue},
                              place.string(), (place / "out.txt").string()),
              0)
        << test_read_text(place / "saves" / "recomp.log");
    Holder holder;
    holder.path = platform_widen(store.string());
    ASSERT_TRUE(holder.hold()) << "the first run made the store";
    ASSERT_GT(holder.bytes.size(), 3 * kSampleRecordSize);

    const std::vector<std::string> arguments = {
        "--headless", "--no-update", "--frames", std::to_string(kSampleNewGameFields), "--script",
        sample_new_game_script(), "--dump-shows", "975", "--pack-dumps", cue};
    const int status = e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string());
    const std::string log = test_read_text(place / "saves" / "recomp.log");
    ASSERT_EQ(status, 0) << log;
    const std::string told = "SAVES: FILE IN USE - NOT SAVED";
    EXPECT_NE(log.find("saved games: the game was not saved in nvr_mdeep.nvri: "), std::string::npos) << log;
    EXPECT_NE(log.find("another program has it open"), std::string::npos) << log;
    EXPECT_NE(log.find(told), std::string::npos) << log;
    EXPECT_EQ(log.find("NO PERMISSION"), std::string::npos) << log;
    EXPECT_GT(sample_shows_with_message((place / "saves").string(), told), 0) << "on the message line";
    holder.let_go();

    EXPECT_EQ(test_read_text(store), holder.bytes) << "the store keeps its bytes";
    for (const fs::directory_entry& entry : fs::directory_iterator(place / "saves"))
        EXPECT_EQ(entry.path().filename().string().rfind("nvrtmp_", 0), std::string::npos) << "nothing left beside it";
    test_remove_folder(folder.string());
}

// Runs of a case whose order is checked after the run, and made again
// when it did not happen.
constexpr int kOrderRuns = 3;

// The store held by another program that shares nothing (a backup, a sync,
// a virus scan) when the saved-game screen first reads it, and let go as
// soon as the screen has told the player. The store is held back for the
// run: its slots show empty, and the player is told that saving is off
// until the game starts again, there and at the new game's save, which is
// kept out although Windows would let it through by then. The new game
// goes to slot 0, which holds a game the screen showed empty: that game is
// kept, the store byte for byte. The log gives Windows's words.
// The store is let go some 200 fields before the save, however fast the
// run goes: a run in which the traced press that leads to the save was
// already logged when it was let go is not the case, and is made again.
TEST(SampleStoreHeld, AStoreHeldAsTheScreenFirstReadsItTurnsSavingOffForTheRun) {
    const fs::path folder = test_temp_folder(), place = sample_disc_place(folder), program = test_place_program(place);
    const fs::path store = place / "saves" / kSampleStore;
    const fs::path log_path = place / "saves" / "recomp.log";
    std::vector<std::string> arguments = {
        "--headless", "--no-update", "--frames", std::to_string(kSampleNewGameFields), "--script",
        sample_new_game_script(), "--dump-shows", "975", "--pack-dumps", (folder / "sample.cue").string()};
    // The store: a first run's new game in slot 0.
    ASSERT_EQ(e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string()), 0)
        << test_read_text(log_path);
    const std::string made = test_read_text(store);
    ASSERT_GT(made.size(), 3 * kSampleRecordSize);

    const std::string off = "SAVES OFF: RESTART THE GAME";
    const std::string press = "buttons 1 0 at field " + std::to_string(kSampleSavePressField) + "\n";
    arguments.insert(arguments.begin(), "--trace");
    int status = -1;
    std::string log;
    for (int run = 1;; run++) {
        std::error_code ignored;
        fs::remove(log_path, ignored);  // the last run's, which names the press
        fs::remove(place / "saves" / "dumps.pack", ignored);
        HANDLE held = CreateFileW(platform_widen(store.string()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        GrowingLog growing(log_path);
        bool let_go = false, after_press = false;
        status = e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string(),
                                 RunBounds{}, [&] {
                                     if (!let_go && growing.has(off)) {
                                         CloseHandle(held);
                                         let_go = true;
                                         after_press = growing.has(press);
                                     }
                                     return false;
                                 });
        if (!let_go) CloseHandle(held);
        log = test_read_text(log_path);
        log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());
        if (!after_press) break;
        ASSERT_LT(run, kOrderRuns) << "in " << kOrderRuns << " runs the store was never let go before the press "
                                   << "that saves: the order this case needs did not happen, which says nothing "
                                   << "of the program";
        std::printf("[ ORDER    ] run %d of %d: the store was let go only after the press at field %d; run again\n",
                    run, kOrderRuns, kSampleSavePressField);
        std::fflush(stdout);
    }
    ASSERT_EQ(status, 0) << store_lines(log);
    const size_t first = log.find(off + "\n");
    ASSERT_NE(first, std::string::npos) << store_lines(log);
    EXPECT_NE(log.find(off + "\n", first + 1), std::string::npos)
        << "again at the new game's save\n" << store_lines(log);
    const std::string kept_out = "saved games: the game was not saved in nvr_mdeep.nvri: nvr_mdeep.nvri is held "
                                 "back for this run: ";
    const size_t reason = log.find(kept_out);
    ASSERT_NE(reason, std::string::npos) << store_lines(log);
    EXPECT_NE(log.compare(reason + kept_out.size(), 1, "\n"), 0) << "Windows's words";
    EXPECT_EQ(log.find(" - NOT SAVED"), std::string::npos) << store_lines(log);
    EXPECT_GT(sample_shows_with_message((place / "saves").string(), off), 0) << "on the message line";
    EXPECT_EQ(test_read_text(store), made) << "the game in slot 0 kept";
    test_remove_folder(folder.string());
}

}  // namespace sample_store_held_checks
}  // namespace
