/*
 * Fills in the function pointers through which the kernel and the machine call upwards, and builds
 * the device table.
 */
#include "frontend/hooks.h"

#include "audio/device_entries.h"
#include "disc/cdfm.h"
#include "disc/image.h"
#include "frontend/field_services.h"
#include "frontend/osd.h"
#include "frontend/pc_hook.h"
#include "machine/hooks.h"
#include "os9/clock.h"
#include "os9/console.h"
#include "os9/device.h"
#include "os9/module_dir.h"
#include "os9/nvr.h"
#include "translated/game_layer.h"
#include "video/device_entries.h"

void front_register_hooks() {
    translated_register_game();
    front_use_game_hooks();
    machine_pc_hook = front_pc_hook;
    // Run-ahead swaps this pointer for a silent one during future fields, then puts back what it
    // found.
    machine_tell_player = osd_show_warning;
    proc_front_field = front_field;
    module_read_disc_file = disc_read_named_file;
}

void front_register_devices() {
    // Reordering the calls below can change which device answers a name.
    device_table_reset();
    nvr_register_device();
    video_register_devices();
    audio_register_device();
    console_register_devices();
    cdfm_register_device();
}
