// The program run as a real process on the test disc: start-up, the disc,
// the module's console output and its exit, as a user would see them in
// saves/recomp.log next to the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "disc/disc_builder.h"
#include "e2e/e2e_disc.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

struct EndToEndCase {
    const char* name;
    E2eModule module;
    bool image_exists;
    int status;
    std::vector<std::string> logged;      // each found in the log, in this order
    std::vector<std::string> not_logged;
    bool memory_dump;                     // saves/ramdump.bin written
    bool interp = true;                   // run with --interp
};

const std::string kHello = "[console] test module: hello from the console";
const std::string kSecond = "[console] test module: second line on the error path";
const std::string kGreeting = std::string("[console] ") + kE2eGreeting;

const EndToEndCase kCases[] = {
    {"ModuleRunsUntilFramesEndsTheRun", E2eModule::loop, true, 0,
     {"Marrowdeep 1.0.0", "disc image: ", kHello, kSecond, kGreeting,
      "[console] test module: waiting for the end of the run", "reached 100 fields, exiting"},
     {"FATAL", "module map"}, false},
    // Without --interp the module map finds none of the game's routines in
    // the test module, which then runs wholly on the interpreter.
    {"ModuleOfAnotherProgramRunsInterpretedWithoutTheOption", E2eModule::loop, true, 0,
     {"Marrowdeep 1.0.0", "disc image: ",
      "module map: the program module is not this game's (none of the 871 catalogued routines found in it); all "
      "of it runs on the interpreter",
      kHello, kSecond, kGreeting, "reached 100 fields, exiting"},
     {"FATAL"}, false, false},
    {"ModuleExitStatusBecomesTheProgramsStatus", E2eModule::exit3, true, 3,
     {"Marrowdeep 1.0.0", "disc image: ", kHello, kSecond, kGreeting},
     {"reached 100 fields", "FATAL"}, false},
    {"DiscWithoutTheProgramModuleIsFatal", E2eModule::none, true, 1,
     {"Marrowdeep 1.0.0", "disc image: ",
      "program module 'cdi_marrowdeep' not found on the disc (is this the right game?)"},
     {kHello}, true},
    {"ImagePathThatDoesNotResolveIsFatalWithoutDump", E2eModule::loop, false, 1,
     {"Marrowdeep 1.0.0", "Could not find the Marrowdeep disc image."},
     {"disc image: "}, false},
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EndToEndTest : public ::testing::TestWithParam<EndToEndCase> {
protected:
    std::string folder;
    void SetUp() override { folder = test_temp_folder(); }
    void TearDown() override { test_remove_folder(folder); }
};

TEST_P(EndToEndTest, HeadlessRun) {
    const EndToEndCase& c = GetParam();
    // A copy of the program per case, so each run has its own saves folder.
    const fs::path original(MARROWDEEP_PROGRAM);
    const fs::path program = fs::path(folder) / original.filename();
    fs::copy_file(original, program);
    std::string image = e2e_write_test_disc(folder, "test-disc", c.module);
    if (!c.image_exists) image = folder + "/missing/test-disc.cue";

    std::vector<std::string> arguments = {"--headless", "--no-update", "--frames", "100", image};
    if (c.interp) arguments.insert(arguments.begin() + 1, "--interp");
    const int status = e2e_run_program(program.string(), arguments, folder, folder + "/output.txt");
    const fs::path saves = fs::path(folder) / "saves";
    const std::string log = read_text(saves / "recomp.log");
    EXPECT_EQ(status, c.status) << log;
    size_t from = 0;
    for (const std::string& line : c.logged) {
        size_t at = log.find(line, from);
        EXPECT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << log;
        if (at != std::string::npos) from = at + line.size();
    }
    for (const std::string& line : c.not_logged) EXPECT_EQ(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(fs::exists(saves / "ramdump.bin"), c.memory_dump);
    // Standard error carries the same lines as the log.
    EXPECT_NE(read_text(fs::path(folder) / "output.txt").find(c.logged.back()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEndTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EndToEndCase>& info) { return info.param.name; });

}  // namespace
