// The services of the update check that tests replace: the HTTPS GET, the
// message box and the start of the update script; and its time limits.
#pragma once
#include <string>

#include "update/update_transfer.h"

// Each whole transfer must end within its time; a stalled connection also
// ends at the transport's own timeouts.
struct UpdateDeadlines {
    double feed_seconds;
    double signature_seconds;
    double package_seconds;
};

struct UpdateHooks {
    // Fetches https://host:port/path into the transfer; 0 when the whole
    // body of a 200 answer arrived, else -1.
    int (*https_get)(const std::wstring& host, int port, const std::wstring& path, UpdateTransfer& transfer);
    // A message box without owner; returns the button pressed (IDYES, ...).
    int (*message_box)(const wchar_t* text, const wchar_t* caption, unsigned type);
    // Starts `application` with the command line, without a window, in
    // `folder`, and does not wait for it; true once it runs.
    bool (*start_process)(const std::wstring& application, const std::wstring& command_line,
                          const std::wstring& folder);
    UpdateDeadlines deadlines;
};
extern UpdateHooks update_hooks;

// Back to the program's own services and time limits (tests).
void update_hooks_reset();
