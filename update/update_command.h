// The command line that hands a verified package to update.ps1. Every path
// is quoted so that the script receives it exactly as given (Windows rules:
// backslashes before a quote, a path's trailing ones included, are doubled).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// CreateProcessW's limit, its terminating NUL included: longer lines are
// refused, never cut.
constexpr size_t kUpdateMaxCommandLine = 32767;

struct UpdateHandOver {
    std::wstring script;   // the program folder's update.ps1
    std::wstring package;  // the verified package
    std::wstring folder;   // the program folder, where the package is installed
    uint32_t process_id;   // the process the script waits for
    std::wstring program;  // the program file the script starts again
};

// One argument in double quotes, read back as exactly `argument`.
std::wstring update_quote_argument(const std::wstring& argument);

// powershell.exe -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden
// -File "<script>" -Zip "<package>" -Dir "<folder>" -WaitPid <id>
// -Relaunch "<program>"
std::wstring update_command_line(const UpdateHandOver& hand_over);
