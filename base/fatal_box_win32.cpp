#include <windows.h>

#include "base/log.h"
#include "base/platform_win32.h"

void fatal_show_message_box(const char* message) {
    MessageBoxW(nullptr, platform_widen(message).c_str(), L"Recomp fatal error", MB_OK | MB_ICONERROR);
}
