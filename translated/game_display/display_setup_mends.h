// Declared changes to the display set-up's code (rows of translated/mends.cpp).
#pragma once
#include "machine/mends.h"

namespace display_setup_mends {

// setup_display, at the process's end for a failure whose status is 0 (no
// video device named, the set-0 LCT missing, no task nodes, no pointer
// object): the status becomes -1, and the log names the failure.
MendAction no_device_named();
MendAction lct_missing();
MendAction no_task_nodes();
MendAction no_pointer_object();

}  // namespace display_setup_mends
