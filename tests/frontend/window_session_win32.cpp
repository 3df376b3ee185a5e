#ifdef _WIN32
#include "frontend/window_session_win32.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "disc/disc_builder.h"
#include "e2e/run_program.h"
#include "frontend/x_display.h"

namespace fs = std::filesystem;

namespace {
void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Fields the run may count past the one at which the search for its X
// window began before that window must be mapped: the program has shown it
// (and made its Direct3D device) before its first field, and every field
// serves its messages.
constexpr long long kMapFields = 50;

// The program's window among every Wine program's on the machine (others
// may run the program too, on other displays): the one whose process runs
// this copy of it.
struct WindowSearch {
    std::wstring program;
    HWND found = nullptr;
};
BOOL CALLBACK own_window(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "Keltarvon") return TRUE;
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (!process) return TRUE;
    wchar_t image[MAX_PATH * 2] = {};
    DWORD size = MAX_PATH * 2;
    const bool ours = QueryFullProcessImageNameW(process, 0, image, &size) &&
                      fs::path(image).lexically_normal() == fs::path(search->program).lexically_normal();
    CloseHandle(process);
    if (!ours) return TRUE;
    search->found = window;
    return FALSE;
}
}  // namespace

WindowSession::WindowSession(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& folder)
    : folder_(folder), program_(program) {
    dumps_ = std::find(arguments.begin(), arguments.end(), "--ramdump") != arguments.end() ||
             std::find(arguments.begin(), arguments.end(), "--dump") != arguments.end();
    thread_ = std::thread([this, program, arguments] {
        status_ = e2e_run_program(program, arguments, folder_, output_path(), RunBounds{},
                                  [this] { return stop_.load(); });
        ended_ = true;
    });
}

WindowSession::~WindowSession() { finish(); }

std::string WindowSession::output_path() const { return folder_ + "/output.txt"; }

long long WindowSession::counted() const { return e2e_progress_field(e2e_progress_path(output_path())); }

bool WindowSession::ready() {
    // The window is made and shown before the run counts its first field:
    // a run that has counted one without it has none. One that never comes
    // to its first field is ended by its own limit.
    HWND window = nullptr;
    for (;;) {
        const bool had_field = counted() > 0;  // read before the search
        WindowSearch search{fs::path(program_).wstring()};
        EnumWindows(own_window, reinterpret_cast<LPARAM>(&search));
        window = search.found;
        if (window || had_field || ended_) break;
        sleep_ms(50);
    }
    if (!window) return fail("no window");
    window_ = window;
    // The X window Wine made for it, named by the window itself (a search
    // by title may find a window of an earlier run still being taken down).
    // It is read again while waiting: Wine may make the X window anew. The
    // X side maps a Direct3D window only after its device is made: keys
    // typed before go nowhere.
    const long long from = std::max(counted(), 0LL);
    int mapped = -1;
    for (;;) {
        const bool late = counted() >= from + kMapFields;  // read before the look
        xid_ = x_window_of(window);
        mapped = xid_.empty() ? -1
                              : x_run_unix("xdotool search --onlyvisible --name '^Marrowdeep' | grep -qx " + xid_);
        if (mapped == 0 || late || ended_) break;
        sleep_ms(250);
    }
    if (xid_.empty()) return fail("no X window");
    if (mapped != 0) return fail("never mapped");
    sleep_ms(500);
    return take_focus() || fail(why_);
}

bool WindowSession::take_focus() {
    // Without a window manager the keys go to the window under the mouse,
    // once it has the focus; the first key may be spent on activating it, so
    // a Shift comes first.
    const int focused = x_run_unix("xdotool " + focus() + " sleep 0.5 key shift sleep 0.3");
    if (focused != 0) why_ = "xdotool status " + std::to_string(focused) + " giving it the focus";
    return focused == 0;
}

bool WindowSession::fail(const std::string& why) {
    why_ = why + (ended_ ? " (the run has ended)" : "");
    return false;
}

// The focus and the mouse over the client, given again before every key:
// a key that found the window without either went nowhere.
std::string WindowSession::focus() {
    // The X window as the window names it now: Wine may make it anew.
    const std::string now = x_window_of(window_);
    if (!now.empty()) xid_ = now;
    // Every program of one Wine prefix shares one desktop, whatever its X
    // display: a window another one activates takes the keyboard from this
    // one, and the X focus alone does not give it back.
    SetForegroundWindow(static_cast<HWND>(window_));
    POINT centre = {100, 100};
    ClientToScreen(static_cast<HWND>(window_), &centre);
    return "windowfocus " + xid_ + " sleep 0.2 mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y) +
           " sleep 0.2";
}

bool WindowSession::type(const std::string& keys) { return x_run_unix("xdotool " + focus() + " " + keys) == 0; }

// The log as it reads on any system: the program writes its lines in text
// mode, which on Windows ends them with CR LF. Only what the run added since
// the last look is read: a traced run's log grows by hundreds of megabytes,
// and the waits look at it every few hundredths of a second.
const std::string& WindowSession::log() const {
    std::ifstream in(fs::path(folder_) / "saves" / "recomp.log", std::ios::binary);
    if (!in) return log_;
    in.seekg(0, std::ios::end);
    const long long size = static_cast<long long>(in.tellg());
    if (size <= log_read_) return log_;
    std::string more(static_cast<size_t>(size - log_read_), '\0');
    in.seekg(log_read_);
    in.read(more.data(), static_cast<std::streamsize>(more.size()));
    more.resize(static_cast<size_t>(in.gcount()));
    log_read_ += static_cast<long long>(more.size());
    more.erase(std::remove(more.begin(), more.end(), '\r'), more.end());
    log_ += more;
    return log_;
}

long long WindowSession::field() const {
    if (!dumps_) return std::max(counted(), 0LL);
    long long newest = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(folder_) / "saves", error)) {
        const std::string name = entry.path().filename().string();
        long long field = 0;
        if ((std::sscanf(name.c_str(), "ram_%lld.bin", &field) == 1 ||
             std::sscanf(name.c_str(), "frame_%lld.bmp", &field) == 1) &&
            field > newest)
            newest = field;
    }
    return newest;
}

bool WindowSession::wait_for_field(long long wanted) const {
    while (field() < wanted) {
        if (ended_) return false;
        sleep_ms(50);
    }
    return true;
}

bool WindowSession::wait_until(const std::function<bool()>& done, long long fields) const {
    const long long until = field() + fields;
    for (;;) {
        // Whether the run has come on is read before `done` is asked, so
        // that what the last field brought is seen.
        const bool over = ended_ || field() >= until;
        if (done()) return true;
        if (over) return false;
        sleep_ms(50);
    }
}

size_t WindowSession::wait_for_log_within(const std::string& text, size_t from, long long fields) const {
    size_t at = std::string::npos;
    wait_until([&] { return (at = log().find(text, from)) != std::string::npos; }, fields);
    return at;
}

std::string WindowSession::title() const {
    char text[256] = {};
    if (window_) GetWindowTextA(static_cast<HWND>(window_), text, sizeof text);
    return text;
}

static uint32_t xwd_word(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// xwd of the program's X window alone (a fraction of the screen, so a grab
// takes little of the time the picture changes in); its header names where
// the window stands on the screen.
bool WindowSession::grab(ClientGrab& out) {
    focus();
    if (!window_) return false;
    const fs::path file = fs::path(folder_) / "window.xwd";
    if (x_run_unix("xwd -id " + xid_ + " -silent -out '" + x_unix_path(file.string()) + "'") != 0) return false;
    const std::vector<uint8_t> bytes = test_read_bytes(file.string());
    if (bytes.size() < 100) return false;
    // The XWD header: 25 big-endian words, then the window name and the colour map.
    const uint32_t header_size = xwd_word(bytes, 0), width = xwd_word(bytes, 16), height = xwd_word(bytes, 20);
    const uint32_t byte_order = xwd_word(bytes, 28), bits_per_pixel = xwd_word(bytes, 44);
    const uint32_t bytes_per_line = xwd_word(bytes, 48), colours = xwd_word(bytes, 76);
    const int window_x = static_cast<int32_t>(xwd_word(bytes, 88)), window_y = static_cast<int32_t>(xwd_word(bytes, 92));
    const size_t pixels_at = header_size + static_cast<size_t>(colours) * 12;
    const uint32_t step = bits_per_pixel / 8;
    if ((step != 3 && step != 4) || bytes_per_line < width * step ||
        pixels_at + static_cast<size_t>(bytes_per_line) * height > bytes.size())
        return false;
    RECT client;
    GetClientRect(static_cast<HWND>(window_), &client);
    POINT origin = {0, 0};
    ClientToScreen(static_cast<HWND>(window_), &origin);
    const int left = origin.x - window_x, top = origin.y - window_y;
    if (left < 0 || top < 0 || left + client.right > static_cast<int>(width) ||
        top + client.bottom > static_cast<int>(height))
        return false;
    out.width = client.right;
    out.height = client.bottom;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++) {
            const uint8_t* p = &bytes[pixels_at + static_cast<size_t>(top + y) * bytes_per_line + (left + x) * step];
            const uint32_t value = byte_order == 0 ? (p[0] | p[1] << 8 | p[2] << 16)
                                                   : (step == 4 ? (p[1] << 16 | p[2] << 8 | p[3]) : (p[0] << 16 | p[1] << 8 | p[2]));
            out.pixels[static_cast<size_t>(y) * out.width + x] = value & 0xFFFFFF;
        }
    return true;
}

int WindowSession::wait() {
    if (thread_.joinable()) thread_.join();
    return status_;
}

int WindowSession::finish() {
    if (thread_.joinable()) {
        if (log().find("quit requested\n") == std::string::npos) stop_ = true;
        thread_.join();
    }
    return status_;
}

#endif  // _WIN32
