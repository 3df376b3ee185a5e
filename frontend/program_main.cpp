#include "frontend/program_main.h"
#include "frontend/stream_directory_check.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "audio/wav_file.h"
#include "disc/image.h"
#include "os9/nvr.h"
#include "os9/system_calls.h"
#include "frontend/field_pacing.h"
#include "frontend/hooks.h"
#include "base/host.h"
#include "base/log.h"
#include "frontend/options.h"
#include "frontend/osd.h"
#include "base/message_line.h"
#include "base/platform.h"
#include "base/saves_folder.h"
#include "base/version.h"
#include "frontend/settings.h"
#include "frontend/snapshot.h"
#include "frontend/startup_steps.h"
#include "machine/cpu_state.h"
#include "machine/dispatch.h"

constexpr int kSearchPasses = 5;  // a base and four parents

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
    // No limit of its own on the length: the host sets it (a folder deep in
    // a tree of long names is a folder like any other).
    if (program_path.empty()) return ".";
    for (size_t i = program_path.size(); i-- > 0;)
        if (is_separator(program_path[i])) return i == 0 ? program_path.substr(0, 1) : program_path.substr(0, i);
    return ".";
}

// Resolves a user path into an image path; empty when it is not usable, and
// then the log says which files were tried and why, each line led by `what`.
static std::string resolve(const std::string& path, const char* what) {
    if (path.empty()) return "";
    std::vector<std::string> problems;
    std::string resolved;
    if (disc_resolve_image_path(path.c_str(), resolved, &problems) == 0) return resolved;
    for (const std::string& problem : problems) log_message(1, "%s: %s", what, problem.c_str());
    return "";
}

static std::string find_in_folder(const std::string& folder) {
    std::vector<std::string> problems;
    std::string found;
    const bool ok = disc_find_image_in_folder(folder.c_str(), found, &problems) == 0;
    for (const std::string& problem : problems) log_message(1, "disc image search: skipped %s", problem.c_str());
    return ok ? found : "";
}

// Each pass goes a folder up by adding a parent step to the path, which the
// platform resolves (a path in the long form too); the path has no limit of
// its own.
std::string front_search_image_folders(const std::string& program_folder) {
    const std::string bases[2] = {".", program_folder};
    for (const std::string& base : bases) {
        std::string working = base;
        for (int pass = 0; pass < kSearchPasses; pass++) {
            std::string found = find_in_folder(host_join_path(working, "rom"));
            if (found.empty()) found = find_in_folder(working);
            if (!found.empty()) return found;
            working += kParent;
        }
    }
    return "";
}

std::string front_choose_image(const std::string& command_line_path, const std::string& program_folder,
                               const StartupSteps& steps) {
    if (!command_line_path.empty()) {
        std::string image = resolve(command_line_path, "disc image not usable");
        if (image.empty()) fatal_error("%s", kNoDiscImageMessage);
        return image;
    }

    std::string rom = settings_ini_value("rom", "");
    if (!rom.empty()) {
        std::string image = resolve(rom, "game.ini rom not usable, searching instead");
        if (!image.empty()) return image;
    }

    std::string found = front_search_image_folders(program_folder);
    if (!found.empty()) return found;

    for (;;) {
        std::string chosen_path;
        if (steps.choose_disc_image(chosen_path) != 0) fatal_error("%s", kNoDiscImageMessage);
        const char* chosen = chosen_path.c_str();
        std::string image = resolve(chosen, "chosen disc image not usable");
        if (!image.empty()) {
            // As the user chose it: a .cue stays a .cue. One that cannot be
            // kept (a program folder that may not be written) is used all
            // the same.
            std::string why;
            if (!settings_write_rom(chosen, &why))
                log_message(1, "disc image %s: not remembered as rom in game.ini (%s); it is asked for again at the "
                            "next start", chosen, why.c_str());
            return image;
        }
        steps.show_warning("Disc image", "That file is not a CD-i disc image (raw 2352-byte sectors, .cue/.bin).");
    }
}

// The checks start-up makes of the program module before handing it to the
// kernel, so that a wrong file says why before the fatal error.
static void note_module_problems(const uint8_t* module, uint32_t size) {
    constexpr uint32_t kModuleHeaderSize = 48;
    if (size < kModuleHeaderSize)
        log_message(1, "disc: '%s' is %u bytes, too short for an OS-9 module header", kMainModuleName, size);
    else if (module[0] != 0x4A || module[1] != 0xFC)
        log_message(1, "disc: '%s' is not an OS-9 module (it begins %02x%02x, not the module sync code 4afc)",
                    kMainModuleName, module[0], module[1]);
}

// Known at start, and said as the game starts, before any save is tried:
// a saves folder that could not be made, or one that would not take the
// configuration file that boot writes there (a folder that may not be
// written, a full disk). No box: the game plays.
static void tell_when_nothing_can_be_saved(bool saves_made, HostRefusal saves_refusal) {
    std::string words;
    if (!saves_made)
        words = message_refusal_words(saves_refusal);
    else if (!nvr_configuration_refused(&words))
        return;
    osd_show_warning(message_saves_off(words.c_str()).c_str());
}

static void apply_run_options() {
    host_state.headless = command_line.headless;
    log_state.level = command_line.log_level;
    dispatch_state.interp_all = command_line.interp ? 1 : 0;
}

int program_main(int argc, const char* const* argv, const StartupSteps& steps) {
    host_state.starting_up = true;
    front_register_hooks();
    front_register_devices();
    options_read_command_line(command_line, argc, argv);
    apply_run_options();

    host_state.program_folder = front_program_folder_of(steps.program_path());
    host_state.saves_folder = host_join_path(host_state.program_folder, "saves");
    // Without the saves folder nothing the player makes (the game's saves,
    // quick saves, settings) can be kept, but the game plays all the same:
    // the log says why once, and the player is told as the game starts.
    std::string saves_failure;
    HostRefusal saves_refusal = HostRefusal::failed;
    const bool saves_made = saves_folder_make(&saves_failure, &saves_refusal);
    const std::string log_path = host_join_path(host_state.saves_folder, "recomp.log");
    if (!saves_made)
        log_message(1, "%s; the game plays, but nothing it saves can be kept, and the log goes to standard error only",
                    saves_failure.c_str());
    else if (!log_open(log_path))
        log_message(1, "cannot write the log %s; it goes to standard error only", log_path.c_str());
    settings_set_ini_path(host_state.program_folder.c_str());
    log_message(1, "Marrowdeep %s", kProgramVersion);
    for (const std::string& line : command_line.notes) log_message(1, "%s", line.c_str());
    if (!host_state.headless && !steps.window_system_present()) {
        log_message(1, "%s", kNoWindowMessage);
        host_exit(1);
    }
    // The game's calendar time starts with the run and follows its clock;
    // the trace names the start, for a replay of the run.
    host_state.game_time_start = command_line.start_time > 0 ? command_line.start_time
                                 : host_state.headless      ? kOs9HeadlessEpoch
                                                            : static_cast<int64_t>(std::time(nullptr));
    if (log_state.level >= 2)
        log_message(2, "game time starts at %lld (--start-time)", static_cast<long long>(host_state.game_time_start));
    if (!command_line.wav_path.empty()) wave_capture_open(command_line.wav_path);

    if (!command_line.no_update && steps.update_check_and_install(host_state.program_folder.c_str()) == 1) return 0;

    std::string image = front_choose_image(command_line.image_path, host_state.program_folder, steps);
    log_message(1, "disc image: %s", image.c_str());
    if (steps.disc_open_image(image.c_str()) != 0) {
        DiscImageFault fault = disc_check_image(image.c_str());
        if (fault != DiscImageFault::none) log_message(1, "disc image %s %s", image.c_str(), disc_image_fault_text(fault));
        fatal_error("failed to open disc image %s", image.c_str());
    }

    steps.memory_allocate();
    steps.dispatch_build_table();
    steps.os9_boot();
    tell_when_nothing_can_be_saved(saves_made, saves_refusal);
    steps.window_init();
    steps.video_init();
    steps.audio_init();
    steps.device_reset_all();
    steps.timer_init();

    const DiscFileEntry* module = steps.disc_file_lookup(kMainModuleName);
    if (!module) {
        log_message(1, "disc image %s holds no file named '%s'", image.c_str(), kMainModuleName);
        fatal_error("program module '%s' not found on the disc (is this the right game?)", kMainModuleName);
    }
    // Nothing can run from a module of which the image holds only a part.
    if (module->recorded_size > module->size)
        fatal_error("the disc image %s is cut short: the program module '%s' should have %u bytes, the image holds %u",
                    image.c_str(), kMainModuleName, module->recorded_size, module->size);
    // Nor can the game play from a file the image holds only a part of: it
    // would find zeros where its data should be and wait for them for ever.
    if (const DiscFileEntry* cut = steps.disc_first_cut_file()) {
        const uint64_t needed = disc_file_sectors_needed(cut);
        fatal_error("the disc image %s is cut short: the file '%s' needs %llu sectors (sectors %u to %llu), the "
                    "image has %llu",
                    image.c_str(), cut->name, static_cast<unsigned long long>(needed), cut->lsn,
                    static_cast<unsigned long long>(needed - 1),
                    static_cast<unsigned long long>(disc_image_sector_count()));
    }
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (steps.disc_read_file(module, &buffer, &size) != 0 || !buffer)
        fatal_error("could not read program module '%s' from the disc", kMainModuleName);
    note_module_problems(buffer, size);
    snapshot_set_program_module(buffer, size);  // save states name the module they were saved from
    steps.os9_load_main_module(buffer, size);
    std::free(buffer);
    // With --interp nothing runs translated; the module is still compared,
    // since the declared changes to the game's code hold only where it
    // matches.
    steps.module_map_attach();
    front_check_stream_directory();

    steps.timer_init();
    host_state.starting_up = false;
    steps.proc_run_forever();
    // A pointer to a function cannot carry [[noreturn]] in every compiler.
    fatal_error("the main loop returned");
}
