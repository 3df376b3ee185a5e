#include <gtest/gtest.h>

#include "base/version.h"
#include "update/update_version.h"

namespace {

TEST(UpdateVersion, StrictTagsAndTheirOrder) {
    struct Case {
        const char* tag;
        int64_t number;
    };
    const Case cases[] = {
        {"1.0.0", 10000000000},
        {"v1.0.1", 10000000001},
        {"V2.3.4", 20000300004},
        {"0.0.0", 0},
        {"99999.99999.99999", 999999999999999},
        {"01.00.00", 10000000000},
        // Anything looser is not a version: no prefix but v, no missing or
        // extra parts, no sign, blanks or suffix, no part above five digits
        // (which would carry into the part before it).
        {"rel-1.2.3", kUpdateNoVersion},
        {"1.2", kUpdateNoVersion},
        {"1.2.3.4", kUpdateNoVersion},
        {"1.100000.0", kUpdateNoVersion},
        {"99999999999999999999.0.0", kUpdateNoVersion},
        {"1.0.0-beta", kUpdateNoVersion},
        {" 1.0.0", kUpdateNoVersion},
        {"1.0.0\n", kUpdateNoVersion},
        {"+1.0.0", kUpdateNoVersion},
        {"1.-1.0", kUpdateNoVersion},
        {"1..0", kUpdateNoVersion},
        {"1.0.", kUpdateNoVersion},
        {"vv1.0.0", kUpdateNoVersion},
        {"", kUpdateNoVersion},
        {"latest", kUpdateNoVersion},
    };
    for (const Case& c : cases) EXPECT_EQ(update_version_to_number(c.tag), c.number) << c.tag;
    EXPECT_EQ(update_version_to_number(nullptr), kUpdateNoVersion);
    EXPECT_LT(update_version_to_number("1.99999.99999"), update_version_to_number("2.0.0"));
    EXPECT_LT(update_version_to_number("1.0.9"), update_version_to_number("1.0.10"));
}

// A release is tagged with the program's version, so it must read as one.
TEST(UpdateVersion, TheProgramsVersionIsAReleaseVersion) {
    EXPECT_NE(update_version_to_number(kProgramVersion), kUpdateNoVersion) << kProgramVersion;
}

}  // namespace
