// The Windows program played in its window step by step, as a player plays
// it: the test types some keys, looks at what the run has logged and how far
// it has come, and types the next keys accordingly (how long to hold an
// arrow to reach a box, whether a press came at the moment it was meant
// for). Windows (Wine) only.
#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct TypedSession {
    std::string folder;  // the run's folder; its log and dumps are in "saves"
    void* window = nullptr;  // the program's window (an HWND)
    std::string xid;         // its X window
    std::thread run;
    std::atomic<bool> ended{false};
    int status = -1;
};

// Starts `program` with `arguments` in `folder` and waits until its window
// is mapped and has the keyboard's focus; false (with a gtest failure) when
// it never got that far. A run that does not end by itself is ended after
// `limit_seconds`.
bool typed_session_start(TypedSession& session, const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder, double limit_seconds);
// Gives the window the keyboard's focus again (another program's window may
// have taken it); false when xdotool failed.
bool typed_session_focus(const TypedSession& session);
// Types `keys` (xdotool's commands: "keydown Right sleep 0.5 keyup Right")
// into the window and waits until they are typed; false when xdotool failed.
bool typed_session_type(const TypedSession& session, const std::string& keys);
// The run's log so far.
std::string typed_session_log(const TypedSession& session);
// How far the run has come: the newest RAM dump's field (the run needs
// --ramdump), 0 before the first.
long long typed_session_field(const TypedSession& session);
// Waits until the run has come to `field`; false when it ended first or
// `limit_seconds` passed.
bool typed_session_wait_field(const TypedSession& session, long long field, double limit_seconds = 60);
// Waits for the run's end; its exit status.
int typed_session_end(TypedSession& session);
