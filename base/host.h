// Facts about this run that every subsystem may read: where the program and
// its saves folder are, and whether it runs without a window.
#pragma once
#include <string>

extern std::string host_program_folder;
extern std::string host_saves_folder;
extern bool host_headless;

// Joins a folder and a file name with the host's separator.
std::string host_join_path(const std::string& folder, const std::string& name);

// Ends the process with `status` through the normal exit path (exit handlers
// run). Tests may set host_exit_handler to a function that throws instead.
[[noreturn]] void host_exit(int status);
extern void (*host_exit_handler)(int status);
