// The program run as a real process on the test disc: start-up, the disc,
// the module's console output and its exit, as a user would see them in
// saves/recomp.log next to the program.
#include <gtest/gtest.h>

#include <cstdio>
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
    std::vector<std::string> options = {"--interp", "--frames", "100"};  // after --headless --no-update
};

// Every run ends within this or fails: a program that never ends is killed.
constexpr double kTimeLimitSeconds = 60;

const std::string kHello = "[console] test module: hello from the console";
const std::string kSecond = "[console] test module: second line on the error path";
const std::string kGreeting = std::string("[console] ") + kE2eGreeting;

const EndToEndCase kCases[] = {
    {"ModuleRunsUntilFramesEndsTheRun", E2eModule::loop, true, 0,
     {"Marrowdeep 1.0.0", "disc image: ", kHello, kSecond, kGreeting,
      "[console] test module: waiting for the end of the run", "reached 100 fields, exiting"},
     {"FATAL"}, false},
    {"ModuleExitStatusBecomesTheProgramsStatus", E2eModule::exit3, true, 3,
     {"Marrowdeep 1.0.0", "disc image: ", kHello, kSecond, kGreeting},
     {"reached 100 fields", "FATAL"}, false},
    {"DiscWithoutTheProgramModuleIsFatal", E2eModule::none, true, 1,
     {"Marrowdeep 1.0.0", "disc image: ",
      "program module 'cdi_marrowdeep' not found on the disc (is this the right game?)"},
     {kHello}, true},
    {"ImagePathThatDoesNotResolveIsFatalWithoutDump", E2eModule::loop, false, 1,
     {"Marrowdeep 1.0.0", "disc image not usable: ", "test-disc.cue: does not exist",
      "Could not find the Marrowdeep disc image."},
     {"disc image: "}, false},
    // Zeroed memory decodes to an instruction that falls through, so a
    // program started there never branches back; it must still end when
    // its field count is reached, interpreted or not.
    // Waits for the interpreter's rework: enable with it.
    {"DISABLED_RunawayCodeEndsAtTheFieldCountInterpreted", E2eModule::runaway, true, 0,
     {"Marrowdeep 1.0.0", "entry 300000", "reached 1 fields, exiting"}, {"FATAL"}, false,
     {"--interp", "--frames", "1"}},
    {"DISABLED_RunawayCodeEndsAtTheFieldCount", E2eModule::runaway, true, 0,
     {"Marrowdeep 1.0.0", "entry 300000", "reached 1 fields, exiting"}, {"FATAL"}, false, {"--frames", "1"}},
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

TEST_P(EndToEndTest, HeadlessInterpretedRun) {
    const EndToEndCase& c = GetParam();
    // A copy of the program per case, so each run has its own saves folder.
    const fs::path original(MARROWDEEP_PROGRAM);
    const fs::path program = fs::path(folder) / original.filename();
    fs::copy_file(original, program);
    std::string image = e2e_write_test_disc(folder, "test-disc", c.module);
    if (!c.image_exists) image = folder + "/missing/test-disc.cue";

    std::vector<std::string> arguments = {"--headless", "--no-update"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(image);
    const int status = e2e_run_program(program.string(), arguments, folder, folder + "/output.txt", kTimeLimitSeconds);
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

// A fatal error inside the interpreter shows the machine where it stopped:
// the program counter of the failing instruction, not of the run's start,
// and the registers that the instructions before it set.
// Waits for the interpreter's rework: enable with it.
TEST(EndToEndFatal, DISABLED_DumpShowsWhereTheInterpreterStopped) {
    const std::string folder = test_temp_folder();
    const fs::path program = fs::path(folder) / fs::path(MARROWDEEP_PROGRAM).filename();
    fs::copy_file(fs::path(MARROWDEEP_PROGRAM), program);
    const std::string image = e2e_write_test_disc(folder, "test-disc", E2eModule::bad_opcode);
    const int status = e2e_run_program(program.string(), {"--headless", "--no-update", "--interp", "--frames", "10", image},
                                       folder, folder + "/output.txt", kTimeLimitSeconds);
    const std::string log = read_text(fs::path(folder) / "saves" / "recomp.log");
    test_remove_folder(folder);
    char at[8];
    std::snprintf(at, sizeof at, "%06x", e2e_loop_module_entry() + 4);
    EXPECT_EQ(status, 1) << log;
    const std::string expected = std::string("FATAL: interpreter: unsupported opcode a000 at ") + at + "\n  pc=" + at +
                                 " d=00000005 00000007 ";
    EXPECT_NE(log.find(expected), std::string::npos) << log;
}

}  // namespace
