// The hand-over of a verified package to the program folder's update.ps1,
// run by the system's own powershell.exe.
#pragma once
#include <string>

// The system's powershell.exe by its absolute path (never looked up through
// the search path).
std::wstring update_powershell_path();

// The running program's file, "" when it cannot be told.
std::wstring update_program_file();

// Starts update.ps1 on the package for the program folder, passing this
// process's id and the program file to start again. False, with `failure`
// saying why, when the script is missing, the command line would be too
// long or the start fails.
bool update_hand_over(const std::wstring& program_folder, const std::wstring& package, std::string& failure);

// The program's way of starting the script (update_hooks.start_process).
bool update_start_hidden(const std::wstring& application, const std::wstring& command_line,
                         const std::wstring& folder);
