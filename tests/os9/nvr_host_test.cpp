// The storage device against a host that refuses its calls for a while, as
// it does on a file that a backup, a sync or a virus scan holds (refusals
// made up by the platform layer's test rules): a file is read whole or not
// at all, a refusal is an error of the call and never the end of a file,
// what a path changed lands whole or not at all, a file the host refused is
// held back for the run, and a failed creation leaves nothing.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "os9/kernel_snapshot.h"
#include "harness/replace_calls.h"
#include "os9/nvr_files.h"
#include "tests/os9/storage_fixture.h"

namespace {

const std::string kKept = std::string("saved\0games", 11) + std::string(300, 'k');

struct StorageHostTest : StorageTest {
    void SetUp() override {
        StorageTest::SetUp();
        close(create_with("/nvr/game", kKept));
    }
    int open_game() {
        capture();
        const int path = open("/nvr/game");
        captured();
        return path;
    }
    std::set<std::string> saves_listing() const { return folder_listing(saves); }
    // The kernel's part of a save state, and its load.
    SnapshotStream state{};
    void save_state() {
        snapshot_stream_begin_save(state);
        os9_state_transfer(state);
    }
    void load_state() {
        snapshot_stream_begin_load(state);
        os9_state_transfer(state);
        ASSERT_EQ(state.error, 0);
        os9_state_commit();
    }
    void TearDown() override {
        snapshot_stream_free(state);
        StorageTest::TearDown();
    }
};

// An open the host refuses is tried again: up to two refusals in a row
// pass unseen; three make the open fail as "not accessible" (214), never
// "not found" (216), with the file as it was.
TEST_F(StorageHostTest, ARefusedOpenIsTriedAgainThenNotAccessible) {
    const struct {
        uint32_t calls;  // of the kinds refused
        uint32_t last;   // calls 1 to last refused
        int result;
    } cases[] = {
        {kPlatformOpen, 1, 3}, {kPlatformOpen, 2, 3}, {kPlatformOpen, 3, -214},
        {kPlatformRead, 2, 3}, {kPlatformRead, 3, -214}, {kPlatformOpen | kPlatformRead, 3, -214},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("calls " + std::to_string(c.calls) + " refused 1 to " + std::to_string(c.last));
        platform_refusals_clear();
        platform_refuse_calls("nvr_game", c.calls, 1, c.last);
        const int path = open_game();
        EXPECT_EQ(path, c.result);
        if (path > 0) {
            EXPECT_EQ(read_rest(path), kKept);
            close(path);
        }
        EXPECT_EQ(test_read_text(host("game")), kKept);
    }
}

// Once a path is open its reads, its size and its end come from the bytes
// read whole at the open, whatever the host does after; what it wrote is
// put in place at its close, and a close the host refuses (three renames in
// a row) fails with 245 and leaves the file as it was, byte for byte.
TEST_F(StorageHostTest, AnOpenPathReadsWhatWasReadWholeAndItsChangesLandWholeOrNotAtAll) {
    for (const uint32_t refused : {2u, 3u}) {
        SCOPED_TRACE(std::to_string(refused) + " renames refused");
        const int path = open_game();
        ASSERT_GE(path, 3);
        platform_refuse_calls("nvr_game", kPlatformOpen | kPlatformRead | kPlatformRename, 1, refused);
        EXPECT_EQ(path_call(0x8D, path, 2), 0u);
        EXPECT_EQ(cpu.d[2], static_cast<int32_t>(kKept.size()));
        EXPECT_EQ(path_call(0x88, path, 5), 0u);
        EXPECT_EQ(write(path, "-"), 0u);
        EXPECT_EQ(write(path, "G"), 0u);
        EXPECT_EQ(path_call(0x88, path, 0), 0u);
        EXPECT_EQ(read_rest(path).substr(0, 11), "saved-Games") << "the path reads what it wrote";
        capture();
        const uint32_t closed = close(path);
        captured();
        platform_refusals_clear();
        if (refused < static_cast<uint32_t>(kNvrHostAttempts)) {
            EXPECT_EQ(closed, 0u);
            EXPECT_EQ(test_read_text(host("game")), "saved-Games" + std::string(300, 'k'));
            test_write_text(host("game"), kKept);
        } else {
            EXPECT_EQ(closed, 245u);
            EXPECT_TRUE(logged("nvr: nvr_game could not be written (")) << log;
            EXPECT_EQ(test_read_text(host("game")), kKept);
        }
        EXPECT_EQ(saves_listing(), (std::set<std::string>{"nvr_csd", "nvr_game"})) << "nothing left beside it";
    }
}

// What a path changed reaches the disk before it replaces the file. Where
// the host refuses a step of putting it in place every time it is tried,
// the close fails with 245, the file stays byte for byte, nothing is left
// beside it, and the device says what kept it, in the host's words and in a
// few for the player, until the file's next open, or until the device finds
// the file gone: then what keeps it from the file is that there is none.
TEST_F(StorageHostTest, ChangesReachTheDiskBeforeTheyReplaceTheFile) {
    const auto change_and_close = [&](int path) {
        EXPECT_EQ(write(path, "S"), 0u);
        capture();
        const uint32_t closed = close(path);
        captured();
        return closed;
    };
    const int opened = open_game();
    ASSERT_GE(opened, 3);
    const std::string calls = test_replace_calls("saves", "nvr_game", "nvrtmp_game",
                                                 [&] { EXPECT_EQ(change_and_close(opened), 0u); });
    EXPECT_EQ(calls, test_durable_replace_calls("saves", "nvr_game", "nvrtmp_game"));
    EXPECT_EQ(test_read_text(host("game")), "S" + kKept.substr(1));
    test_write_text(host("game"), kKept);

    const struct {
        const char* file;
        uint32_t call;
        const char* words;
    } cases[] = {
        {"nvrtmp_game", kPlatformOpen, "FILE IN USE"},
        {"nvrtmp_game", kPlatformWrite, "DISK FULL"},
        {"nvrtmp_game", kPlatformFlush, "DISK ERROR"},
        {"nvr_game", kPlatformRename, "FILE IN USE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", calls " + std::to_string(c.call) + " refused");
        const int path = open_game();
        ASSERT_GE(path, 3);
        platform_refuse_calls(c.file, c.call, 1, 1000);
        EXPECT_EQ(change_and_close(path), 245u);
        platform_refusals_clear();
        EXPECT_TRUE(logged("nvr: nvr_game could not be written (")) << log;
        EXPECT_EQ(test_read_text(host("game")), kKept);
        EXPECT_EQ(saves_listing(), (std::set<std::string>{"nvr_csd", "nvr_game"}));
        std::string file, why, words;
        ASSERT_TRUE(nvr_last_failure("/nvr/game", file, why, words));
        EXPECT_EQ(file, "nvr_game");
        EXPECT_EQ(words, c.words);
        EXPECT_NE(why, "") << "the host's words";
    }
    const int path = open_game();
    ASSERT_GE(path, 3);
    std::string file, why, words;
    EXPECT_FALSE(nvr_last_failure("/nvr/game", file, why, words)) << "an open starts afresh";
    EXPECT_EQ(close(path), 0u);

    const int changed = open_game();
    ASSERT_GE(changed, 3);
    platform_refuse_calls("nvr_game", kPlatformRename, 1, 1000);
    EXPECT_EQ(change_and_close(changed), 245u);
    platform_refusals_clear();
    ASSERT_TRUE(nvr_last_failure("/nvr/game", file, why, words));
    std::filesystem::remove(host("game"));
    EXPECT_EQ(open_game(), -216);
    EXPECT_FALSE(nvr_last_failure("/nvr/game", file, why, words)) << "gone: " << words;
}

// A path whose file the device no longer knows (a save state loaded at
// another start, with the path open in it) reads it whole again; when the
// host refuses, its read, size and end test fail as read errors (244), not
// as the end of the file, and a write changes nothing.
TEST_F(StorageHostTest, AReadTheHostRefusesIsAReadErrorNotTheEnd) {
    const int path = open_game();
    ASSERT_GE(path, 3);
    EXPECT_EQ(path_call(0x88, path, 100), 0u);
    save_state();
    capture();
    os9_boot();  // the program started again: the device knows no file
    captured();
    load_state();

    platform_refuse_calls("nvr_game", kPlatformRead, 1, kNvrHostAttempts);
    uint32_t error = 0;
    EXPECT_EQ(read_rest(path, &error), "");
    EXPECT_EQ(error, 244u);
    platform_refuse_calls("nvr_game", kPlatformOpen, 1, 3 * kNvrHostAttempts);
    EXPECT_EQ(path_call(0x8D, path, 2), 244u);
    EXPECT_EQ(path_call(0x8D, path, 6), 244u);
    capture();
    EXPECT_EQ(write(path, "lost"), 245u);
    captured();
    EXPECT_TRUE(logged("nvr: nvr_game was not written: it could not be read whole")) << log;
    EXPECT_EQ(path_call(0x8D, path, 5), 0u);
    EXPECT_EQ(cpu.d[2], 100) << "the position did not move";

    platform_refusals_clear();
    EXPECT_EQ(read_rest(path), kKept.substr(100)) << "read whole once the host lets it";
    EXPECT_EQ(close(path), 0u);
    EXPECT_EQ(test_read_text(host("game")), kKept);
}

// A save state loaded while a path's changes wait for its close, in which
// that path is not open: the changes go with the path, and the next open
// reads what the host holds.
TEST_F(StorageHostTest, ChangesOfAPathThatALoadedStateTookAwayAreDropped) {
    save_state();
    const int path = open_game();
    ASSERT_GE(path, 3);
    EXPECT_EQ(write(path, "lost"), 0u);
    EXPECT_EQ(write(path, std::string(100, 'x')), 0u);
    load_state();
    const int reopened = open_game();
    ASSERT_GE(reopened, 3);
    EXPECT_EQ(read_rest(reopened), kKept);
    EXPECT_EQ(close(reopened), 0u);
    EXPECT_EQ(test_read_text(host("game")), kKept);
}

// A file the host would not let the device read is held back for the run
// when the program asks (the saved-game store's change does): it opens,
// creates, removes and moves no more, even once the host allows it, so
// nothing is written over what the program has not seen. A file read whole,
// or missing, is not held. The next start tries again.
TEST_F(StorageHostTest, AFileTheHostRefusedIsHeldBackForTheRun) {
    std::string file, why;
    EXPECT_FALSE(nvr_hold_if_refused("/nvr/game", file, why)) << "read whole at the last open";
    platform_refuse_calls("nvr_game", kPlatformOpen, 1, kNvrHostAttempts);
    EXPECT_EQ(open_game(), -214);
    platform_refusals_clear();
    ASSERT_TRUE(nvr_hold_if_refused("/NVR/Game", file, why));
    EXPECT_EQ(file, "nvr_game");
    EXPECT_NE(why, "") << "the host's words";

    EXPECT_EQ(open_game(), -214);
    capture();
    EXPECT_EQ(open("/nvr/game", true), -214);
    captured();
    EXPECT_EQ(remove("/nvr/game"), 214u);
    std::string from, to;
    EXPECT_FALSE(nvr_move_aside("/nvr/game", from, to));
    std::string again;
    EXPECT_TRUE(nvr_hold_if_refused("/nvr/game", file, again));
    EXPECT_EQ(again, why);
    EXPECT_EQ(test_read_text(host("game")), kKept);
    EXPECT_FALSE(nvr_hold_if_refused("/nvr/other", file, why));

    capture();
    os9_boot();
    captured();
    const int path = open_game();
    ASSERT_GE(path, 3) << "the next start reads it";
    EXPECT_EQ(read_rest(path), kKept);
    EXPECT_FALSE(nvr_hold_if_refused("/nvr/game", file, why));
}

// A created file appears when its path closes, and only when every write to
// it was done: a creation that the device's capacity or the host's full disk
// refuses leaves nothing, however often it is tried, and a file that was
// there before stays as it was. Once there is room the file is made. What
// kept a file from being made is what keeps the device from it at the next
// open, which finds no file (a save is told DISK FULL, not that the store
// is missing); a file made and then removed is missing, and only that.
TEST_F(StorageHostTest, AFailedCreationLeavesNothingBehind) {
    // The store full but for a 4-byte file beside "game".
    close(create_with("/nvr/filler", std::string(8192 - (kKept.size() + 64) - 64 - (4 + 64), 'f')));
    const struct {
        const char* name;
        bool disk_full;
        const char* second;  // written after "he"
        uint32_t write_error, close_error;
        const char* words;  // what keeps the device from the file after it
    } cases[] = {
        {"new", false, "ad and more than fits", 248, 0, "STORE FULL"},
        {"new", true, "ad", 0, 245, "DISK FULL"},
        {"game", true, "ad", 0, 245, "DISK FULL"},
    };
    for (const auto& c : cases)
        for (int attempt = 0; attempt < 2; attempt++) {
            SCOPED_TRACE(std::string(c.name) + (c.disk_full ? ", the host's disk full" : ", the device full") +
                         ", attempt " + std::to_string(attempt));
            if (c.disk_full) platform_refuse_calls("nvrtmp_" + std::string(c.name), kPlatformWrite, 1, 1000);
            capture();
            const int path = open("/nvr/" + std::string(c.name), true);
            captured();
            ASSERT_GE(path, 3);
            EXPECT_EQ(write(path, "he"), 0u);
            EXPECT_EQ(write(path, c.second), c.write_error);
            capture();
            EXPECT_EQ(close(path), c.close_error);
            captured();
            platform_refusals_clear();
            EXPECT_EQ(saves_listing(), (std::set<std::string>{"nvr_csd", "nvr_filler", "nvr_game"}));
            EXPECT_EQ(test_read_text(host("game")), kKept);
            std::string file, why, words;
            const bool made = std::string(c.name) == "new";
            if (made) {
                capture();
                EXPECT_EQ(open("/nvr/new"), -216) << "not made";
                captured();
                EXPECT_TRUE(nvr_last_failure("/nvr/new", file, why, words));
                EXPECT_EQ(why.rfind("it could not be created (", 0), 0u) << why;
            } else {
                EXPECT_TRUE(nvr_last_failure("/nvr/game", file, why, words));
            }
            EXPECT_EQ(words, c.words);
        }
    close(create_with("/nvr/new", "made"));
    EXPECT_EQ(test_read_text(host("new")), "made") << "room for it";
    std::string file, why, words;
    EXPECT_FALSE(nvr_last_failure("/nvr/new", file, why, words)) << why;
    EXPECT_EQ(remove("/nvr/new"), 0u);
    capture();
    EXPECT_EQ(open("/nvr/new"), -216);
    captured();
    EXPECT_FALSE(nvr_last_failure("/nvr/new", file, why, words)) << "missing, and only that: " << why;
}

// The configuration the game reads to start is made afresh at every start;
// when the host will not take it (a folder that may not be written, a full
// disk) the game reads it all the same, whatever an earlier start left on
// the host, and the log says why once.
TEST_F(StorageHostTest, AConfigurationTheHostWillNotTakeIsKeptForTheRun) {
    const std::string lines = test_read_text(host("csd"));
    ASSERT_EQ(lines.rfind("0::RV=\"1.1\":\r1:/cd:", 0), 0u);
    const struct {
        const char* name;
        const char* earlier;  // what an earlier start left ("" none)
        uint32_t calls;       // of nvrtmp_csd, refused
    } cases[] = {
        {"its creation refused, none there", "", kPlatformOpen},
        {"its writes refused, an earlier one there", "0::RV=\"0.9\":\r", kPlatformWrite},
        {"its rename refused, an earlier one there", "0::RV=\"0.9\":\r", kPlatformRename},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(host("csd"));
        if (*c.earlier) test_write_text(host("csd"), c.earlier);
        platform_refuse_calls("nvrtmp_csd", c.calls, 1, 1000);
        platform_refuse_calls("nvr_csd", c.calls & kPlatformRename, 1, 1000);
        capture();
        nvr_start_run();
        for (int reading = 0; reading < 2; reading++) {
            const int path = open("/nvr/csd", false, 1);
            ASSERT_GE(path, 3);
            EXPECT_EQ(read_rest(path), lines);
            close(path);
        }
        captured();
        platform_refusals_clear();
        EXPECT_EQ(test_read_text(host("csd")), c.earlier) << "the host's file as it was";
        const size_t said = log.find("nvr: nvr_csd could not be written (");
        EXPECT_NE(said, std::string::npos) << log;
        EXPECT_NE(log.find("); the configuration is kept for this run\n", said), std::string::npos) << log;
        EXPECT_EQ(log.find("could not be written", said + 30), std::string::npos) << "said once\n" << log;
    }
}

// A saves folder deep in a tree of long names (its paths past 300 bytes,
// past the 260 characters of a Windows path in its short form too) is a
// folder like any other: a file is made there, read back whole, counted and
// removed.
TEST_F(StorageHostTest, ASavesFolderDeepInATreeOfLongNamesIsLikeAnyOther) {
    const std::string deep = test_deep_folder(saves);
    ASSERT_NE(deep, "");
    host_state.saves_folder = deep;
    ASSERT_GT(nvr_host_path("game").size(), 300u);
    close(create_with("/nvr/game", kKept));
    capture();
    const int path = open("/nvr/game");
    captured();
    ASSERT_GE(path, 3) << log;
    EXPECT_EQ(read_rest(path), kKept);
    close(path);
    EXPECT_EQ(free_space(), 8192 - (kKept.size() + 64));
    EXPECT_EQ(remove("/nvr/game"), 0u);
    capture();
    EXPECT_EQ(open("/nvr/game"), -216);
    captured();
    host_state.saves_folder = saves;
}

// Moving a file aside is tried again while the host refuses the rename
// itself (no folder in the way): two refusals pass, three leave the file
// where it was, with the host's words in the log.
TEST_F(StorageHostTest, AMoveTheHostRefusesLeavesTheFile) {
    for (const uint32_t refused : {2u, 3u}) {
        SCOPED_TRACE(std::to_string(refused) + " renames refused");
        platform_refuse_calls("nvr_game", kPlatformRename, 1, refused);
        std::string from, to;
        capture();
        const bool moved = nvr_move_aside("/nvr/game", from, to);
        captured();
        platform_refusals_clear();
        EXPECT_EQ(moved, refused < static_cast<uint32_t>(kNvrHostAttempts));
        if (moved) {
            EXPECT_EQ(test_read_text(host("game.unreadable")), kKept);
            std::filesystem::rename(host("game.unreadable"), host("game"));
        } else {
            EXPECT_TRUE(logged("nvr: nvr_game could not be moved to nvr_game.unreadable (")) << log;
            EXPECT_EQ(to, "");
            EXPECT_EQ(test_read_text(host("game")), kKept);
            EXPECT_FALSE(std::filesystem::exists(host("game.unreadable")));
        }
    }
}

}  // namespace
