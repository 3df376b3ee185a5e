// The Windows program as a user runs it, in its window on the X display:
// the presenter it reports, the --capture of the back buffer, GDI, keys
// typed into the window moving the pointer (a tap shorter than a field
// too) until Esc ends the run, the quick-save keys and Alt+F4, where the
// window opens, and a run whose saves folder cannot be made.
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "base/platform_win32.h"
#include "disc/disc_builder.h"
#include "e2e/e2e_disc.h"
#include "e2e/run_program.h"
#include "frontend/frontend_fixture.h"
#include "frontend/hotkeys.h"
#include "frontend/run_progress.h"
#include "frontend/window.h"
#include "frontend/window_session_win32.h"
#include "frontend/x_display.h"

namespace {

// Run-ahead that slows the test disc's run under Wine to a few fields a
// second (each field runs the machine that many fields ahead and back).
constexpr int kSlowingRunAhead = 30;
// RAM dumps that tell how far a run has come, for waits on what a typed
// key brings: the test disc's run logs no field.
constexpr int kDumpEvery = 10;
// Fields a run goes on after typed or posted keys before they count as
// lost: they act at the field after they arrive, however slowly a busy
// machine runs the program.
constexpr int kKeyFields = 50;

class ProgramWindowTest : public FrontendTest {
protected:
    fs::path program;
    std::string disc;
    void SetUp() override {
        FrontendTest::SetUp();
        // Under the X side's /tmp, so the Unix tools can reach the files too.
        root = fs::path("Z:\\tmp") / root.filename();
        fs::create_directories(root);
        program = test_place_program(root);
        disc = e2e_write_test_disc(root.string(), "test-disc", E2eModule::loop);
    }
    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--no-update", "--interp"});
        arguments.push_back(disc);
        return e2e_run_program(program.string(), arguments, root.string(), (root / "output.txt").string());
    }
    std::string log() const { return read_log(root / "saves" / "recomp.log"); }

    // The program in its window while xdotool types `keys` into it once it
    // is mapped; its exit status, the log shown when it is not 0. The keys
    // are typed again when the run went on some fields without logging
    // that it ends, so that a press lost while a busy machine is still
    // mapping or activating the window is made again; a window on its way
    // out refuses keys, so a typing that fails once the first one typed
    // is no fault.
    int run_typing(const std::vector<std::string>& arguments, const std::string& keys) {
        std::vector<std::string> all = {"--no-update", "--interp"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        all.push_back(disc);
        WindowSession session(program.string(), all, root.string());
        if (session.ready()) {
            bool typed = false;
            for (int attempt = 0; attempt < 4; attempt++) {
                typed = session.type(keys) || typed;
                if (session.wait_for_log_within("quit requested\n", 0, kKeyFields) != std::string::npos ||
                    session.ended())
                    break;
            }
            EXPECT_TRUE(typed) << "xdotool failed typing " << keys;
        } else {
            ADD_FAILURE() << "the program's window was not ready for keys: " << session.why();
            session.finish();  // nothing will end it
        }
        const int status = session.wait();
        if (status != 0) ADD_FAILURE() << "exit status " << status << "; log:\n" << log().substr(0, 3000);
        return status;
    }
};

TEST_F(ProgramWindowTest, PresentsThroughDirect3dAndCapturesTheBackBuffer) {
    const fs::path capture = root / "capture.bmp";
    EXPECT_EQ(run({"--size", "960x600", "--filter", "3", "--capture", "5", capture.string(), "--frames", "10"}), 0);
    const std::string text = log();
    EXPECT_NE(text.find("renderer: Direct3D 11, 960x600\n"), std::string::npos) << text;
    EXPECT_NE(text.find("capture " + capture.string() + ": ok\n"), std::string::npos) << text;
    EXPECT_NE(text.find("reached 10 fields, exiting\n"), std::string::npos) << text;
    // The frame is black until a display shows something; the picture is
    // 800 x 600 in the middle with black bars beside it, all black.
    const std::string bmp = read_text(capture);
    ASSERT_EQ(bmp.size(), 54u + 960 * 600 * 4);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    for (size_t at = 54; at < bmp.size(); at += 4)
        ASSERT_EQ(bmp.substr(at, 3), std::string(3, '\0')) << "pixel " << (at - 54) / 4;
}

TEST_F(ProgramWindowTest, GdiPathIsLoggedAndCapturesNothing) {
    const fs::path capture = root / "capture.bmp";
    EXPECT_EQ(run({"--gdi", "--size", "640x480", "--capture", "3", capture.string(), "--frames", "6"}), 0);
    const std::string text = log();
    EXPECT_NE(text.find("renderer: GDI\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Direct3D"), std::string::npos) << text;
    // Nothing captured, and the log says so once.
    const std::string note = "capture " + capture.string() +
                             ": not written: only a picture the GPU presents can be captured, and this run shows it "
                             "through GDI\n";
    const size_t noted = text.find(note);
    EXPECT_NE(noted, std::string::npos) << text;
    EXPECT_EQ(text.find("capture ", noted + 1), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(capture));
}

TEST_F(ProgramWindowTest, TypedKeysMoveThePointerAndEscapeQuits) {
    // The program runs (its long trace going to a file) while this thread
    // types into its window. It presents through GDI: the display's software
    // renderer would leave it few chances to poll the keys on a busy machine.
    // Run-ahead slows its fields to a few a second, so that a tap of Z
    // (press and release back to back) comes and goes between two fields;
    // it is typed again when it did not (the run names such a tap). Right
    // is still held when Esc comes and until the program has ended, so the
    // poll that ends the run sees it however seldom a busy machine (and the
    // long trace) lets the program poll; F9 and Esc act when their messages
    // arrive.
    WindowSession session(program.string(),
                          {"--no-update", "--interp", "--trace", "--gdi", "--size", "640x480", "--runahead",
                           std::to_string(kSlowingRunAhead), "--ramdump", std::to_string(kDumpEvery), disc},
                          root.string());
    const char* const tap = "tap of key 0x5a within field ";
    if (session.ready()) {
        // Until settings_hd.ini has the aspect F9 gave, when it is typed again.
        const fs::path settings = root / "saves" / "settings_hd.ini";
        for (int attempt = 0; attempt < 3 && read_text(settings).find("aspect=1\n") == std::string::npos; attempt++) {
            EXPECT_TRUE(session.type("key F9"));
            session.wait_until([&] { return read_text(settings).find("aspect=1\n") != std::string::npos; },
                               4 * kDumpEvery);
        }
        // Until the run took the z: as a tap, or pressed at one field and
        // released at the next, when it is typed again.
        for (int attempt = 0; attempt < 3 && session.log().find(tap) == std::string::npos; attempt++) {
            const size_t mark = session.log().size();
            EXPECT_TRUE(session.type("key --delay 0 z"));
            session.wait_until(
                [&] {
                    const std::string& text = session.log();
                    const size_t pressed = text.find(" buttons 1 0 at field ", mark);
                    return text.find(tap, mark) != std::string::npos ||
                           (pressed != std::string::npos &&
                            text.find(" buttons 0 0 at field ", pressed) != std::string::npos);
                },
                2 * kDumpEvery);
        }
        // Esc typed again, Right still held, when the run went on without
        // taking it.
        const size_t mark = session.log().size();
        EXPECT_TRUE(session.type("keydown Right sleep 1 key Escape"));
        const auto quit = [&] {
            return session.wait_for_log_within("quit requested\n", mark, 4 * kDumpEvery) != std::string::npos;
        };
        for (int attempt = 0; attempt < 2 && !session.ended() && !quit(); attempt++)
            EXPECT_TRUE(session.type("key Escape") || session.ended());
    } else {
        ADD_FAILURE() << "the program's window was not ready for keys: " << session.why();
        session.finish();  // nothing will end it
    }
    EXPECT_EQ(session.wait(), 0) << log().substr(0, 3000);
    EXPECT_EQ(x_run_unix("xdotool keyup Right"), 0);
    const std::string text = log();
    // The tap pressed button 1 for the field it came before, and only that.
    const size_t tapped = text.find(tap);
    ASSERT_NE(tapped, std::string::npos) << text.substr(0, 3000);
    const long long field = std::atoll(text.c_str() + tapped + std::strlen(tap));
    std::string inputs;
    for (size_t at = text.find("input:"); at != std::string::npos; at = text.find("input:", at + 1))
        inputs += text.substr(at, text.find('\n', at) - at + 1);
    const std::string pressed = "input: dx 0 dy 0 buttons 1 0 at field " + std::to_string(field) + "\n";
    const size_t press = inputs.find(pressed);
    ASSERT_NE(press, std::string::npos) << text.substr(tapped, text.find('\n', tapped) - tapped) << "\n" << inputs;
    // The next change is at the next field, with button 1 up.
    const std::string next = inputs.substr(press + pressed.size(), inputs.find('\n', press + pressed.size()) + 1 - press - pressed.size());
    EXPECT_NE(next.find(" buttons 0 0 at field " + std::to_string(field + 1) + "\n"), std::string::npos) << inputs;
    const size_t right = text.find("input: dx 6 dy 0 buttons 0 0 at field ");
    EXPECT_NE(right, std::string::npos) << inputs;
    EXPECT_NE(text.find("quit requested\n", right), std::string::npos) << text.substr(0, 2000);
    EXPECT_NE(read_text(root / "saves" / "settings_hd.ini").find("aspect=1\n"), std::string::npos);
}

TEST_F(ProgramWindowTest, QuickSaveKeysSaveAndLoadTheSlotAndAltF4QuitsWithoutLoading) {
    // F3 steps to the empty slot 1, where F4 finds nothing; F2 saves to it,
    // F4 loads it back. Then F2 and Alt+F4 typed back to back, as a rule
    // within one field: the save is made before the run ends as closing the
    // window does, its write is waited for, and the slot is not loaded on
    // the way out.
    const fs::path slot = root / "saves" / "quicksave_1.state";
    WindowSession session(program.string(), {"--no-update", "--interp", "--gdi", "--size", "640x480", disc},
                          root.string());
    std::string first_save;
    if (session.ready()) {
        EXPECT_TRUE(session.type("key F3 sleep 1 key F4 sleep 1 key F2 sleep 1 key F4"));
        EXPECT_NE(session.wait_for_log_within("LOADED SLOT 1\n", 0, kKeyFields), std::string::npos) << session.log();
        first_save = read_text(slot);  // whole: the load waited for its write
        EXPECT_TRUE(session.type("key --delay 0 F2 alt+F4"));
    } else {
        ADD_FAILURE() << "the program's window was not ready for keys: " << session.why();
        session.finish();  // nothing will end it
    }
    EXPECT_EQ(session.wait(), 0) << log().substr(0, 3000);
    const std::string text = log();
    const size_t next = text.find("SLOT 1 (EMPTY)\n");
    ASSERT_NE(next, std::string::npos) << text.substr(0, 2000);
    const size_t empty = text.find("SLOT 1 IS EMPTY\n", next);
    ASSERT_NE(empty, std::string::npos) << text.substr(next, 2000);
    const size_t saved = text.find("SAVED TO SLOT 1\n", empty);
    ASSERT_NE(saved, std::string::npos) << text.substr(empty, 2000);
    const size_t loaded = text.find("LOADED SLOT 1\n", saved);
    ASSERT_NE(loaded, std::string::npos) << text.substr(saved, 2000);
    const size_t saved_again = text.find("SAVED TO SLOT 1\n", loaded);
    ASSERT_NE(saved_again, std::string::npos) << text.substr(loaded, 2000);
    const size_t quit = text.find("quit requested\n", saved_again);
    EXPECT_NE(quit, std::string::npos) << text.substr(saved_again, 2000);
    EXPECT_EQ(text.find("LOADED", loaded + 1), std::string::npos) << text.substr(loaded, 2000);
    EXPECT_EQ(text.find("SLOT 1 NOT SAVED"), std::string::npos) << text.substr(saved_again, 2000);

    // The slot holds the last save, whole.
    const std::string file = read_text(slot);
    ASSERT_GT(file.size(), 68u);
    EXPECT_EQ(file.substr(0, 16), std::string("KEL-TARVON-SNAP\0", 16));
    EXPECT_EQ(file.substr(16, 11), std::string("Marrowdeep\0", 11));
    EXPECT_NE(file, first_save) << "the slot still holds the save before the last";
    EXPECT_FALSE(fs::exists(root / "saves" / "quicksave_1.state.tmp"));

    EXPECT_EQ(run({"--gdi", "--size", "640x480", "--frames", "3", "--load-state", slot.string()}), 0);
    EXPECT_NE(log().find("--load-state " + slot.string() + ": ok\n"), std::string::npos) << log();
}

// A last quick save whose write fails (a folder holds the slot file's
// place), F2 and Alt+F4 posted to the window together so that one field
// takes both: the screen said "SAVED TO SLOT 0", so the end of the run logs
// that it was not and waits in a box that says so, the window still open;
// the run ends once the box is closed.
TEST_F(ProgramWindowTest, ALastQuickSaveThatFailsIsShownBeforeTheWindowCloses) {
    const fs::path slot = root / "saves" / "quicksave_0.state";
    fs::create_directories(slot / "kept");
    WindowSession session(program.string(), {"--no-update", "--interp", "--gdi", "--size", "640x480", disc},
                          root.string());
    const std::string failed = "SLOT 0 NOT SAVED: ";
    const std::string why = "quicksave_0.state: could not take the place of the earlier file (";
    if (session.ready()) {
        HWND window = static_cast<HWND>(session.window());
        PostMessageA(window, WM_KEYDOWN, VK_F2, 0);
        PostMessageA(window, WM_KEYUP, VK_F2, 0);
        PostMessageA(window, WM_SYSKEYDOWN, VK_MENU, 1 << 29);
        PostMessageA(window, WM_SYSKEYDOWN, VK_F4, 1 << 29);
        // The run counts no field once it ends: a run that shows no box and
        // does not end is ended by its own limit.
        const size_t logged = session.wait_for_log_within(why, 0, kKeyFields);
        EXPECT_NE(logged, std::string::npos) << session.log();
        HWND box = nullptr;
        while (!box && logged != std::string::npos && !session.ended()) {
            box = FindWindowA(nullptr, kQuickSaveFailedCaption);
            if (!box) Sleep(100);
        }
        EXPECT_NE(box, nullptr) << "no box titled " << kQuickSaveFailedCaption;
        EXPECT_FALSE(session.ended()) << "the run ended without waiting for the box";
        EXPECT_TRUE(IsWindow(window)) << "the window closed before the box";
        if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
    } else {
        ADD_FAILURE() << "the program's window was not ready for keys: " << session.why();
        session.finish();  // nothing will end it
    }
    EXPECT_EQ(session.wait(), 0) << log().substr(0, 3000);
    const std::string text = log();
    const size_t quit = text.find("quit requested\n", text.find("SAVED TO SLOT 0\n"));
    ASSERT_NE(quit, std::string::npos) << text.substr(0, 3000);
    const size_t reported = text.find(failed, quit);
    ASSERT_NE(reported, std::string::npos) << text.substr(quit);
    EXPECT_NE(text.find(why, reported), std::string::npos) << text.substr(quit);
    EXPECT_TRUE(fs::exists(slot / "kept"));
}

// The program where its saves folder cannot be made (a file named saves
// in the way; a folder the user may not write, which Wine's prefix cannot
// refuse, takes the same road): the window opens and the game plays to its
// end with no box, the start words said; the log's lines go to standard
// error, their only place then. The file in the way keeps its bytes.
TEST_F(ProgramWindowTest, AProgramWhoseSavesFolderCannotBeMadePlaysInItsWindow) {
    write_text(root / "saves", "the player's own file");
    EXPECT_EQ(run({"--gdi", "--size", "640x480", "--frames", "30"}), 0) << read_log(root / "output.txt");
    const std::string output = read_log(root / "output.txt");
    EXPECT_NE(output.find("renderer: GDI\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\nSAVES OFF: FILE IN WAY\n"), std::string::npos) << output;
    EXPECT_NE(output.find("reached 30 fields, exiting\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
    EXPECT_EQ(read_text(root / "saves"), "the player's own file");
}

// Started with a place near the screen's bottom right corner, which the
// system then proposes for the window (a shortcut or another program may
// ask for one): the whole window lies in the work area of its monitor, and
// its size comes from that monitor.
TEST_F(ProgramWindowTest, TheWindowOpensWithinTheWorkAreaOfItsMonitor) {
    std::wstring command = L"\"" + program.wstring() + L"\"";
    for (const char* argument : {"--no-update", "--interp", "--gdi"}) command += L" " + platform_widen(argument);
    command += L" \"" + platform_widen(disc) + L"\"";
    std::vector<wchar_t> writable(command.begin(), command.end());
    writable.push_back(0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USEPOSITION;
    startup.dwX = static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN) * 3 / 5);
    startup.dwY = static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN) * 3 / 5);
    PROCESS_INFORMATION process = {};
    // The fields it counts go to a progress file, as the harness's runs'
    // do: the waits below end on them.
    const std::string progress = e2e_progress_path((root / "output.txt").string());
    SetEnvironmentVariableA(kProgressFileVariable, progress.c_str());
    const bool started = CreateProcessW(program.wstring().c_str(), writable.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, root.wstring().c_str(), &startup, &process);
    SetEnvironmentVariableA(kProgressFileVariable, nullptr);
    ASSERT_TRUE(started);
    struct Search {
        DWORD process;
        HWND found;
    } search = {process.dwProcessId, nullptr};
    auto own_visible_window = [](HWND window, LPARAM data) -> BOOL {
        Search& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (owner != s.process || std::strcmp(name, kWindowClass) != 0 || !IsWindowVisible(window)) return TRUE;
        s.found = window;
        return FALSE;
    };
    // The window is shown before the run counts its first field: one that
    // has counted a field without it shows none. A run that never comes to
    // its first field is ended as the harness ends a stalled one.
    const auto stalled = [](std::chrono::steady_clock::time_point since) {
        return std::chrono::steady_clock::now() - since > std::chrono::duration<double>(kRunStalledSeconds);
    };
    const auto start = std::chrono::steady_clock::now();
    for (bool had_field = false; !search.found && !had_field && !stalled(start);) {
        had_field = e2e_progress_field(progress) > 0;  // read before the search
        EnumWindows(own_visible_window, reinterpret_cast<LPARAM>(&search));
        if (!search.found && WaitForSingleObject(process.hProcess, 50) != WAIT_TIMEOUT) break;
    }
    RECT outer = {}, client = {};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    const bool read = search.found && GetWindowRect(search.found, &outer) && GetClientRect(search.found, &client) &&
                      GetMonitorInfoA(MonitorFromWindow(search.found, MONITOR_DEFAULTTONEAREST), &monitor);
    if (search.found) PostMessageA(search.found, WM_CLOSE, 0, 0);
    // Closed, it counts no more fields; one that does not end is ended as
    // a stalled run.
    const auto closed = std::chrono::steady_clock::now();
    while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT)
        if (!search.found || stalled(closed)) TerminateProcess(process.hProcess, 1);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_TRUE(read) << "no window found; log:\n" << log().substr(0, 3000);
    EXPECT_EQ(status, 0u) << log().substr(0, 3000);
    const RECT& work = monitor.rcWork;
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);
    EXPECT_EQ(client.bottom, (monitor.rcMonitor.bottom - monitor.rcMonitor.top) * 3 / 4) << "a wide screen";
    EXPECT_NE(log().find("quit requested\n"), std::string::npos) << log().substr(0, 3000);
}

// Esc while Direct3D presents: the run ends with status 0 after "quit
// requested", the presenter and the window released before the process
// ends. Under Wine a device left alive at exit now and then got the process
// killed instead; runs ending by --frames take the same road out.
TEST_F(ProgramWindowTest, EscapeEndsADirect3dRunWithItsStatus) {
    for (int run_number = 1; run_number <= 3; run_number++) {
        SCOPED_TRACE(run_number);
        // Esc stays down for a while, so a slow renderer's seldom polls still
        // see it, and is pressed again until the run has ended.
        EXPECT_EQ(run_typing({"--size", "800x600", "--filter", "5"}, "keydown Escape sleep 4 keyup Escape"), 0);
        const std::string text = log();
        EXPECT_NE(text.find("renderer: Direct3D 11, 800x600\n"), std::string::npos) << text;
        EXPECT_NE(text.find("quit requested\n"), std::string::npos) << text;
    }
}

}  // namespace
