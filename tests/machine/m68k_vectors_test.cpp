// Every single-instruction vector of the peer suite on the interpreter, one
// test per family file.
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

struct M68kVectorFile : ::testing::TestWithParam<std::string> {
    // The vectors expect memory to be zero wherever they list nothing; other
    // tests leave theirs behind.
    void SetUp() override {
        cpu_memory_allocate();
        cpu_fill_memory(0, 0, kMemorySize);
    }
};

TEST_P(M68kVectorFile, EveryVectorPasses) {
    std::vector<M68kVector> vectors;
    std::string error;
    ASSERT_TRUE(m68k_load_vectors(GetParam(), vectors, error)) << error;
    ASSERT_FALSE(vectors.empty());
    int failures = 0;
    for (const M68kVector& vector : vectors) {
        const M68kVectorOverride o = m68k_vector_override(vector.name);
        // A listed difference must still be there, or the list is stale.
        if ((o.skip || o.unchecked_sr_bits) && m68k_run_vector(vector).empty())
            ADD_FAILURE() << vector.name << " is listed as differing but agrees in full";
        if (o.skip) continue;
        std::string result = m68k_run_vector(vector, o.unchecked_sr_bits);
        if (!result.empty() && ++failures <= 20) ADD_FAILURE() << vector.name << ": " << result;
    }
    EXPECT_EQ(failures, 0) << "of " << vectors.size() << " vectors";
}

INSTANTIATE_TEST_SUITE_P(Families, M68kVectorFile, ::testing::ValuesIn(m68k_vector_files(kVectorFolder)),
                         [](const ::testing::TestParamInfo<std::string>& info) { return family_of(info.param); });

}  // namespace
