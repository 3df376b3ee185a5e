/*
 * Runs Unix shell commands from a Windows program under Wine and turns an xwd dump of the root
 * window into plain RGB pixels. Paths cross to the Unix side through x_unix_path, which both the
 * command runner and the grab rely on. A command's exit status comes back through a marker file in
 * the temp folder, and a grab's picture through a file in the caller's folder, read once xwd has
 * reported success.
 */
#ifdef _WIN32
#include "frontend/x_display.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

std::string x_unix_path(const std::string& windows_path) {
    using UnixName = char*(CDECL*)(const WCHAR*);
    // Looked up at run time because only Wine's kernel32 exports it; elsewhere the lookup gives
    // null and the path comes back empty.
    auto unix_name = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unix_name) return "";
    const std::wstring wide = fs::path(windows_path).wstring();
    char* name = unix_name(wide.c_str());
    if (!name) return "";
    std::string path = name;
    // Wine allocates the name on the process heap and leaves it to the caller to free, hence the
    // copy first.
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

// Wine starts Unix programs but cannot wait for them: the command leaves its
// status in a file, which is polled.
std::string x_window_of(void* window) {
    // Wine keeps the X window of each top-level window as a property of it.
    const auto id = reinterpret_cast<uintptr_t>(GetPropA(static_cast<HWND>(window), "__wine_x11_whole_window"));
    return id ? std::to_string(id) : std::string();
}

int x_run_unix(const std::string& command, int timeout_ms) {
    static int serial = 0;
    // Process id and serial keep test processes running side by side, and successive commands of
    // one process, from reading each other's status.
    const fs::path marker = fs::temp_directory_path() /
                            ("x_run_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(serial++));
    std::error_code ignored;
    fs::remove(marker, ignored);
    const std::string unix_marker = x_unix_path(marker.string());
    if (unix_marker.empty()) return -1;
    std::string quoted;
    // The status is written under another name and then renamed, so the poll finds it whole or not
    // at all. The backslashes are for the Windows command line: echo "a" travels as echo \"a\" and
    // reaches sh as typed.
    for (char c : command + "; echo $? > '" + unix_marker + ".tmp'; mv '" + unix_marker + ".tmp' '" + unix_marker + "'") {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    std::string line = "/bin/sh -c \"" + quoted + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Only the sleeps are counted: 120000 ms allows 6000 looks, however long each takes.
    for (int waited = 0; waited < timeout_ms; waited += 20) {
        std::ifstream status(marker);
        int value = -1;
        // A marker not there yet fails to parse, so the loop goes on. The stream is closed before
        // the removal because Windows refuses to delete a file held open this way.
        if (status >> value) {
            status.close();
            fs::remove(marker, ignored);
            return value;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

static uint32_t big32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

bool x_grab_screen(const std::string& folder, XScreenshot& out) {
    const fs::path file = fs::path(folder) / "screen.xwd";
    if (x_run_unix("xwd -root -silent -out '" + x_unix_path(file.string()) + "'") != 0) return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 100) return false;
    // The XWD header: 25 big-endian words, then the window name and the colour map.
    const uint32_t header_size = big32(bytes, 0), width = big32(bytes, 16), height = big32(bytes, 20);
    const uint32_t byte_order = big32(bytes, 28), bits_per_pixel = big32(bytes, 44);
    const uint32_t bytes_per_line = big32(bytes, 48), colours = big32(bytes, 76);
    // Each colour map entry takes 12 bytes: a 104-byte header with 256 colours puts the pixels at
    // 3176.
    const size_t pixels_at = header_size + static_cast<size_t>(colours) * 12;
    const uint32_t step = bits_per_pixel / 8;  // 3 or 4 bytes per pixel at depth 24
    if ((step != 3 && step != 4) || bytes_per_line < width * step ||
        pixels_at + static_cast<size_t>(bytes_per_line) * height > bytes.size())
        return false;
    // `out` is first touched here, so a failed grab leaves it as it was.
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.resize(static_cast<size_t>(width) * height);
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++) {
            const uint8_t* p = &bytes[pixels_at + static_cast<size_t>(y) * bytes_per_line + x * step];
            // 0x123456 is stored as 56 34 12 when the least significant byte comes first;
            // otherwise as 12 34 56, after a padding byte if pixels take four.
            const uint32_t value = byte_order == 0 ? (p[0] | p[1] << 8 | p[2] << 16)  // least significant first
                                                   : (step == 4 ? (p[1] << 16 | p[2] << 8 | p[3]) : (p[0] << 16 | p[1] << 8 | p[2]));
            out.pixels[static_cast<size_t>(y) * width + x] = value & 0xFFFFFF;
        }
    return true;
}
#endif
