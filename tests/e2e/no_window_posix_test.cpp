// The native program has no window, sound or input: run without --headless
// it would show nothing and never end. It says so at once, with what to run
// instead, and ends with status 1; with --headless the same run plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/e2e_disc.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(NoWindowRun, RunWithoutHeadlessEndsAtOnceSayingWhatToUse) {
    const std::string folder = test_temp_folder();
    const fs::path program = test_place_program(folder);
    const std::string image = e2e_write_test_disc(folder, "test-disc", E2eModule::loop);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {{"--interp", "--frames", "5", image}, 1,
         "this build of Marrowdeep has no window, sound or input: it runs only headless. Run it with --headless "
         "and --frames N (it then ends after N fields), or play the Windows build (tools/run --windows)\n"},
        {{"--headless", "--interp", "--frames", "5", image}, 0, "reached 5 fields, exiting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // A run that never ends is killed and reads as -1.
        const int status = e2e_run_program(program.string(), c.arguments, folder, folder + "/output.txt");
        const std::string output = test_read_text(fs::path(folder) / "output.txt");
        EXPECT_EQ(status, c.status) << output;
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
        if (c.status == 1) { EXPECT_EQ(output.find("disc image"), std::string::npos) << output; }
    }
    test_remove_folder(folder);
}

}  // namespace
