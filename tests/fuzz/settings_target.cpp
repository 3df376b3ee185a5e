// The settings files: game.ini (its keys read, and `rom` stored, which must
// keep every other line byte for byte) and settings_hd.ini (read over
// command-line values, written and read back). The input is a flags byte
// for the command line, game.ini and settings_hd.ini each with a 16-bit
// length before it, and the rest is the image path to store.
#include <memory>
#include <string>
#include <vector>

#include "frontend/options.h"
#include "frontend/settings.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "update/update_settings.h"

namespace {

// Lines as they are separated by line feeds; a last line without one counts.
std::vector<std::string> lines_of(const std::string& text) {
    // A line feed at the very end opens no further line, while empty lines in between count:
    // "a\n\nb\n" gives "a", "" and "b". A carriage return stays part of its line, so comparing
    // these lines also notices a changed CRLF.
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // With no line feed left, the line runs to the end of the text, and `start` then passes
        // the size, which ends the loop.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool is_rom_line(const std::string& line) {
    // The size test keeps `line[3]` in range; "rom=" with nothing after it is still a rom line.
    // The key must stand at the very start with '=' right behind it, so "rom =x" counts as another
    // line.
    if (line.size() < 4 || line[3] != '=') return false;
    // Setting bit 0x20 turns capitals into small letters, so "ROM=" and "Rom=" match too.
    for (int i = 0; i < 3; i++)
        if ((line[i] | 0x20) != "rom"[i]) return false;
    return true;
}

std::string check_keys() {
    for (const char* key : {"rom", "update_repo", "check_updates", "auto_update", "r"}) {
        // Size 1 has room for the terminator alone, so only an empty value passes there.
        for (size_t size : {size_t{1}, size_t{7}, size_t{1024}}) {
            // Exactly the size, so the address sanitizer sees a write past it.
            std::unique_ptr<char[]> out(new char[size]);
            settings_read_ini_key(key, out.get(), size, "default");
            size_t length = 0;
            while (length < size && out[length]) length++;
            // The scan stops at the buffer's end, so reaching `size` means that no terminator was
            // found.
            if (length == size) return std::string("the value of ") + key + " is not terminated";
            for (size_t i = 0; i < length; i++)
                if (out[i] == '\r' || out[i] == '\n') return std::string("the value of ") + key + " holds a line end";
        }
    }
    // The result is not looked at: this only runs the update settings over the same input.
    update_check_wanted(settings_read_update());
    return "";
}

// A UTF-8 byte-order mark at the start is no part of the first line's key.
size_t bom_size(const std::string& text) { return text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; }

// `old_text` must be what the file held just before the call, since the rewritten file is compared
// with it.
std::string check_rom_rewrite(const std::string& ini, const std::string& old_text, const std::string& path) {
    if (!settings_write_rom(path.c_str())) return "storing rom failed";
    const std::vector<uint8_t> written = fuzz_read_file(ini);
    const std::string new_text(written.begin(), written.end());
    if (bom_size(new_text) != bom_size(old_text)) return "storing rom did not keep the byte-order mark as it was";
    std::vector<std::string> old_others, new_others;
    bool had_rom = false;
    // The mark is cut off first, or a rom line right behind it would pass for another line.
    for (const std::string& line : lines_of(old_text.substr(bom_size(old_text)))) {
        if (is_rom_line(line)) had_rom = true;
        else old_others.push_back(line);
    }
    int rom_lines = 0;
    for (const std::string& line : lines_of(new_text.substr(bom_size(new_text)))) {
        if (!is_rom_line(line)) {
            new_others.push_back(line);
            continue;
        }
        rom_lines++;
        // Skips "rom=" and then the carriage return of a CRLF line; the stored path holds none
        // itself, as the caller drops them.
        std::string value = line.substr(4);
        if (!value.empty() && value.back() == '\r') value.pop_back();
        if (value != path) return "a rom line holds something else than the stored path";
    }
    // Compares order and number as well as text. A last line that merely gained its line feed
    // compares equal.
    if (old_others != new_others) return "storing rom changed another line of game.ini";
    if (rom_lines == 0) return "storing rom left no rom line";
    // Where rom lines were there before, several may remain, as long as each holds the new path.
    if (!had_rom && rom_lines != 1) return "storing rom added more than one line";
    if (new_text.empty() || new_text.back() != '\n') return "game.ini does not end with a line feed";

    // Read back whole, however long its line, unless the text or the path
    // holds what ends a text file on some hosts.
    if (old_text.find('\x1a') != std::string::npos || path.find('\x1a') != std::string::npos) return "";
    std::string read_back = settings_ini_value("rom", "");
    if (read_back != path) return "rom reads back as '" + read_back + "', not as the stored '" + path + "'";
    return "";
}

std::string check_display(const std::string& file, uint8_t flags) {
    CommandLineOptions options;
    // Each flag bit stands for one option given on the command line. Flags 0x0D (bits 0, 2 and 3)
    // give aspect 2, fullscreen 1 and run-ahead 0, and leave filter and smooth unset.
    options.aspect = flags & 1 ? 2 : kDefaultAspect;
    options.filter = flags & 2 ? 1 : kDefaultFilter;
    options.fullscreen_request = flags >> 2 & 1;
    options.runahead = flags & 8 ? 0 : -1;
    options.smooth = flags & 16 ? 1 : -1;
    const CommandLineOptions command = options;
    settings_read_display_file(file, options);
    if (options.aspect < 0 || options.aspect >= kAspectModeCount) return "aspect out of range";
    if (options.filter < 0 || options.filter >= kFilterModeCount) return "filter out of range";
    if (options.fullscreen_request != 0 && options.fullscreen_request != 1) return "fullscreen not 0 or 1";
    if (options.runahead < -1 || options.runahead > 2) return "run-ahead out of range";
    if (options.smooth < -1 || options.smooth > 1) return "smooth out of range";
    // An option at its default counts as not given, so the file may change it. For run-ahead and
    // smooth, unset is -1, and a 0 from the command line must hold.
    if (command.aspect != kDefaultAspect && options.aspect != command.aspect) return "the file overrode --aspect";
    if (command.filter != kDefaultFilter && options.filter != command.filter) return "the file overrode --filter";
    if (command.fullscreen_request && !options.fullscreen_request) return "the file overrode --fullscreen";
    if (command.runahead >= 0 && options.runahead != command.runahead) return "the file overrode --runahead";
    if (command.smooth >= 0 && options.smooth != command.smooth) return "the file overrode --smooth";

    // What is written reads back the same.
    DisplaySettings values{options.aspect, options.filter, options.fullscreen_request,
                           options.runahead < 0 ? 1 : options.runahead, options.smooth < 0 ? 1 : options.smooth};
    const std::string copy = file + ".written";
    if (!settings_write_display_file(copy, values)) return "settings_hd.ini could not be written";
    // Starts from fresh options, so no command-line value can hide what the written file says.
    CommandLineOptions again;
    settings_read_display_file(copy, again);
    if (again.aspect != values.aspect || again.filter != values.filter ||
        again.fullscreen_request != values.fullscreen || again.runahead != values.runahead ||
        again.smooth != values.smooth)
        return "settings_hd.ini does not read back as written";
    return "";
}

}  // namespace

std::string fuzz_settings(const uint8_t* data, size_t size) {
    static const std::string saves = fuzz_saves_without_dump("settings_saves");
    static const std::string folder = fuzz_folder("settings");
    FuzzInput input(data, size);
    const uint8_t flags = input.u8();
    const std::vector<uint8_t> ini_bytes = input.bytes(input.u16());
    const std::vector<uint8_t> display_bytes = input.bytes(input.u16());
    std::string path;
    // A zero byte would cut the path short at `c_str()`, and a line end would split the stored
    // line in two.
    for (uint8_t c : input.rest())
        if (c != 0 && c != '\r' && c != '\n') path += static_cast<char>(c);

    FuzzScope scope(saves, 1);
    // The path outlives this call, so it is kept here and put back at the end.
    const std::string saved_ini = settings_ini_path();
    settings_set_ini_path(folder.c_str());
    const std::string ini = settings_ini_path();
    const std::string display = folder + "/settings_hd.ini";
    fuzz_write_file(ini, ini_bytes.data(), ini_bytes.size());
    fuzz_write_file(display, display_bytes.data(), display_bytes.size());

    // Goes first, while game.ini still holds the raw input; the next check rewrites it. The first
    // rule found broken is the one reported.
    std::string broken = check_keys();
    if (broken.empty())
        broken = check_rom_rewrite(ini, std::string(ini_bytes.begin(), ini_bytes.end()), path);
    if (broken.empty()) broken = check_display(display, flags);
    // The setter takes a folder, so the file name is cut off: "conf/game.ini" gives "conf", and a
    // bare "game.ini" gives ".".
    const size_t separator = saved_ini.find_last_of("/\\");
    settings_set_ini_path(separator == std::string::npos ? "." : saved_ini.substr(0, separator).c_str());
    return broken;
}
