// The image search at start-up meets a FIFO named like an image before the
// real one: the program passes over it, says so, and runs from the image.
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

TEST(ImageSearchRun, FifoInTheRomFolderDoesNotBlockStartUp) {
    const std::string folder = test_temp_folder();
    const fs::path program = test_place_program(folder);
    e2e_write_test_disc(folder, "test-disc", E2eModule::loop);  // found in the folder itself
    fs::create_directories(fs::path(folder) / "rom");            // searched first
    const std::string fifo = folder + "/rom/stuck.bin";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    const int status = e2e_run_program(program.string(), {"--headless", "--interp", "--no-update", "--frames", "5"},
                                       folder, folder + "/output.txt");
    std::ifstream in(fs::path(folder) / "saves" / "recomp.log", std::ios::binary);
    const std::string log(std::istreambuf_iterator<char>(in), {});
    test_remove_folder(folder);
    EXPECT_EQ(status, 0) << log;
    EXPECT_NE(log.find("disc image search: skipped ./rom/stuck.bin: is not a regular file"), std::string::npos) << log;
    EXPECT_NE(log.find("disc image: ./test-disc.bin"), std::string::npos) << log;
    EXPECT_NE(log.find("reached 5 fields, exiting"), std::string::npos) << log;
}

}  // namespace
