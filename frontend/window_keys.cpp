// The window's keys and title, shared by the Windows window and the tests.
#include <algorithm>
#include <cstdio>

#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/settings.h"
#include "frontend/window.h"
#include "present/d3d_layout.h"

WindowState window_state;

void window_reset() { window_state = WindowState{}; }

void window_key_down(int key, bool alt_down) {
    key &= 0xFF;
    const bool was_down = input_key_event(key, true);
    // Alt+F4 is the usual way to close a window: it quits as closing does,
    // and is not the quick-load key.
    if (key == kKeyF4 && alt_down) {
        input_request_quit();
        return;
    }
    // Function keys for the per-field services are queued once per press,
    // not on auto-repeat.
    if (key >= kKeyF2 && key <= kKeyF8 && !was_down) input_key_queue_push(key);
    switch (key) {
        case kKeyEscape: input_request_quit(); break;
        case kKeyF9:
            command_line.aspect = options_wrap_mode(command_line.aspect + 1, kAspectModeCount);
            window_update_title();
            settings_save();
            break;
        case kKeyF10:
            command_line.filter = options_wrap_mode(command_line.filter + 1, kFilterModeCount);
            window_update_title();
            settings_save();
            break;
        case kKeyF11: window_toggle_fullscreen(); input_forget_key(kKeyEnter); break;
        case kKeyEnter:
            if (!alt_down) break;
            window_toggle_fullscreen();
            input_forget_key(kKeyEnter);  // Alt+Enter presses no buttons
            break;
        default: break;
    }
}

void window_key_up(int key) { input_key_event(key & 0xFF, false); }

std::string window_title_text(bool gpu_active, int aspect, int filter) {
    char title[256];
    if (gpu_active)
        std::snprintf(title, sizeof title, "%s  [%s, %s]  F9 aspect, F10 filter, F11 fullscreen", kWindowTitle,
                      d3d_aspect_name(aspect), d3d_filter_name(filter));
    else
        std::snprintf(title, sizeof title, "%s  (GDI)", kWindowTitle);
    return title;
}

void window_client_size(const WindowRoom& room, int size_width, int size_height, int& width, int& height) {
    if (size_width > 0) {
        width = size_width;
        height = size_height > 0 ? size_height : kDefaultClientHeight;
        return;
    }
    height = room.screen_height * 3 / 4;
    width = height * 16 / 9;
    if (width + room.frame_width <= room.work_width && height + room.frame_height <= room.work_height) return;
    // A margin of 1/8 each way, as the default leaves on a wide monitor.
    const int most_width = room.work_width * 3 / 4 - room.frame_width;
    const int most_height = room.work_height * 3 / 4 - room.frame_height;
    height = std::max(1, std::min(most_height, most_width * 9 / 16));
    width = height * 16 / 9;
}

// Moved in from `proposed` as far as needed for [start, start + size) to lie
// in [low, high); low when it cannot.
static int place_within(int proposed, int size, int low, int high) { return std::max(low, std::min(proposed, high - size)); }

ScreenRect window_placement(const MonitorRoom& room, int size_width, int size_height, int proposed_left,
                            int proposed_top) {
    const int frame_width = room.frame.right - room.frame.left, frame_height = room.frame.bottom - room.frame.top;
    const WindowRoom sizes = {room.monitor.bottom - room.monitor.top, room.work.right - room.work.left,
                              room.work.bottom - room.work.top, frame_width, frame_height};
    int width = 0, height = 0;
    window_client_size(sizes, size_width, size_height, width, height);
    const int outer_width = width + frame_width, outer_height = height + frame_height;
    const int left = place_within(proposed_left, outer_width, room.work.left, room.work.right);
    const int top = place_within(proposed_top, outer_height, room.work.top, room.work.bottom);
    return {left, top, left + outer_width, top + outer_height};
}
