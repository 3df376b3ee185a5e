/*
 * Checks how command line arguments turn into a CommandLineOptions. Most tests are tables: each
 * row's arguments go through the helper read, which parses them into a new object, and the row
 * then checks the resulting fields or the notes left for the log. Since no two rows share an
 * object, row order does not matter and an unset field shows its default. The last test skips read
 * and calls the display option parser directly, because a missing value reaches it there as a null
 * pointer.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "frontend/options.h"

namespace {

// One table row. The arguments leave out the program name, which read puts in front, and the check
// receives the finished options, so a row can test several fields or that a neighbouring field
// stayed untouched.
struct CommandLineCase {
    const char* what;
    std::vector<const char*> arguments;
    std::function<void(const CommandLineOptions&)> check;
};

// Parses one argument list as if the program had been started with it. Slot 0 holds a program name
// that must not be read as an argument: the "defaults" row passes nothing else and expects an
// empty image path.
CommandLineOptions read(const std::vector<const char*>& arguments) {
    std::vector<const char*> argv{"marrowdeep"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    CommandLineOptions options;
    // The count includes the program name. Unlike the argv given to main, this array has no null
    // pointer after its last entry, so the reader has to stop by the count.
    options_read_command_line(options, static_cast<int>(argv.size()), argv.data());
    return options;
}

// Out-of-range modes wrap around instead of being clamped. Filter has six modes, so 7 gives 7 - 6
// = 1 and -7 gives -7 + 12 = 5; aspect has four, so 6 gives 2 and -1 gives 3. A watch address
// keeps its low 24 bits: 12345678 becomes 345678.
TEST(CommandLine, ReadingRules) {
    const std::vector<CommandLineCase> cases = {
        {"defaults", {}, [](const CommandLineOptions& o) {
             // For smooth and runahead -1 means not set, which must stay distinct from an explicit
             // 0.
             EXPECT_EQ(o.aspect, 0); EXPECT_EQ(o.filter, 4); EXPECT_EQ(o.smooth, -1); EXPECT_EQ(o.runahead, -1);
             EXPECT_EQ(o.log_level, 1); EXPECT_EQ(o.image_path, ""); EXPECT_FALSE(o.headless); }},
        {"flags", {"--headless", "--no-update", "--interp", "--gdi"}, [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.headless); EXPECT_TRUE(o.no_update); EXPECT_TRUE(o.interp); EXPECT_TRUE(o.use_gdi); }},
        {"later trace option wins", {"--trace3", "--trace"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.log_level, 2); }},
        {"trace3 after trace", {"--trace", "--trace3"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.log_level, 3); }},
        {"later value overrides", {"--frames", "10", "--frames", "20"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.frames, 20); }},
        {"filter 7 gives 1", {"--filter", "7"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.filter, 1); }},
        {"aspect 6 gives 2", {"--aspect", "6"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.aspect, 2); }},
        {"negative aspect stays a mode", {"--aspect", "-1"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.aspect, 3); }},
        {"negative filter stays a mode", {"--filter", "-7"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.filter, 5); }},
        {"smooth 5 gives 1", {"--smooth", "5"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.smooth, 1); }},
        {"smooth 0 gives 0", {"--smooth", "0"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.smooth, 0); }},
        {"watch hex", {"--watch", "140028"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.watch_address, 0x140028u); }},
        {"watch 0x prefix", {"--watch", " 0xFfe"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.watch_address, 0xFFEu); }},
        {"watch zz gives 0", {"--watch", "zz"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.watch_address, 0u); }},
        {"watch kept to 24 bits", {"--watch", "12345678"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.watch_address, 0x345678u); }},
        {"two positional arguments: the last counts", {"first.cue", "second.cue"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.image_path, "second.cue"); }},
        {"a value that looks like an option is a value", {"--load-state", "--headless"}, [](const CommandLineOptions& o) {
             // A value is taken by position, whatever it looks like. Once used as the path,
             // "--headless" is not read a second time as an option, so the flag stays off.
             EXPECT_EQ(o.load_state_path, "--headless"); EXPECT_FALSE(o.headless); }},
        {"value option standing last is the image path", {"--dump"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.image_path, "--dump"); EXPECT_EQ(o.dump_every, 0); }},
        {"aspect standing last is ignored", {"x.cue", "--aspect"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.image_path, "x.cue"); EXPECT_EQ(o.aspect, 0); }},
        {"size standing last is ignored", {"--size"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.image_path, ""); EXPECT_EQ(o.window_width, 0); }},
        {"capture takes two", {"--capture", "7", "shot.bmp", "img.cue"}, [](const CommandLineOptions& o) {
             // Capture uses up the field number and the path, and reading resumes at img.cue. In
             // the next row only one argument follows, so capture does not apply and the later
             // plain argument "7" ends up as the image path.
             EXPECT_EQ(o.capture_field, 7); EXPECT_EQ(o.capture_path, "shot.bmp"); EXPECT_EQ(o.image_path, "img.cue"); }},
        {"capture with one argument after it is plain", {"--capture", "7"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.capture_field, 0); EXPECT_EQ(o.image_path, "7"); }},
        {"size WxH", {"--size", "1280x960"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.window_width, 1280); EXPECT_EQ(o.window_height, 960); }},
        {"fullscreen then windowed", {"--fullscreen", "--windowed"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.fullscreen_request, 0); }},
        {"decimal with blanks, sign and trailing text", {"--fuzz", "  -42abc"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.fuzz_seed, -42); }},
        {"decimal without digits is 0", {"--frames", "x5"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.frames, 0); }},
        {"negative runahead is unset", {"--runahead", "-3"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.runahead, -1); }},
        {"runahead is not clamped", {"--runahead", "5"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.runahead, 5); }},
        {"scripts add up", {"--script", "a", "--script", "b"}, [](const CommandLineOptions& o) {
             // ASSERT leaves the lambda before index 1 is read from a list that is too short. It
             // returns only from the lambda, so the remaining rows still run.
             ASSERT_EQ(o.script_specs.size(), 2u); EXPECT_EQ(o.script_specs[1], "b"); }},
        {"options are case-sensitive", {"--HEADLESS"},
         [](const CommandLineOptions& o) { EXPECT_FALSE(o.headless); EXPECT_EQ(o.image_path, "--HEADLESS"); }},
    };
    for (const CommandLineCase& c : cases) {
        // Names the row in each failure reported until the end of this pass of the loop.
        SCOPED_TRACE(c.what);
        c.check(read(c.arguments));
    }
}

// Values that count, size or index are kept in range however they are written.
TEST(CommandLine, BoundsValues) {
    const std::vector<CommandLineCase> cases = {
        {"decimal overflow saturates", {"--frames", "99999999999999999999"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.frames, INT_MAX); }},
        {"huge aspect is still a mode", {"--aspect", "-99999999999999"},
         [](const CommandLineOptions& o) { EXPECT_GE(o.aspect, 0); EXPECT_LT(o.aspect, 4); }},
        {"negative counts switch the feature off", {"--dump", "-5", "--dump-from", "-2", "--dump-shows", "-1",
                                                    "--frames", "-10", "--ramdump", "-50"},
         [](const CommandLineOptions& o) {
             // Each of these is held at 0 separately, so one negative value does not affect how
             // the following options are read.
             EXPECT_EQ(o.dump_every, 0); EXPECT_EQ(o.dump_from, 0); EXPECT_EQ(o.dump_shows_every, 0);
             EXPECT_EQ(o.frames, 0); EXPECT_EQ(o.ramdump_every, 0); }},
        {"size sides must be 1..16384", {"--size", "0x600"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.window_width, 0); EXPECT_EQ(o.window_height, 0); }},
        {"negative size refused", {"--size", "-800x600"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.window_width, 0); }},
        {"oversized size refused", {"--size", "100000x600"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.window_width, 0); }},
        {"size without height refused", {"--size", "800"}, [](const CommandLineOptions& o) { EXPECT_EQ(o.window_width, 0); }},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(read(c.arguments));
    }
}

// What the reading could not take as written is noted for the log, with the
// value used instead; plain values give no note.
TEST(CommandLine, NotesSayWhatIsUsedInstead) {
    // The notes are the complete expected list in the order of the arguments; an empty list means
    // the reading must stay silent.
    struct Case {
        std::vector<const char*> arguments;
        std::vector<std::string> notes;
    };
    // A value with two faults gives one note: "-5x" is reported as not a number, though its -5 is
    // also below the range. Range is judged by value and not by length, so the eight digits of
    // 00140028 pass without a note.
    const Case cases[] = {
        {{"--frames", " 100 ", "--watch", "0x140028", "--dump", "+5", "--headless", "x.cue"}, {}},
        {{"--verbose"}, {"--verbose is no option: taken as the disc image path"}},
        {{"--HEADLESS", "x.cue"}, {"--HEADLESS is no option: taken as the disc image path"}},
        {{"x.cue", "--dump"}, {"--dump without its value: taken as the disc image path"}},
        {{"--frames", "x5"}, {"--frames x5: not a number; 0 (off) used"}},
        {{"--frames", "abc"}, {"--frames abc: not a number; 0 (off) used"}},
        // What is used is what the note says: a negative count is held at 0.
        {{"--frames", "-5x"}, {"--frames -5x: not a number; 0 (off) used"}},
        {{"--frames", "-99999999999"}, {"--frames -99999999999: out of range (0 or more); 0 (off) used"}},
        {{"--frames", "10abc"}, {"--frames 10abc: not a number; 10 used"}},
        {{"--frames", "-10"}, {"--frames -10: out of range (0 or more); 0 (off) used"}},
        {{"--frames", "99999999999"}, {"--frames 99999999999: out of range; 2147483647 used"}},
        {{"--ramdump", ""}, {"--ramdump : not a number; 0 (off) used"}},
        {{"--dump-from", "-3"}, {"--dump-from -3: out of range (0 or more); 0 used"}},
        {{"--start-time", "noon"}, {"--start-time noon: not a number; 0 (chosen at start) used"}},
        {{"--capture", "soon", "shot.bmp"}, {"--capture soon: not a number; 0 (off) used"}},
        {{"--watch", "zz"}, {"--watch zz: not a hexadecimal address; 000000 used (nothing watched)"}},
        {{"--watch", "12345678"}, {"--watch 12345678: out of range (24-bit address); 345678 used"}},
        {{"--watch", "00140028"}, {}},
        {{"--runahead", "-3"}, {"--runahead -3: out of range (0 or more); unset used"}},
        {{"--smooth", "5"}, {"--smooth 5: out of range (0 or 1); 1 used"}},
        {{"--fuzz", "seed"}, {"--fuzz seed: not a number; 0 (off) used"}},
        {{"--aspect", "6", "--filter", "-1"},
         {"--aspect 6: out of range (0-3); 2 used", "--filter -1: out of range (0-5); 5 used"}},
        {{"--size", "800", "--size"},
         {"--size 800: expected WxH with sides from 1 to 16384; ignored", "--size without a value ignored"}},
        {{"--load-state", "a.state", "--runahead", "1", "--smooth", "0"}, {}},
    };
    for (const Case& c : cases) {
        // Calling front on an empty vector is undefined, hence the test first. Several rows share
        // a first argument, so the trace narrows a failure down but may not single out the row.
        SCOPED_TRACE(c.arguments.empty() ? "" : c.arguments.front());
        EXPECT_EQ(read(c.arguments).notes, c.notes);
    }
}

// A path of 511 characters is kept whole and one of 600 leaves the field empty; lengths between
// are not tested.
TEST(CommandLine, OverlongPathsAreRefusedNotCut) {
    std::string path(600, 'p');
    CommandLineOptions o = read({"--load-state", path.c_str(), "--capture", "3", path.c_str(), "--wav", path.c_str()});
    EXPECT_EQ(o.load_state_path, "");
    EXPECT_EQ(o.capture_path, "");
    // Capture is refused as a whole: the valid field number 3 is dropped along with its path.
    EXPECT_EQ(o.capture_field, 0);
    EXPECT_EQ(o.wav_path, "");
    std::string longest(511, 'q');
    EXPECT_EQ(read({"--load-state", longest.c_str()}).load_state_path, longest);
}

// The return value tells whether the name is a display option, not whether anything was set: size
// and filter without a value give true and keep the defaults, while frames gives false even with a
// value.
TEST(CommandLine, DisplayOptionWithoutValueChangesNothing) {
    CommandLineOptions o;
    EXPECT_TRUE(front_parse_display_option(o, "--size", nullptr));
    EXPECT_TRUE(front_parse_display_option(o, "--filter", nullptr));
    EXPECT_EQ(o.filter, 4);
    EXPECT_FALSE(front_parse_display_option(o, "--frames", "3"));
}

}  // namespace
