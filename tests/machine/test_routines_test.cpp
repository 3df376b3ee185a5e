// The runtime at work in translated test routines, run through the harness.
#include <gtest/gtest.h>

#include "harness/m68k_harness.h"
#include "machine/memory.h"
#include "test_routines.h"

namespace {

struct RoutinesTest : HarnessTest {
    void SetUp() override { harness_reset({&unit_test_routines}); }
};

// D2 gives one pass more than its value, so 3 means four passes of 5, or 20. The ticks are one for
// the setup, two for each pass and one for the return.
TEST_F(RoutinesTest, LoopRunsToTheEnd) {
    cpu.d[1] = 5;
    cpu.d[2] = 3;
    HarnessResult r = harness_call(0x101000);
    EXPECT_EQ(r.d0, 20u);
    EXPECT_EQ(r.ticks, 1 + 4 * 2 + 1);
    EXPECT_EQ(r.dispatches, 1u);
    EXPECT_EQ(cpu.a[7], kHarnessStackTop);
}

TEST_F(RoutinesTest, LoopPastTheDeadlineReturnsItsLabelAndCountsTheBlockAgain) {
    cpu.deadline = 0;
    cpu.d[1] = 5;
    cpu.d[2] = 3;
    // The routine is first called directly, so the test pushes the sentinel itself; harness_run
    // below ends when the routine returns to it.
    cpu.a[7] -= 4;
    cpu_write32(cpu.a[7], kHarnessSentinel);
    EXPECT_EQ(translated::test_sum_loop(0x101000), 0x101002u);
    EXPECT_EQ(cpu.slice_expired, 1u);
    // One tick of setup and two for the first pass. The budget is tested after a pass has done its
    // work, so D0 already holds 5 and the returned label starts the second pass.
    EXPECT_EQ(cpu.clock, 3);
    EXPECT_EQ(cpu.d[0], 5);
    cpu.slice_expired = 0;
    EXPECT_EQ(translated::test_sum_loop(0x101002), 0x101002u);
    EXPECT_EQ(cpu.slice_expired, 1u);
    EXPECT_EQ(cpu.clock, 5);
    EXPECT_EQ(cpu.d[0], 10);

    // Through the dispatcher: one more expiry, then the last pass falls out.
    cpu.slice_expired = 0;
    cpu.pc = 0x101002;
    HarnessResult r = harness_run();
    EXPECT_EQ(r.d0, 20u);
    EXPECT_EQ(r.dispatches, 2u);
    // From 5, the third pass makes 7 and expires, the fourth makes 9 and the return makes 10.
    EXPECT_EQ(cpu.clock, 10);
    EXPECT_EQ(cpu.slice_expired, 0u);
}

TEST_F(RoutinesTest, EntryInTheMiddleOfTheLoopActsLikeTheBranch) {
    HarnessResult r = harness_call(0x101002, {100, 1});
    // Entry at the loop label skips the setup, so D0 keeps its 100 and the single pass adds 1.
    EXPECT_EQ(r.d0, 101u);
    EXPECT_EQ(r.ticks, 3);
}

TEST_F(RoutinesTest, BadEntriesAreFatal) {
    // An address inside the routine that is no label, an odd one, and one past the routine's end.
    const struct {
        uint32_t entry;
        const char* message;
    } cases[] = {
        {0x101004, "bad entry 101004 into function 101000 (test_sum_loop)"},
        {0x101001, "bad entry 101001 into function 101000 (test_sum_loop)"},
        {0x101002 + 0x100, "bad entry 101102 into function 101000 (test_sum_loop)"},
    };
    for (const auto& c : cases) EXPECT_EQ(harness_fatal_message([&] { translated::test_sum_loop(c.entry); }), c.message);
}

TEST_F(RoutinesTest, BlockedSystemCallUnwindsTheChainAndResumesFromTheStack) {
    int calls = 0;
    harness_answer_system_call = [&](uint32_t code, uint32_t next) -> uint32_t {
        if (calls++ > 0) return next;
        cpu.pc = next - 4;  // wait: the call runs again from its TRAP
        return PC_ALREADY_SET;
    };
    cpu.d[0] = 0;
    HarnessResult r = harness_call(0x101100);
    ASSERT_EQ(harness_system_calls.size(), 2u);
    EXPECT_EQ(harness_system_calls[0].code, 0x42u);
    EXPECT_EQ(harness_system_calls[0].next, 0x101308u);
    // Three longs are on the stack at the TRAP: the sentinel and the return addresses into the
    // outer and the middle routine. Once the C++ calls have unwound, these alone carry the chain.
    EXPECT_EQ(harness_system_calls[0].state.a[7], kHarnessStackTop - 12);
    // Nothing after the calls ran before the call was made again.
    EXPECT_EQ(harness_system_calls[1].state.d[4], 0);
    EXPECT_EQ(harness_system_calls[1].state.d[6], 0);
    EXPECT_EQ(cpu.d[5], 1);
    EXPECT_EQ(cpu.d[4], 1);
    EXPECT_EQ(cpu.d[6], 1);
    // One dispatch for the start, one for the repeated TRAP at 0x101304, then one each for the
    // rest of the middle and of the outer routine.
    EXPECT_EQ(r.dispatches, 4u);
    EXPECT_EQ(r.ticks, 2 + 2 + 2 + 1 + 1 + 1 + 2 + 2);  // the TRAP counts twice
    EXPECT_EQ(cpu.a[7], kHarnessStackTop);
}

TEST_F(RoutinesTest, ChangedReturnAddressUnwindsEveryCaller) {
    HarnessResult r = harness_call(0x101100, {1});
    EXPECT_EQ(cpu.d[7], 7);  // the landing routine ran
    EXPECT_EQ(cpu.d[5], 1);
    EXPECT_EQ(cpu.d[4], 0);  // the middle routine never continued
    EXPECT_EQ(cpu.d[6], 1);  // the outer one did, when the landing returned to it
    EXPECT_TRUE(harness_system_calls.empty());
    // The inner routine returns to 0x101400 instead of its caller, so both waiting C++ callers
    // give up. The dispatcher then runs the landing routine and, after it, the rest of the outer
    // one.
    EXPECT_EQ(r.dispatches, 3u);
    EXPECT_EQ(r.ticks, 2 + 2 + 2 + 2 + 2 + 2);
}

TEST_F(RoutinesTest, JumpTableCallChecksA6) {
    HarnessResult r = harness_call(0x101500);
    EXPECT_EQ(r.d0, 41u);
    EXPECT_EQ(r.ticks, 1 + 2 + 2);

    cpu.a[6] = 0x149000;
    cpu.d[0] = 5;
    EXPECT_EQ(harness_fatal_message([] { harness_call(0x101500); }),
              "A6 changed (00149000, expected 00148000) at 101500");
    EXPECT_EQ(cpu.d[0], 5);  // the callee was not entered
}

TEST_F(RoutinesTest, ComputedCalls) {
    harness_write_slot(0x141000, 0x101600);
    const struct {
        uint32_t a0;
        int64_t ticks;
        const char* fatal;
    } cases[] = {
        {0x101600, 1 + 2 + 2, nullptr},
        {0x141000, 1 + 1 + 2 + 2, nullptr},  // the slot's JMP counts
        {0x100050, 0, "call to unrecompiled code address 100050"},
        {0x101601, 0, "call to unrecompiled code address 101601"},
    };
    for (const auto& c : cases) {
        cpu.a[0] = c.a0;
        cpu.a[7] = kHarnessStackTop;
        if (c.fatal) {
            EXPECT_EQ(harness_fatal_message([] { harness_call(0x101700); }), c.fatal);
            continue;
        }
        HarnessResult r = harness_call(0x101700);
        EXPECT_EQ(r.d0, 41u) << std::hex << c.a0;
        EXPECT_EQ(r.ticks, c.ticks) << std::hex << c.a0;
    }
}

TEST_F(RoutinesTest, HookSkipsTheGuardedInstructionOnly) {
    const struct {
        int answer;
        uint16_t word_after;
        uint8_t ccr_after;
    } cases[] = {{0, 70, 0x00}, {1, 100, 0x00}};
    for (const auto& c : cases) {
        harness_hook_calls.clear();
        harness_answer_hook = [&](uint32_t) { return c.answer; };
        cpu.a[2] = 0x150000;
        cpu_write16(0x150000 + 34, 100);
        cpu.d[5] = 30;
        // All five flags start set. 100 - 30 needs no borrow, so SUB.W clears X; TST clears the
        // other four but leaves X alone, which makes X show whether the subtraction ran.
        cpu_set_ccr(0x1F);
        HarnessResult r = harness_call(0x110e5a);
        EXPECT_EQ(cpu_read16(0x150000 + 34), c.word_after);
        EXPECT_EQ(cpu_ccr() & 0x0F, c.ccr_after);  // TST still runs
        EXPECT_EQ(cpu.flag_x, c.answer ? 1 : 0);   // SUB.W would have cleared X
        EXPECT_EQ(harness_hook_calls, std::vector<uint32_t>{0x110e5a});
        // A skipped instruction is still counted, so both answers cost the same ticks.
        EXPECT_EQ(r.ticks, 3);
    }
}

}  // namespace
