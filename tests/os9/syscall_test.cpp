#include "base/host.h"
#include "tests/os9/kernel_fixture.h"

namespace {

using SyscallTest = KernelTest;

TEST_F(SyscallTest, UnhandledCodeLogsOnceAndFailsEveryTimeTouchingOnlyCarryAndD1Word) {
    new_running_process();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; i++) {
        cpu.d[1] = static_cast<int32_t>(0xABCD0000u);
        cpu_set_ccr(0x1E);  // X N Z V set, C clear
        EXPECT_EQ(call(0x0B), 0x100504u);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0xABCD00D0u);
        EXPECT_EQ(cpu_ccr(), 0x1F);
    }
    std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "unimplemented OS-9 call $0b at 100500";
    size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

// A call met while run-ahead runs muted is reported at the real field.
TEST_F(SyscallTest, UnhandledCodeMetWhileMutedIsLoggedWhenTheLogIsNot) {
    new_running_process();
    testing::internal::CaptureStderr();
    log_state.muted = true;
    call(0x0B);
    log_state.muted = false;
    call(0x0B);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("unimplemented OS-9 call $0b at 100500"), std::string::npos) << log;
}

TEST_F(SyscallTest, CodesOutsideTheTableAreUnhandled) {
    for (uint32_t code : {0x0Bu, 0x2Au, 0x85u, 0x86u, 0xEFu, 0xF1u, 0x1F0u}) {
        cpu.flag_c = 0;
        call(code);
        EXPECT_EQ(cpu.flag_c, 1) << std::hex << code;
        EXPECT_EQ(d1w(), 208u);
    }
}

// The calendar time is the run's start plus the emulated clock: a headless
// run starts at 1996-01-01, a chosen start (--start-time) is kept, and a
// window's start, taken from the host's clock, is kept as the clock runs.
TEST_F(SyscallTest, TimeIsTheRunsStartPlusTheClock) {
    struct Case {
        const char* what;
        bool headless;
        int64_t start;  // 0: none chosen
        int64_t clock;
        uint32_t d2, d3;
        int64_t seconds;  // the time expected; -1: the start the first call chose, plus the clock
    };
    const Case cases[] = {
        {"headless, at the start", true, 0, 0, 0x640000, 0, 820454400},
        {"headless, a second and a tick on", true, 0, 4040000, 0x640001, 101, 820454401},
        {"a chosen start", false, 1765000000, 8000000, 0x640000, 200, 1765000002},
        {"a window's start, ten seconds on", false, 0, 40000000, 0x640000, 1000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_state.headless = c.headless;
        host_state.game_time_start = c.start;
        const std::time_t before = std::time(nullptr);
        cpu.clock = 0;
        call(0x15);  // the first call takes the start when none was chosen
        cpu.clock = c.clock;
        call(0x15);
        EXPECT_EQ(cpu.flag_c, 0);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[2]), c.d2);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[3]), c.d3);
        if (c.seconds < 0) {
            EXPECT_GE(host_state.game_time_start, static_cast<int64_t>(before));
            EXPECT_LE(host_state.game_time_start, static_cast<int64_t>(std::time(nullptr)));
        }
        std::time_t t = c.seconds >= 0 ? c.seconds : host_state.game_time_start + c.clock / 4000000;
        std::tm local = *std::localtime(&t);
        EXPECT_EQ(cpu.d[0], local.tm_hour << 16 | local.tm_min << 8 | local.tm_sec);
        EXPECT_EQ(cpu.d[1], (local.tm_year + 1900) << 16 | (local.tm_mon + 1) << 8 | local.tm_mday);
    }
    host_state.headless = false;
    host_state.game_time_start = 0;
}

TEST_F(SyscallTest, SetSysReadsTicksPerSecondOrTicksSinceStart) {
    cpu.clock = 400000;
    struct Case {
        uint32_t offset;
        int32_t d2;
    };
    for (const Case& c : {Case{14, 100}, Case{3, 10}}) {
        cpu.d[0] = static_cast<int32_t>(c.offset);
        cpu.d[1] = static_cast<int32_t>(0x80000000u);
        call(0x27);
        EXPECT_EQ(cpu.d[2], c.d2);
    }
    cpu.d[1] = 0;
    cpu.d[2] = 55;
    call(0x27);
    EXPECT_EQ(cpu.d[2], 55);
    EXPECT_EQ(cpu.flag_c, 0);
}

TEST_F(SyscallTest, SuccessfulCallWithASignalQueuedContinuesInTheInterceptRoutine) {
    ProcessDescriptor* p = new_running_process();
    p->intercept_routine = 0x100800;
    p->intercept_a6 = 0x148000;
    p->signal_queue[0] = 42;
    p->queued_signals = 1;
    cpu.a[7] = 0x150000;
    EXPECT_EQ(call(0x0C), 0x100800u);  // F$ID
    EXPECT_EQ(p->contexts[0].pc, 0x100504u);
    EXPECT_EQ(p->contexts[0].d[0], 1u);  // F$ID's result is in the saved context
    EXPECT_EQ(cpu.d[1], 42);
}

TEST_F(SyscallTest, TraceNamesTheCallerAndTheReturnAddressesOnTheStack) {
    struct Case {
        uint32_t near_offset;  // where the first return address lies
        const char* caller;    // the caller is searched in the first 24 words only
    };
    for (const Case& c : {Case{10, "caller 100abc"}, Case{48, "caller 000000"}}) {
        new_running_process();
        cpu_fill_memory(0x150000, 0, 0x100);
        cpu.a[7] = 0x150000;
        cpu_write32(0x150000, 0xF00000);                 // outside the module's code
        cpu_write32(0x150004, 0x100ABD);                 // odd: no return address
        cpu_write32(0x150000 + c.near_offset, 0x100ABC);
        cpu_write32(0x150000 + 60, 0x11D6AE);
        log_state.level = 3;
        testing::internal::CaptureStderr();
        call(0x0C);  // F$ID
        std::string log = testing::internal::GetCapturedStderr();
        log_state.level = 1;
        EXPECT_NE(log.find("[1] os9 0c d0="), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("from 100504 ") + c.caller), std::string::npos) << log;
        EXPECT_NE(log.find("   bt: 100abc 11d6ae\n"), std::string::npos) << log;
        proc_reset();
    }
}

TEST_F(SyscallTest, ChainIsFatal) { EXPECT_THROW(call(0x05), FatalError); }

TEST_F(SyscallTest, UserTrapPushesTheHandlerFrame) {
    ProcessDescriptor* p = new_running_process();
    make_module(0x160000, "dcmod", 0x40);
    cpu_copy_to_memory(0x150000, "dcmod", 6);
    cpu.a[0] = 0x150000;
    cpu.d[0] = 21;  // only the low four bits count
    cpu.d[1] = 0;
    call(0x21);
    ASSERT_EQ(cpu.flag_c, 0);
    EXPECT_EQ(p->trap_entry[5], 0x160040u);
    cpu.a[6] = 0x148000;
    cpu.a[7] = 0x150000;
    EXPECT_EQ(os9_user_trap(5, 0x0123, 0x100604), 0x160040u);
    EXPECT_EQ(cpu.a[6], p->trap_a6[5]);
    EXPECT_EQ(cpu_read32(cpu.a[7]), 0x148000u);
    EXPECT_EQ(cpu_read16(cpu.a[7] + 4), 0x0123u);
    EXPECT_EQ(cpu_read16(cpu.a[7] + 6), 37u);
    EXPECT_EQ(cpu_read32(cpu.a[7] + 8), 0x100604u);
    EXPECT_THROW(os9_user_trap(6, 1, 0x100604), FatalError);
}

}  // namespace
