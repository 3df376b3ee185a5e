// For tests that use the program's window as a user would, under Wine on an
// X display: run a Unix command (xdotool, xwd) and read what the X server
// shows. Windows (Wine) only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The Unix path of a Windows path; empty when not running under Wine.
std::string x_unix_path(const std::string& windows_path);
// The X window that Wine made for a top-level window (an HWND), in decimal as
// xdotool takes it; empty when it has none (yet).
std::string x_window_of(void* window);
// Runs a shell command on the Unix side; its exit status, or -1 when it
// could not be started or did not end within the timeout. The timeout only
// ends a command that hangs: a busy machine may take seconds to start one,
// and the commands type keys with pauses of seconds between them.
int x_run_unix(const std::string& command, int timeout_ms = 120000);

// The screen as the X server holds it (xwd of the root window).
struct XScreenshot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Grabs the screen into a file in `folder` and reads it; false on failure.
bool x_grab_screen(const std::string& folder, XScreenshot& out);
