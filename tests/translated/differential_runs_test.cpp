// A differential run that does not come back ends at its instruction count
// in both modes: a loop, translated or interpreted, goes back to the run
// only at a deadline, so the run keeps one at the count; else a loop of
// billions of ticks (a count read from a random record) would hang the test.
#include <gtest/gtest.h>

#include "machine/cpu_state.h"
#include "machine/memory.h"
#include "tests/translated/catalogue_names.h"
#include "tests/translated/differential_runs.h"
#include "tests/translated/differential/unit_table.h"

namespace differential {
namespace {
namespace runaway_checks {

constexpr uint32_t kStringLength = catalogue::entry_of("string_length");
// A string longer than any run may take: the count of a string this long
// runs past the run's 20 million ticks.
constexpr uint32_t kText = 0x200000, kTextEnd = 0xF00000;

TEST(DifferentialRuns, ALoopPastTheCountEndsAlikeInBothModes) {
    std::string error;
    if (!prepare(kModuleA6, {{kStackTop - 0x100, kStackTop}}, nullptr, error)) GTEST_SKIP() << error;
    cpu_fill_memory(kText, 'a', kTextEnd - kText);
    cpu_write8(kTextEnd, 0);
    const Snapshot start = call_state(kText);
    Snapshot ends[2];
    for (bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        restore_snapshot(start);
        ends[interpreted] = run_call(kStringLength, interpreted);
        EXPECT_EQ(ends[interpreted].fatal, "no return");
        EXPECT_LT(ends[interpreted].cpu.clock - start.cpu.clock, 20'000'100);
        EXPECT_EQ(ends[interpreted].cpu.deadline, start.cpu.deadline);
    }
    EXPECT_EQ(difference(ends[1], ends[0]), "");
}

}  // namespace runaway_checks
}  // namespace
}  // namespace differential
