#include "base/host.h"

#include <cstdlib>

std::string host_program_folder = ".";
std::string host_saves_folder = "saves";
bool host_headless = false;

std::string host_join_path(const std::string& folder, const std::string& name) {
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    if (folder.empty()) return name;
    char last = folder.back();
    if (last == '/' || last == '\\') return folder + name;
    return folder + separator + name;
}

void (*host_exit_handler)(int status) = nullptr;

void host_exit(int status) {
    if (host_exit_handler) host_exit_handler(status);
    std::exit(status);
}
