// The two settings files: settings_hd.ini in the saves folder (display
// settings, run-ahead, sprite interpolation) and game.ini next to the program
// (the disc image path and the update check's keys, editable by the user).
#pragma once
#include <cstddef>
#include <string>

#include "frontend/options.h"
#include "update/update_settings.h"

struct DisplaySettings {
    int aspect;
    int filter;
    int fullscreen;  // the window's current state, not the request
    int runahead;
    int smooth;
};

// Writes settings_hd.ini in the saves folder from the current run options.
// Unset run-ahead and sprite interpolation are written as 1. Headless runs
// never write it. A write the host refuses is tried again by
// settings_retry_at_field, sooner at first, then at most every ten seconds.
void settings_save();
// Called once a field: writes settings_hd.ini again when it is due.
void settings_retry_at_field();
// The program's end (registered at the first refusal): a write still
// waiting is tried once more, and the log says whether the choices were
// kept.
void settings_write_before_exit();
bool settings_write_display_file(const std::string& path, const DisplaySettings& values, std::string* why = nullptr);

// Reads settings_hd.ini in the saves folder into the run options, keeping
// display options that the command line set away from their defaults.
// Headless runs never read it.
void settings_load_display();
void settings_read_display_file(const std::string& path, CommandLineOptions& options);

// game.ini
void settings_set_ini_path(const char* program_folder);
const std::string& settings_ini_path();
void settings_read_ini_key(const char* key, char* out, size_t size, const char* default_value);
std::string settings_ini_value(const char* key, const char* default_value);
void settings_read_rom(char* out, size_t size);
// The update check's keys: update_repo (default: the build's repository),
// check_updates (default "1") and auto_update (default "0").
UpdateSettings settings_read_update();
// Stores `rom` in game.ini, keeping every other line of the user's file.
// The new file is written beside the old one and then replaces it, so an
// interrupted write never leaves a half-written game.ini. Returns false when
// nothing was changed; `why` (when given) then says why.
bool settings_write_rom(const char* path, std::string* why = nullptr);
