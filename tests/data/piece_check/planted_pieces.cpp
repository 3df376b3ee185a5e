// Planted pieces for the check of what a piece of tests ran against its
// list (tests/tools/piece_check_test.sh natively, wine_piece_check_test.sh
// under Wine) and of what ctest's run makes of them (ctest_check_test.sh):
// tests that pass, fail or skip, a test that ends its program with status
// 0, and a program that ends with status 0 after its first test or before
// any, or whose global test environment skips, as PLANTED_PIECE asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

bool planted(const char* mode) {
    const char* asked = std::getenv("PLANTED_PIECE");
    return asked && std::strcmp(asked, mode) == 0;
}

// With PLANTED_PIECE=end-after-first-test the second test to start ends
// the program, as code a test calls may.
void test_starts() {
    static int started = 0;
    if (++started == 2 && planted("end-after-first-test")) std::exit(0);
}

TEST(PlantedPiece, PassesA) { test_starts(); }
TEST(PlantedPiece, PassesB) { test_starts(); }
TEST(PlantedPiece, PassesC) { test_starts(); }
TEST(PlantedPiece, Fails) { ADD_FAILURE() << "a planted failure"; }
TEST(PlantedPiece, SkipsOnTheList) { GTEST_SKIP() << "a planted skip on the list"; }
TEST(PlantedPiece, SkipsOffTheList) { GTEST_SKIP() << "a planted skip off the list"; }
TEST(PlantedPiece, SkipsForAnotherReason) { GTEST_SKIP() << "a planted skip for a reason the list does not give"; }
// As code a test calls may end the program, whatever else runs.
TEST(PlantedPiece, EndsItsProgram) { std::exit(0); }

// Parameterised tests beside ones that GoogleTest leaves out as disabled
// by the suite's name after the instantiation's prefix
// (Listed/DISABLED_...): tools/shard_tests.py must list these and not
// those.
class PlantedParameters : public testing::TestWithParam<int> {};
TEST_P(PlantedParameters, Runs) {}
INSTANTIATE_TEST_SUITE_P(Listed, PlantedParameters, testing::Values(1));
class DISABLED_PlantedParameters : public testing::TestWithParam<int> {};
TEST_P(DISABLED_PlantedParameters, Runs) {}
INSTANTIATE_TEST_SUITE_P(Listed, DISABLED_PlantedParameters, testing::Values(1));

// With PLANTED_PIECE=environment-skips the global set-up skips: GoogleTest
// then starts no test, yet reports each one run and passed.
class SkippingEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (planted("environment-skips")) GTEST_SKIP() << "a planted skip of the whole program";
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (planted("end-before-tests")) return 0;
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new SkippingEnvironment);
    return RUN_ALL_TESTS();
}
