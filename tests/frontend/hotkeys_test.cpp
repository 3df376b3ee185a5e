// The function keys the per-field services take from the key queue: the
// quick-save slots, invincibility, run-ahead and sprite interpolation, each
// with its message.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "frontend/field_pacing.h"
#include "frontend/field_services.h"
#include "frontend/frontend_fixture.h"
#include "tests/frontend/hotkeys_fixture.h"
#include "frontend/hotkeys.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/osd.h"
#include "frontend/pc_hook.h"
#include "frontend/snapshot.h"
#include "frontend/snapshot_writer.h"
#include "frontend/window.h"
#include "harness/replace_calls.h"
#include "tests/frontend/snapshot_fixture.h"
#include "translated/game_layer.h"

namespace {

TEST_F(HotkeysTest, QuickSaveSlots) {
    // Saves name this disc's program module; another disc's differs.
    struct ModuleGuard {
        ~ModuleGuard() { snapshot_set_program_module(nullptr, 0); }
    } module_guard;
    const std::vector<uint8_t> this_module(64, 0x4e), other_module(64, 0x71);
    snapshot_set_program_module(this_module.data(), static_cast<uint32_t>(this_module.size()));
    const std::string slot1 = front_quick_save_path(1);
    const struct {
        const char* what;
        int key;
        const char* message;
    } steps[] = {
        {"next slot, none saved", kKeyF3, "SLOT 1 (EMPTY)"},
        {"load from an empty slot", kKeyF4, "SLOT 1 IS EMPTY"},
        {"save", kKeyF2, "SAVED TO SLOT 1"},
        {"load", kKeyF4, "LOADED SLOT 1"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(press(step.key), step.message);
        EXPECT_NE(log.find(step.message), std::string::npos) << "messages are logged";
    }
    EXPECT_TRUE(std::filesystem::exists(slot1));
    EXPECT_FALSE(std::filesystem::exists(slot1 + ".tmp"));

    // Ten presses of F3 come back to the slot; the one after 9 is 0.
    for (int i = 2; i <= 10; i++) press(kKeyF3);
    EXPECT_EQ(std::string(osd_message.text), "SLOT 0 (EMPTY)");
    EXPECT_EQ(press(kKeyF3), "SLOT 1");

    // A refused file: the message, then a line that says why.
    std::ifstream in(slot1, std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(in), {});
    in.close();
    const struct {
        const char* what;
        std::string bytes;
        bool other_disc;
        std::string why;
    } refused[] = {
        {"another program's file", "KEL-TARVON-SNAP" + std::string(53, '\0'), false, "not a snapshot of this game"},
        {"a damaged file", saved.substr(0, 1000) + char(saved[1000] ^ 4) + saved.substr(1001), false,
         "damaged: its checksum does not match its contents"},
        {"another disc's file", saved, true, "saved from another disc: its program module is not this disc's"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        std::ofstream(slot1, std::ios::binary | std::ios::trunc) << c.bytes;
        if (c.other_disc) snapshot_set_program_module(other_module.data(), static_cast<uint32_t>(other_module.size()));
        EXPECT_EQ(press(kKeyF4), "SLOT 1: NOT A SAVE OF THIS GAME");
        EXPECT_NE(log.find("SLOT 1: NOT A SAVE OF THIS GAME\n" + slot1 + ": " + c.why + "\n"), std::string::npos)
            << log;
    }
    snapshot_set_program_module(this_module.data(), static_cast<uint32_t>(this_module.size()));

    // A saves folder that cannot be made (a file has its name): F2, F3 and
    // F4 say why, nothing is called empty, and the file is left as it is.
    // One that can be made is made at the save.
    host_state.saves_folder = test_path(folder, "in-the-way");
    test_write_text(host_state.saves_folder, "the player's");
    const std::string in_the_way = "the saves folder " + host_state.saves_folder +
                                   " could not be made: a file of that name is in the way\n";
    EXPECT_EQ(press(kKeyF2), "SLOT 1 NOT SAVED: FILE IN WAY");
    EXPECT_NE(log.find("SLOT 1 NOT SAVED: FILE IN WAY\n" + front_quick_save_path(1) + ": cannot create " +
                       front_quick_save_path(1) + ".tmp: " + in_the_way),
              std::string::npos)
        << log;
    EXPECT_EQ(press(kKeyF3), "SLOT 2: FILE IN WAY");
    EXPECT_NE(log.find(front_quick_save_path(2) + ": " + in_the_way), std::string::npos) << log;
    EXPECT_EQ(press(kKeyF4), "SLOT 2: FILE IN WAY");
    EXPECT_EQ(test_read_text(host_state.saves_folder), "the player's");
    host_state.saves_folder = test_path(folder, "made-at-the-save");
    EXPECT_EQ(press(kKeyF2), "SAVED TO SLOT 2");
    snapshot_wait_for_writes();
    EXPECT_TRUE(std::filesystem::is_regular_file(front_quick_save_path(2)));
    host_state.saves_folder = saves;
}

// A quick save reaches the disk before it replaces the slot's file, the
// first time and every time after.
TEST_F(HotkeysTest, AQuickSaveIsOnTheDiskBeforeItReplacesTheSlot) {
    for (int time = 0; time < 2; time++) {
        SCOPED_TRACE(time);
        const std::string calls = test_replace_calls("saves", "quicksave_0.state", "quicksave_0.state.tmp", [&] {
            EXPECT_EQ(press(kKeyF2), "SAVED TO SLOT 0");
            snapshot_wait_for_writes();
        });
        EXPECT_EQ(calls, test_durable_replace_calls("saves", "quicksave_0.state", "quicksave_0.state.tmp"));
    }
}

// The slot's file is created at the key; what fails after that, behind the
// game, is shown and logged at the next field, and the temporary file goes.
TEST_F(HotkeysTest, ASaveThatFailsBehindTheGameIsReportedAtTheNextField) {
    const std::string slot1 = front_quick_save_path(1);
    std::filesystem::create_directories(slot1 + "/kept");  // nothing can take its place
    press(kKeyF3);
    EXPECT_EQ(press(kKeyF2), "SAVED TO SLOT 1");
    snapshot_wait_for_writes();
    // What the host makes of a folder in the way differs (a failure, a
    // permission); that it is told is the point here.
    EXPECT_EQ(press(0).rfind("SLOT 1 NOT SAVED: ", 0), 0u);
    EXPECT_NE(log.find("\n" + slot1 + ": could not take the place of the earlier file ("),
              std::string::npos)
        << log;
    EXPECT_FALSE(std::filesystem::exists(slot1 + ".tmp"));
    EXPECT_TRUE(std::filesystem::exists(slot1 + "/kept"));
    EXPECT_EQ(press(0), "") << "reported once";
}

// A save made while the one before it is still being written waits for it:
// the two never share the temporary file, and the later machine stays.
TEST_F(HotkeysTest, ASaveRightAfterAQuickSaveOfTheSameSlotIsTheOneKept) {
    press(kKeyF2);
    run_fields(3);
    ASSERT_EQ(snapshot_save_file(front_quick_save_path(0)), kSnapshotOk);
    const MachineImage later = capture_machine();
    run_fields(4);
    EXPECT_NE(machine_difference_now(later), "");
    capture();
    front_hotkey(kKeyF4);
    captured();
    EXPECT_EQ(std::string(osd_message.text), "LOADED SLOT 0");
    EXPECT_EQ(machine_difference_now(later), "");
    EXPECT_FALSE(std::filesystem::exists(front_quick_save_path(0) + ".tmp"));
}

// F2 and then a quit before the next field: the save is made before the
// run ends, a key after the quit is not served, and the slot's file, whole
// once its write is done (the program's end waits for it), brings back the
// machine the run ended with.
TEST_F(HotkeysTest, AQuickSaveAskedForJustBeforeAQuitIsMadeFirst) {
    struct QuitCase {
        const char* name;
        void (*quit)();
    };
    const QuitCase quits[] = {
        {"Alt+F4", [] {
             window_key_down(kKeyAlt, true);
             window_key_down(kKeyF4, true);
         }},
        {"Esc", [] { window_key_down(kKeyEscape, false); }},
        {"the close box", input_request_quit},  // as the window's close message does
    };
    host_state.exit_handler = throw_exit;
    for (const QuitCase& c : quits) {
        SCOPED_TRACE(c.name);
        input_reset();
        std::filesystem::remove(front_quick_save_path(0));
        run_fields(2);
        window_key_down(kKeyF2, false);
        window_key_up(kKeyF2);
        c.quit();
        window_key_down(kKeyF3, false);
        capture();
        EXPECT_EQ(exit_status_of(front_field), 0);
        captured();
        const size_t saved = log.find("SAVED TO SLOT 0\n");
        ASSERT_NE(saved, std::string::npos) << log;
        EXPECT_NE(log.find("quit requested\n", saved), std::string::npos) << log;
        EXPECT_EQ(field_state.quick_save_slot, 0) << "F3 came after the quit";
        const MachineImage at_quit = capture_machine();
        snapshot_wait_for_writes();
        run_fields(3);
        ASSERT_NE(machine_difference_now(at_quit), "");
        EXPECT_EQ(snapshot_load_file(front_quick_save_path(0)), kSnapshotOk);
        EXPECT_EQ(machine_difference_now(at_quit), "");
    }
}

// A slot whose file is there but that the host will not let be read (a
// sync or backup program holding it, here made up by the test rules) is no
// empty slot: F4 says why in the saves' words and changes nothing, F3 does
// not call it empty, and the file stays byte for byte, to load once the
// host lets it go.
TEST_F(HotkeysTest, ASlotTheHostWillNotLetBeReadIsToldWhyAndKept) {
    const std::string slot1 = front_quick_save_path(1);
    press(kKeyF3);
    ASSERT_EQ(press(kKeyF2), "SAVED TO SLOT 1");
    snapshot_wait_for_writes();
    const std::string kept = test_read_text(slot1);
    ASSERT_FALSE(kept.empty());
    const MachineImage saved = capture_machine();
    run_fields(3);
    const struct {
        const char* what;
        uint32_t calls;
    } cases[] = {
        {"its open refused", kPlatformOpen},
        {"a read refused part-way through", kPlatformRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform_refuse_calls("quicksave_1.state", c.calls, 1, 1000);
        const MachineImage before = capture_machine();
        capture();
        front_hotkey(kKeyF4);
        captured();
        EXPECT_EQ(std::string(osd_message.text), "SLOT 1: FILE IN USE");
        EXPECT_NE(log.find("SLOT 1: FILE IN USE\n" + slot1 + ": the host would not let it be read: "),
                  std::string::npos)
            << log;
        EXPECT_EQ(machine_difference_now(before), "") << "nothing loaded";
        for (int i = 0; i < 9; i++) press(kKeyF3);
        EXPECT_EQ(press(kKeyF3), "SLOT 1") << "not empty";
        EXPECT_EQ(test_read_text(slot1), kept);
        platform_refusals_clear();
    }
    capture();
    front_hotkey(kKeyF4);
    captured();
    EXPECT_EQ(std::string(osd_message.text), "LOADED SLOT 1");
    EXPECT_EQ(machine_difference_now(saved), "");
}

// What the log says when a key waits for a quick save still being written.
const std::string kWaitsForSlot0 = "quick save: the key waits for the save to slot 0, still being written";

// Makes something at `release` once the log file holds `line`, at most a
// minute on (a key that never waits fails its test, but does not hang it).
void release_once_logged(const std::string& log_path, const std::string& line, const std::string& release) {
    for (int tries = 0; tries < 30000 && test_read_text(log_path).find(line) == std::string::npos; tries++)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    test_write_text(release, "");
}

// Quick saves one after the other, the first of which the host keeps from
// the disk (its rename held up, then refused) while the next keys come: the
// failure is shown for its whole time, wherever it was found (F3 does not
// wait for the write, F2 and F4 do), and the last key's words follow it.
// Where a later F2 saved the same slot again, only the log has the failure,
// since the slot then gets the later save. F4 on the slot does not load the
// older save the slot still holds: it says so, and the next F4 loads it.
// Nothing is left to tell once the last words have had their time.
TEST_F(HotkeysTest, TheLastWordsOfQuickSavesAreAboutTheLastSave) {
    const std::string slot0 = front_quick_save_path(0), release = test_path(folder, "release");
    const std::string refused = "SLOT 0 NOT SAVED: FILE IN USE";
    const struct {
        const char* what;
        std::vector<int> keys;             // served one a field, after the refused F2
        std::vector<std::string> shown;    // on the line, in turn, after the keys
        bool only_logged;                  // the refused save's words only logged
    } cases[] = {
        {"F2 again on the same slot", {kKeyF2}, {"SAVED TO SLOT 0"}, true},
        {"F3, then F2 on the next slot", {kKeyF3, kKeyF2}, {refused, "SAVED TO SLOT 1"}, false},
        {"F4 on the same slot", {kKeyF4}, {refused, "SLOT 0 NOT LOADED: F4 AGAIN"}, false},
    };
    // The message on the line in the picture of the field just served.
    const auto line = [] { return pacing_state.osd_fields_left > 0 ? std::string(osd_message.text) : ""; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field_state.quick_save_slot = 0;
        ASSERT_EQ(press(kKeyF2), "SAVED TO SLOT 0");  // the earlier save, kept
        snapshot_wait_for_writes();
        const std::string earlier = test_read_text(slot0);
        const MachineImage earlier_machine = capture_machine();
        run_fields(2);
        std::filesystem::remove(release);
        platform_refuse_calls("quicksave_0.state", kPlatformRename, 1, 1);
        platform_hold_refused_calls_until(release);
        ASSERT_EQ(press(kKeyF2), "SAVED TO SLOT 0");
        // The write goes on until the last key waits for it: only that key
        // finds the failure.
        const std::string log_path = test_path(folder, "keys.log");
        ASSERT_TRUE(log_open(log_path));
        std::thread releaser([&] { release_once_logged(log_path, kWaitsForSlot0, release); });
        std::string logged;
        for (const int key : c.keys) {
            input_key_queue_push(key);
            capture();
            front_field();
            logged += captured();
        }
        releaser.join();
        log_close();
        const MachineImage after_keys = capture_machine();
        std::vector<std::string> seen;
        for (int field = 0; field < 3 * kOsdFields && !line().empty(); field++) {
            if (seen.empty() || seen.back() != line()) seen.push_back(line());
            capture();
            front_field();
            logged += captured();
        }
        EXPECT_EQ(seen, c.shown) << logged;
        EXPECT_EQ(line(), "") << "nothing left to tell";
        const size_t told = logged.find(refused + (c.only_logged ? " (saved again since)\n" : "\n"));
        EXPECT_NE(told, std::string::npos) << logged;
        EXPECT_LT(told, logged.rfind(c.shown.back() + "\n")) << logged;
        snapshot_wait_for_writes();
        platform_refusals_clear();
        if (c.keys.front() == kKeyF4) {
            EXPECT_EQ(test_read_text(slot0), earlier) << "the slot kept the earlier save";
            EXPECT_EQ(machine_difference_now(after_keys), "") << "nothing loaded at the first F4";
            EXPECT_EQ(press(kKeyF4), "LOADED SLOT 0");
            EXPECT_EQ(machine_difference_now(earlier_machine), "") << "the earlier save at the next";
        } else {
            run_fields(2);
            EXPECT_EQ(snapshot_load_file(front_quick_save_path(field_state.quick_save_slot)), kSnapshotOk);
            EXPECT_EQ(machine_difference_now(after_keys), "") << "the later save is in its slot";
        }
        std::filesystem::remove(front_quick_save_path(1));
    }
}

// F3 on a slot whose kind the host will not tell (a saves folder that may
// not be searched, as the test rules make it up) says why, as F4 does, and
// never that the slot is empty.
TEST_F(HotkeysTest, ASlotWhoseKindTheHostWillNotTellIsNotCalledEmpty) {
    platform_refuse_calls("quicksave_1.state", kPlatformLook, 1, 1000);
    EXPECT_EQ(press(kKeyF3), "SLOT 1: NO PERMISSION");
    EXPECT_NE(log.find("SLOT 1: NO PERMISSION\n" + front_quick_save_path(1) + ": "), std::string::npos) << log;
    EXPECT_EQ(log.find("EMPTY"), std::string::npos) << log;
}

// Quick saves in a saves folder deep in a tree of long names (past the 260
// characters of a Windows path in its short form) are saved and loaded as
// anywhere else.
TEST_F(HotkeysTest, QuickSavesInAFolderDeepInATreeOfLongNames) {
    const std::string deep = test_deep_folder(saves);
    ASSERT_NE(deep, "");
    host_state.saves_folder = deep;
    ASSERT_GT(front_quick_save_path(0).size(), 300u);
    EXPECT_EQ(press(kKeyF2), "SAVED TO SLOT 0");
    const MachineImage saved = capture_machine();
    snapshot_wait_for_writes();
    EXPECT_EQ(press(0), "") << "written";
    run_fields(3);
    capture();
    front_hotkey(kKeyF4);
    captured();
    EXPECT_EQ(std::string(osd_message.text), "LOADED SLOT 0") << log;
    EXPECT_EQ(machine_difference_now(saved), "");
    host_state.saves_folder = saves;
}

TEST_F(HotkeysTest, LoadingASlotBringsBackTheSavedMachine) {
    press(kKeyF2);
    const MachineImage saved = capture_machine();
    run_fields(7);
    EXPECT_NE(machine_difference_now(saved), "");
    field_state.invincible = 1;  // switched on after the save
    // The key is served before the field's own work, so the machine is the
    // saved one right after it.
    input_key_queue_push(kKeyF4);
    capture();
    input_poll();
    front_hotkey(input_key_queue_pop());
    captured();
    EXPECT_EQ(machine_difference_now(saved), "");
    EXPECT_EQ(field_state.invincible, 1) << "invincibility is the run's, not the snapshot's";
}

TEST_F(HotkeysTest, InvincibilityRunAheadAndInterpolation) {
    // A game record whose player has lost hit points.
    constexpr uint32_t kGame = 0x13E000, kPlayer = 0x13E800;
    cpu_write32(kGameStatePointer, kGame);
    cpu_write32(kGame + kGameStatePlayer, kPlayer);
    cpu_write16(kGame + kGameStateMaxHitPoints, 90);
    cpu_write16(kPlayer + kActorHitPoints, 12);
    command_line.runahead = 0;
    command_line.smooth = 0;
    const struct {
        int key;
        const char* message;
        int invincible, runahead, smooth;
    } steps[] = {
        {kKeyF5, "INVINCIBILITY ON", 1, 0, 0},
        {kKeyF5, "INVINCIBILITY OFF", 0, 0, 0},
        {kKeyF6, "RUN-AHEAD 1", 0, 1, 0},
        {kKeyF6, "RUN-AHEAD 2", 0, 2, 0},
        {kKeyF6, "RUN-AHEAD OFF", 0, 0, 0},
        {kKeyF7, "60 FPS SPRITE INTERPOLATION ON", 0, 0, 1},
        {kKeyF7, "SPRITE INTERPOLATION OFF", 0, 0, 0},
        {kKeyF8, "", 0, 0, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message);
        EXPECT_EQ(press(step.key), step.message);
        EXPECT_EQ(field_state.invincible, step.invincible);
        EXPECT_EQ(command_line.runahead, step.runahead);
        EXPECT_EQ(command_line.smooth, step.smooth);
    }
    EXPECT_EQ(cpu_read16(kPlayer + kActorHitPoints), 90) << "switching invincibility on refills the player";
    command_line.runahead = 5;  // as the command line may give it
    EXPECT_EQ(press(kKeyF6), "RUN-AHEAD OFF");
}

}  // namespace
