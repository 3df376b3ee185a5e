// Every hand-written routine against its own 68k source: assembled at its
// address and interpreted, then run as the translated routine from the same
// entry state. Registers, flags, clock and memory must agree, also when the
// deadline has already passed and loops return to the dispatcher at each
// budget test and are entered again.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "harness/m68k_assemble.h"
#include "harness/m68k_harness.h"
#include "machine/memory.h"
#include "test_routines.h"

namespace {

struct RoutineCase {
    const char* what;
    uint32_t entry;
    uint32_t d0, d1, d2, d5;
    uint32_t a0, a2;
    int hook_answer;  // what the front end's hook answers at 0x110e5a
};

// The entry states of the cases cover each routine's paths.
const RoutineCase kCases[] = {
    {"sum loop, four passes", 0x101000, 0, 5, 3, 0, 0, 0, 0},
    {"sum loop entered inside the loop", 0x101002, 100, 1, 0, 0, 0, 0, 0},
    {"sum loop whose counter's low word is 0", 0x101000, 0, 1, 0x10000, 0, 0, 0, 0},
    {"call chain to the system call", 0x101100, 0, 0, 0, 3, 0, 0, 0},
    {"call chain with a changed return address", 0x101100, 1, 0, 0, 3, 0, 0, 0},
    {"call through the jump table", 0x101500, 9, 0, 0, 0, 0, 0, 0},
    {"computed call of a routine start", 0x101700, 0, 0, 0, 0, 0x101600, 0, 0},
    {"computed call through a jump-table slot", 0x101700, 0, 0, 0, 0, 0x141000, 0, 0},
    {"guarded subtraction", 0x110e5a, 0, 0, 0, 30, 0, 0x150000, 0},
    {"guarded subtraction skipped by the hook", 0x110e5a, 0, 0, 0, 30, 0, 0x150000, 1},
    {"guarded subtraction to a negative word", 0x110e5a, 0, 0, 0, 0x1234, 0, 0x150000, 0},
    {"switch to a case before the jump", 0x101a00, 1, 10, 0, 0, 0, 0, 0},
    {"switch to a case after the jump", 0x101a00, 2, 10, 0, 0, 0, 0, 0},
    {"switch on the low word of the index", 0x101a00, 0x30000, 10, 0, 0, 0, 0, 0},
    {"switch index above the table", 0x101a00, 0xFFFF, 10, 0, 0, 0, 0, 0},
};

struct Deadline {
    const char* what;
    int64_t value;
};
const Deadline kDeadlines[] = {
    {"no expiry", std::numeric_limits<int64_t>::max()},
    {"expiry inside the run", 4},
    {"deadline already passed", 0},
};

struct RoutinesDifferentialTest : HarnessTest {
    void SetUp() override {
        if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
        harness_reset({&unit_test_routines});
        for (const TestRoutineSource& source : test_routine_sources)
            ASSERT_TRUE(harness_load_assembly(source.file, source.base)) << source.file;
        harness_write_slot(0x141000, 0x101600);  // the jump-table slot at A6-0x7000
    }
};

// Hooks and system calls answered by the harness are the same in both runs;
// the hook answer comes from the case.
int hook_answer = 0;

TEST_F(RoutinesDifferentialTest, TranslatedRoutinesMatchTheirAssembledSource) {
    harness_answer_hook = [](uint32_t) { return hook_answer; };
    for (const RoutineCase& c : kCases) {
        for (const Deadline& deadline : kDeadlines) {
            SCOPED_TRACE(std::string(c.what) + ", " + deadline.what);
            cpu.d[0] = static_cast<int32_t>(c.d0);
            cpu.d[1] = static_cast<int32_t>(c.d1);
            cpu.d[2] = static_cast<int32_t>(c.d2);
            cpu.d[5] = static_cast<int32_t>(c.d5);
            cpu.d[4] = cpu.d[6] = cpu.d[7] = 0;
            cpu.a[0] = c.a0;
            cpu.a[2] = c.a2;
            cpu.a[6] = kHarnessA6;
            cpu.a[7] = kHarnessStackTop;
            cpu_set_ccr(0x15);
            cpu.clock = 1000;
            cpu.deadline = deadline.value;
            cpu_write16(0x150000 + 34, 100);
            hook_answer = c.hook_answer;
            harness_system_calls.clear();
            EXPECT_EQ(m68k_differential_check(c.entry), "");
            // The translated run is the one left in the machine: it returned.
            EXPECT_EQ(cpu.a[7], kHarnessStackTop);
            EXPECT_GT(cpu.clock, 1000);
        }
    }
}

// A switch's table is read from memory as the code runs: an entry that now
// leads to another routine's start goes there as a jump, in both modes.
TEST_F(RoutinesDifferentialTest, SwitchFollowsItsTableAsMemoryHoldsIt) {
    cpu_write16(0x101a1a + 2, static_cast<uint16_t>(0x101000 - 0x101a1a));  // entry 1: the sum loop
    for (const Deadline& deadline : kDeadlines) {
        SCOPED_TRACE(deadline.what);
        cpu.d[0] = 1;
        cpu.d[1] = 4;
        cpu.d[2] = 2;
        cpu.a[6] = kHarnessA6;
        cpu.a[7] = kHarnessStackTop;
        cpu.clock = 1000;
        cpu.deadline = deadline.value;
        EXPECT_EQ(m68k_differential_check(0x101a00), "");
        EXPECT_EQ(cpu.d[0], 12);  // the loop's sum: three passes of 4
        EXPECT_EQ(cpu.a[7], kHarnessStackTop);
    }
}

// The check itself must see a difference that only a budget re-entry shows:
// a routine that counts its loop block's ticks once per entry instead of per
// pass agrees with the interpreter only while the deadline is far away.
uint32_t sum_loop_counting_once(uint32_t entry) {
    if (entry == 0x101000 || entry == 0x101002 || entry == 0x101008) {
        // Delegate, then take back one tick for every re-entry at the loop.
        uint32_t result = translated::test_sum_loop(entry);
        if (entry == 0x101002) cpu.clock -= 1;
        return result;
    }
    fatal_bad_entry(entry, 0x101000);
}

TEST_F(RoutinesDifferentialTest, ReentryMiscountIsCaught) {
    static const uint32_t labels[] = {0x101000, 0x101002, 0x101008};
    static const RoutineLabels routines[] = {{0x101000, sum_loop_counting_once, labels, 3}};
    static const TranslatedUnit unit = {"miscount", routines, 1};
    static const TranslatedUnit* const units[] = {&unit};
    dispatch_build_table_from(units, 1);
    const struct {
        int64_t deadline;
        bool agrees;
    } cases[] = {{std::numeric_limits<int64_t>::max(), true}, {0, false}};
    for (const auto& c : cases) {
        cpu.d[1] = 5;
        cpu.d[2] = 3;
        cpu.a[7] = kHarnessStackTop;
        cpu.clock = 0;
        cpu.deadline = c.deadline;
        std::string difference = m68k_differential_check(0x101000);
        EXPECT_EQ(difference.empty(), c.agrees) << difference;
        if (!c.agrees) {
            EXPECT_EQ(difference.rfind("clock:", 0), 0u) << difference;
        }
    }
}

}  // namespace
