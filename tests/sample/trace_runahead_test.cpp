// The run-ahead a traced run showed at a dumped field, read back from the
// F6 lines of its log: a replay compares its dumps at the same run-ahead.
#include <gtest/gtest.h>

#include <string>

#include "sample/trace_replay.h"

namespace {
namespace trace_runahead_checks {

// Lines as a --trace log holds them, other keys and input among them.
const std::string kLog =
    "input: dx 6 dy 0 buttons 0 0 at field 90\n"
    "key F2 at field 154\n"
    "SAVED TO SLOT 0\n"
    "key F6 at field 222\n"
    "RUN-AHEAD 2\n"
    "key F7 at field 238\n"
    "key F6 at field 400\n"
    "RUN-AHEAD OFF\n"
    "key F6 at field 500\n"
    "RUN-AHEAD 1\n";

TEST(TraceRunAhead, EachTracedF6StepsTheRunAheadFromTheNextField) {
    struct Case {
        const char* what;
        std::string log;
        int first;
        long long field;
        int expected;
    };
    const Case cases[] = {
        {"before any F6", kLog, 1, 200, 1},
        {"the field the key was taken in", kLog, 1, 222, 1},
        {"the field counted after it", kLog, 1, 223, 2},
        {"the second F6 wraps to off", kLog, 1, 450, 0},
        {"the third comes back to 1", kLog, 1, 700, 1},
        {"a headless start at 0", kLog, 0, 300, 1},
        {"no F6 at all", "key F2 at field 10\nkey F4 at field 20\n", 2, 700, 2},
        {"an empty log", "", 1, 50, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(trace_runahead_at(c.log, c.first, c.field), c.expected) << c.what;
}

}  // namespace trace_runahead_checks
}  // namespace
