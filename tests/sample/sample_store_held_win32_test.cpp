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
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// The other program: it opens the store once the game has made it and
// holds it until the run ends, keeping the bytes it read.
struct Holder {
    std::wstring path;
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string bytes;

    bool holding() {
        if (handle != INVALID_HANDLE_VALUE) return true;
        handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        char block[4096];
        DWORD got = 0;
        while (ReadFile(handle, block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
        return true;
    }
    ~Holder() {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

// The sample disc in `folder`, and the place of a run beside it, with its
// saves folder.
fs::path sample_disc_place(const fs::path& folder) {
    sample_write_disc(sample_read_description(sample_description_path()), sample_modules_folder(), folder.string(),
                      "sample");
    fs::create_directories(folder / "translated" / "saves");
    return folder / "translated";
}

// The new game played with the store held from the moment the saved-game
// screen of the start-up has made it: its save, at the end of the run, is
// the one held off. The picture presented at field 1950 shows the message.
TEST(SampleStoreHeld, ASaveOverAStoreAnotherProgramHasOpenIsShownAsAFileInUse) {
    const fs::path folder = test_temp_folder(), place = sample_disc_place(folder), program = test_place_program(place);
    const fs::path store = place / "saves" / kSampleStore;
    Holder holder;
    holder.path = platform_widen(store.string());
    const std::vector<std::string> arguments = {
        "--headless", "--no-update", "--pack-dumps", "--frames", std::to_string(kSampleNewGameFields), "--script",
        sample_new_game_script(), "--dump-shows", "975", "--pack-dumps", (folder / "sample.cue").string()};
    const int status = e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string(),
                                       RunBounds{},
                                       [&] {
                                           holder.holding();
                                           return false;
                                       });
    const std::string log = test_read_text(place / "saves" / "recomp.log");
    ASSERT_EQ(status, 0) << log;
    ASSERT_TRUE(holder.holding());
    ASSERT_GT(holder.bytes.size(), 3 * kSampleRecordSize) << "held once the screen had made it";
    const std::string told = "SAVES: FILE IN USE - NOT SAVED";
    EXPECT_NE(log.find("saved games: the game was not saved in nvr_mdeep.nvri: "), std::string::npos) << log;
    EXPECT_NE(log.find("another program has it open"), std::string::npos) << log;
    EXPECT_NE(log.find(told), std::string::npos) << log;
    EXPECT_EQ(log.find("NO PERMISSION"), std::string::npos) << log;
    EXPECT_GT(sample_shows_with_message((place / "saves").string(), told), 0) << "on the message line";
    CloseHandle(holder.handle);
    holder.handle = INVALID_HANDLE_VALUE;

    EXPECT_EQ(test_read_text(store), holder.bytes) << "the store keeps its bytes";
    for (const fs::directory_entry& entry : fs::directory_iterator(place / "saves"))
        EXPECT_EQ(entry.path().filename().string().rfind("nvrtmp_", 0), std::string::npos) << "nothing left beside it";
    test_remove_folder(folder.string());
}

// The store held by another program that shares nothing (a backup, a sync,
// a virus scan) when the saved-game screen first reads it, and let go as
// soon as the screen has told the player. The store is held back for the
// run: its slots show empty, and the player is told that saving is off
// until the game starts again, there and at the new game's save, which is
// kept out although Windows would let it through by then. The new game
// goes to slot 0, which holds a game the screen showed empty: that game is
// kept, the store byte for byte. The log gives Windows's words.
TEST(SampleStoreHeld, AStoreHeldAsTheScreenFirstReadsItTurnsSavingOffForTheRun) {
    const fs::path folder = test_temp_folder(), place = sample_disc_place(folder), program = test_place_program(place);
    const fs::path store = place / "saves" / kSampleStore;
    const fs::path log_path = place / "saves" / "recomp.log";
    const std::vector<std::string> arguments = {
        "--headless", "--no-update", "--frames", std::to_string(kSampleNewGameFields), "--script",
        sample_new_game_script(), "--dump-shows", "975", "--pack-dumps", (folder / "sample.cue").string()};
    // The store: a first run's new game in slot 0.
    ASSERT_EQ(e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string()), 0)
        << test_read_text(log_path);
    const std::string made = test_read_text(store);
    ASSERT_GT(made.size(), 3 * kSampleRecordSize);

    const std::string off = "SAVES OFF: RESTART THE GAME";
    HANDLE held = CreateFileW(platform_widen(store.string()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const int status = e2e_run_program(program.string(), arguments, place.string(), (place / "out.txt").string(),
                                       RunBounds{},
                                       [&] {
                                           if (held != INVALID_HANDLE_VALUE &&
                                               test_read_text(log_path).find(off) != std::string::npos) {
                                               CloseHandle(held);
                                               held = INVALID_HANDLE_VALUE;
                                           }
                                           return false;
                                       });
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    std::string log = test_read_text(log_path);
    log.erase(std::remove(log.begin(), log.end(), '\r'), log.end());
    ASSERT_EQ(status, 0) << log;
    const size_t first = log.find(off + "\n");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find(off + "\n", first + 1), std::string::npos) << "again at the new game's save\n" << log;
    const std::string kept_out = "saved games: the game was not saved in nvr_mdeep.nvri: nvr_mdeep.nvri is held "
                                 "back for this run: ";
    const size_t reason = log.find(kept_out);
    ASSERT_NE(reason, std::string::npos) << log;
    EXPECT_NE(log.compare(reason + kept_out.size(), 1, "\n"), 0) << "Windows's words";
    EXPECT_EQ(log.find(" - NOT SAVED"), std::string::npos) << log;
    EXPECT_GT(sample_shows_with_message((place / "saves").string(), off), 0) << "on the message line";
    EXPECT_EQ(test_read_text(store), made) << "the game in slot 0 kept";
    test_remove_folder(folder.string());
}

}  // namespace sample_store_held_checks
}  // namespace
