// A quick-save slot that another program holds open without sharing its
// reading (a sync or backup program), on Windows: F4 says why, FILE IN USE,
// and not that the slot is empty, so that the player does not save over it
// as over an empty one; F3 does not call it empty either. The file stays as
// it is, and loads once the other program lets it go.
#include <windows.h>

#include <string>

#include "base/platform_win32.h"
#include "frontend/hotkeys.h"
#include "tests/frontend/hotkeys_fixture.h"

namespace {

struct QuickSaveHeldTest : HotkeysTest {};

TEST_F(QuickSaveHeldTest, ASlotAnotherProgramHoldsIsToldInUseAndKept) {
    const std::string slot = front_quick_save_path(0);
    ASSERT_EQ(press(kKeyF2), "SAVED TO SLOT 0");
    const MachineImage saved = capture_machine();
    snapshot_wait_for_writes();
    const std::string kept = test_read_text(slot);
    ASSERT_FALSE(kept.empty());
    run_fields(3);

    HANDLE held = CreateFileW(platform_widen(slot).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const MachineImage before = capture_machine();
    capture();
    front_hotkey(kKeyF4);
    captured();
    EXPECT_EQ(std::string(osd_message.text), "SLOT 0: FILE IN USE");
    EXPECT_NE(log.find("SLOT 0: FILE IN USE\n" + slot + ": the host would not let it be read: "), std::string::npos)
        << log;
    EXPECT_EQ(machine_difference_now(before), "") << "nothing loaded";
    for (int i = 0; i < 9; i++) press(kKeyF3);
    EXPECT_EQ(press(kKeyF3), "SLOT 0") << "not empty";
    CloseHandle(held);

    EXPECT_EQ(test_read_text(slot), kept);
    capture();
    front_hotkey(kKeyF4);
    captured();
    EXPECT_EQ(std::string(osd_message.text), "LOADED SLOT 0");
    EXPECT_EQ(machine_difference_now(saved), "");
}

}  // namespace
