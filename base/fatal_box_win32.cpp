/*
 * Shows errors in a modal Windows message box that the caller waits on; both texts are widened to
 * UTF-16 first.
 */
#include <windows.h>

#include "base/log.h"
#include "base/platform_win32.h"

void log_show_error_box(const char* caption, const char* message) {
    MessageBoxW(nullptr, platform_widen(message).c_str(), platform_widen(caption).c_str(), MB_OK | MB_ICONERROR);
}

void fatal_show_message_box(const char* message) { log_show_error_box("Recomp fatal error", message); }
