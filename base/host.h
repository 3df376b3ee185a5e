// Facts about this run that every subsystem may read: where the program and
// its saves folder are, and whether it runs without a window.
#pragma once
#include <string>

struct HostState {
    std::string program_folder = ".";
    std::string saves_folder = "saves";
    bool headless = false;
    // From the program's start until the emulated program runs: a fatal
    // error then is no fault of that program and has no registers to show.
    bool starting_up = false;
    // Tests may set a function that throws instead of ending the process.
    void (*exit_handler)(int status) = nullptr;
};
extern HostState host_state;

// Back to the values at start: the current folder, "saves", a window, no
// exit handler.
void host_reset();

// Joins a folder and a file name with the host's separator.
std::string host_join_path(const std::string& folder, const std::string& name);

// Ends the process with `status` through the normal exit path (exit handlers
// run), or calls host_state.exit_handler when one is set.
[[noreturn]] void host_exit(int status);
