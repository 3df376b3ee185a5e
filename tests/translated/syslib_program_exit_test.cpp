// The routines that end the program, on a booted kernel: F$Exit ends the
// main program with the status as the system's exit status.
#include "tests/translated/wrapper_fixture.h"

namespace {

struct ProgramExit : WrapperTest {};

TEST_F(ProgramExit, ExitRunsTheCleanUpCallsThenFExit) {
    const struct {
        const char* name;
        uint32_t entry, status;
        int64_t ticks;
        uint32_t a7_drop;  // A7 at the TRAP below the caller's
    } cases[] = {
        {"program_exit", 0x11d686, 0, 8, 4 + 4},       // the return address and the LINK's A5
        {"program_exit", 0x11d686, 0x10003, 8, 4 + 4},
        {"program_exit_immediate", 0x11d69c, 5, 2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t a7 = cpu.a[7];
        const int64_t start = cpu.clock;
        try {
            call(c.entry, c.status, 0x77);
            ADD_FAILURE() << "the program did not end";
        } catch (const HostExit& exit) {
            EXPECT_EQ(exit.status, static_cast<int>(c.status & 0xFFFF));
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, 0x06u);
        EXPECT_EQ(calls[0].trap, 0x11d69eu);
        EXPECT_EQ(calls[0].d[1], c.status);
        EXPECT_EQ(calls[0].clock - start, c.ticks);
        EXPECT_EQ(calls[0].a[7], a7 - c.a7_drop);
        cpu.a[7] = a7;
    }
    // Both clean-up calls pushed their return address at the same place.
    EXPECT_EQ(cpu_read32(cpu.a[7] - 12), 0x11d694u);
}

TEST_F(ProgramExit, ReturnWithCarryKeepsTheOtherFlags) {
    for (uint32_t ccr = 0; ccr < 32; ccr++) {
        cpu_set_ccr(ccr);
        call(0x11d6a6, 0, 0);
        EXPECT_EQ(cpu_ccr(), ccr | 1);
        EXPECT_EQ(ticks, 2);
    }
}

TEST_F(ProgramExit, CleanUpRoutinesOnlyReturn) {
    for (uint32_t entry : {0x11d6acu, 0x11d6aeu}) {
        cpu_set_ccr(0x15);
        call(entry, 1, 2);
        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(cpu_ccr(), 0x15u);
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(ProgramExit, AbortIsAnIllegalInstruction) {
    try {
        call(0x11d696, 0, 0);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.what(), "CPU exception 4 at 11d69a (program_abort)");
    }
    EXPECT_TRUE(calls.empty());
}

}  // namespace
