#include "frontend/disc_chooser.h"
#include "base/log.h"

// The native build has no window system: no chooser, and warnings go to the log.
int front_choose_disc_image(std::string&) { return -1; }

void front_show_warning(const char* caption, const char* text) { log_message(1, "%s: %s", caption, text); }
