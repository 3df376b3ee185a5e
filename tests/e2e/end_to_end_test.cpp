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

#include "base/version.h"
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

const std::string kVersionLine = std::string("Marrowdeep ") + kProgramVersion;
const std::string kHello = "[console] test module: hello from the console";
const std::string kSecond = "[console] test module: second line on the error path";
const std::string kGreeting = std::string("[console] ") + kE2eGreeting;

const EndToEndCase kCases[] = {
    {"ModuleRunsUntilFramesEndsTheRun", E2eModule::loop, true, 0,
     {kVersionLine, "disc image: ", kHello, kSecond, kGreeting,
      "[console] test module: waiting for the end of the run", "reached 100 fields, exiting"},
     {"FATAL", "run translated"}, false},
    // Without --interp the module map finds none of the game's routines in
    // the test module, which then runs wholly on the interpreter.
    {"ModuleOfAnotherProgramRunsInterpretedWithoutTheOption", E2eModule::loop, true, 0,
     {kVersionLine, "disc image: ",
      "module map: the program module is not this game's (none of the 871 catalogued routines found in it); all "
      "of it runs on the interpreter",
      kHello, kSecond, kGreeting, "reached 100 fields, exiting"},
     {"FATAL"}, false, false},
    {"ModuleExitStatusBecomesTheProgramsStatus", E2eModule::exit3, true, 3,
     {kVersionLine, "disc image: ", kHello, kSecond, kGreeting},
     {"reached 100 fields", "FATAL"}, false},
    // Start-up errors: no registers (the program never ran); the dump, once
    // the memory exists, is named.
    {"DiscWithoutTheProgramModuleIsFatal", E2eModule::none, true, 1,
     {kVersionLine, "disc image: ",
      "program module 'cdi_marrowdeep' not found on the disc (is this the right game?)",
      "  emulated memory written to "},
     {kHello, "pc="}, true},
    {"ImagePathThatDoesNotResolveIsFatalWithoutDump", E2eModule::loop, false, 1,
     {kVersionLine, "disc image not usable: ", "test-disc.cue: does not exist",
      "Could not find the Marrowdeep disc image."},
     {"disc image: ", "pc=", "emulated memory"}, false},
};


struct E2eRun {
    int status;
    std::string log;     // saves/recomp.log
    std::string output;  // standard output and error
    bool memory_dump;    // saves/ramdump.bin written
    long long field;     // the last field it told the harness it had reached
};

// Runs a copy of the program headless on a fresh test disc in a folder of
// its own (so each run has its own saves folder), which goes afterwards.
E2eRun run_test_disc(E2eModule module, const std::vector<std::string>& options, bool image_exists = true) {
    const std::string folder = test_temp_folder();
    const fs::path program = test_place_program(folder);
    std::string image = e2e_write_test_disc(folder, "test-disc", module);
    if (!image_exists) image = folder + "/missing/test-disc.cue";
    std::vector<std::string> arguments = {"--headless", "--no-update"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(image);
    E2eRun run;
    run.status = e2e_run_program(program.string(), arguments, folder, folder + "/output.txt");
    const fs::path saves = fs::path(folder) / "saves";
    run.log = test_read_text(saves / "recomp.log");
    run.output = test_read_text(fs::path(folder) / "output.txt");
    run.memory_dump = fs::exists(saves / "ramdump.bin");
    run.field = e2e_last_run().field;
    test_remove_folder(folder);
    return run;
}

class EndToEndTest : public ::testing::TestWithParam<EndToEndCase> {};

TEST_P(EndToEndTest, HeadlessRun) {
    const EndToEndCase& c = GetParam();
    std::vector<std::string> options = {"--frames", "100"};
    if (c.interp) options.insert(options.begin(), "--interp");
    const E2eRun run = run_test_disc(c.module, options, c.image_exists);
    EXPECT_EQ(run.status, c.status) << run.log;
    size_t from = 0;
    for (const std::string& line : c.logged) {
        size_t at = run.log.find(line, from);
        EXPECT_NE(at, std::string::npos) << "missing or out of order: " << line << "\n" << run.log;
        if (at != std::string::npos) from = at + line.size();
    }
    for (const std::string& line : c.not_logged) EXPECT_EQ(run.log.find(line), std::string::npos) << line << "\n" << run.log;
    EXPECT_EQ(run.memory_dump, c.memory_dump);
    // Standard error carries the same lines as the log.
    EXPECT_NE(run.output.find(c.logged.back()), std::string::npos);
    // A run told the harness how far it came, to its last field.
    if (c.status == 0) {
        EXPECT_EQ(run.field, 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEndTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EndToEndCase>& info) { return info.param.name; });

// Zeroed memory decodes to an instruction that falls through, so a program
// started there never branches back; the run must still end at its field
// count, interpreted or not.
TEST(EndToEndRunaway, CodeThatNeverBranchesBackEndsAtTheFieldCount) {
    for (const bool interpreted : {true, false}) {
        SCOPED_TRACE(interpreted ? "--interp" : "translated");
        std::vector<std::string> options = {"--frames", "1"};
        if (interpreted) options.push_back("--interp");
        const E2eRun run = run_test_disc(E2eModule::runaway, options);
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("entry 300000"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find("reached 1 fields, exiting"), std::string::npos) << run.log;
    }
}

// A fatal error inside the interpreter shows the machine where it stopped:
// the program counter of the failing instruction, not of the run's start,
// and the registers that the instructions before it set.
TEST(EndToEndFatal, DumpShowsWhereTheInterpreterStopped) {
    const E2eRun run = run_test_disc(E2eModule::bad_opcode, {"--interp", "--frames", "10"});
    char at[8];
    std::snprintf(at, sizeof at, "%06x", e2e_loop_module_entry() + 4);
    EXPECT_EQ(run.status, 1) << run.log;
    // The message, then the dump's first line (the line ends differ between hosts).
    const size_t message = run.log.find(std::string("FATAL: interpreter: unsupported opcode a000 at ") + at);
    ASSERT_NE(message, std::string::npos) << run.log;
    EXPECT_NE(run.log.find(std::string("  pc=") + at + " d=00000005 00000007 ", message), std::string::npos) << run.log;
    // Where the memory went, next to the message.
    const size_t dump = run.log.find("\n  emulated memory written to ", message);
    EXPECT_EQ(dump, run.log.find('\n', message)) << run.log;
    EXPECT_TRUE(run.memory_dump);
}

}  // namespace
