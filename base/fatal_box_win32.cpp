#include <windows.h>

#include "base/log.h"

void fatal_show_message_box(const char* message) {
    MessageBoxA(nullptr, message, "Recomp fatal error", MB_OK | MB_ICONERROR);
}
