/*
 * Checks how the display settings and game.ini are read, merged with the command line and written
 * back. The tests put exact text into files below the fixture's root or saves folder, call the
 * settings functions, then compare the resulting options or the bytes of the file. command_line,
 * window_state and host_state are globals, so a test sets them before it saves or loads, and
 * resets command_line where the values must come from the file. Failing writes are provoked by a
 * folder that takes the place of the temporary file.
 */
#include <functional>
#include <string>
#include <vector>

#include "frontend/frontend_fixture.h"
#include "frontend/settings.h"
#include "frontend/window.h"
#include "harness/replace_calls.h"

namespace {

using SettingsTest = FrontendTest;

// A row gives the file's text and the arguments, then the five values expected once both were
// read. Options that a row does not mention are checked as well: filter stands at its default 4,
// and -1 in runahead or smooth means that neither source set it.
struct PrecedenceCase {
    const char* what;
    const char* file;  // nullptr: no settings_hd.ini
    std::vector<const char*> arguments;
    int aspect, filter, fullscreen, runahead, smooth;
};

// An argument equal to its option's default cannot be told from no argument, so the file wins
// there: with filter=2 in the file, "--filter 4" ends as 2 but "--filter 5" as 5. runahead starts
// at -1, outside its range of 0 to 2, so "--runahead 0" counts as given and beats runahead=2.
TEST_F(SettingsTest, DisplaySettingsPrecedence) {
    // Numbers out of range are treated in three ways. runahead is clamped (7 to 2, -4 to 0),
    // fullscreen and smooth read any non-zero value as 1, and aspect and filter wrap round: -1 + 4
    // = 3 and -13 + 18 = 5, which fits 4 and 6 modes.
    const PrecedenceCase cases[] = {
        {"no file: command line values", nullptr, {"--filter", "2"}, 0, 2, 0, -1, -1},
        {"file filter without --filter", "filter=2\n", {}, 0, 2, 0, -1, -1},
        {"--filter 5 beats the file", "filter=2\n", {"--filter", "5"}, 0, 5, 0, -1, -1},
        {"--filter 4 is the default: the file wins", "filter=2\n", {"--filter", "4"}, 0, 2, 0, -1, -1},
        {"--filter 0 beats the file", "filter=2\n", {"--filter", "0"}, 0, 0, 0, -1, -1},
        {"--aspect 1 beats the file", "aspect=3\n", {"--aspect", "1"}, 1, 4, 0, -1, -1},
        {"--aspect 0 is the default: the file wins", "aspect=3\n", {"--aspect", "0"}, 3, 4, 0, -1, -1},
        {"saved fullscreen beats --windowed", "fullscreen=1\n", {"--windowed"}, 0, 4, 1, -1, -1},
        {"--fullscreen beats the file", "fullscreen=0\n", {"--fullscreen"}, 0, 4, 1, -1, -1},
        {"any non-zero fullscreen value", "fullscreen=7\n", {}, 0, 4, 1, -1, -1},
        {"runahead 7 clamped to 2", "runahead=7\n", {}, 0, 4, 0, 2, -1},
        {"negative runahead clamped to 0", "runahead=-4\n", {}, 0, 4, 0, 0, -1},
        {"--runahead 0 beats the file", "runahead=2\n", {"--runahead", "0"}, 0, 4, 0, 0, -1},
        {"later lines override earlier ones", "runahead=1\nrunahead=2\nfilter=1\nfilter=3\n", {}, 0, 3, 0, 2, -1},
        {"smooth from the file only when unset", "smooth=0\n", {"--smooth", "1"}, 0, 4, 0, -1, 1},
        {"smooth 9 reads as 1", "smooth=9\n", {}, 0, 4, 0, -1, 1},
        {"values out of range stay modes", "aspect=-1\nfilter=-13\n", {}, 3, 5, 0, -1, -1},
        {"leading blanks and a sign", "aspect= +2\n", {}, 2, 4, 0, -1, -1},
        {"lines that match no pattern", "aspect =1\nfilter=x\nASPECT=2\n# filter=1\n", {}, 0, 4, 0, -1, -1},
    };
    const std::string path = (root / "settings_hd.ini").string();
    for (const PrecedenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A row without a file must not see the one an earlier row wrote.
        fs::remove(path);
        if (c.file) write_text(path, c.file);
        // argv[0] is the program's name by convention, so a row's own arguments start at index 1.
        std::vector<const char*> argv{"marrowdeep"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        CommandLineOptions options;
        options_read_command_line(options, static_cast<int>(argv.size()), argv.data());
        // Comes after the command line, because the values already in options decide whether a
        // line of the file may replace them.
        settings_read_display_file(path, options);
        EXPECT_EQ(options.aspect, c.aspect);
        EXPECT_EQ(options.filter, c.filter);
        EXPECT_EQ(options.fullscreen_request, c.fullscreen);
        EXPECT_EQ(options.runahead, c.runahead);
        EXPECT_EQ(options.smooth, c.smooth);
    }
}

TEST_F(SettingsTest, SaveWritesFiveLinesAndReadsBack) {
    fs::create_directories(host_state.saves_folder);
    command_line.aspect = 2;
    command_line.filter = 1;
    // The saved fullscreen line follows the window's present state; fullscreen_request is not
    // touched before the save. runahead and smooth are not set here either, and both are written
    // as 1.
    window_state.fullscreen = 1;
    settings_save();
    window_reset();
    EXPECT_EQ(read_text(fs::path(host_state.saves_folder) / "settings_hd.ini"),
              "aspect=2\nfilter=1\nfullscreen=1\nrunahead=1\nsmooth=1\n");

    // Back to the defaults, so that the values checked below come from the file. The saved
    // fullscreen state returns as a request, in fullscreen_request.
    command_line = CommandLineOptions{};
    settings_load_display();
    EXPECT_EQ(command_line.aspect, 2);
    EXPECT_EQ(command_line.filter, 1);
    EXPECT_EQ(command_line.fullscreen_request, 1);
    EXPECT_EQ(command_line.runahead, 1);
    EXPECT_EQ(command_line.smooth, 1);
}

TEST_F(SettingsTest, FailedSaveLeavesTheEarlierDisplaySettings) {
    fs::create_directories(host_state.saves_folder);
    const fs::path path = fs::path(host_state.saves_folder) / "settings_hd.ini";
    write_text(path, "aspect=3\nfilter=0\nfullscreen=0\nrunahead=2\nsmooth=0\n");
    fs::create_directories(path.string() + ".tmp");  // the new file cannot be created
    // The changed value tells the two files apart: aspect=3 means the earlier one still stands,
    // aspect=1 that the new one took its place.
    command_line.aspect = 1;
    settings_save();
    EXPECT_EQ(read_text(path), "aspect=3\nfilter=0\nfullscreen=0\nrunahead=2\nsmooth=0\n");
    // With the folder out of the way the same call succeeds, which shows that the blocked
    // temporary file was what stopped the first save.
    fs::remove(path.string() + ".tmp");
    settings_save();
    EXPECT_EQ(read_text(path).substr(0, 9), "aspect=1\n");
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(SettingsTest, HeadlessNeitherReadsNorWrites) {
    fs::create_directories(host_state.saves_folder);
    const fs::path path = fs::path(host_state.saves_folder) / "settings_hd.ini";
    host_state.headless = true;
    settings_save();
    EXPECT_FALSE(fs::exists(path));
    // Gives the load a file to ignore: filter=2 would show in command_line if it were read, but
    // the default 4 stays.
    write_text(path, "filter=2\n");
    settings_load_display();
    EXPECT_EQ(command_line.filter, 4);
}

TEST_F(SettingsTest, ReadsGameIniKeys) {
    // "rom =" has a blank before its equals sign and so does not match, the ROM line is taken, and
    // the last rom line is ignored. The display file works the other way round: there a later line
    // overrides an earlier one.
    write_text(root / "game.ini", "update_repo=someone/thing\nrom =wrong.cue\nROM=C:\\games\\disc.cue\r\nrom=second\n");
    char value[64];
    settings_read_rom(value, sizeof value);
    EXPECT_STREQ(value, "C:\\games\\disc.cue");  // first matching line, key in any case, CR dropped
    settings_read_ini_key("update_repo", value, 5, "x");
    EXPECT_STREQ(value, "some");  // cut to size - 1
    // A key that the file lacks gives the caller's default.
    settings_read_ini_key("check_updates", value, sizeof value, "1");
    EXPECT_STREQ(value, "1");
    // A NUL byte inside a line hides neither that line's end nor the next line.
    write_text(root / "game.ini", std::string("note=a\0b\nrom=after.cue\n", 23));
    settings_read_rom(value, sizeof value);
    EXPECT_STREQ(value, "after.cue");
    fs::remove(root / "game.ini");
    settings_read_rom(value, sizeof value);
    EXPECT_STREQ(value, "");
}

// Lines longer than the display reader's pieces (127 characters): the rest
// of such a line is read past, never taken for a key, and the next line
// counts. game.ini's lines are read whole, so a long line's text is never a
// key either, and a long rom path is read as it is, never cut.
TEST_F(SettingsTest, LongLineRestIsNeverAKey) {
    const std::string display_path = (root / "settings_hd.ini").string();
    // The padding puts a key exactly where a new piece starts: "# " and 125 x make 127 characters,
    // and 254 y make two pieces of 127. A reader that took each piece for a line would find
    // filter=2 and smooth=0.
    write_text(display_path, "# " + std::string(125, 'x') + "filter=2\naspect=1\n" + std::string(254, 'y') +
                                 "smooth=0\nrunahead=2");
    CommandLineOptions options;
    settings_read_display_file(display_path, options);
    EXPECT_EQ(options.filter, 4);
    EXPECT_EQ(options.aspect, 1);
    EXPECT_EQ(options.smooth, -1);
    EXPECT_EQ(options.runahead, 2);  // a last line without its line feed

    // "note=" and 1018 x make 1023 characters, so a reader with a 1024-byte buffer would start its
    // second piece at rom=evil.cue. "rom=" and 1019 r do the same for update_repo further down.
    write_text(root / "game.ini", "note=" + std::string(1018, 'x') + "rom=evil.cue\nROM=good.cue\n");
    char value[64];
    settings_read_rom(value, sizeof value);
    EXPECT_STREQ(value, "good.cue");
    write_text(root / "game.ini", "rom=" + std::string(1019, 'r') + "update_repo=evil/repo\n");
    settings_read_ini_key("update_repo", value, sizeof value, "none");
    EXPECT_STREQ(value, "none");
    const std::string long_rom = std::string(3000, 'r') + ".cue";
    write_text(root / "game.ini", "note=" + std::string(2000, 'x') + "\r\nrom=" + long_rom + "\r\n");
    // The path has 3004 characters, so it is fetched as a string; the 64 bytes of value could hold
    // 63 of them.
    EXPECT_EQ(settings_ini_value("rom", ""), long_rom);
}

// A UTF-8 byte-order mark, which some editors write, starts no key: the
// first line reads as the user sees it, and a rewrite keeps the mark.
TEST_F(SettingsTest, ByteOrderMarkAtTheStartIsSkipped) {
    // The mark stays in a literal of its own because a hex escape goes on as long as hex digits
    // follow: joined to "filter" in one literal, the last escape would swallow the f.
    const std::string mark = "\xEF\xBB\xBF";
    write_text(root / "game.ini", mark + "rom=disc.cue\r\nkeep=1\r\n");
    char value[64];
    settings_read_rom(value, sizeof value);
    EXPECT_STREQ(value, "disc.cue");
    ASSERT_TRUE(settings_write_rom("new.cue"));
    EXPECT_EQ(read_text(root / "game.ini"), mark + "rom=new.cue\r\nkeep=1\r\n");
    // Only at the start: a mark before a later line is part of it.
    write_text(root / "game.ini", "keep=1\n" + mark + "rom=disc.cue\n");
    // The mark makes this line's key a different one, so the result is the same as for a file
    // without a rom line.
    settings_read_rom(value, sizeof value);
    EXPECT_STREQ(value, "");

    const std::string display_path = (root / "settings_hd.ini").string();
    write_text(display_path, mark + "filter=2\naspect=1\n");
    CommandLineOptions options;
    settings_read_display_file(display_path, options);
    EXPECT_EQ(options.filter, 2);
    EXPECT_EQ(options.aspect, 1);
}

TEST_F(SettingsTest, WriteRomReplacesEveryRomLineAndAppendsWhenMissing) {
    struct Case {
        const char* what;
        const char* before;  // nullptr: no game.ini
        const char* rom;
        const char* after;
    };
    // A key has to match as a whole, so romance stays although it starts with rom. A replaced line
    // gets its key in lower case (Rom becomes rom), and an added line takes over the line ends the
    // file already uses.
    const Case cases[] = {
        {"every rom line, whatever its case", "rom=old.cue\nupdate_repo=a/b\nRom=older.bin\nromance=keep\n",
         "D:\\new disc.cue", "rom=D:\\new disc.cue\nupdate_repo=a/b\nrom=D:\\new disc.cue\nromance=keep\n"},
        {"appended when missing", "check_updates=0\n", "x.bin", "check_updates=0\nrom=x.bin\n"},
        {"no file yet", nullptr, "y.bin", "rom=y.bin\n"},
        {"Windows line ends kept", "update_repo=a/b\r\nrom=old.cue\r\n", "new.cue", "update_repo=a/b\r\nrom=new.cue\r\n"},
        {"appended with a Windows line end", "update_repo=a/b\r\n", "new.cue", "update_repo=a/b\r\nrom=new.cue\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(root / "game.ini");
        if (c.before) write_text(root / "game.ini", c.before);
        ASSERT_TRUE(settings_write_rom(c.rom));
        EXPECT_EQ(read_text(root / "game.ini"), c.after);
    }
}

TEST_F(SettingsTest, WriteRomKeepsEveryLineOfALargeFile) {
    // 200 short lines, one of 3005 characters and a last one without a line feed: whatever a
    // rewrite cut or dropped would show when the whole file is compared.
    std::string original;
    for (int i = 0; i < 200; i++) original += "key" + std::to_string(i) + "=value\n";
    original += "long=" + std::string(3000, 'v') + "\n";
    original += "last_line_without_break=1";
    write_text(root / "game.ini", original);
    ASSERT_TRUE(settings_write_rom("disc.bin"));
    // The unterminated last line gets its break instead of swallowing the rom line.
    EXPECT_EQ(read_text(root / "game.ini"), original + "\nrom=disc.bin\n");
    EXPECT_FALSE(fs::exists(root / "game.ini.tmp"));
}

// A rewrite that cannot be made, or whose old file cannot be read (its other
// lines would be lost), leaves game.ini as it was.
TEST_F(SettingsTest, FailedRewriteLeavesGameIniUntouched) {
    write_text(root / "game.ini", "rom=old.cue\nkeep=1\n");
    fs::create_directories(root / "game.ini.tmp");  // the new file cannot be created
    EXPECT_FALSE(settings_write_rom("new.cue"));
    EXPECT_EQ(read_text(root / "game.ini"), "rom=old.cue\nkeep=1\n");
    fs::remove_all(root / "game.ini.tmp");

    // The folder below can take this name only once the file is gone. It is not empty, so a plain
    // remove or rename could not clear it away.
    fs::remove(root / "game.ini");
    fs::create_directories(root / "game.ini" / "kept");  // there, but no file to read
    EXPECT_FALSE(settings_write_rom("new.cue"));
    EXPECT_TRUE(fs::is_directory(root / "game.ini" / "kept"));
}

// Both settings files reach the disk before they replace the old ones.
TEST_F(SettingsTest, RewrittenFilesAreOnTheDiskBeforeTheyReplaceTheOldOnes) {
    fs::create_directories(host_state.saves_folder);
    const std::string program_folder = root.filename().string();
    // folder is the folder's own name, not a path, as filename() gives it for game.ini.
    const struct {
        const char* file;
        std::string folder;
        std::function<bool()> write;
    } cases[] = {
        {"game.ini", program_folder, [] { return settings_write_rom("disc.cue"); }},
        {"settings_hd.ini", "saves",
         [&] { return settings_write_display_file(host_state.saves_folder + "/settings_hd.ini", {1, 2, 0, 1, 1}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string temporary = std::string(c.file) + ".tmp";
        // The expected calls do not depend on the pass, so making a file has to go through the
        // same steps as replacing one.
        for (int time = 0; time < 2; time++) {  // made, then replaced
            const std::string calls =
                test_replace_calls(c.folder, c.file, temporary, [&] { EXPECT_TRUE(c.write()); });
            EXPECT_EQ(calls, test_durable_replace_calls(c.folder, c.file, temporary));
        }
    }
}

}  // namespace
