// The window as the program makes it, in this process: its keys, title,
// fullscreen, closing, and the GDI picture as the X server shows it.
#include <windows.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "frontend/field_pacing.h"
#include "frontend/frontend_fixture.h"
#include "frontend/input.h"
#include "frontend/present.h"
#include "frontend/window.h"
#include "frontend/x_display.h"
#include "video/pointer_input.h"

namespace {

class WindowTest : public FrontendTest {
protected:
    HWND window = nullptr;
    void SetUp() override {
        FrontendTest::SetUp();
        // A folder the Unix side can reach too, for the screen grabs.
        root = fs::path("Z:\\tmp") / root.filename();
        fs::create_directories(root);
        host_state.saves_folder = (root / "saves").string();
        fs::create_directories(host_state.saves_folder);
        log_open((fs::path(host_state.saves_folder) / "recomp.log").string());
        input_reset();
        window_reset();
        present_reset();
        present_pacing_reset();
    }
    void TearDown() override {
        if (window) DestroyWindow(window);
        window_reset();
        input_reset();
        present_reset();
        FrontendTest::TearDown();
    }
    void open_window(int width, int height) {
        command_line.window_width = width;
        command_line.window_height = height;
        ASSERT_EQ(window_init(), 0);
        window = FindWindowA(kWindowClass, nullptr);
        ASSERT_NE(window, nullptr);
    }
    std::string title() const {
        char text[256] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    RECT client_on_screen() const {
        RECT client;
        GetClientRect(window, &client);
        POINT origin = {0, 0};
        ClientToScreen(window, &origin);
        return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    }
    void key(UINT message, int code, bool alt = false) {
        PostMessageA(window, message, static_cast<WPARAM>(code), alt ? (1 << 29) : 0);
    }
    std::string log_text() {
        log_close();
        return read_log(fs::path(host_state.saves_folder) / "recomp.log");
    }
    // A field's poll and the end it comes to on a quit request.
    static void poll_and_end() {
        input_poll();
        input_end_on_quit_request();
    }
};

TEST_F(WindowTest, OpensWithTheDirect3dPresenterAndItsTitle) {
    open_window(800, 600);
    const RECT client = client_on_screen();
    EXPECT_EQ(client.right - client.left, 800);
    EXPECT_EQ(client.bottom - client.top, 600);
    EXPECT_EQ(window_state.gpu_active, 1);
    EXPECT_EQ(title(), "Marrowdeep  [4:3 + blurred sides, Cartoon HD]  F9 aspect, F10 filter, F11 fullscreen");
    EXPECT_NE(log_text().find("renderer: Direct3D 11, 800x600\n"), std::string::npos);
}

// Without --size the window takes 3/4 of its monitor's height at 16:9 when
// that fits the work area with its frame, as on this wide screen, and lies
// wholly in the work area; narrower monitors, task bars and other places
// are tested with the placement's other cases.
TEST_F(WindowTest, TheDefaultWindowFitsTheWorkArea) {
    open_window(0, 0);
    const RECT client = client_on_screen();
    const long width = client.right - client.left, height = client.bottom - client.top;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& work = monitor.rcWork;
    RECT frame = {0, 0, 0, 0};
    ASSERT_TRUE(AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE));
    const long screen_height = monitor.rcMonitor.bottom - monitor.rcMonitor.top;
    ASSERT_LE(screen_height * 3 / 4 * 16 / 9 + frame.right - frame.left, work.right - work.left) << "a wide screen";
    EXPECT_EQ(height, screen_height * 3 / 4);
    EXPECT_EQ(width, height * 16 / 9);
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(WindowTest, KeysReachThePointerAndTheWindowKeysActAtThePoll) {
    open_window(640, 480);
    key(WM_KEYDOWN, VK_SHIFT);
    key(WM_KEYDOWN, VK_RIGHT);
    key(WM_KEYDOWN, 'C');
    key(WM_KEYDOWN, VK_F9);
    key(WM_KEYDOWN, VK_F4);
    input_poll();
    EXPECT_EQ(pointer_input.dx, 12);
    EXPECT_EQ(pointer_input.button1, 1);
    EXPECT_EQ(pointer_input.button2, 1);
    EXPECT_EQ(command_line.aspect, 1);
    EXPECT_EQ(title(), "Marrowdeep  [4:3, Cartoon HD]  F9 aspect, F10 filter, F11 fullscreen");
    EXPECT_EQ(input_key_queue_pop(), VK_F4);
    EXPECT_TRUE(IsWindow(window));
    key(WM_KEYUP, VK_F4);
    key(WM_KEYUP, VK_RIGHT);
    key(WM_KEYUP, 'C');
    input_poll();
    EXPECT_EQ(pointer_input.dx, 0);
    EXPECT_EQ(pointer_input.button1, 0);

    // A tap of Z whose press and release both wait for the poll presses
    // button 1 for that field only.
    key(WM_KEYDOWN, 'Z');
    key(WM_KEYUP, 'Z');
    input_poll();
    EXPECT_EQ(pointer_input.button1, 1);
    input_poll();
    EXPECT_EQ(pointer_input.button1, 0);

    // Alt+F4 asks to quit as closing does, and queues no F4; the next field
    // ends the run.
    key(WM_SYSKEYDOWN, VK_MENU, true);
    key(WM_SYSKEYDOWN, VK_F4, true);
    EXPECT_EQ(exit_status_of(poll_and_end), 0);
    EXPECT_EQ(input_key_queue_pop(), 0);
    // Closing the window asks to quit; the next field ends the run.
    input_state.quit_requested = 0;
    key(WM_SYSKEYUP, VK_F4, true);
    key(WM_KEYUP, VK_MENU);
    input_poll();
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(exit_status_of(poll_and_end), 0);
    const std::string text = log_text();
    const size_t first = text.find("quit requested\n");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("quit requested\n", first + 1), std::string::npos) << text;
}

TEST_F(WindowTest, AltEnterSwitchesToFullscreenAndBack) {
    open_window(640, 480);
    const RECT before = client_on_screen();
    key(WM_SYSKEYDOWN, VK_RETURN, true);
    input_poll();
    EXPECT_EQ(window_state.fullscreen, 1);
    EXPECT_EQ(pointer_input.button1, 0);  // Alt+Enter presses no buttons
    const RECT full = client_on_screen();
    EXPECT_EQ(full.right - full.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(full.bottom - full.top, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_NE(read_text(fs::path(host_state.saves_folder) / "settings_hd.ini").find("fullscreen=1\n"), std::string::npos);

    key(WM_KEYDOWN, VK_F11);
    input_poll();
    EXPECT_EQ(window_state.fullscreen, 0);
    const RECT after = client_on_screen();
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);
}

TEST_F(WindowTest, GdiDrawsThePictureIntoTheCentredFourThirdsArea) {
    command_line.use_gdi = true;
    open_window(1000, 600);
    EXPECT_EQ(window_state.gpu_active, 0);
    EXPECT_EQ(title(), "Marrowdeep  (GDI)");
    // Blocks of 32 x 28 frame pixels in colours that tell them apart.
    std::vector<uint32_t> picture(768 * 280);
    auto block_colour = [](int bx, int by) { return 0xFF000000u | uint32_t(bx * 10) << 16 | uint32_t(by * 25) << 8 | 0x80u; };
    for (int y = 0; y < 280; y++)
        for (int x = 0; x < 768; x++) picture[static_cast<size_t>(y) * 768 + x] = block_colour(x / 32, y / 28);
    // The window was just made: let the desktop settle, then draw.
    const auto pump = [] {
        for (int i = 0; i < 10; i++) {
            window_pump_messages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    pump();
    present_frame(picture.data(), 768, 280);
    // 800 x 600 at x = 100: a block is 100/3 screen pixels wide and 60 high.
    auto block_at = [](int screen, int screen_size, int frame_size) {
        return static_cast<int>((screen + 0.5) * frame_size / screen_size) / 32;
    };
    // The pixels of a grab that differ, the first five named.
    const auto differing = [&](const XScreenshot& screen, const RECT& client, std::string& named) {
        int wrong = 0;
        std::ostringstream first;
        for (int y = 0; y < 600; y++)
            for (int x = 0; x < 1000; x++) {
                const uint32_t seen = screen.at(client.left + x, client.top + y);
                if (x < 100 || x >= 900) {
                    if (seen != 0 && wrong++ < 5)
                        first << "band pixel " << x << "," << y << " " << std::hex << seen << std::dec << "\n";
                    continue;
                }
                const int ax = x - 100;
                const int bx = block_at(ax, 800, 768);
                if (bx != block_at(ax - 2, 800, 768) || bx != block_at(ax + 2, 800, 768) || y % 60 < 2 || y % 60 > 57)
                    continue;  // block edges may round either way
                const uint32_t want = block_colour(bx, y / 60) & 0xFFFFFF;
                if (seen != want && wrong++ < 5)
                    first << "pixel " << x << "," << y << " " << std::hex << seen << " not " << want << std::dec << "\n";
            }
        named = first.str();
        return wrong;
    };
    // The X server shows the picture once Wine has flushed the window's
    // drawing to it, which the messages served bring about: how soon is no
    // matter of the program's, so the screen is grabbed again, after more
    // messages, until it shows the picture (a few times at most).
    int wrong = -1;
    std::string named;
    for (int grab = 0; grab < 5 && wrong != 0; grab++) {
        pump();
        XScreenshot screen;
        ASSERT_TRUE(x_grab_screen(root.string(), screen));
        const RECT client = client_on_screen();
        ASSERT_LE(client.right, screen.width);
        ASSERT_LE(client.bottom, screen.height);
        wrong = differing(screen, client, named);
    }
    EXPECT_EQ(wrong, 0) << named;
}

}  // namespace
