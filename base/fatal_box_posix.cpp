#include "base/log.h"

// The native build has no window system to show a message box on.
void log_show_error_box(const char*, const char*) {}
void fatal_show_message_box(const char*) {}
