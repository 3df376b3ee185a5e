#ifdef _WIN32
#include "frontend/typed_run_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "e2e/run_program.h"
#include "frontend/x_display.h"

int typed_run(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
              const std::string& keys, bool until_ended, double limit_seconds) {
    int status = -1;
    std::atomic<bool> ended{false};
    std::thread run_thread([&] {
        status = e2e_run_program(program, arguments, folder, folder + "/output.txt", limit_seconds);
        ended = true;
    });
    HWND window = nullptr;
    for (int waited = 0; waited < 20000 && !window && !ended; waited += 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = FindWindowA("Keltarvon", nullptr);
    }
    EXPECT_NE(window, nullptr);
    // The X window Wine made for it, named by the window itself: a search
    // by title may also find a window of the run before, which the X side
    // is still taking down, and wait on it for ever.
    const std::string xid = window ? x_window_of(window) : "";
    EXPECT_NE(xid, "") << "no X window for the program's window";
    // The X side maps the window later than Windows creates it (a
    // Direct3D window after its device is made): the keys wait for the
    // mapped window, or they would go nowhere.
    int mapped = -1;
    for (int waited = 0; waited < 20000 && mapped != 0 && !ended && !xid.empty(); waited += 250) {
        mapped = x_run_unix("xdotool search --onlyvisible --name '^Marrowdeep' | grep -qx " + xid, 5000);
        if (mapped != 0) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_EQ(mapped == 0 || ended, true) << "the window was never mapped on the X display";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Without a window manager the keys go to the window under the mouse,
    // once the window has taken the focus that the mouse brings. The first
    // key after that may be spent on activating it: a Shift comes first.
    POINT centre = {320, 240};
    if (window) ClientToScreen(window, &centre);
    const std::string typing = "xdotool windowfocus " + xid + " sleep 0.3 mousemove " + std::to_string(centre.x) +
                               " " + std::to_string(centre.y) + " sleep 0.5 key shift sleep 0.5 " + keys;
    int typed = -1;
    for (int attempt = 0; attempt < (until_ended ? 4 : 1) && !ended && !xid.empty(); attempt++)
        typed = x_run_unix(typing, 15000);
    EXPECT_EQ(typed == 0 || ended, true) << "xdotool status " << typed;
    run_thread.join();
    return status;
}

#endif  // _WIN32
