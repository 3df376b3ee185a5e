// The committed module bytes (read by the Windows tests, which have no
// assembler) must be what the assembler makes of the source today.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "disc/disc_builder.h"
#include "e2e/e2e_disc.h"

namespace {

TEST(TestModuleBytes, CommittedBytesMatchTheAssembledSource) {
    const std::string folder = test_temp_folder();
    const std::string script = std::string(TEST_DATA_DIR) + "/../../tools/build-test-module";
    ASSERT_EQ(std::system(("\"" + script + "\" \"" + folder + "\"").c_str()), 0);
    for (const char* name : {"module_loop.bin", "module_exit3.bin"}) {
        std::string fresh_path = folder + "/" + name;
        FILE* file = std::fopen(fresh_path.c_str(), "rb");
        ASSERT_NE(file, nullptr) << fresh_path;
        std::vector<uint8_t> fresh;
        for (int c; (c = std::fgetc(file)) != EOF;) fresh.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
        EXPECT_EQ(fresh, e2e_module_bytes(name)) << name << ": run tools/build-test-module and commit the result";
    }
    test_remove_folder(folder);
}

}  // namespace
