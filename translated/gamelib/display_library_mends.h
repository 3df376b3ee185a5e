// Declared changes to the display library's code (rows of translated/mends.cpp).
#pragma once
#include "machine/mends.h"

namespace display_library_mends {

// video_lib_setup: a display service that did not start fails the set-up.
MendAction setup_service_not_started();
// video_lib_place_line_signals: a failed placing leaves no line table marked busy.
MendAction placing_failed_clears_busy();

}  // namespace display_library_mends
