// The remaining single-call wrappers on a booted kernel. Of their calls the
// kernel carries out F$Sleep and F$SetSys; the others it refuses with 208,
// so their success is the test's own answer.
#include "tests/translated/wrapper_fixture.h"

namespace {

constexpr uint32_t kNotAnswered = 208;

struct MiscWrappers : WrapperTest {};

TEST_F(MiscWrappers, KernelReceivesTheArgumentsAndRefusesWhatItDoesNotHave) {
    const uint32_t b = kBuffer, n = kName;
    const uint32_t d3 = 0x04040404, d4 = 0x05050505;  // as the caller has them
    put_text(n, "name");
    cpu_write32(b, 0x12345678);  // the CRC accumulator
    const std::vector<Case> cases = {
        // errno takes the whole D1: here the accumulator's upper word too.
        {"crc", 0x11cf20, n, 4, {b}, 0x17, {{A0, n}, {D0, 4}, {D1, 0x12345678}}, 0xFFFFFFFF, 0x12340000 | kNotAnswered,
         14},
        {"perr", 0x11cf44, 2, 216, {}, 0x0F, {{D0, 2}, {D1, 216}}, 0xFFFFFFFF, kNotAnswered, 11},
        {"prsnam", 0x11cf84, n, 0, {}, 0x10, {{A0, n}}, 0xFFFFFFFF, kNotAnswered, 12, {D1, A0, A1}},
        {"datmod", 0x11cff6, n, 0x100, {0x8001, 0x7FFF, 0x0C01, 3}, 0x25,
         {{A0, n}, {D0, 0x100}, {D1, 0x8001}, {D2, 0x7FFF}, {D3, d3}, {D4, d4}}, 0xFFFFFFFF, kNotAnswered, 20,
         {D1, D2, D3, D4, A0, A1, A2}},
        {"datmod with a colour", 0x11cff6, n, 0x100, {0x8001, 0x8FFF, 0x0C01, 3}, 0x25,
         {{D2, 0x8FFF}, {D3, 0x0C01}, {D4, 3}}, 0xFFFFFFFF, kNotAnswered, 22, {D1, D2, D3, D4, A0, A1, A2}},
        {"gmoddr", 0x11d02c, b, 0x200, {}, 0x1A, {{A0, b}, {D1, 0x200}}, 0xFFFFFFFF, kNotAnswered, 11},
        {"gprdbt", 0x11d044, b, 0x200, {}, 0x1F, {{A0, b}, {D1, 0x200}}, 0xFFFFFFFF, kNotAnswered, 11},
        {"gprdsc", 0x11d05c, 1, 0x80, {b}, 0x18, {{D0, 1}, {D1, 0x80}, {A0, b}}, 0xFFFFFFFF, kNotAnswered, 12},
        {"setcrc", 0x11d070, 0x100000, 0, {}, 0x26, {{A0, 0x100000}}, 0xFFFFFFFF, kNotAnswered, 12},
        {"sspd", 0x11d0aa, 2, 0, {}, 0x0B, {{D0, 2}}, 0xFFFFFFFF, kNotAnswered, 11},
        {"cpymem", 0x11d0c6, 1, 16, {b, b + 0x100}, 0x1B, {{D0, 1}, {D1, 16}, {A0, b}, {A1, b + 0x100}}, 0xFFFFFFFF,
         kNotAnswered, 15, {D1, D2, A0, A1}},
        // F$SetSys: a read sets bit 31 of the size, also where it is set.
        {"setsys_read", 0x11d082, 14, 4, {}, 0x27, {{D0, 14}, {D1, 0x80000004}}, 100, {}, 12},
        {"setsys_read with bit 31", 0x11d082, 14, 0x80000004, {}, 0x27, {{D1, 0x80000004}}, 100, {}, 12},
        {"setsys_write", 0x11d090, 0x20, 4, {77}, 0x27, {{D0, 0x20}, {D1, 4}, {D2, 77}}, 77, {}, 11},
    };
    for (const Case& c : cases) check(c);
    EXPECT_EQ(cpu_read32(b), 0x12345678u);  // F$CRC failed: the accumulator stays
}

TEST_F(MiscWrappers, SuccessesGiveTheTablesResults) {
    const struct {
        const char* name;
        uint32_t entry, d0, d1;
        std::vector<uint32_t> stack;
        std::vector<std::pair<int, uint32_t>> kernel;  // what the kernel leaves
        uint32_t result;
        int64_t ticks;
    } cases[] = {
        {"crc", 0x11cf20, kName, 4, {kBuffer}, {{D1, 0xCAFE0001}}, 0, 16},
        {"perr", 0x11cf44, 2, 216, {}, {}, 2, 8},
        {"prsnam", 0x11cf84, kName, 0, {}, {{A1, kName + 3}}, 3, 10},
        {"datmod", 0x11cff6, kName, 0x100, {1, 2, 3, 4}, {{A2, 0x150100}}, 0x150100, 18},
        {"datmod with a colour", 0x11cff6, kName, 0x100, {1, 0x8000, 3, 4}, {{A2, 0x150100}}, 0x150100, 20},
        {"gmoddr", 0x11d02c, kBuffer, 0x200, {}, {{D1, 0x40}}, 0x40, 11},
        {"gprdbt", 0x11d044, kBuffer, 0x200, {}, {{D1, 0x30}}, 0x30, 11},
        {"gprdsc", 0x11d05c, 1, 0x80, {kBuffer}, {}, 1, 9},
        {"setcrc", 0x11d070, 0x100000, 0, {}, {}, 0x100000, 9},
        {"sspd", 0x11d0aa, 2, 0, {}, {}, 2, 8},
        {"cpymem", 0x11d0c6, 1, 16, {kBuffer, kBuffer}, {}, 1, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers = {Answer{0, {}, c.kernel}};
        EXPECT_EQ(call(c.entry, c.d0, c.d1, c.stack), c.result);
        EXPECT_EQ(errno_value(), kErrnoUnset);
        EXPECT_EQ(ticks, c.ticks);
    }
    EXPECT_EQ(cpu_read32(kBuffer), 0xCAFE0001u);  // the new CRC
}

TEST_F(MiscWrappers, CompareNamesReturnsWithTheLongBelowItsFrameInD1) {
    const struct {
        std::optional<uint32_t> error;
        uint32_t result;
        int64_t ticks;
    } cases[] = {{{}, 0, 12}, {kNotAnswered, 0xFFFFFFFF, 13}};
    for (const auto& c : cases) {
        // 16 bytes below the stack pointer at the call: the slot the frame
        // would give D1.
        cpu_write32(cpu.a[7] - 8 - 16, 0x0BADF00D);  // below the argument and the return address
        if (!c.error) answers = {Answer{0, {}, {}}};
        EXPECT_EQ(call(0x11cf6a, kName, kBuffer, {5}), c.result);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].code, 0x11u);
        EXPECT_EQ(calls[0].a[1], kName);
        EXPECT_EQ(calls[0].a[0], kBuffer);
        EXPECT_EQ(calls[0].d[1], 5u);
        EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x0BADF00Du);
        EXPECT_EQ(ticks, c.ticks);
        if (c.error) {
            EXPECT_EQ(errno_value(), *c.error);
        }
    }
}

TEST_F(MiscWrappers, PathCheckParsesOnlyNamesThatAreNotDots) {
    const struct {
        const char* name;
        uint32_t result;
        size_t calls;
        std::optional<uint32_t> error;
    } cases[] = {
        {"..", 2, 0, {}}, {".", 1, 0, {}}, {"./..", 4, 0, {}}, {"abc", 0xFFFFFFFF, 1, kNotAnswered},
        {"../abc", 0xFFFFFFFF, 1, kNotAnswered}, {"//x", 0xFFFFFFFF, 1, kNotAnswered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put_text(kName, c.name);
        EXPECT_EQ(call(0x11cf96, kName), c.result);
        EXPECT_EQ(calls.size(), c.calls);
        EXPECT_EQ(errno_value(), c.error.value_or(kErrnoUnset));
    }
    // With a kernel that parses, the walk goes element by element to the end.
    put_text(kName, "ab/cd");
    answers = {Answer{0, {}, {{A1, kName + 2}, {D0, '/'}}}, Answer{1, {}, {{A1, kName + 5}, {D0, 0}}}};
    EXPECT_EQ(call(0x11cf96, kName), 5u);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].a[0], kName);
    EXPECT_EQ(calls[1].a[0], kName + 2);  // at the slash, which F$PrsNam skips
}

TEST_F(MiscWrappers, CallFiftyTwoReportsOnlyThroughTheCarry) {
    cpu.d[2] = 0x22;
    EXPECT_EQ(call(0x11d0ba, 7, 0x12340000), 7u);
    EXPECT_EQ(static_cast<uint32_t>(cpu.d[1]), 0x12340000u | kNotAnswered);
    EXPECT_EQ(cpu.flag_c, 1);
    EXPECT_EQ(errno_value(), kErrnoUnset);
    EXPECT_EQ(ticks, 4);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 0x52u);
    EXPECT_EQ(calls[0].d[2], 0x22u);  // every register as the caller left it
}

// F$Sleep leaves the process waiting at the TRAP; entered there again when
// it is due, the call is made again, its tick counted once more.
TEST_F(MiscWrappers, SleepWaitsAtItsTrapAndIsMadeAgain) {
    EXPECT_EQ(call(0x11cf5a, 5), 5u);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(cpu.pc, 0x11cf62u);
    EXPECT_EQ(process->state, static_cast<uint32_t>(kProcSleeping));
    EXPECT_EQ(ticks, 3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].d[0], 5u);
    cpu.clock = process->wake_time;
    process->state = kProcReady;
    EXPECT_EQ(resume(cpu.pc), 0u);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(ticks, 6);  // the TRAP again and the ending: 9 in all, one more than without the wait
    EXPECT_EQ(calls.size(), 1u);

    // Until a signal: F$Sleep with 0, the same call as sys_f_sleep(0).
    for (uint32_t entry : {0x11cf0eu, 0x11cf5au}) {
        process->sleeping = 0;
        process->state = kProcReady;
        call(entry, 0, 0);
        ASSERT_TRUE(waiting);
        EXPECT_EQ(calls[0].code, 0x0Au);
        EXPECT_EQ(calls[0].d[0], 0u);
        EXPECT_EQ(process->wake_time, kForever);
    }
}

}  // namespace
