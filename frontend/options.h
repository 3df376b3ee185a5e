// The run options read from the command line. Other parts of the front end,
// the presenter, the interpreter and the audio output read them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int kAspectModeCount = 4;
constexpr int kFilterModeCount = 6;
constexpr int kDefaultAspect = 0;
constexpr int kDefaultFilter = 4;
constexpr size_t kMaxOptionPath = 511;    // --capture, --load-state, --wav
constexpr int kMaxWindowSide = 16384;     // --size: larger sides are refused

struct CommandLineOptions {
    bool headless = false;
    bool no_update = false;
    int log_level = 1;          // 2 with --trace, 3 with --trace3
    int dump_every = 0;         // --dump: a "frame" BMP every N counted fields
    int dump_from = 0;          // --dump-from
    int dump_shows_every = 0;   // --dump-shows: a "show" BMP every N pictures
    int frames = 0;             // --frames: end after N counted fields
    int capture_field = 0;      // --capture N PATH
    std::string capture_path;
    std::string load_state_path;
    int start_time = 0;  // --start-time: the game's calendar time at its start; 0: chosen at start
    uint32_t watch_address = 0; // --watch, a 24-bit 68k address
    int smooth = -1;            // sprite interpolation, -1 unset
    int aspect = kDefaultAspect;
    int filter = kDefaultFilter;
    int window_width = 0;       // --size, 0 x 0 unset
    int window_height = 0;
    int fullscreen_request = 0;
    bool use_gdi = false;
    bool interp = false;
    int runahead = -1;          // fields of run-ahead, -1 unset
    int ramdump_every = 0;
    bool pack_dumps = false;    // --pack-dumps: the dumps into one pack (frontend/dump_output.h)
    int fuzz_seed = 0;
    std::string wav_path;                   // --wav: recorded from the start
    std::vector<std::string> script_specs;  // parsed by the input at start, in order
    std::string image_path;                 // the last plain argument
    // What the reading noticed (an unknown option taken as the image path, a
    // value that is no number or out of range, an option whose feature is not
    // built): log lines, written once the log is open.
    std::vector<std::string> notes;
};

extern CommandLineOptions command_line;

// Every option the command line knows, with what follows it ("" for none);
// the README lists the same.
struct KnownOption {
    const char* name;
    const char* argument;
};
std::vector<KnownOption> options_known();

// Reads argv[1..argc-1] into `options` (which keeps its other values).
void options_read_command_line(CommandLineOptions& options, int argc, const char* const* argv);

// Applies one of --aspect, --filter, --size (with `value`), --fullscreen,
// --windowed, --gdi (value ignored). Returns false for any other option.
// A missing value (nullptr) changes nothing. A value out of range is noted.
bool front_parse_display_option(CommandLineOptions& options, const char* option, const char* value);

// A signed decimal: leading blanks, optional sign, digits up to the first
// other character; 0 without digits. Saturates instead of overflowing.
int options_read_decimal(const char* text);
// The same, but false when there are no digits (as a "%d" pattern fails).
bool options_parse_decimal(const char* text, int& value);
// The same at a cursor, which moves past the digits; without digits it
// stays where it was and the result is false. `saturated` (when given) tells
// that the number did not fit and was held at a limit.
bool options_read_decimal_at(const char*& cursor, int& value, bool* saturated = nullptr);
// An unsigned hexadecimal with optional 0x prefix; 0 without digits. Keeps
// the low 32 bits.
uint32_t options_read_hex(const char* text);
// The remainder of value divided by count, always in 0..count-1.
int options_wrap_mode(int value, int count);
