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

#include "base/platform_refusals.h"
#include "base/platform_win32.h"
#include "frontend/field_pacing.h"
#include "frontend/field_services.h"
#include "frontend/hotkeys.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/osd.h"
#include "frontend/snapshot_writer.h"
#include "frontend/window.h"
#include "tests/frontend/snapshot_fixture.h"

namespace {

struct QuickSaveReadOnlyTest : SnapshotMachineTest {
    void SetUp() override {
        SnapshotMachineTest::SetUp();
        host_state.headless = true;
        front_field_services_reset();
        osd_reset();
        input_reset();
        run_fields(5);
    }
    void TearDown() override {
        snapshot_wait_for_writes();
        snapshot_failed_writes();
        platform_refusals_clear();
        command_line = CommandLineOptions{};
        host_state.headless = false;
        osd_reset();
        input_reset();
        front_field_services_reset();
        present_pacing_reset();
        SnapshotMachineTest::TearDown();
    }
    // The key served by the next field's services; the message it left.
    std::string press(int key) {
        osd_reset();
        if (key) input_key_queue_push(key);
        capture();
        front_field();
        captured();
        return osd_message.text;
    }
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
