#include <windows.h>

#include <cstring>

#include "base/platform.h"

bool platform_is_folder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> platform_list_folder(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    std::string pattern = (folder.empty() ? std::string(".") : folder) + "\\*" + suffix;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (name.size() < suffix.size()) continue;
        if (_stricmp(name.c_str() + name.size() - suffix.size(), suffix.c_str()) != 0) continue;
        names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

bool platform_make_folder(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

std::string platform_program_path() {
    char buffer[MAX_PATH + 1];
    DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return "marrowdeep.exe";
    buffer[length] = 0;
    return buffer;
}

double platform_seconds() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void platform_sleep_ms(uint32_t milliseconds) { Sleep(milliseconds); }

bool platform_replace_file(const std::string& source, const std::string& target) {
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
