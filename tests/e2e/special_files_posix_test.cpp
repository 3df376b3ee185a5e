// FIFOs where the program reads or writes its own files: the log, the
// quick-save slots and the --load-state file. None of them is opened, so
// none can hold the program up; each is passed over with its reason.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "disc/disc_builder.h"
#include "e2e/e2e_disc.h"
#include "e2e/run_program.h"

namespace {

namespace fs = std::filesystem;

TEST(SpecialFilesRun, FifosAsLogSlotsAndLoadStateDoNotBlock) {
    const std::string folder = test_temp_folder();
    const fs::path program = test_place_program(folder);
    e2e_write_test_disc(folder, "test-disc", E2eModule::loop);
    const std::string saves = folder + "/saves";
    fs::create_directories(saves);
    const std::string given = folder + "/given.state";
    for (const std::string& fifo : {saves + "/recomp.log", saves + "/quicksave_0.state", saves + "/quicksave_1.state", given})
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << fifo;

    // F4 on slot 0, F3 to slot 1, F4 on slot 1.
    const int status = e2e_run_program(program.string(),
                                       {"--headless", "--interp", "--no-update", "--frames", "8", "--load-state", given,
                                        "--script", "2:l,3:n,4:l", folder + "/test-disc.cue"},
                                       folder, folder + "/output.txt");
    std::ifstream in(fs::path(folder) / "output.txt", std::ios::binary);
    const std::string output(std::istreambuf_iterator<char>(in), {});
    test_remove_folder(folder);
    EXPECT_EQ(status, 0) << output;
    for (const std::string& line :
         {"cannot write the log " + saves + "/recomp.log; it goes to standard error only",
          "--load-state " + given + ": failed\n" + given + ": not a regular file",
          "SLOT 0 IS EMPTY\n" + saves + "/quicksave_0.state: not a regular file", std::string("SLOT 1 (EMPTY)"),
          "SLOT 1 IS EMPTY\n" + saves + "/quicksave_1.state: not a regular file",
          std::string("reached 8 fields, exiting")})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
}

}  // namespace
