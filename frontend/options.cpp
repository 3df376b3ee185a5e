#include "frontend/options.h"

#include <climits>
#include <cstring>

#include "base/log.h"

CommandLineOptions command_line;

static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads a signed decimal from *cursor and advances it past the digits.
// Returns false when no digit follows the blanks and the sign.
bool options_read_decimal_at(const char*& cursor, int& value) {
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
    if (negative) value = magnitude > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-magnitude);
    else value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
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

uint32_t options_read_hex(const char* text) {
    if (!text) return 0;
    while (is_blank(*text)) text++;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
    uint32_t value = 0;
    for (;; text++) {
        char c = *text;
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return value;
}

int options_wrap_mode(int value, int count) {
    int mode = value % count;
    return mode < 0 ? mode + count : mode;  // -1 must not become an index of -1
}

// Counts and periods: a negative value would make "every N" or "after N"
// meaningless, so it switches the feature off like 0.
static int read_count(const char* text) {
    int value = options_read_decimal(text);
    return value < 0 ? 0 : value;
}

// Paths are refused rather than cut: a cut path would name another file.
static bool take_path(std::string& target, const char* option, const char* value) {
    if (std::strlen(value) > kMaxOptionPath) {
        log_message(1, "%s: path longer than %d characters ignored", option, static_cast<int>(kMaxOptionPath));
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
        if (value) options.aspect = options_wrap_mode(options_read_decimal(value), kAspectModeCount);
    } else if (std::strcmp(option, "--filter") == 0) {
        if (value) options.filter = options_wrap_mode(options_read_decimal(value), kFilterModeCount);
    } else if (std::strcmp(option, "--size") == 0) {
        if (value && !read_size(value, options.window_width, options.window_height))
            log_message(1, "--size %s: expected WxH with sides from 1 to %d", value, kMaxWindowSide);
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
};

static const OptionRule kOptionRules[] = {
    {"--headless", OptionKind::Flag},   {"--no-update", OptionKind::Flag},  {"--trace", OptionKind::Flag},
    {"--trace3", OptionKind::Flag},     {"--fullscreen", OptionKind::Flag}, {"--windowed", OptionKind::Flag},
    {"--gdi", OptionKind::Flag},        {"--interp", OptionKind::Flag},     {"--dump", OptionKind::Value},
    {"--dump-from", OptionKind::Value}, {"--dump-shows", OptionKind::Value}, {"--frames", OptionKind::Value},
    {"--load-state", OptionKind::Value}, {"--watch", OptionKind::Value},    {"--smooth", OptionKind::Value},
    {"--runahead", OptionKind::Value},  {"--ramdump", OptionKind::Value},   {"--fuzz", OptionKind::Value},
    {"--wav", OptionKind::Value},       {"--script", OptionKind::Value},    {"--aspect", OptionKind::Display},
    {"--filter", OptionKind::Display},  {"--size", OptionKind::Display},    {"--capture", OptionKind::Capture},
};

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
    else front_parse_display_option(options, name.c_str(), nullptr);
}

static void apply_value(CommandLineOptions& options, const std::string& name, const char* value) {
    if (name == "--dump") options.dump_every = read_count(value);
    else if (name == "--dump-from") options.dump_from = read_count(value);
    else if (name == "--dump-shows") options.dump_shows_every = read_count(value);
    else if (name == "--frames") options.frames = read_count(value);
    else if (name == "--load-state") take_path(options.load_state_path, "--load-state", value);
    else if (name == "--watch") options.watch_address = options_read_hex(value) & 0xFFFFFF;
    else if (name == "--smooth") options.smooth = options_read_decimal(value) != 0 ? 1 : 0;
    else if (name == "--runahead") {
        int fields = options_read_decimal(value);
        options.runahead = fields < 0 ? -1 : fields;
    } else if (name == "--ramdump") options.ramdump_every = read_count(value);
    else if (name == "--fuzz") options.fuzz_seed = options_read_decimal(value);
    else if (name == "--wav") take_path(options.wav_path, "--wav", value);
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
            continue;
        }
        if (rule && rule->kind == OptionKind::Value && remaining >= 1) {
            apply_value(options, rule->name, argv[++i]);
            continue;
        }
        if (rule && rule->kind == OptionKind::Capture && remaining >= 2) {
            int field = read_count(argv[i + 1]);
            if (take_path(options.capture_path, "--capture", argv[i + 2])) options.capture_field = field;
            i += 2;
            continue;
        }
        // A plain argument, or a value option whose value is missing: the image path.
        options.image_path = argument;
    }
}
