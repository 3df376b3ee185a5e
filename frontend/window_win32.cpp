#include <windows.h>

#include <cstdlib>

#include "base/host.h"
#include "base/log.h"
#include "frontend/field_pacing.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/present.h"
#include "frontend/settings.h"
#include "frontend/window.h"
#include "present/d3d.h"

// The placement that leaving fullscreen restores.
static WINDOWPLACEMENT saved_placement;

static HWND window_handle() { return static_cast<HWND>(window_state.handle); }

constexpr DWORD kFrameStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const bool alt_down = (lparam & (1 << 29)) != 0 || input_state.key_down[kKeyAlt] != 0;
            window_key_down(static_cast<int>(wparam), alt_down);
            return 0;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: window_key_up(static_cast<int>(wparam)); return 0;
        case WM_SYSCHAR: return 0;
        case WM_KILLFOCUS: input_release_all_keys(); return 0;
        case WM_CLOSE: input_request_quit(); return 0;  // the program ends at the next field
        case WM_ERASEBKGND: return 1;
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT) {
                SetCursor(nullptr);
                return 1;
            }
            break;
        default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// At exit the presenter goes first, then the window, while every thread of
// the process still runs. Under Wine a Direct3D device left alive until the
// process ends is torn down with its renderer's threads stopped mid-work,
// and the process was now and then killed at exit instead of ending with its
// status.
static void close_window_at_exit() {
    d3d_shutdown();
    window_state.gpu_active = 0;
    if (HWND window = window_handle()) DestroyWindow(window);
    window_state.handle = nullptr;
    window_state.has_window = 0;
}

static ScreenRect screen_rect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// The monitor that holds `point` (the nearest one), its work area and the
// frame that a window of `style` adds to its client. When the monitor cannot
// be read: the primary screen and its work area (all of it when that cannot
// be read either).
static MonitorRoom monitor_room(POINT point, DWORD style) {
    MonitorRoom room = {};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor)) {
        room.monitor = screen_rect(monitor.rcMonitor);
        room.work = screen_rect(monitor.rcWork);
    } else {
        room.monitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        RECT work = {};
        const bool read = SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        room.work = read ? screen_rect(work) : room.monitor;
    }
    if (room.work.right <= room.work.left || room.work.bottom <= room.work.top) room.work = room.monitor;
    RECT frame = {0, 0, 0, 0};
    if (AdjustWindowRect(&frame, style, FALSE)) room.frame = screen_rect(frame);
    return room;
}

bool window_system_present() { return true; }

int window_init() {
    present_clock_init();
    timeBeginPeriod(1);
    if (host_state.headless) return 0;

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    window_class.lpszClassName = kWindowClass;
    RegisterClassA(&window_class);  // already registered on a second start: fine
    SetProcessDPIAware();

    settings_load_display();
    const DWORD style = WS_OVERLAPPED | kFrameStyle;
    HWND window = nullptr;
    // A desktop that is still starting can refuse the first window: one more try.
    for (int attempt = 0; attempt < 2 && !window; attempt++) {
        if (attempt > 0) Sleep(200);
        window = CreateWindowA(kWindowClass, kWindowTitle, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    }
    if (!window) {
        log_message(1, "window could not be created (%lu); running without a picture", GetLastError());
        return -1;
    }
    // Made hidden at the system's default place, which tells the monitor it
    // opens on; then sized from that monitor and moved into its work area
    // before it is shown.
    RECT proposed = {};
    GetWindowRect(window, &proposed);
    const ScreenRect outer = window_placement(monitor_room({proposed.left, proposed.top}, style),
                                              command_line.window_width, command_line.window_height,
                                              proposed.left, proposed.top);
    SetWindowPos(window, nullptr, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOW);
    window_state.handle = window;
    window_state.has_window = 1;
    static bool close_at_exit_registered = false;
    if (!close_at_exit_registered) std::atexit(close_window_at_exit);
    close_at_exit_registered = true;
    window_state.gpu_active = !command_line.use_gdi && d3d_init(window) == 0 ? 1 : 0;
    if (!window_state.gpu_active) log_message(1, "renderer: GDI");
    if (command_line.fullscreen_request) window_toggle_fullscreen();
    window_update_title();
    return 0;
}

static bool enter_fullscreen(HWND window) {
    saved_placement.length = sizeof saved_placement;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    HMONITOR nearest = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    if (!nearest) nearest = MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY);
    if (!GetWindowPlacement(window, &saved_placement) || !GetMonitorInfoA(nearest, &monitor)) return false;
    const RECT& area = monitor.rcMonitor;
    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) & ~static_cast<LONG>(kFrameStyle));
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    ShowCursor(FALSE);
    return true;
}

static void leave_fullscreen(HWND window) {
    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | static_cast<LONG>(kFrameStyle));
    SetWindowPlacement(window, &saved_placement);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    ShowCursor(TRUE);
}

void window_toggle_fullscreen() {
    HWND window = window_handle();
    if (window && !window_state.fullscreen && !enter_fullscreen(window)) {
        // The state follows the window: a switch that did not happen is not
        // recorded, so the next toggle does not restore a placement never saved.
        log_message(1, "fullscreen: the window's placement or monitor could not be read");
        return;
    }
    if (window && window_state.fullscreen) leave_fullscreen(window);
    window_state.fullscreen = window_state.fullscreen ? 0 : 1;
    settings_save();
}

void window_update_title() {
    if (!window_handle()) return;
    SetWindowTextA(window_handle(),
                   window_title_text(window_state.gpu_active != 0, command_line.aspect, command_line.filter).c_str());
}

void window_pump_messages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

void window_present_gdi(const uint32_t* picture, int width, int height) {
    HWND window = window_handle();
    if (!window) return;
    RECT client;
    if (!GetClientRect(window, &client)) return;
    const int client_width = client.right, client_height = client.bottom;
    const GdiArea area = present_gdi_area(client_width, client_height);
    HDC dc = GetDC(window);
    if (!dc) return;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    if (area.y > 0) {
        RECT above = {0, 0, client_width, area.y};
        RECT below = {0, area.y + area.height, client_width, client_height};
        FillRect(dc, &above, black);
        FillRect(dc, &below, black);
    }
    if (area.x > 0) {
        RECT left = {0, 0, area.x, client_height};
        RECT right = {area.x + area.width, 0, client_width, client_height};
        FillRect(dc, &left, black);
        FillRect(dc, &right, black);
    }
    BITMAPINFO bitmap = {};
    bitmap.bmiHeader.biSize = sizeof bitmap.bmiHeader;
    bitmap.bmiHeader.biWidth = width;
    bitmap.bmiHeader.biHeight = -height;  // rows from the top
    bitmap.bmiHeader.biPlanes = 1;
    bitmap.bmiHeader.biBitCount = 32;
    bitmap.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, area.x, area.y, area.width, area.height, 0, 0, width, height, picture, &bitmap, DIB_RGB_COLORS,
                  SRCCOPY);
    ReleaseDC(window, dc);
}
