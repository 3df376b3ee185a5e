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
    ASSERT_TRUE(prepare(kModuleA6, {{kStackTop - 0x100, kStackTop}}, nullptr, error)) << error;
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

// The wait of a pointer object sleeps one tick at a time while its request
// stays set; with a kernel that never withdraws it and a time base of
// millions, the loop runs past the count. It stops at its budget test,
// where translated code keeps only the flags that a later instruction reads
// (the loop's compare leaves its carry unset there): both modes stop at the
// same place with the same registers, clock and memory.
constexpr uint32_t kPointerObjectWait = catalogue::entry_of("pointer_object_wait");
constexpr uint32_t kObject = 0x8000, kBlock = 0x8100;

uint32_t sleep_keeps_the_request(uint32_t, uint32_t next) {
    cpu.flag_c = 0;
    return next;
}

TEST(DifferentialRuns, ALoopStoppedAtItsBudgetTestEndsAtTheSamePlaceInBothModes) {
    std::string error;
    ASSERT_TRUE(prepare(kModuleA6, {{kStackTop - 0x100, kStackTop}, {kObject, kBlock + 0x100}},
                        sleep_keeps_the_request, error))
        << error;
    cpu_write32(kObject + 38, kBlock);
    cpu_write32(kBlock + 68, 0x100000);  // time base: 16 million ticks to wait
    const Snapshot start = call_state(kObject);
    Snapshot ends[2];
    for (bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        restore_snapshot(start);
        ends[interpreted] = run_call(kPointerObjectWait, interpreted);
        EXPECT_EQ(ends[interpreted].fatal, "no return");
        EXPECT_EQ(cpu_read8(kBlock + 1), 0x20) << "the request still set";
    }
    EXPECT_EQ(ends[0].cpu.pc, ends[1].cpu.pc);
    EXPECT_EQ(difference(ends[1], ends[0]), "");
    // Where they stop is part of the end: another place is a difference.
    ends[0].cpu.pc += 2;
    EXPECT_NE(difference(ends[1], ends[0]), "");
}

}  // namespace runaway_checks
}  // namespace
}  // namespace differential
