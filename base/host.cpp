/*
 * Holds the run's shared settings, builds and splits paths, and ends the process.
 */
#include "base/host.h"

#include <cstdlib>

HostState host_state;

void host_reset() { host_state = HostState{}; }

std::string host_join_path(const std::string& folder, const std::string& name) {
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    if (folder.empty()) return name;
    char last = folder.back();
    // Either slash counts as an ending on both hosts, so "saves/" and "a" give "saves/a", never a
    // doubled separator.
    if (last == '/' || last == '\\') return folder + name;
    return folder + separator + name;
}

std::string host_folder_of(const std::string& path) {
#ifdef _WIN32
    const size_t at = path.find_last_of("/\\");
#else
    const size_t at = path.find_last_of('/');
#endif
    if (at == std::string::npos) return "";
    return at == 0 ? path.substr(0, 1) : path.substr(0, at);
}

void host_exit(int status) {
    // Should the handler return, std::exit still ends the process.
    if (host_state.exit_handler) host_state.exit_handler(status);
    std::exit(status);
}
