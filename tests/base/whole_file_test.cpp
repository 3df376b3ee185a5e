// A file that cannot be written says why: a missing folder, a file where the
// folder should be, or a folder in the file's place (--capture, dumps,
// snapshots all pass the reason on).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/whole_file.h"
#include "harness/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(WholeFile, FailureNamesTheReason) {
    const fs::path root = test_scratch_root() / "whole_file_reasons";
    fs::create_directories(root / "taken.bmp.tmp");  // a folder where the temporary file goes
    std::ofstream(root / "plain") << "a file, not a folder";
    struct Case {
        fs::path target;
        std::string reason;  // empty: written
    };
    const Case cases[] = {
        {root / "missing" / "shot.bmp", "the folder " + (root / "missing").string() + " does not exist"},
        {root / "plain" / "shot.bmp", (root / "plain").string() + " is not a folder"},
        {root / "taken.bmp", "a folder of that name is in the way"},
        {root / "shot.bmp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        std::string failure;
        const char bytes[] = "BM";
        const bool written = whole_file_write(c.target.string(), {{bytes, 2}}, &failure);
        EXPECT_EQ(written, c.reason.empty());
        if (!c.reason.empty()) {
            EXPECT_EQ(failure, "cannot create " + c.target.string() + ".tmp: " + c.reason);
        }
        EXPECT_EQ(fs::exists(c.target), written);
    }
    fs::remove_all(root);
}

}  // namespace
