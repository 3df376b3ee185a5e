// The status-call wrappers on a booted kernel: the console path answers
// SS_Opt and refuses the rest, a disc file has a size, a position and an
// end; a path that is not open fails with 201. The code goes to D1's low
// word, so the kernel sees the second argument's upper word above it, and a
// failure stores that whole D1 in errno.
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kConsole = 1, kNotOpen = 25;
constexpr uint32_t kUpper = 0x5A5A0000;  // an upper word for the second argument

struct StatusWrappers : WrapperTest {
    uint32_t file = 0;  // "six", 6000 bytes, at position 100
    void SetUp() override {
        WrapperTest::SetUp();
        file = static_cast<uint32_t>(open("six", false, 1));
        ASSERT_GE(file, 3u);
        ASSERT_EQ(path_call(0x88, static_cast<int>(file), 100), 0u);  // I$Seek
    }
};

TEST_F(StatusWrappers, KernelReceivesTheCodeAndArgumentsAndResultsFollowTheTable) {
    const uint32_t b = kBuffer;
    const uint32_t d2 = 0x03030303;  // D2 as the caller has it
    const std::vector<Case> cases = {
        // GetStt group with the kernel's D0 (the path) as the result.
        {"getstt_opt", 0x11cbba, kConsole, b, {}, 0x8D, {{D1, 0x00160000}, {A0, b}}, kConsole, {}, 10},
        {"getstt_opt fails", 0x11cbba, kNotOpen, b, {}, 0x8D, {}, 0xFFFFFFFF, 0x001600C9, 13},
        {"getstt_fd", 0x11cc0c, kConsole, kUpper | 0x80, {16}, 0x8D,
         {{D1, kUpper | 0x0F}, {A0, kUpper | 0x80}, {D2, 16}}, 0xFFFFFFFF, kUpper | 208, 15},
        {"getstt_devname", 0x11cc20, kConsole, kUpper | 0x40, {}, 0x8D, {{D1, kUpper | 0x0E}, {A0, kUpper | 0x40}},
         0xFFFFFFFF, kUpper | 208, 14},
        // Results from the kernel's D1 and D2, on both paths in as many ticks.
        {"getstt_ready refused", 0x11cbd0, kConsole, kUpper, {}, 0x8D, {{D1, kUpper | 1}}, 0xFFFFFFFF, kUpper | 246,
         11},
        {"getstt_size", 0x11cc30, file, kUpper, {}, 0x8D, {{D1, kUpper | 2}}, 6000, {}, 11},
        {"getstt_size fails", 0x11cc30, kNotOpen, kUpper, {}, 0x8D, {}, 0xFFFFFFFF, kUpper | 201, 11},
        {"getstt_pos", 0x11cc4a, file, kUpper, {}, 0x8D, {{D1, kUpper | 5}}, 100, {}, 12},
        {"getstt_pos fails", 0x11cc4a, kNotOpen, 0, {}, 0x8D, {}, 0xFFFFFFFF, 201, 12},
        // SS_EOF: 0 before the end, -1 on another error.
        {"getstt_eof", 0x11cbea, file, kUpper, {}, 0x8D, {{D1, kUpper | 6}}, 0, {}, 10},
        {"getstt_eof fails", 0x11cbea, kNotOpen, kUpper, {}, 0x8D, {}, 0xFFFFFFFF, kUpper | 201, 13},
        // SetStt group: the console takes every code.
        {"setstt_opt", 0x11cc58, kConsole, b, {}, 0x8E, {{D1, 0x00160000}, {A0, b}}, kConsole, {}, 10},
        {"setstt_opt fails", 0x11cc58, kNotOpen, b, {}, 0x8E, {}, 0xFFFFFFFF, 0x001600C9, 13},
        {"setstt_reset", 0x11cc6e, kConsole, kUpper, {}, 0x8E, {{D1, kUpper | 3}}, kConsole, {}, 10},
        {"setstt_size", 0x11cc7c, kConsole, 55, {}, 0x8E, {{D1, 2}, {D2, 55}}, kConsole, {}, 11},
        {"setstt_fd", 0x11cc8c, kConsole, b, {}, 0x8E, {{D1, 0x0016000F}, {A0, b}}, kConsole, {}, 11},
        {"setstt_ticks", 0x11cc9c, kConsole, 7, {}, 0x8E, {{D1, 0x10}, {D2, 7}}, kConsole, {}, 11},
        {"setstt_lock", 0x11ccac, kConsole, 9, {}, 0x8E, {{D1, 0x11}, {D2, 9}}, kConsole, {}, 11},
        {"setstt_ssig", 0x11ccbc, kConsole, 5, {}, 0x8E, {{D1, 0x1A}, {D2, 5}}, kConsole, {}, 11},
        {"setstt_release", 0x11cccc, kConsole, kUpper, {}, 0x8E, {{D1, kUpper | 0x1B}}, kConsole, {}, 11},
        {"setstt_release fails", 0x11cccc, kNotOpen, kUpper, {}, 0x8E, {}, 0xFFFFFFFF, kUpper | 201, 14},
        {"setstt_attr", 0x11ccfc, kConsole, 0x1F, {}, 0x8E, {{D1, 0x1C}, {D2, 0x1F}}, kConsole, {}, 12},
        {"setstt_enrts", 0x11cd0c, kConsole, kUpper, {}, 0x8E, {{D1, kUpper | 0x24}}, kConsole, {}, 11},
        {"setstt_dsrts", 0x11cd1a, kConsole, kUpper, {}, 0x8E, {{D1, kUpper | 0x25}}, kConsole, {}, 11},
        // Only the low word of the signal; D2's upper word stays the caller's.
        {"setstt_dcon", 0x11cd28, kConsole, 0x00010005, {}, 0x8E, {{D1, 0x00010026}, {D2, (d2 & 0xFFFF0000) | 5}},
         kConsole, {}, 12},
        {"setstt_dcoff", 0x11cd38, kConsole, 0x00020006, {}, 0x8E, {{D1, 0x00020027}, {D2, (d2 & 0xFFFF0000) | 6}},
         kConsole, {}, 12},
        {"setstt_dcon fails", 0x11cd28, kNotOpen, 5, {}, 0x8E, {}, 0xFFFFFFFF, 201, 15},
        // Track write: D1 is 4 in all 32 bits; D3, D4, A1 are restored too.
        {"setstt_wtrk", 0x11ccda, kConsole, 0x44, {0x33, 0x34, 0x35, 0x36}, 0x8E,
         {{D1, 4}, {D2, 0x44}, {D3, 0x33}, {D4, 0x34}, {A0, 0x35}, {A1, 0x36}}, kConsole, {}, 13,
         {D1, D2, D3, D4, A0, A1}},
        {"setstt_wtrk fails", 0x11ccda, kNotOpen, 0x44, {0x33, 0x34, 0x35, 0x36}, 0x8E, {}, 0xFFFFFFFF, 201, 16,
         {D1, D2, D3, D4, A0, A1}},
    };
    for (const Case& c : cases) check(c);
}

TEST_F(StatusWrappers, EndOfFileIsOneWithErrnoUnchanged) {
    ASSERT_EQ(path_call(0x88, static_cast<int>(file), 6000), 0u);
    EXPECT_EQ(call(0x11cbea, file, 0), 1u);
    EXPECT_EQ(errno_value(), kErrnoUnset);
    EXPECT_EQ(ticks, 13);
    EXPECT_EQ(cpu.flag_n | cpu.flag_z | cpu.flag_v | cpu.flag_c, 0);
}

TEST_F(StatusWrappers, SuccessfulCallLeavesErrnoAndReturnsWhatTheKernelLeftInD0) {
    // SS_Size returns nothing in D0: the path as passed comes back.
    EXPECT_EQ(call(0x11cc7c, kConsole, 1234), kConsole);
    EXPECT_EQ(errno_value(), kErrnoUnset);
    EXPECT_EQ(cpu.flag_c, 0);
}

TEST_F(StatusWrappers, ResultRegistersCountEvenWhenTheyReadAsNegative) {
    // The position's top bit set: only the carry decides failure.
    ASSERT_EQ(path_call(0x88, static_cast<int>(file), 0x80000010), 0u);
    EXPECT_EQ(call(0x11cc4a, file, 0), 0x80000010u);
    EXPECT_EQ(errno_value(), kErrnoUnset);
}

// A member stopped at its branch to the group's TRAP completes its own call
// in the routine the TRAP belongs to and returns to its own caller.
TEST_F(StatusWrappers, MemberStoppedAtItsBranchCompletesItsOwnCall) {
    const struct {
        uint32_t entry, group_trap, code_word;
        int64_t ticks_to_branch, total;
    } cases[] = {
        {0x11cc0c, 0x11cbc8, 0x0F, 6, 15},  // getstt_fd: BRA.S to getstt_opt's TRAP
        {0x11cc4a, 0x11cc3c, 0x05, 4, 12},  // getstt_pos: to getstt_size's TRAP
        {0x11cd0c, 0x11ccca, 0x24, 4, 14},  // setstt_enrts: to setstt_ssig's BRA.S, then on
    };
    for (const auto& c : cases) {
        stop_after = c.ticks_to_branch;
        EXPECT_EQ(call(c.entry, kNotOpen, kUpper, {16}), 0xFFFFFFFFu);
        EXPECT_EQ(first_stop, c.group_trap);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].d[1], kUpper | c.code_word);
        EXPECT_EQ(errno_value(), kUpper | 201);
        EXPECT_EQ(ticks, c.total);
    }
}

}  // namespace
