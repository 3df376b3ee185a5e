#include "base/log.h"

// The native build has no window system to show a message box on.
void fatal_show_message_box(const char*) {}
