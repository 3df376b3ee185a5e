// The benchmarks' mixed loop: its translation must do exactly the work the
// interpreter does on the same code, or the two speed figures measure
// different things.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "harness/m68k_assemble.h"
#include "harness/m68k_harness.h"
#include "machine/interp.h"
#include "machine/memory.h"
#include "mixed_loop.h"

namespace {

struct MixedLoopTest : HarnessTest {
    void SetUp() override {
        harness_reset({&unit_mixed_loop});
        mixed_loop_prepare(kMixedLoopBase);
        // The loop's closing system call ends the run at the return sentinel.
        harness_answer_system_call = [](uint32_t code, uint32_t next) -> uint32_t {
            EXPECT_EQ(code, kMixedLoopEndCall);
            cpu.pc = kM68kReturnSentinel;
            return PC_ALREADY_SET;
        };
    }
    static void set_entry_state(uint32_t passes) {
        cpu.d[5] = 0x1234;
        cpu.d[6] = 0x7FFFFFFE;  // the pass counter runs through the sign change
        cpu.d[7] = static_cast<int32_t>(passes);
        cpu.a[7] = kHarnessStackTop;
        cpu.clock = 0;
    }
};

TEST_F(MixedLoopTest, SourceAssemblesToTheBenchmarkCode) {
    if (!m68k_assembler_available()) GTEST_SKIP() << "no 68k assembler on this host";
    ASSERT_TRUE(harness_load_assembly("mixed_loop.s", 0x200000));
    for (uint32_t i = 0; i < sizeof mixed_loop_code / sizeof mixed_loop_code[0]; i++)
        EXPECT_EQ(cpu_read16(0x200000 + 2 * i), mixed_loop_code[i]) << "word " << i;
    std::set<uint32_t> in_source, registered;
    for (const auto& [name, offset] : harness_assembly_labels("mixed_loop.s")) {
        EXPECT_EQ(std::stoul(name.substr(2), nullptr, 16), kMixedLoopBase + offset) << name;
        in_source.insert(kMixedLoopBase + offset);
    }
    for (size_t i = 0; i < unit_mixed_loop.routine_count; i++) {
        const RoutineLabels& r = unit_mixed_loop.routines[i];
        registered.insert(r.labels, r.labels + r.label_count);
    }
    EXPECT_EQ(in_source, registered);
}

TEST_F(MixedLoopTest, TranslationMatchesTheInterpreter) {
    const struct {
        uint32_t passes;
        int64_t deadline;
    } cases[] = {
        {1, std::numeric_limits<int64_t>::max()},
        {5, std::numeric_limits<int64_t>::max()},
        {5, 100},  // budget expiries in the copy and compare loops and at the outer branch
        {3, 0},    // every taken backward branch returns to the dispatcher
    };
    for (const auto& c : cases) {
        set_entry_state(c.passes);
        cpu.deadline = c.deadline;
        EXPECT_EQ(m68k_differential_check(kMixedLoopBase), "") << c.passes << " passes, deadline " << c.deadline;
        // 3 + 32 x 2 + 3 + 32 x 3 + 2 + 5 + (0 or 1) + 1 + 4 per pass, then the
        // TRAP and the sentinel's TRAP.
        EXPECT_GE(cpu.clock, 178 * static_cast<int64_t>(c.passes) + 2);
        EXPECT_LE(cpu.clock, 179 * static_cast<int64_t>(c.passes) + 2);
        EXPECT_EQ(cpu.d[7], 0);
        EXPECT_EQ(cpu_read32(0x310000 + 124), cpu_read32(0x300000 + 124));
    }
}

// The benchmarks run the interpreter outside the translated range and the
// translation by a direct call; both must reach the same end.
TEST_F(MixedLoopTest, BenchmarkRunsDoTheSameWork) {
    mixed_loop_prepare(0x200000);
    set_entry_state(1000);
    cpu.deadline = std::numeric_limits<int64_t>::max();
    CpuState start = cpu;
    EXPECT_EQ(interp_run(0x200000), PC_ALREADY_SET);
    CpuState interpreted = cpu;
    cpu = start;
    EXPECT_EQ(translated::mixed_loop_outer(kMixedLoopBase), PC_ALREADY_SET);
    interpreted.pc = cpu.pc;
    EXPECT_EQ(std::memcmp(&interpreted, &cpu, sizeof cpu), 0);
    EXPECT_EQ(cpu.clock, interpreted.clock);
    EXPECT_EQ(cpu.d[5], interpreted.d[5]);
}

}  // namespace
