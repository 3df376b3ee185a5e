// The fuzz targets' folder belongs to the process that made it: a child of
// a death test that exits leaves it to the parent, which still works in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"

namespace {

TEST(FuzzSandboxDeathTest, OutlivesAChildThatExits) {
    const std::string kept = fuzz_folder("kept");
    fuzz_write_file(kept + "/file.bin", "x", 1);
    EXPECT_EXIT(std::exit(3), ::testing::ExitedWithCode(3), "");
    EXPECT_TRUE(std::filesystem::exists(kept + "/file.bin"));
}

}  // namespace
