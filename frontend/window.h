// The host window: its creation with the presenter, the keys it acts on at
// once (quit, aspect, filter, fullscreen), its title, and the pumping of its
// messages. Windows code in window_win32.cpp; the native build has no window.
#pragma once
#include <cstdint>
#include <string>

constexpr const char* kWindowClass = "Keltarvon";
constexpr const char* kWindowTitle = "Marrowdeep";
constexpr int kDefaultClientHeight = 720;  // --size with a width alone

struct WindowState {
    void* handle;        // the window (an HWND), null until it exists
    int32_t has_window;  // 1 once the window exists
    int32_t gpu_active;  // 1 while the Direct3D presenter is in use; only ever goes to 0
    int32_t fullscreen;  // the window's current state (0 or 1), which settings_save writes
    // settings_hd.ini not yet written as the choices stand: fields until it
    // is tried again (0 when it is up to date), and the wait after that.
    int32_t settings_retry_in;
    int32_t settings_retry_wait;
};
extern WindowState window_state;
void window_reset();

// Whether this build can open a window at all: the native build has no
// window, sound or input, and runs only headless.
bool window_system_present();

// Sets up the host clock; unless headless, reads settings_hd.ini, creates
// the window and starts the presenter. 0, or -1 when no window was made.
int window_init();
void window_toggle_fullscreen();
void window_update_title();
// Takes and dispatches every pending message of the thread.
void window_pump_messages();
// Draws a picture into the window with GDI (present_gdi_area).
void window_present_gdi(const uint32_t* picture, int width, int height);

// A key went down or up in the window; alt_down tells whether Alt is held.
void window_key_down(int key, bool alt_down);
void window_key_up(int key);

// The title for the presenter in use and the run's aspect mode and filter.
std::string window_title_text(bool gpu_active, int aspect, int filter);
// The room a new window has: its monitor's height, the monitor's work area
// (the monitor less the task bar) and what the frame adds to the client.
struct WindowRoom {
    int screen_height;
    int work_width, work_height;
    int frame_width, frame_height;
};
// The client size when the window is created: --size, else 3/4 of the
// monitor's height at 16:9; when that window with its frame would not fit
// the work area (a monitor narrower than about 4:3, a tall task bar), 16:9
// within 3/4 of the work area.
void window_client_size(const WindowRoom& room, int size_width, int size_height, int& width, int& height);

// A rectangle on the desktop as Windows gives it: right and bottom are
// just outside it; a monitor beside or above the primary one has negative
// coordinates.
struct ScreenRect {
    int left, top, right, bottom;
};
// The monitor a new window opens on: all of it, its work area, and the
// frame around a client of width and height 0 (left and top negative).
struct MonitorRoom {
    ScreenRect monitor, work, frame;
};
// The new window's outer rectangle: its client sized from the monitor it
// opens on (window_client_size), placed where the system proposed and moved
// from there as far as needed to lie wholly in the work area. A window
// larger than the work area starts at the area's top left, so its caption
// can be reached.
ScreenRect window_placement(const MonitorRoom& room, int size_width, int size_height, int proposed_left,
                            int proposed_top);
