// Declared changes to the status display's code (rows of translated/mends.cpp).
#pragma once
#include "machine/mends.h"

namespace status_display_mends {

// setup_health_icons: the icon count is bounded by the 14 icon records.
MendAction icon_count_bounded();
// update_health_icons: a half beyond icon 13 is not written.
MendAction fill_stops_at_last_icon();

}  // namespace status_display_mends
