// A quick save over a slot file that is read-only, on Windows: the host
// refuses the rename that would replace it with the code it gives a missing
// permission, and the player reads NO PERMISSION, which making the file
// writable again mends (not FILE IN USE: no other program is to be closed).
// The slot keeps its save. (Wine replaces a read-only file; there a test
// rule refuses the rename with the code Windows gives, told from a file in
// use by the file's attributes as a real refusal is.)
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/platform_win32.h"
#include "frontend/hotkeys.h"
#include "frontend/window.h"
#include "tests/frontend/hotkeys_fixture.h"

namespace {

struct QuickSaveReadOnlyTest : HotkeysTest {
    static std::string read_text(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(QuickSaveReadOnlyTest, AReadOnlySlotIsToldAsNoPermission) {
    const std::string slot = front_quick_save_path(0);
    ASSERT_EQ(press(kKeyF2), "SAVED TO SLOT 0");
    snapshot_wait_for_writes();
    const std::string kept = read_text(slot);
    ASSERT_FALSE(kept.empty());
    const std::wstring wide = platform_widen(slot);
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
    platform_refuse_calls("quicksave_0.state", kPlatformRename, 1, 1000);

    run_fields(3);
    EXPECT_EQ(press(kKeyF2), "SAVED TO SLOT 0") << "the write is behind the game";
    snapshot_wait_for_writes();
    EXPECT_EQ(press(0), "SLOT 0 NOT SAVED: NO PERMISSION") << log;
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(read_text(slot), kept);
    EXPECT_FALSE(std::filesystem::exists(slot + ".tmp"));
}

}  // namespace
