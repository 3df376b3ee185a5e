// The few host services that the standard library does not give portably.
// Windows versions live in platform_win32.cpp, POSIX ones in platform_posix.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

bool platform_is_folder(const std::string& path);
// Names (not paths) of the folder's entries whose name ends with `suffix`
// (letter case ignored; "" lists all), in the host's order.
std::vector<std::string> platform_list_folder(const std::string& folder, const std::string& suffix);
bool platform_make_folder(const std::string& path);
// Full path of the running program.
std::string platform_program_path();
// Monotonic seconds since an arbitrary start.
double platform_seconds();
void platform_sleep_ms(uint32_t milliseconds);
// Replaces `target` by `source` in one step (the target may exist).
bool platform_replace_file(const std::string& source, const std::string& target);
