#include "frontend/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/host.h"
#include "base/log.h"
#include "base/platform.h"
#include "frontend/window.h"
#include "update/update_build.h"
#include "base/text_file.h"
#include "base/whole_file.h"

static std::string ini_path = "game.ini";

static std::string display_settings_path() { return host_join_path(host_state.saves_folder, "settings_hd.ini"); }

// Written beside and then put in place: a reader (the window's next run, a
// test) or a crash in the middle never meets an empty or cut file.
bool settings_write_display_file(const std::string& path, const DisplaySettings& values, std::string* why) {
    char text[160];
    const int length = std::snprintf(text, sizeof text, "aspect=%d\nfilter=%d\nfullscreen=%d\nrunahead=%d\nsmooth=%d\n",
                                     values.aspect, values.filter, values.fullscreen, values.runahead, values.smooth);
    if (length < 0 || static_cast<size_t>(length) >= sizeof text) {
        if (why) *why = "a value is out of range";
        return false;
    }
    // Line feeds on every host.
    return whole_file_write(path, {{text, static_cast<size_t>(length)}}, PlatformFlush::to_disk, why);
}

// A file another program holds as it is replaced (a backup, a sync or a
// virus scan) is refused for a moment: the choices made are written again a
// few fields later rather than lost, and then less often while the host
// goes on refusing, so that a folder that may not be written costs little.
constexpr int32_t kSettingsFirstRetryFields = 8, kSettingsLongestRetryFields = 600;

static DisplaySettings current_display_settings() {
    return DisplaySettings{command_line.aspect, command_line.filter, window_state.fullscreen,
                           command_line.runahead < 0 ? 1 : command_line.runahead,
                           command_line.smooth < 0 ? 1 : command_line.smooth};
}

void settings_write_before_exit() {
    if (host_state.headless || window_state.settings_retry_in <= 0) return;
    window_state.settings_retry_in = window_state.settings_retry_wait = 0;
    std::string why;
    const std::string path = display_settings_path();
    if (settings_write_display_file(path, current_display_settings(), &why)) {
        log_message(1, "%s: written", path.c_str());
        return;
    }
    log_message(1, "%s: %s; the display settings chosen since it was last written are not kept", path.c_str(),
                why.c_str());
}

void settings_save() {
    if (host_state.headless) return;
    std::string why;
    const std::string path = display_settings_path();
    if (settings_write_display_file(path, current_display_settings(), &why)) {
        if (window_state.settings_retry_in) log_message(1, "%s: written", path.c_str());
        window_state.settings_retry_in = window_state.settings_retry_wait = 0;
        return;
    }
    // Said once for a run of refusals, not at every try.
    if (!window_state.settings_retry_in) log_message(1, "%s: %s; tried again shortly", path.c_str(), why.c_str());
    // The program may end before the next try: it makes one then.
    static bool tried_at_exit = false;
    if (!tried_at_exit) std::atexit(settings_write_before_exit);
    tried_at_exit = true;
    const int32_t wait = window_state.settings_retry_wait;
    window_state.settings_retry_wait =
        wait ? std::min(wait * 2, kSettingsLongestRetryFields) : kSettingsFirstRetryFields;
    window_state.settings_retry_in = window_state.settings_retry_wait;
}

void settings_retry_at_field() {
    if (window_state.settings_retry_in > 0 && --window_state.settings_retry_in == 0) {
        window_state.settings_retry_in = 1;  // still unsaved while it is tried
        settings_save();
    }
}

// The next line of settings_hd.ini, read in pieces of size - 1 characters:
// only a line's first piece is handed over, and the rest of a longer line is
// read past, so that it is never taken for a key.
// Read by characters, not with fgets: a NUL byte in a line would hide where
// fgets stopped, and the line after it would be read past as the rest.
static bool read_line_start(FILE* file, char* line, size_t size) {
    int c = std::fgetc(file);
    if (c == EOF) return false;
    size_t length = 0;
    for (; c != EOF; c = std::fgetc(file)) {
        if (length + 1 < size) line[length++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    line[length] = 0;
    return true;
}

// "key=%d": the line begins with the key and "=", then a decimal.
static bool match_setting(const char* line, const char* key, int& value) {
    size_t length = std::strlen(key);
    if (std::strncmp(line, key, length) != 0 || line[length] != '=') return false;
    return options_parse_decimal(line + length + 1, value);
}

void settings_read_display_file(const std::string& path, CommandLineOptions& options) {
    const int command_aspect = options.aspect;
    const int command_filter = options.filter;
    const int command_fullscreen = options.fullscreen_request;
    // The file fills run-ahead and interpolation only where the command line
    // left them unset; among the file's lines the last one counts.
    const bool runahead_unset = options.runahead < 0;
    const bool smooth_unset = options.smooth < 0;

    if (FILE* file = platform_fopen(path, "r")) {
        text_file_skip_byte_order_mark(file);
        char line[128];
        while (read_line_start(file, line, sizeof line)) {
            int value = 0;
            if (match_setting(line, "aspect", value)) options.aspect = options_wrap_mode(value, kAspectModeCount);
            if (match_setting(line, "filter", value)) options.filter = options_wrap_mode(value, kFilterModeCount);
            if (match_setting(line, "fullscreen", value)) options.fullscreen_request = value != 0 ? 1 : 0;
            if (match_setting(line, "runahead", value) && runahead_unset)
                options.runahead = value < 0 ? 0 : (value > 2 ? 2 : value);
            if (match_setting(line, "smooth", value) && smooth_unset) options.smooth = value != 0 ? 1 : 0;
        }
        std::fclose(file);
    }

    // A display option given on the command line away from its default wins.
    if (command_aspect != kDefaultAspect) options.aspect = command_aspect;
    if (command_filter != kDefaultFilter) options.filter = command_filter;
    if (command_fullscreen != 0) options.fullscreen_request = command_fullscreen;
}

void settings_load_display() {
    if (host_state.headless) return;
    settings_read_display_file(display_settings_path(), command_line);
}

void settings_set_ini_path(const char* program_folder) { ini_path = host_join_path(program_folder, "game.ini"); }

const std::string& settings_ini_path() { return ini_path; }

static bool starts_with_key(const char* line, const char* key) {
    size_t length = std::strlen(key);
    for (size_t i = 0; i < length; i++) {
        char a = line[i], b = key[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b || a == 0) return false;
    }
    return line[length] == '=';
}

static void copy_cut(char* out, size_t size, const char* text, size_t length) {
    if (size == 0) return;
    if (length > size - 1) length = size - 1;
    std::memcpy(out, text, length);
    out[length] = 0;
}

void settings_read_ini_key(const char* key, char* out, size_t size, const char* default_value) {
    const std::string value = settings_ini_value(key, default_value);
    copy_cut(out, size, value.data(), value.size());
}

// game.ini's lines are read whole, however long: a rom path cut to a piece
// would name another file, and the rest of a line is never a key.
static bool read_whole_line(FILE* file, std::string& line) {
    line.clear();
    int c = std::fgetc(file);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(file)) line += static_cast<char>(c);
    return true;
}

std::string settings_ini_value(const char* key, const char* default_value) {
    std::string value = default_value;
    FILE* file = platform_fopen(ini_path, "r");
    if (!file) return value;
    text_file_skip_byte_order_mark(file);
    std::string line;
    while (read_whole_line(file, line)) {
        if (!starts_with_key(line.c_str(), key)) continue;
        const char* start = line.c_str() + std::strlen(key) + 1;
        value.assign(start, std::strcspn(start, "\r"));
        break;
    }
    std::fclose(file);
    return value;
}

void settings_read_rom(char* out, size_t size) { settings_read_ini_key("rom", out, size, ""); }

UpdateSettings settings_read_update() {
    UpdateSettings settings;
    settings.repo = settings_ini_value("update_repo", update_default_repo);
    settings.check = settings_ini_value("check_updates", "1").rfind('0', 0) != 0;
    settings.automatic = settings_ini_value("auto_update", "0").rfind('1', 0) == 0;
    return settings;
}

bool settings_write_rom(const char* path, std::string* why) {
    // The file is kept byte for byte: lines of any length and number, and
    // their line ends (a CR before the LF stays where it was).
    // A file that is there but cannot be read is not rewritten: its other
    // lines would be lost.
    std::string old_text;
    if (FILE* old_file = platform_fopen(ini_path, "rb")) {
        char block[4096];
        for (size_t got; (got = std::fread(block, 1, sizeof block, old_file)) > 0;) old_text.append(block, got);
        const bool read_whole = !std::ferror(old_file);
        std::fclose(old_file);
        if (!read_whole) {
            if (why) *why = ini_path + " could not be read whole, and is kept as it is";
            return false;
        }
    } else if (platform_file_kind(ini_path) != PlatformFileKind::missing) {
        if (why) *why = ini_path + " is there but could not be read, and is kept as it is";
        return false;
    }
    // A byte-order mark is kept in front of the first line, not taken for
    // part of it.
    const std::string byte_order_mark = old_text.substr(0, text_byte_order_mark_length(old_text));
    std::vector<std::string> lines;
    bool crlf_file = false;
    for (size_t start = byte_order_mark.size(); start < old_text.size();) {
        size_t end = old_text.find('\n', start);
        if (end == std::string::npos) end = old_text.size();
        lines.push_back(old_text.substr(start, end - start));
        start = end + 1;
    }
    if (!lines.empty() && !lines.front().empty() && lines.front().back() == '\r') crlf_file = true;

    const std::string rom_line = std::string("rom=") + path;
    bool replaced = false;
    for (std::string& line : lines) {
        if (!starts_with_key(line.c_str(), "rom")) continue;
        bool had_cr = !line.empty() && line.back() == '\r';
        line = rom_line + (had_cr ? "\r" : "");
        replaced = true;
    }
    if (!replaced) lines.push_back(rom_line + (crlf_file ? "\r" : ""));

    // Every line gets its line break, so an old last line without one is not
    // joined to the appended rom line.
    std::string text = byte_order_mark;
    for (const std::string& line : lines) text += line + "\n";
    return whole_file_write(ini_path, {{text.data(), text.size()}}, PlatformFlush::to_disk, why);
}
