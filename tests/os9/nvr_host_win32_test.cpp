// A storage file that another program holds open without sharing, as a
// backup or a virus scan does on Windows: the host itself refuses the
// device's open and its renames. The file stays as it was, byte for byte.
#include <windows.h>

#include <string>

#include "base/platform_win32.h"
#include "tests/os9/storage_fixture.h"

namespace {

TEST_F(StorageTest, AFileAnotherProgramHoldsStaysAsItWas) {
    close(create_with("/nvr/game", "kept"));
    capture();
    const int path = open("/nvr/game");
    captured();
    ASSERT_GE(path, 3);
    HANDLE held = CreateFileW(platform_widen(host("game")).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    EXPECT_EQ(write(path, "lost"), 0u);
    capture();
    EXPECT_EQ(close(path), 245u) << "the new version cannot take its place";
    EXPECT_EQ(open("/nvr/game"), -214);
    std::string from, to;
    EXPECT_FALSE(nvr_move_aside("/nvr/game", from, to));
    captured();
    EXPECT_TRUE(logged("nvr: nvr_game could not be written (")) << log;
    EXPECT_TRUE(logged("nvr: nvr_game could not be moved to nvr_game.unreadable (")) << log;
    std::string file, why;
    EXPECT_TRUE(nvr_hold_if_refused("/nvr/game", file, why));
    EXPECT_NE(why, "") << "the host's words";
    CloseHandle(held);

    EXPECT_EQ(test_read_text(host("game")), "kept");
    EXPECT_EQ(folder_listing(saves), (std::set<std::string>{"nvr_csd", "nvr_game"}));
}

// Windows refuses a rename over a file that another program has open,
// sharing reading and writing but not deletion (a viewer, an indexer, a
// sync program), with the code it gives a read-only file. The first is a
// file in use, which the device tries again and the player is told as such;
// the second a permission. Either way the close fails and the file stays
// byte for byte. (Wine replaces a read-only file; there the rename is
// refused by a test rule, with the code Windows gives.)
TEST_F(StorageTest, AReplaceOverAnOpenFileIsInUseOverAReadOnlyOneNoPermission) {
    const struct {
        const char* what;
        bool held, read_only;
        const char* words;
    } cases[] = {
        {"open in another program, sharing reading and writing", true, false, "FILE IN USE"},
        {"read-only", false, true, "NO PERMISSION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        close(create_with("/nvr/game", "kept"));
        capture();
        const int path = open("/nvr/game");
        captured();
        ASSERT_GE(path, 3);
        const std::wstring wide = platform_widen(host("game"));
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.held) {
            held = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        if (c.read_only) {
            ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
            platform_refuse_calls("nvr_game", kPlatformRename, 1, 1000);
        }

        EXPECT_EQ(write(path, "lost"), 0u);
        capture();
        EXPECT_EQ(close(path), 245u);
        captured();
        std::string file, why, words;
        EXPECT_TRUE(nvr_last_failure("/nvr/game", file, why, words));
        EXPECT_EQ(words, c.words) << why;
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
        platform_refusals_clear();

        EXPECT_EQ(test_read_text(host("game")), "kept");
        EXPECT_EQ(folder_listing(saves), (std::set<std::string>{"nvr_csd", "nvr_game"}));
    }
}

}  // namespace
