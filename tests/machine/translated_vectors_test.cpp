// The translator held to the same single-instruction vectors as the
// interpreter: each sampled vector's instruction, translated when the tests
// were built, runs as a translated routine and must leave the machine as the
// vector says (with this machine's own rules where they differ).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "harness/m68k_vectors.h"
#include "machine/cpu_state.h"
#include "machine/m68k_vector_overrides.h"
#include "machine/dispatch.h"
#include "machine/memory.h"
#include "machine/translated_vectors.h"

// A translated call has pushed its return address; the vector ends at the
// call's target.
uint32_t vector_call(uint32_t target) {
    cpu.pc = target;
    return PC_ALREADY_SET;
}

namespace {


std::vector<std::string> families() {
    std::set<std::string> names;
    for (size_t i = 0; i < translated_vector_count; i++) names.insert(translated_vectors[i].family);
    return {names.begin(), names.end()};
}

struct TranslatedVectorFamily : ::testing::TestWithParam<std::string> {
    void SetUp() override {
        cpu_memory_allocate();
        cpu_fill_memory(0, 0, kMemorySize);
        dispatch_build_table();  // no module map: every call stays with the vector's stub
    }
};

TEST_P(TranslatedVectorFamily, TranslatedInstructionsEndAsTheVectorsSay) {
    std::vector<M68kVector> vectors;
    std::string error;
    ASSERT_TRUE(m68k_load_vectors(kM68kVectorFolder + GetParam() + ".txt", vectors, error)) << error;
    std::map<std::string, const M68kVector*> by_name;
    for (const M68kVector& v : vectors) by_name[v.name] = &v;
    int checked = 0, failures = 0;
    for (size_t i = 0; i < translated_vector_count; i++) {
        const TranslatedVector& t = translated_vectors[i];
        if (t.family != GetParam()) continue;
        auto it = by_name.find(t.name);
        ASSERT_NE(it, by_name.end()) << t.name << " is no longer a vector of " << GetParam();
        const M68kVectorOverride o = m68k_vector_override(t.name);
        if (o.skip) continue;
        checked++;
        std::string result = m68k_run_vector(*it->second, o.unchecked_sr_bits, t.routine);
        if (!result.empty() && ++failures <= 20) ADD_FAILURE() << t.name << ": " << result;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(failures, 0) << "of " << checked << " vectors";
}

INSTANTIATE_TEST_SUITE_P(Families, TranslatedVectorFamily, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

}  // namespace
