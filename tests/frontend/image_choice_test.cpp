#include <string>
#include <vector>

#include "base/platform.h"
#include "disc/disc_builder.h"
#include "disc/image.h"
#include "frontend/frontend_fixture.h"
#include "frontend/program_main.h"
#include "frontend/startup_steps.h"

namespace {

// The chooser answers with the paths queued here, then cancels.
std::vector<std::string> chooser_answers;
int chooser_calls = 0;
std::vector<std::string> warnings;

int fake_chooser(std::string& out) {
    chooser_calls++;
    if (chooser_answers.empty()) return -1;
    out = chooser_answers.front();
    chooser_answers.erase(chooser_answers.begin());
    return 0;
}
void fake_warning(const char* caption, const char* text) { warnings.push_back(std::string(caption) + ": " + text); }

class ImageChoiceTest : public FrontendTest {
protected:
    // The build's steps with the chooser and its warning stood in for.
    StartupSteps steps = startup_steps;
    fs::path current;  // the current folder: six levels below root
    fs::path program;  // the program folder: another six levels below root

    void SetUp() override {
        FrontendTest::SetUp();
        current = root / "a" / "b" / "c" / "d" / "e" / "f";
        program = root / "p" / "q" / "r" / "s" / "t" / "u";
        fs::create_directories(current);
        fs::create_directories(program);
        fs::current_path(current);
        settings_set_ini_path(program.string().c_str());
        steps.choose_disc_image = fake_chooser;
        steps.show_warning = fake_warning;
        chooser_answers.clear();
        chooser_calls = 0;
        warnings.clear();
    }
    std::string choose(const std::string& command_line_path = "") {
        return front_choose_image(command_line_path, program.string(), steps);
    }
};

TEST_F(ImageChoiceTest, SearchReachesFourParentsAndNoFurther) {
    make_image(root / "a" / "rom");  // five levels up: out of reach
    EXPECT_EQ(front_search_image_folders(program.string()), "");
    fs::path two_up = make_image(root / "a" / "b" / "c" / "d" / "rom");
    EXPECT_TRUE(same_file(front_search_image_folders(program.string()), two_up));
}

TEST_F(ImageChoiceTest, SearchOrder) {
    // The program folder is the second base: the current folder's parents win.
    fs::path in_program_rom = make_image(program / "rom");
    EXPECT_TRUE(same_file(front_search_image_folders(program.string()), in_program_rom));
    fs::path four_up = make_image(root / "a" / "b");
    EXPECT_TRUE(same_file(front_search_image_folders(program.string()), four_up));
    // Within one pass the rom subfolder comes before the folder itself.
    make_image(current);
    fs::path current_rom = make_image(current / "rom");
    EXPECT_TRUE(same_file(front_search_image_folders(program.string()), current_rom));
}

TEST_F(ImageChoiceTest, RomInGameIniComesBeforeTheSearch) {
    make_image(current / "rom");
    fs::path elsewhere = make_image(root / "elsewhere", "mine.bin");
    write_text(program / "game.ini", "update_repo=\nROM=" + elsewhere.string() + "\n");
    EXPECT_TRUE(same_file(choose(), elsewhere));
    // A rom that does not resolve falls through to the search.
    write_text(program / "game.ini", "rom=" + (root / "missing.bin").string() + "\n");
    EXPECT_TRUE(same_file(choose(), current / "rom" / "disc.bin"));
}

TEST_F(ImageChoiceTest, CommandLinePathIsFinal) {
    fs::path image = make_image(root / "x");
    EXPECT_TRUE(same_file(choose(image.string()), image));
    EXPECT_TRUE(same_file(choose((root / "x").string()), image));  // a folder holding one

    make_image(current / "rom");  // not tried after a bad command-line path
    try {
        choose((root / "nothing.cue").string());
        FAIL() << "expected a fatal error";
    } catch (const FatalCaught& fatal) {
        EXPECT_EQ(std::string(fatal.what()), kNoDiscImageMessage);
    }
    EXPECT_EQ(chooser_calls, 0);
}

// Paths deep in a tree of long names, past a thousand characters: the
// program sets them no limit of its own, so an image named on the command
// line (its sheet, itself, its folder) or by game.ini's rom is taken, and
// the search goes up from a program folder that deep.
TEST_F(ImageChoiceTest, PathsDeepInATreeOfLongNamesAreTaken) {
    const std::string top = (root / "deep").string();
    struct Removal {
        std::string folder;
        ~Removal() { test_remove_folder(folder); }
    } removal{top};
    ASSERT_TRUE(platform_make_folder(top, nullptr));
    std::string deep = top;
    while (deep.size() < 1100) deep = test_deep_folder(deep);
    const std::string rom = host_join_path(deep, "rom"), program_folder = host_join_path(host_join_path(deep, "p"), "q");
    for (const std::string& folder : {rom, host_join_path(deep, "p"), program_folder})
        ASSERT_TRUE(platform_make_folder(folder, nullptr)) << folder;
    const std::string image = host_join_path(rom, "disc.bin");
    test_write_signature_file(image, 37662);
    test_write_cue(host_join_path(rom, "game.cue"), "disc.bin");

    auto chosen = [this](const std::string& command_line_path) {
        try {
            return choose(command_line_path);
        } catch (const FatalCaught& fatal) {
            return std::string("fatal: ") + fatal.what();
        }
    };
    for (const std::string& given : {host_join_path(rom, "game.cue"), image, rom}) {
        SCOPED_TRACE(given.size());
        EXPECT_EQ(chosen(given), image);
    }
    write_text(program / "game.ini", "rom=" + host_join_path(rom, "game.cue") + "\n");
    EXPECT_EQ(chosen(""), image);
    // Two folders up from the program's: its working path passes 1100 characters.
    const std::string found = front_search_image_folders(program_folder);
    EXPECT_TRUE(disc_is_cdi_image(found.c_str())) << found;
    EXPECT_EQ(found.substr(0, program_folder.size()), program_folder);
}

TEST_F(ImageChoiceTest, ChooserRetriesAfterWarningAndStoresTheAcceptedPath) {
    write_text(root / "notes.txt", "not an image");
    fs::path image = make_image(root / "chosen", "game.bin");
    chooser_answers = {(root / "notes.txt").string(), image.string()};
    write_text(program / "game.ini", "check_updates=0\n");
    EXPECT_TRUE(same_file(choose(), image));
    EXPECT_EQ(chooser_calls, 2);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Disc image: That file is not a CD-i disc image (raw 2352-byte sectors, .cue/.bin).");
    EXPECT_EQ(read_text(program / "game.ini"), "check_updates=0\nrom=" + image.string() + "\n");
}

// An image chosen where game.ini cannot be written (the program's folder
// may not be written; here something is in the way of its new version) is
// used all the same, and the log says that it was not remembered, and why.
TEST_F(ImageChoiceTest, AChosenImageThatCannotBeRememberedIsUsedAndTheLogSaysWhy) {
    const fs::path image = make_image(root / "chosen", "game.bin");
    chooser_answers = {image.string()};
    write_text(program / "game.ini", "check_updates=0\n");
    fs::create_directories(program / "game.ini.tmp" / "kept");
    ::testing::internal::CaptureStderr();
    const std::string chosen = choose();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(same_file(chosen, image));
    EXPECT_NE(log.find("disc image " + image.string() + ": not remembered as rom in game.ini (cannot create " +
                       (program / "game.ini.tmp").string() + ": a folder of that name is in the way); it is asked "
                       "for again at the next start\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(read_text(program / "game.ini"), "check_updates=0\n");
}

TEST_F(ImageChoiceTest, CancelledChooserIsFatalAndStoresNothing) {
    try {
        choose();
        FAIL() << "expected a fatal error";
    } catch (const FatalCaught& fatal) {
        EXPECT_EQ(std::string(fatal.what()), kNoDiscImageMessage);
    }
    EXPECT_EQ(chooser_calls, 1);
    EXPECT_FALSE(fs::exists(program / "game.ini"));
}

}  // namespace
