/*
 * Starts update.ps1 through the system's powershell.exe and leaves it running on its own.
 * Everything that can be checked beforehand is checked first: the script, both program paths and
 * the length of the command line. The start itself goes through update_hooks.start_process, for
 * which update_start_hidden is the real service.
 */
#include <windows.h>

#include <vector>

#include "update/update_command.h"
#include "update/update_handover.h"
#include "update/update_hooks.h"

constexpr DWORD kMaxWidePath = 32768;

std::wstring update_powershell_path() {
    wchar_t system[MAX_PATH + 1] = {0};
    UINT length = GetSystemDirectoryW(system, MAX_PATH);
    // A buffer that is too small makes the call return the size it needs, so such a length is no
    // path.
    if (length == 0 || length >= MAX_PATH) return L"";
    return std::wstring(system, length) + L"\\WindowsPowerShell\\v1.0\\powershell.exe";
}

std::wstring update_program_file() {
    std::vector<wchar_t> buffer(kMaxWidePath, 0);
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), kMaxWidePath);
    // GetModuleFileNameW cuts a path that does not fit and returns the buffer size, so a length
    // equal to it means a cut path.
    if (length == 0 || length >= kMaxWidePath) return L"";
    return std::wstring(buffer.data(), length);
}

static bool is_file(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it is tested for
    // by itself.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool update_hand_over(const std::wstring& program_folder, const std::wstring& package, std::string& failure) {
    UpdateHandOver hand_over{program_folder + L"\\update.ps1", package, program_folder, GetCurrentProcessId(),
                             update_program_file()};
    // Without the script nobody would install the package or start the
    // program again once it has ended.
    if (!is_file(hand_over.script)) {
        failure = "update.ps1 is missing";
        return false;
    }
    const std::wstring application = update_powershell_path();
    if (hand_over.program.empty() || application.empty()) {
        failure = "the program's or powershell.exe's path is not known";
        return false;
    }
    const std::wstring command_line = update_command_line(hand_over);
    // The limit counts the terminating NUL, so the longest line that passes has 32766 characters.
    if (command_line.size() >= kUpdateMaxCommandLine) {
        failure = "the command line is too long";
        return false;
    }
    if (!update_hooks.start_process(application, command_line, program_folder)) {
        failure = "powershell.exe could not be started";
        return false;
    }
    return true;
}

bool update_start_hidden(const std::wstring& application, const std::wstring& command_line,
                         const std::wstring& folder) {
    std::vector<wchar_t> line(command_line.begin(), command_line.end());
    line.push_back(0);  // CreateProcessW may write into its command line
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // FALSE keeps the script's process from inheriting this program's handles.
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        folder.c_str(), &startup, &process))
        return false;
    // Closing these handles only gives up this program's hold on the new process, which runs on.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}
