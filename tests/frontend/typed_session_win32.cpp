#ifdef _WIN32
#include "frontend/typed_session_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/run_program.h"
#include "frontend/x_display.h"

namespace fs = std::filesystem;

namespace {

// The program's window of the run in `folder`: other runs of the program,
// by other tests at the same time, have windows of the same class.
struct WindowSearch {
    fs::path program;
    HWND found = nullptr;
};

BOOL CALLBACK find_program_window(HWND window, LPARAM argument) {
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(argument);
    char name[64] = {};
    if (!GetClassNameA(window, name, sizeof name) || std::string(name) != "Keltarvon") return TRUE;
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    if (!process) return TRUE;
    wchar_t path[1024];
    DWORD size = 1024;
    const bool named = QueryFullProcessImageNameW(process, 0, path, &size) != 0;
    CloseHandle(process);
    std::error_code error;
    if (named && fs::equivalent(fs::path(std::wstring(path, size)), search.program, error)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool typed_session_start(TypedSession& session, const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, double limit_seconds) {
    session.folder = folder;
    session.run = std::thread([&session, program, arguments, folder, limit_seconds] {
        session.status = e2e_run_program(program, arguments, folder, folder + "/output.txt", limit_seconds);
        session.ended = true;
    });
    WindowSearch search{fs::path(program)};
    for (int waited = 0; waited < 30000 && !search.found && !session.ended; waited += 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EnumWindows(find_program_window, reinterpret_cast<LPARAM>(&search));
    }
    HWND window = search.found;
    EXPECT_NE(window, nullptr) << "the program's window never came";
    if (!window) return false;
    // The X window of this very window: a search by title could find one of
    // a run before that the X side is still taking down.
    session.xid = x_window_of(window);
    EXPECT_NE(session.xid, "") << "no X window for the program's window";
    if (session.xid.empty()) return false;
    // The X side maps the window later than Windows creates it; keys typed
    // before would go nowhere.
    int mapped = -1;
    for (int waited = 0; waited < 30000 && mapped != 0 && !session.ended; waited += 250) {
        mapped = x_run_unix("xdotool search --onlyvisible --name '^Marrowdeep' | grep -qx " + session.xid, 5000);
        if (mapped != 0) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_EQ(mapped, 0) << "the window was never mapped on the X display";
    if (mapped != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    session.window = window;
    return typed_session_focus(session);
}

bool typed_session_focus(const TypedSession& session) {
    HWND window = static_cast<HWND>(session.window);
    SetForegroundWindow(window);
    // Without a window manager the keys go to the window under the mouse
    // once it has the focus; the first key may be spent on activating it,
    // so a Shift comes first.
    POINT centre = {320, 240};
    ClientToScreen(window, &centre);
    return typed_session_type(session, "windowfocus " + session.xid + " sleep 0.3 mousemove " +
                                           std::to_string(centre.x) + " " + std::to_string(centre.y) +
                                           " sleep 0.5 key shift sleep 0.3");
}

bool typed_session_type(const TypedSession& session, const std::string& keys) {
    const int status = x_run_unix("xdotool " + keys, 30000);
    EXPECT_EQ(status, 0) << "xdotool " << keys;
    return status == 0;
}

std::string typed_session_log(const TypedSession& session) {
    std::ifstream in(fs::path(session.folder) / "saves" / "recomp.log", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

long long typed_session_field(const TypedSession& session) {
    long long newest = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(session.folder) / "saves", error)) {
        long long field = 0;
        if (std::sscanf(entry.path().filename().string().c_str(), "ram_%lld.bin", &field) == 1 && field > newest)
            newest = field;
    }
    return newest;
}

bool typed_session_wait_field(const TypedSession& session, long long field, double limit_seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit_seconds);
    while (typed_session_field(session) < field) {
        if (session.ended || std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

int typed_session_end(TypedSession& session) {
    if (session.run.joinable()) session.run.join();
    return session.status;
}

#endif  // _WIN32
