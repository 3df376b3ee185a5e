// Declared changes to the display set-up (the `mend` records of
// display_setup.meta).
#include "base/log.h"
#include "machine/cpu_state.h"
#include "machine/mends.h"

namespace mends {
namespace {

// setup_display ends the process with D0 as the status, at the call of the
// exit through the hooks: a failure that leaves 0 there would end a start
// that can show nothing as a success. The status becomes -1, and the log
// names the failure.
MendAction failing_status(const char* failure) {
    if (cpu.d[0] != 0) return kMendRun;
    log_message(1, "display set-up failed: %s", failure);
    cpu.d[0] = -1;
    return kMendRun;
}

}  // namespace

// No line numbered 3 in the configuration text (D0 the lookup's 0).
MendAction setup_no_device_named() {
    return failing_status("the configuration text names no video device (entry 3)");
}
// An LCT of a display set is -1 (D0 8 x the set: 0 for set 0).
MendAction setup_lct_missing() { return failing_status("a line control table of display set 0 could not be created"); }
// The 48-byte block of task nodes not granted (D0 the request's 0).
MendAction setup_no_task_nodes() { return failing_status("no memory for the display task nodes"); }
// video_lib_create_object answered 0.
MendAction setup_no_pointer_object() {
    return failing_status("the display library's pointer object could not be created");
}

}  // namespace mends
