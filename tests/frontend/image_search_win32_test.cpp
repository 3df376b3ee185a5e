// A program started through the long form of its path ("\\?\C:\...") has
// that form for its folder. The system takes such a path as it is written,
// so the folders that the image search builds from it (a "\.." for each
// parent) and a command-line path in that form with ".." must be made whole
// before the system sees them.
#include <string>

#include "base/platform_win32.h"
#include "disc/image.h"
#include "frontend/frontend_fixture.h"
#include "frontend/program_main.h"

namespace {

using LongFormImageSearch = FrontendTest;

TEST_F(LongFormImageSearch, ProgramAndImagePathsInTheLongFormResolve) {
    const fs::path program = root / "p" / "q" / "r";
    fs::create_directories(program);
    fs::create_directories(root / "elsewhere");
    fs::current_path(root / "elsewhere");  // nothing to find from the current folder
    const fs::path image = make_image(root / "p" / "rom");  // two up from the program
    write_text(root / "p" / "rom" / "game.cue", "FILE \"disc.bin\" BINARY\n");
    const std::string full_root = root.string();
    ASSERT_TRUE(full_root.size() > 2 && full_root[1] == ':') << full_root;
    const std::string long_root = "\\\\?\\" + full_root;
    const std::string long_program = long_root + "\\p\\q\\r\\marrowdeep.exe";

    // The search alone, from the program's folder in the long form.
    const struct {
        const char* what;
        std::string program_file;
    } programs[] = {
        {"the search going up", long_program},
        {"'/' in the program's path", long_root + "/p/q/r/marrowdeep.exe"},
    };
    for (const auto& c : programs) {
        SCOPED_TRACE(c.what);
        const std::string found = front_search_image_folders(front_program_folder_of(c.program_file));
        EXPECT_TRUE(disc_is_cdi_image(found.c_str())) << found;
        EXPECT_TRUE(platform_long_path(found) == platform_long_path(image.string())) << found;
    }

    // A sheet named on the command line in the long form, through "..".
    try {
        const std::string found =
            front_choose_image(long_root + "\\p\\q\\..\\rom\\game.cue", front_program_folder_of(long_program));
        EXPECT_TRUE(disc_is_cdi_image(found.c_str())) << found;
        EXPECT_TRUE(platform_long_path(found) == platform_long_path(image.string())) << found;
    } catch (const FatalCaught& fatal) {
        ADD_FAILURE() << fatal.what();
    }
}

}  // namespace
