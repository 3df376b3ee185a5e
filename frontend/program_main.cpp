#include "frontend/program_main.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/wav_file.h"
#include "disc/image.h"
#include "frontend/field_pacing.h"
#include "frontend/hooks.h"
#include "base/host.h"
#include "base/log.h"
#include "frontend/options.h"
#include "base/platform.h"
#include "frontend/settings.h"
#include "frontend/startup_steps.h"
#include "machine/cpu_state.h"

constexpr size_t kMaxFolderPath = 511;    // program and saves folders
constexpr size_t kMaxSearchPath = 600;    // the working path of the folder search
constexpr int kSearchPasses = 5;          // a base and four parents

#ifdef _WIN32
static const char kParent[] = "\\..";
#else
static const char kParent[] = "/..";
#endif

static bool is_separator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

std::string front_program_folder_of(const std::string& program_path) {
    if (program_path.empty() || program_path.size() > kMaxFolderPath) return ".";
    for (size_t i = program_path.size(); i-- > 0;)
        if (is_separator(program_path[i])) return i == 0 ? program_path.substr(0, 1) : program_path.substr(0, i);
    return ".";
}

// Resolves a user path into an image path; empty when it is not usable.
static std::string resolve(const std::string& path) {
    if (path.empty() || path.size() > kMaxImagePath) return "";
    char resolved[kMaxImagePath + 1] = {0};
    if (disc_resolve_image_path(path.c_str(), resolved, sizeof resolved) != 0) return "";
    return resolved;
}

static std::string find_in_folder(const std::string& folder) {
    char found[kMaxImagePath + 1] = {0};
    if (disc_find_image_in_folder(folder.c_str(), found, sizeof found) != 0) return "";
    return found;
}

std::string front_search_image_folders(const std::string& program_folder) {
    const std::string bases[2] = {".", program_folder};
    for (const std::string& base : bases) {
        std::string working = base;
        for (int pass = 0; pass < kSearchPasses; pass++) {
            std::string found = find_in_folder(host_join_path(working, "rom"));
            if (found.empty()) found = find_in_folder(working);
            if (!found.empty()) return found;
            if (working.size() + 3 < kMaxSearchPath) working += kParent;
        }
    }
    return "";
}

std::string front_choose_image(const std::string& command_line_path, const std::string& program_folder) {
    if (!command_line_path.empty()) {
        std::string image = resolve(command_line_path);
        if (image.empty()) fatal_error("%s", kNoDiscImageMessage);
        return image;
    }

    std::string rom = settings_ini_value("rom", "");
    if (!rom.empty()) {
        std::string image = resolve(rom);
        if (!image.empty()) return image;
    }

    std::string found = front_search_image_folders(program_folder);
    if (!found.empty()) return found;

    for (;;) {
        char chosen[kMaxImagePath + 1] = {0};
        if (startup_steps.choose_disc_image(chosen, sizeof chosen) != 0) fatal_error("%s", kNoDiscImageMessage);
        std::string image = resolve(chosen);
        if (!image.empty()) {
            settings_write_rom(chosen);  // as the user chose it: a .cue stays a .cue
            return image;
        }
        startup_steps.show_warning("Disc image", "That file is not a CD-i disc image (raw 2352-byte sectors, .cue/.bin).");
    }
}

static void apply_run_options() {
    host_headless = command_line.headless;
    log_level = command_line.log_level;
    interp_all = command_line.interp ? 1 : 0;
}

int program_main(int argc, const char* const* argv) {
    front_register_hooks();
    front_register_devices();
    options_read_command_line(command_line, argc, argv);
    apply_run_options();

    host_program_folder = front_program_folder_of(startup_steps.program_path());
    host_saves_folder = host_join_path(host_program_folder, "saves");
    platform_make_folder(host_saves_folder);
    log_open(host_join_path(host_saves_folder, "recomp.log"));
    settings_set_ini_path(host_program_folder.c_str());
    log_message(1, "Marrowdeep %s", kProgramVersion);
    if (!command_line.wav_path.empty()) wave_capture_open(command_line.wav_path);

    if (!command_line.no_update && startup_steps.update_check_and_install(host_program_folder.c_str()) == 1) return 0;

    std::string image = front_choose_image(command_line.image_path, host_program_folder);
    log_message(1, "disc image: %s", image.c_str());
    if (startup_steps.disc_open_image(image.c_str()) != 0) fatal_error("failed to open disc image %s", image.c_str());

    startup_steps.memory_allocate();
    startup_steps.dispatch_build_table();
    startup_steps.os9_boot();
    startup_steps.window_init();
    startup_steps.video_init();
    startup_steps.audio_init();
    startup_steps.device_reset_all();
    startup_steps.timer_init();

    const DiscFileEntry* module = startup_steps.disc_file_lookup(kMainModuleName);
    if (!module)
        fatal_error("program module '%s' not found on the disc (is this the right game?)", kMainModuleName);
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (startup_steps.disc_read_file(module, &buffer, &size) != 0 || !buffer)
        fatal_error("could not read program module '%s' from the disc", kMainModuleName);
    startup_steps.os9_load_main_module(buffer, size);
    std::free(buffer);
    // With --interp nothing runs translated, so nothing is compared.
    if (!interp_all) startup_steps.module_map_attach();

    startup_steps.timer_init();
    startup_steps.proc_run_forever();
}
