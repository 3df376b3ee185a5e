// Facts about this run that every subsystem may read: where the program and
// its saves folder are, and whether it runs without a window.
#pragma once
#include <cstdint>
#include <string>

struct HostState {
    std::string program_folder = ".";
    std::string saves_folder = "saves";
    bool headless = false;
    // From the program's start until the emulated program runs: a fatal
    // error then is no fault of that program and has no registers to show.
    bool starting_up = false;
    // The game's calendar time at its first tick, in seconds since 1970 (0:
    // not chosen yet). Its time runs on from there with the emulated clock,
    // so that run-ahead, save states and a replay of a run see the times
    // the run saw.
    int64_t game_time_start = 0;
    // Tests may set a function that throws instead of ending the process.
    void (*exit_handler)(int status) = nullptr;
};
extern HostState host_state;

// Back to the values at start: the current folder, "saves", a window, no
// exit handler.
void host_reset();

// Joins a folder and a file name with the host's separator.
std::string host_join_path(const std::string& folder, const std::string& name);
// The folder part of a path: what comes before its last separator ("/" for
// a path in the root); empty when the path names no folder.
std::string host_folder_of(const std::string& path);

// Ends the process with `status` through the normal exit path (exit handlers
// run), or calls host_state.exit_handler when one is set.
[[noreturn]] void host_exit(int status);
