#include "frontend/options.h"

#include <cstdarg>
#include <climits>
#include <cstdio>
#include <cstring>

CommandLineOptions command_line;

static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads a signed decimal from *cursor and advances it past the digits.
// Returns false when no digit follows the blanks and the sign. `saturated`
// (when given) tells that the number did not fit and was held at a limit.
bool options_read_decimal_at(const char*& cursor, int& value, bool* saturated) {
    const char* p = cursor;
    while (is_blank(*p)) p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    if (*p < '0' || *p > '9') return false;
    long long magnitude = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        // Saturate: a huge number on the command line must not wrap around.
        if (magnitude <= static_cast<long long>(INT_MAX) + 1) magnitude = magnitude * 10 + (*p - '0');
    }
    const long long limit = negative ? static_cast<long long>(INT_MAX) + 1 : INT_MAX;
    if (saturated) *saturated = magnitude > limit;
    if (magnitude > limit) magnitude = limit;
    value = negative ? static_cast<int>(-magnitude) : static_cast<int>(magnitude);
    cursor = p;
    return true;
}

int options_read_decimal(const char* text) {
    int value = 0;
    if (!text || !options_read_decimal_at(text, value)) return 0;
    return value;
}

bool options_parse_decimal(const char* text, int& value) {
    return text && options_read_decimal_at(text, value);
}

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint32_t options_read_hex(const char* text) {
    if (!text) return 0;
    while (is_blank(*text)) text++;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
    uint32_t value = 0;
    for (int digit; (digit = hex_digit(*text)) >= 0; text++) value = (value << 4) | static_cast<uint32_t>(digit);
    return value;
}

int options_wrap_mode(int value, int count) {
    int mode = value % count;
    return mode < 0 ? mode + count : mode;  // -1 must not become an index of -1
}

// The notes on values. Each value is read as it always was; a value that is
// not a plain number, or lies outside what the option takes, gets a line
// saying what is used instead.
static void note(CommandLineOptions& options, const char* format, ...) __attribute__((format(printf, 2, 3)));
static void note(CommandLineOptions& options, const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    options.notes.push_back(line);
}

// How a note names the value used: a count, period or seed of 0 switches
// its feature off, and the note says so (`zero_means`: "off", or null where
// 0 is a value like any other).
static std::string used_value(int value, const char* zero_means) {
    std::string text = std::to_string(value);
    if (value == 0 && zero_means) text += std::string(" (") + zero_means + ")";
    return text;
}

// A signed decimal, noting text that is no plain number (nothing or more
// than the number and blanks) and a number too large to hold. With
// `at_least_zero`, a negative number is held at 0, which the note names.
static int read_noted_decimal(CommandLineOptions& options, const char* option, const char* text, bool& number_noted,
                              const char* zero_means, bool at_least_zero = false) {
    const char* cursor = text;
    int value = 0;
    bool saturated = false;
    bool digits = options_read_decimal_at(cursor, value, &saturated);
    while (digits && is_blank(*cursor)) cursor++;
    const bool negative = at_least_zero && value < 0;
    const char* problem = !digits || *cursor != 0 ? "not a number"
                          : negative              ? "out of range (0 or more)"
                          : saturated             ? "out of range"
                                                  : nullptr;
    if (negative) value = 0;
    number_noted = problem != nullptr;
    if (problem) note(options, "%s %s: %s; %s used", option, text, problem, used_value(value, zero_means).c_str());
    return value;
}

// Counts and periods: a negative value would make "every N" or "after N"
// meaningless, so it switches the feature off like 0.
static int read_count(CommandLineOptions& options, const char* option, const char* text,
                      const char* zero_means = "off") {
    bool noted = false;
    return read_noted_decimal(options, option, text, noted, zero_means, true);
}

// A mode that is the remainder of the number divided by the mode count.
static int read_mode(CommandLineOptions& options, const char* option, const char* text, int count) {
    bool noted = false;
    int value = read_noted_decimal(options, option, text, noted, nullptr);
    int mode = options_wrap_mode(value, count);
    if (!noted && mode != value) note(options, "%s %s: out of range (0-%d); %d used", option, text, count - 1, mode);
    return mode;
}

// Paths are refused rather than cut: a cut path would name another file.
static bool take_path(CommandLineOptions& options, std::string& target, const char* option, const char* value) {
    if (std::strlen(value) > kMaxOptionPath) {
        note(options, "%s: path longer than %d characters ignored", option, static_cast<int>(kMaxOptionPath));
        return false;
    }
    target = value;
    return true;
}

static bool read_size(const char* text, int& width, int& height) {
    const char* cursor = text;
    int w = 0, h = 0;
    if (!options_read_decimal_at(cursor, w) || *cursor != 'x') return false;
    cursor++;
    if (!options_read_decimal_at(cursor, h)) return false;
    if (w < 1 || h < 1 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = w;
    height = h;
    return true;
}

bool front_parse_display_option(CommandLineOptions& options, const char* option, const char* value) {
    if (std::strcmp(option, "--aspect") == 0) {
        if (value) options.aspect = read_mode(options, option, value, kAspectModeCount);
    } else if (std::strcmp(option, "--filter") == 0) {
        if (value) options.filter = read_mode(options, option, value, kFilterModeCount);
    } else if (std::strcmp(option, "--size") == 0) {
        if (value && !read_size(value, options.window_width, options.window_height))
            note(options, "--size %s: expected WxH with sides from 1 to %d; ignored", value, kMaxWindowSide);
    } else if (std::strcmp(option, "--fullscreen") == 0) {
        options.fullscreen_request = 1;
    } else if (std::strcmp(option, "--windowed") == 0) {
        options.fullscreen_request = 0;
    } else if (std::strcmp(option, "--gdi") == 0) {
        options.use_gdi = true;
    } else {
        return false;
    }
    return true;
}

enum class OptionKind { Flag, Value, Display, Capture };

struct OptionRule {
    const char* name;
    OptionKind kind;
    const char* argument;  // what follows the option, as the README writes it
};

static const OptionRule kOptionRules[] = {
    {"--headless", OptionKind::Flag, ""},          {"--no-update", OptionKind::Flag, ""},
    {"--trace", OptionKind::Flag, ""},             {"--trace3", OptionKind::Flag, ""},
    {"--fullscreen", OptionKind::Flag, ""},        {"--windowed", OptionKind::Flag, ""},
    {"--gdi", OptionKind::Flag, ""},               {"--interp", OptionKind::Flag, ""},
    {"--dump", OptionKind::Value, "N"},            {"--dump-from", OptionKind::Value, "N"},
    {"--dump-shows", OptionKind::Value, "N"},      {"--frames", OptionKind::Value, "N"},
    {"--load-state", OptionKind::Value, "FILE"},   {"--watch", OptionKind::Value, "HEX"},
    {"--smooth", OptionKind::Value, "0|1"},        {"--runahead", OptionKind::Value, "N"},
    {"--ramdump", OptionKind::Value, "N"},         {"--fuzz", OptionKind::Value, "SEED"},
    {"--wav", OptionKind::Value, "FILE"},          {"--script", OptionKind::Value, "SPEC"},
    {"--start-time", OptionKind::Value, "SECONDS"}, {"--pack-dumps", OptionKind::Flag, ""},
    {"--aspect", OptionKind::Display, "N"},        {"--filter", OptionKind::Display, "N"},
    {"--size", OptionKind::Display, "WxH"},        {"--capture", OptionKind::Capture, "N FILE"},
};

std::vector<KnownOption> options_known() {
    std::vector<KnownOption> known;
    for (const OptionRule& rule : kOptionRules) known.push_back({rule.name, rule.argument});
    return known;
}

static const OptionRule* find_rule(const char* argument) {
    for (const OptionRule& rule : kOptionRules)
        if (std::strcmp(rule.name, argument) == 0) return &rule;
    return nullptr;
}

static void apply_flag(CommandLineOptions& options, const std::string& name) {
    if (name == "--headless") options.headless = true;
    else if (name == "--no-update") options.no_update = true;
    else if (name == "--trace") options.log_level = 2;
    else if (name == "--trace3") options.log_level = 3;
    else if (name == "--interp") options.interp = true;
    else if (name == "--pack-dumps") options.pack_dumps = true;
    else front_parse_display_option(options, name.c_str(), nullptr);
}

static uint32_t read_watch(CommandLineOptions& options, const char* text) {
    const uint32_t address = options_read_hex(text) & 0xFFFFFF;
    const char* digits = text;
    while (is_blank(*digits)) digits++;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits += 2;
    const char* end = digits;
    while (hex_digit(*end) >= 0) end++;
    const char* rest = end;
    while (end > digits && is_blank(*rest)) rest++;
    if (end == digits || *rest != 0) {
        note(options, "--watch %s: not a hexadecimal address; %06x used%s", text, address,
             address == 0 ? " (nothing watched)" : "");
        return address;
    }
    // Leading zeros aside, more than six digits reach above the 24-bit space.
    while (*digits == '0' && digits + 1 < end) digits++;
    if (end - digits > 6) note(options, "--watch %s: out of range (24-bit address); %06x used", text, address);
    return address;
}

static void apply_value(CommandLineOptions& options, const std::string& name, const char* value) {
    const char* option = name.c_str();
    bool noted = false;
    if (name == "--dump") options.dump_every = read_count(options, option, value);
    else if (name == "--dump-from") options.dump_from = read_count(options, option, value, nullptr);
    else if (name == "--dump-shows") options.dump_shows_every = read_count(options, option, value);
    else if (name == "--frames") options.frames = read_count(options, option, value);
    else if (name == "--load-state") take_path(options, options.load_state_path, option, value);
    else if (name == "--start-time") options.start_time = read_count(options, option, value, "chosen at start");
    else if (name == "--watch") options.watch_address = read_watch(options, value);
    else if (name == "--smooth") {
        int number = read_noted_decimal(options, option, value, noted, nullptr);
        options.smooth = number != 0 ? 1 : 0;
        if (!noted && number != options.smooth)
            note(options, "--smooth %s: out of range (0 or 1); %d used", value, options.smooth);
    } else if (name == "--runahead") {
        int fields = read_noted_decimal(options, option, value, noted, nullptr);
        options.runahead = fields < 0 ? -1 : fields;
        if (!noted && fields < 0) note(options, "--runahead %s: out of range (0 or more); unset used", value);
    } else if (name == "--ramdump") options.ramdump_every = read_count(options, option, value);
    else if (name == "--fuzz") options.fuzz_seed = read_noted_decimal(options, option, value, noted, "off");
    else if (name == "--wav") take_path(options, options.wav_path, option, value);
    else if (name == "--script") options.script_specs.push_back(value);
}

void options_read_command_line(CommandLineOptions& options, int argc, const char* const* argv) {
    for (int i = 1; i < argc; i++) {
        const char* argument = argv[i];
        const OptionRule* rule = find_rule(argument);
        int remaining = argc - 1 - i;
        if (rule && rule->kind == OptionKind::Flag) {
            apply_flag(options, rule->name);
            continue;
        }
        if (rule && rule->kind == OptionKind::Display) {
            // Standing last, a display option is ignored.
            if (remaining >= 1) front_parse_display_option(options, rule->name, argv[++i]);
            else note(options, "%s without a value ignored", rule->name);
            continue;
        }
        if (rule && rule->kind == OptionKind::Value && remaining >= 1) {
            apply_value(options, rule->name, argv[++i]);
            continue;
        }
        if (rule && rule->kind == OptionKind::Capture && remaining >= 2) {
            int field = read_count(options, rule->name, argv[i + 1]);
            if (take_path(options, options.capture_path, rule->name, argv[i + 2])) options.capture_field = field;
            i += 2;
            continue;
        }
        // A plain argument, or a value option whose value is missing: the image path.
        if (rule) note(options, "%s without its value: taken as the disc image path", argument);
        else if (std::strncmp(argument, "--", 2) == 0)
            note(options, "%s is no option: taken as the disc image path", argument);
        options.image_path = argument;
    }
}
