// The subsystems that start-up brings up in this build.
#include "audio/audio.h"
#include "disc/image.h"
#include "frontend/disc_chooser.h"
#include "frontend/field_pacing.h"
#include "base/platform.h"
#include "frontend/startup_steps.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "machine/module_map.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/device.h"
#include "update/update.h"

// The window and the video frame buffer are brought up here once they exist;
// until then only the host clock's base is set, which is all a headless run
// needs of the window step.
static void window_init() { present_clock_init(); }
static void video_init() {}
static void build_dispatch_table() { dispatch_build_table(); }
static void attach_module_map() { module_map_attach(); }

StartupSteps startup_steps = {
    platform_program_path,
    update_check_and_install,
    front_choose_disc_image,
    front_show_warning,
    disc_open_image,
    cpu_memory_allocate,
    build_dispatch_table,
    os9_boot,
    window_init,
    video_init,
    audio_init,
    device_reset_all,
    timer_init,
    disc_file_lookup,
    disc_read_file,
    os9_load_main_module,
    attach_module_map,
    proc_run_forever,
};
