// TEMPORARY: stand-ins for the subsystems that start-up brings up and that
// are not in this tree yet. Replaced by the real functions when they land.
#include <cstdlib>

#include "disc/cdfm.h"
#include "disc/image.h"
#include "frontend/disc_chooser.h"
#include "frontend/field_pacing.h"
#include "frontend/log.h"
#include "frontend/platform.h"
#include "frontend/startup_steps.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "os9/clock.h"
#include "update/update.h"

static void step_not_ready() {}
static void window_init_placeholder() { present_clock_init(); }
static void build_dispatch_table() { dispatch_build_table(); }
static void load_module_placeholder(const uint8_t*, uint32_t) {}
[[noreturn]] static void dispatch_start_placeholder() {
    fatal_error("the main loop is not part of this build yet");
}

StartupSteps startup_steps = {
    platform_program_path,
    update_check_and_install,
    front_choose_disc_image,
    front_show_warning,
    disc_open_image,
    cpu_memory_allocate,
    build_dispatch_table,
    step_not_ready,  // os9_boot
    window_init_placeholder,
    step_not_ready,  // video_init
    step_not_ready,  // audio_init
    cdfm_reset,
    timer_init,
    disc_file_lookup,
    disc_read_file,
    load_module_placeholder,
    dispatch_start_placeholder,
};
