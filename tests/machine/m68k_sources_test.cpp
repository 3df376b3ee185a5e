// The 68k sources the tests assemble: declared, so that the Windows test
// program, which has no assembler, finds the code the build wrote for each.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "disc/disc_builder.h"
#include "harness/m68k_assemble.h"

namespace {

// Fails, here as in the Windows test program, rather than leaving a test
// there that skips or runs without its code.
TEST(M68kSources, ASourceNoListDeclaresFailsTheTestThatAssemblesIt) {
    std::vector<uint8_t> code;
    std::string error;
    EXPECT_NONFATAL_FAILURE(m68k_assemble("        moveq   #7,d0\n", 0x1234, code, error), "m68k_declare_sources");
}

#ifndef _WIN32
// What the Windows build has the native test program write: the code of
// every declared source; code gone wrong is written again, and code of a
// source no longer declared goes.
TEST(M68kSources, TheWrittenFolderHoldsTheCodeOfEveryDeclaredSourceAndNothingElse) {
    namespace fs = std::filesystem;
    const std::string folder = test_temp_folder();
    test_write_bytes(folder + "/0123456789abcdef.bin", {0x4e, 0x75});
    test_write_bytes(folder + "/0123456789abcdef.s", {' ', 'r', 't', 's', '\n'});
    std::string error;
    ASSERT_TRUE(m68k_write_declared_code(folder, error)) << error;

    std::set<std::pair<std::string, uint32_t>> declared;
    for (const M68kSource& source : m68k_declared_sources()) declared.insert({source.text, source.origin});
    std::vector<fs::path> code;
    size_t sources = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".bin") code.push_back(entry.path());
        if (entry.path().extension() == ".s") sources++;
    }
    EXPECT_EQ(code.size(), declared.size());
    EXPECT_EQ(sources, declared.size());
    EXPECT_FALSE(fs::exists(folder + "/0123456789abcdef.bin"));

    ASSERT_FALSE(code.empty());
    const std::vector<uint8_t> whole = test_read_bytes(code.front().string());
    test_write_bytes(code.front().string(), {0xff});
    ASSERT_TRUE(m68k_write_declared_code(folder, error)) << error;
    EXPECT_EQ(test_read_bytes(code.front().string()), whole);
    test_remove_folder(folder);
}
#endif

}  // namespace
