// The host's file chooser and warning box for the disc image. Both do nothing
// in headless runs and on the native build.
#pragma once
#include <string>

// Shows the open-file dialog; 0 with the chosen path in out, -1 when the
// user cancels, in headless runs, or where there is no chooser.
int front_choose_disc_image(std::string& out);
void front_show_warning(const char* caption, const char* text);
