// One log for the whole system (standard error and recomp.log in the saves
// folder) and one fatal-error function that ends the program.
#pragma once
#include <string>

// Tests may catch fatal errors: when set, this is called with the message
// after the log lines and the dump, instead of the message box and the exit.
// It must not return (it throws).
using FatalHandler = void (*)(const std::string& message);

// Levels as callers use them: 0 fatal, 1 information, 2 trace, 3 detailed trace.
struct LogState {
    int level = 1;       // the run's level: 1, 2 with --trace, 3 with --trace3
    bool muted = false;  // set while run-ahead replays fields; level 0 is never muted
    FatalHandler fatal_handler = nullptr;  // tests: catches fatal errors
    // Set while run-ahead runs fields that may never become real: a fatal
    // error calls it before it logs or writes anything. It does not return
    // (it throws); the fields are then run for real, where the error, if it
    // comes again, is reported in full.
    void (*fatal_ahead)() = nullptr;
};
extern LogState log_state;

// Level 1, not muted, no fatal handler; the log file stays as it is.
void log_reset();

// Opens (and empties) the log file; without it only standard error is
// written. False when it cannot be opened.
bool log_open(const std::string& path);
void log_close();

void log_message(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Logs "FATAL: <message>", runs the registered reporters (the machine adds
// the registers, the program addresses on the 68k stack and ramdump.bin),
// shows a message box unless headless, and exits with status 1.
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Higher layers add what they can tell about a fatal error; reporters run in
// the order they were added, each at most once.
using FatalReporter = void (*)();
constexpr int kMaxFatalReporters = 8;
void fatal_add_reporter(FatalReporter reporter);

// Shows the fatal message box (Windows); does nothing on the headless build.
void fatal_show_message_box(const char* message);
// The same box with another caption, for a failure the user must hear of
// before the program ends.
void log_show_error_box(const char* caption, const char* message);
