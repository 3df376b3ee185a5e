// Every single-instruction vector of the peer suite, one test per family file.
#include <gtest/gtest.h>

#include <string>

#include "harness/m68k_vectors.h"
#include "machine/m68k_vector_overrides.h"
#include "machine/memory.h"

namespace {

const std::string kVectorFolder = std::string(TEST_DATA_DIR) + "/m68k";

std::string family_of(const std::string& path) {
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    name = name.substr(0, name.size() - 4);
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

struct M68kVectorFile : ::testing::TestWithParam<std::string> {};

TEST_P(M68kVectorFile, EveryVectorPasses) {
    cpu_memory_allocate();
    std::vector<M68kVector> vectors;
    std::string error;
    ASSERT_TRUE(m68k_load_vectors(GetParam(), vectors, error)) << error;
    ASSERT_FALSE(vectors.empty());
    int failures = 0;
    for (const M68kVector& vector : vectors) {
        std::string result = m68k_run_vector(vector);
        if (m68k_vector_overridden(vector.name)) {
            // A stale entry would hide nothing, but the list must stay exact.
            EXPECT_FALSE(result.empty()) << vector.name << " is listed as differing but passes";
            continue;
        }
        if (!result.empty() && ++failures <= 20) ADD_FAILURE() << vector.name << ": " << result;
    }
    EXPECT_EQ(failures, 0) << "of " << vectors.size() << " vectors";
}

INSTANTIATE_TEST_SUITE_P(Families, M68kVectorFile, ::testing::ValuesIn(m68k_vector_files(kVectorFolder)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return family_of(info.param); });

}  // namespace
