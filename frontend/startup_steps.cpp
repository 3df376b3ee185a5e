// The subsystems that start-up brings up in this build.
#include "audio/audio.h"
#include "disc/image.h"
#include "frontend/disc_chooser.h"
#include "frontend/input.h"
#include "frontend/options.h"
#include "frontend/settings.h"
#include "frontend/window.h"
#include "base/platform.h"
#include "frontend/startup_steps.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "machine/module_map.h"
#include "os9/boot.h"
#include "os9/clock.h"
#include "os9/device.h"
#include "update/update.h"
#include "video/video.h"

// The host input starts with the window: --script events are parsed here,
// in the order they were given. The window's result is not acted on: without
// a window the run goes on without a picture.
static void start_window_and_input() {
    for (const std::string& spec : command_line.script_specs) input_parse_script(spec.c_str());
    window_init();
}
static int check_for_update(const char* program_folder) {
    return update_check_and_install(program_folder, settings_read_update());
}
static void build_dispatch_table() { dispatch_build_table(); }
static void attach_module_map() { module_map_attach(); }

const StartupSteps startup_steps = {
    platform_program_path,
    window_system_present,
    check_for_update,
    front_choose_disc_image,
    front_show_warning,
    disc_open_image,
    cpu_memory_allocate,
    build_dispatch_table,
    os9_boot,
    start_window_and_input,
    video_init,
    audio_init,
    device_reset_all,
    timer_init,
    disc_file_lookup,
    disc_first_cut_file,
    disc_read_file,
    os9_load_main_module,
    attach_module_map,
    proc_run_forever,
};
