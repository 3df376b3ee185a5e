#include "translated/game_display/display_setup_mends.h"

#include "base/log.h"
#include "machine/cpu_state.h"

namespace display_setup_mends {
namespace {

// The set-up ends the process with D0 as the status: a failure that leaves
// 0 there would end a start that could not show anything as a success.
MendAction failing_status(const char* failure) {
    if (cpu.d[0] != 0) return kMendRun;
    log_message(1, "display set-up failed: %s", failure);
    cpu.d[0] = -1;
    return kMendRun;
}

}  // namespace

MendAction no_device_named() { return failing_status("the configuration text names no video device (entry 3)"); }
MendAction lct_missing() { return failing_status("a line control table of display set 0 could not be created"); }
MendAction no_task_nodes() { return failing_status("no memory for the display task nodes"); }
MendAction no_pointer_object() { return failing_status("the display library's pointer object could not be created"); }

}  // namespace display_setup_mends
