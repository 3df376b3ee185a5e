// The subsystems that program_main brings up, in its order, reached through
// one table so that start-up can be run against stand-ins in tests.
#pragma once
#include <cstdint>
#include <string>

struct DiscFileEntry;

struct StartupSteps {
    std::string (*program_path)();  // the program file's full path
    bool (*window_system_present)();  // false: this build runs only headless
    int (*update_check_and_install)(const char* program_folder);
    int (*choose_disc_image)(std::string& out);  // front_choose_disc_image
    void (*show_warning)(const char* caption, const char* text);
    int (*disc_open_image)(const char* image_path);
    void (*memory_allocate)();
    void (*dispatch_build_table)();
    void (*os9_boot)();
    void (*window_init)();
    void (*video_init)();
    void (*audio_init)();
    void (*device_reset_all)();  // the CD file manager and every other device
    void (*timer_init)();
    const DiscFileEntry* (*disc_file_lookup)(const char* name);
    const DiscFileEntry* (*disc_first_cut_file)();  // a file the image holds only a part of
    int (*disc_read_file)(const DiscFileEntry* entry, uint8_t** out_buffer, uint32_t* out_size);
    void (*os9_load_main_module)(const uint8_t* module, uint32_t size);
    void (*module_map_attach)();  // the module's routines: translated or interpreted
    void (*proc_run_forever)();   // the main loop; it never returns
};

// The steps of this build (startup_steps.cpp); tests pass stand-ins to
// program_main instead.
extern const StartupSteps startup_steps;
