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

}  // namespace
